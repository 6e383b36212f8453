/*
 * Steps a fill gauge up and switches it between its normal look and the filled look with the boost
 * button; a flag keeps AddFill from repeating that switch until ResetFill clears it.
 */
#include "game/screens/UiDashFiller.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

void UiDashFiller::OnEnable() {
  if (buttonBoost) buttonBoost->SetActive(false);
  if (fillImage) fillImage->SetFillAmount(0);
}

void UiDashFiller::AddFill() {
  if (!fillImage) return;
  fillImage->SetFillAmount(fillImage->fillAmount() + valueToAdd);
  // Testing above 0.99 rather than for exactly 1 absorbs rounding in the summed float steps.
  if (fillImage->fillAmount() > 0.99f && !auto_isFilled) {
    SetFilled();
    auto_isFilled = true;
  }
}

void UiDashFiller::SetFilled() {
  if (buttonBoost) buttonBoost->SetActive(true);
  if (fillImage) fillImage->SetFillAmount(1);
  if (iconFireImage) iconFireImage->color = colorFilled;
}

void UiDashFiller::ResetFill() {
  if (iconFireGO) iconFireGO->transform().SetLocalScale(engine::Vec3(1));
  if (iconFireImage) iconFireImage->color = colorNormal;
  if (buttonBoost) buttonBoost->SetActive(false);
  if (fillImage) fillImage->SetFillAmount(0);
  auto_isFilled = false;
}
