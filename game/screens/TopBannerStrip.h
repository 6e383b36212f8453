#pragma once
// The strip under the top banner: while it is switched on it takes the banner's height (in the
// units of the canvas it lies on) and lowers the top edge of the menu's panels by as much, so
// that the top bar and the screens' top rows show under the banner, not behind it. With no
// banner on screen its height is 0 and the panels keep their place; switched off, it gives
// them their whole height back.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

class TopBannerStrip : public engine::Component {
 public:
  /// The height of the top banner now, in pixels (0: none shows).
  std::function<float()> bannerHeightPixels;
  /// The canvas the strip and the panels lie on (its scale turns pixels into its units).
  engine::Ref<engine::Canvas> canvas;
  /// Full-screen panels whose top edge moves under the banner.
  std::vector<engine::Ref<engine::RectTransform>> panelsUnder;

  void OnLateUpdate() override;
  void OnDisable() override;
  /// The height taken now, in canvas units.
  float height() const { return height_; }

 private:
  void Apply(float height);
  float height_ = 0;
};
