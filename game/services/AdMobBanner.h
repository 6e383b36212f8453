#pragma once
// Keeps at most one banner on screen at a configured size and place. The ad policy shows it
// at the top in the menu and at the bottom during pause and the revive offer, and hides it
// when play starts or resumes. It hides itself under any full-screen ad and comes back after
// (a full-screen ad that fails to show counts as closed), and can be replaced by a fresh
// banner every period of real time. A live banner asked for at another place moves there.

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/services/AdMobEvents.h"
#include "sdk/ads/BannerView.h"

enum class BannerMode { Adaptive = 0, Standard = 1 };
enum class BannerPlacement {
  Top = 0,
  Bottom = 1,
  TopLeft = 2,
  TopRight = 3,
  BottomLeft = 4,
  BottomRight = 5
};

class AdMobBanner : public engine::Component {
 public:
  // ---- Configuration -----------------------------------------------------------------------
  bool showBannerOnStart = false;
  BannerMode bannerMode = BannerMode::Adaptive;
  bool autoRefreshBanner = false;
  float bannerRefreshSeconds = 45;  ///< Real seconds.
  BannerPlacement bannerPlacement = BannerPlacement::Bottom;

  // ---- State -------------------------------------------------------------------------------
  std::shared_ptr<sdk::BannerView> bannerView;
  engine::RoutineHandle refreshRoutine;
  bool sdkReady = false;
  bool isCreating = false;
  bool wasVisibleBeforeFullscreen = false;
  bool isManuallyHidden = false;
  engine::ListenerToken onLoadedHandler = 0, onLoadFailedHandler = 0, onPaidHandler = 0;

  // ---- Hooks -------------------------------------------------------------------------------
  void OnEnable() override;
  void OnDisable() override;

  // ---- Operations --------------------------------------------------------------------------
  void OnAdMobReady();
  /// Shows the banner, creating one when none is live (or when the live one sits elsewhere).
  void ShowBanner();
  /// Hides the banner on request and stops the refresh loop; the banner stays live.
  void HideBanner();
  void DestroyBanner();
  void CreateAndLoadBanner();
  /// The position of `bannerPlacement`; values outside 0..5 are the bottom.
  sdk::AdPosition GetPosition() const;
  std::string GetAdUnitId() const;
  void StopRefreshRoutine();
  void CleanupBannerHandlers();
  void OnFullscreenAdOpened(const std::string& key);
  /// Also heard for a full-screen ad that failed to show (it never closes).
  void OnFullscreenAdClosed(const std::string& key);
  /// True when the banner is on screen.
  bool IsVisible() const;
  /// Returns the banner's state and place, for the state dump.
  nlohmann::json DumpState() const;

 private:
  void InternalDestroyBanner();
  void StartRefreshIfNeeded();
  engine::Routine RefreshLoop();
  engine::ListenerToken readyToken_ = 0;
  FullscreenAdWatch watch_;
  int created_ = 0;
};
