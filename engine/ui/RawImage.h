#pragma once
// A texture shown through a window of its coordinates (`uvRect`, 0..1, origin bottom-left):
// an avatar, a screenshot, a picture made at run time.

#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Sprite;

class RawImage : public Graphic {
 public:
  std::shared_ptr<Sprite> texture;
  UiRect uvRect{0, 0, 1, 1};

  void Populate(UiDrawContext& ctx) const override;
};

}  // namespace engine
