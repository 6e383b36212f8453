#include "game/run/USkinChanger.h"

namespace u_skin_changer {

namespace {
constexpr int kBlinkRounds = 15;
constexpr float kBlinkStep = 0.2f;  // game seconds
}  // namespace

void USkinChanger::SetGameAssets() {
  auto_previewAsset = -1;
  list_objectsToBlink = defaultBodyParts;
}

void USkinChanger::PlayBlink() {
  StopRoutine("Blink");
  ShowAll();
  StartRoutine("Blink", Blink());
}

engine::Routine USkinChanger::Blink() {
  blinking_ = true;
  for (int round = 0; round < kBlinkRounds; ++round) {
    for (engine::GameObject* part : list_objectsToBlink)
      if (part) part->SetActive(!part->activeSelf());
    co_await engine::Seconds(kBlinkStep);
  }
  ShowAll();
  blinking_ = false;
}

void USkinChanger::ShowAll() {
  for (engine::GameObject* part : list_objectsToBlink)
    if (part) part->SetActive(true);
}

void USkinChanger::EnableShadowCuad() {
  if (shadowGO) shadowGO->SetActive(true);
}

void USkinChanger::DisableShadowCuad() {
  if (shadowGO) shadowGO->SetActive(false);
}

void USkinChanger::OnEnable() {
  SetGameAssets();
}

void USkinChanger::OnDisable() {
  // Switching the model off ends the blink routine wherever it was: never leave a part hidden.
  if (!blinking_) return;
  blinking_ = false;
  ShowAll();
}

}  // namespace u_skin_changer
