/*
 * Passes each button's press on to the runner, or to a tween; without its reference set, a press
 * does nothing.
 */
#include "game/screens/RunButtons.h"

#include "engine/tweens/Tween.h"
#include "game/run/UPlayerController.h"

void UIButtonJump::OnPointerDown() {
  if (playerRef) playerRef->OnJump();
}

void UIButtonSlide::OnPointerDown() {
  if (playerRef) playerRef->OnSlide();
}

void UiButtonHit::OnPointerDown() {
  if (playerRef) playerRef->OnHit();
}

void UiButtonDash::OnPointerDown() {
  if (playerRef) playerRef->OnDodge();
}

void UiButtonPlayTween::OnPointerDown() {
  if (tweenToPlay) tweenToPlay->PlayForward();
}
