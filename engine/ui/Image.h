#pragma once
// A sprite (or a plain colour when there is none) stretched over the widget's rectangle,
// optionally filled only in part: horizontally from one side, or radially around the centre,
// or drawn only as a band along its edge.

#include <memory>

#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;

class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Radial360 };
  /// Values of fillOrigin for a horizontal fill: the side it grows from.
  enum OriginHorizontal { kOriginLeft = 0, kOriginRight = 1 };
  /// Values of fillOrigin for a radial fill: where its sweep begins.
  enum Origin360 {
    kOrigin360Bottom = 0,
    kOrigin360Right = 1,
    kOrigin360Top = 2,
    kOrigin360Left = 3
  };

  std::shared_ptr<Sprite> sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;  ///< An OriginHorizontal or an Origin360, by fillMethod.
  bool fillClockwise = true;
  /// A plain image drawn only as a band this wide inside its edge, in canvas units (a frame
  /// around what lies within); 0 draws the whole rectangle.
  float outlineWidth = 0;

  float fillAmount() const { return fillAmount_; }
  /// Sets the filled fraction, clamped to 0..1 (a NaN counts as 0).
  void SetFillAmount(float amount);

  void Populate(UiDrawContext& ctx) const override;
  bool DrawsWithinItsRect() const override { return true; }
  bool PaintsItsRectOpaque() const override;

 private:
  void PopulateHorizontal(UiDrawContext& ctx, void* tex, uint32_t color) const;
  void PopulateRadial(UiDrawContext& ctx, void* tex, uint32_t color) const;
  void PopulateOutline(UiDrawContext& ctx, void* tex, uint32_t color) const;
  float fillAmount_ = 1.0f;
};

}  // namespace engine
