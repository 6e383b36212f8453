#pragma once
// The desktop's drawing of the service overlays: a canvas on top of everything, in the
// persistent scene, that mirrors OverlayPresenter once a frame (after tweens, before drawing).
// Its buttons are ordinary UI buttons, so the pointer and the input script's `tap` reach them:
// "SdkOverlay/Ad/Close" and "SdkOverlay/List/Close".

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace sdk {

class OverlayView : public engine::Component {
 public:
  /// Makes the overlay's object tree (once per engine) and returns its view.
  static OverlayView* Create();

  void OnLateUpdate() override;
  /// Brings the widgets in line with the presenter now.
  void Sync();

 private:
  void Build();
  void SyncBanners();

  engine::Ref<engine::GameObject> ad_, list_, bannerRoot_;
  engine::Ref<engine::Text> adTitle_, adCountdown_, listTitle_, listBody_;
  std::vector<engine::Ref<engine::GameObject>> strips_;
};

}  // namespace sdk
