#pragma once
// A sprite (or a plain colour when there is none) stretched over the widget's rectangle,
// optionally filled only in part: horizontally from one side, or radially around the centre.

#include <memory>

#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;

class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Radial360 };
  /// Horizontal: Left, Right. Radial: Bottom, Right, Top, Left (where the sweep begins).
  enum FillOrigin { kOriginLeft = 0, kOriginRight = 1, kOriginBottom = 0, kOriginTop = 2 };

  std::shared_ptr<Sprite> sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;

  float fillAmount() const { return fillAmount_; }
  /// Sets the filled fraction, clamped to 0..1 (a NaN counts as 0).
  void SetFillAmount(float amount);

  void Populate(UiDrawContext& ctx) const override;

 private:
  void PopulateHorizontal(UiDrawContext& ctx, void* tex, uint32_t color) const;
  void PopulateRadial(UiDrawContext& ctx, void* tex, uint32_t color) const;
  float fillAmount_ = 1.0f;
};

}  // namespace engine
