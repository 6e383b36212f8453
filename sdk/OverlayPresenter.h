#pragma once
// What the local services put over the game on the desktop: one full-screen ad at a time
// (format name, countdown, close button), banner strips, and the native leaderboard and
// achievement lists. This is the model; a drawing layer reads it each frame, and tests press
// its buttons through PressClose / FinishAd. Countdowns run on the real clock.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "sdk/ads/AdTypes.h"

namespace sdk {

struct FullScreenOverlay {
  AdFormat format = AdFormat::Interstitial;
  std::string title;    ///< "Rewarded ad"
  double duration = 5;  ///< Real seconds of the ad.
  double elapsed = 0;
  double closeEarlyAfter = -1;  ///< >= 0: the player presses close at this time (a switch).
  double remaining() const { return duration > elapsed ? duration - elapsed : 0; }
};

struct ListOverlay {
  std::string title;               ///< "Leaderboards", "Achievements"
  std::vector<std::string> lines;  ///< One row per stored entry.
  double autoCloseAfter = 0;       ///< > 0: closes by itself after these real seconds.
  double elapsed = 0;
};

struct BannerStrip {
  uint64_t id = 0;
  AdPosition position = AdPosition::Bottom;
  AdSize size;
  std::string label;
};

class OverlayPresenter : public engine::Service {
 public:
  /// Called once when the full-screen overlay ends: finished (ran out) or closed early.
  using EndFn = std::function<void(bool finished)>;

  OverlayPresenter();
  ~OverlayPresenter() override;

  /// Puts an ad over the game; false when one is already up.
  static bool PresentAd(FullScreenOverlay overlay, EndFn onEnd);
  /// Returns the ad on screen, or null.
  static const FullScreenOverlay* Ad();
  /// Opens a list view over everything else; onClosed runs when it is closed.
  static void PresentList(ListOverlay list, std::function<void()> onClosed);
  /// Returns the list on screen, or null.
  static const ListOverlay* List();
  /// Presses the close button of the top overlay (the list, else the ad); false if none.
  static bool PressClose();
  /// Lets the ad on screen run to its end now; false if none.
  static bool FinishAd();

  /// Shows or updates a banner strip; removes it with RemoveBanner.
  static void ShowBanner(const BannerStrip& strip);
  static void RemoveBanner(uint64_t id);
  /// Returns the strips on screen.
  static std::vector<BannerStrip> Banners();

 private:
  static OverlayPresenter& Get();
  void EnsureView();
  void Advance();
  void EndAd(bool finished);
  void CloseList();

  std::optional<FullScreenOverlay> ad_;
  EndFn onAdEnd_;
  std::optional<ListOverlay> list_;
  std::function<void()> onListClosed_;
  std::vector<BannerStrip> banners_;
  engine::ListenerToken token_ = 0;
  engine::Engine* engine_ = nullptr;
  engine::Ref<engine::GameObject> view_;  // the drawing, made with the first overlay
};

}  // namespace sdk
