#pragma once
// A banner view: created for an ad-unit id, a size and a position; loads with a request and
// shows itself once loaded unless hidden. Its events (loaded, load failed, paid) arrive in
// later frames. On the desktop a visible banner is a strip at its position.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "sdk/ads/AdTypes.h"

namespace sdk {

class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  /// Creates a banner view (nothing shows until it has loaded).
  static std::shared_ptr<BannerView> Create(const std::string& adUnitId, AdSize size,
                                            AdPosition position);
  ~BannerView();
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  /// Loads an ad into the view; the answer arrives in a later frame.
  void LoadAd(const AdRequest& request);
  void Show();
  void Hide();
  /// Removes the view from the screen for good; no event of it is raised afterwards.
  void Destroy();

  bool loaded() const { return loaded_; }
  bool hidden() const { return hidden_; }
  bool destroyed() const { return destroyed_; }
  /// True when the strip is on screen: loaded, not hidden, not destroyed.
  bool visible() const { return loaded_ && !hidden_ && !destroyed_; }
  AdSize size() const { return size_; }
  AdPosition position() const { return position_; }
  const std::string& GetAdUnitID() const { return adUnitId_; }
  /// Returns the response information of the last load, or null.
  const ResponseInfo* GetResponseInfo() const { return info_ ? &*info_ : nullptr; }

  engine::Event<> onBannerAdLoaded;
  engine::Event<const AdError&> onBannerAdLoadFailed;
  engine::Event<const AdValue&> onAdPaid;

 private:
  BannerView(std::string adUnitId, AdSize size, AdPosition position);
  void Refresh();

  uint64_t id_;
  std::string adUnitId_;
  AdSize size_;
  AdPosition position_;
  std::optional<ResponseInfo> info_;
  bool loaded_ = false, hidden_ = false, destroyed_ = false;
  uint64_t loadSeq_ = 0;
};

}  // namespace sdk
