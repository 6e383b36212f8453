/*
 * Presets go to the assigned shaker or else the main camera's, and a model's step event reaches
 * them through the run director.
 */
#include "game/world/MyShakeCall.h"

#include "engine/core/GameObject.h"
#include "game/foundation/GameManager.h"
#include "game/run/UGameplayManager.h"

void MyShakeCall::Play(const engine::CameraShakePreset& preset) {
  engine::CameraShaker* s = shaker ? shaker.get() : engine::CameraShaker::OfMainCamera();
  if (s) s->Play(preset);
}

MyShakeCall* MyPlayShakeComponent::ShakerCall() {
  // A found caller is kept; while a link of the chain is missing the reference stays empty and the
  // next step searches again.
  if (!auto_shakerCallRef) {
    GameManager* gm = GameManager::instance.get();
    engine::GameObject* go = gm ? gm->auto_gameplayManagerGO.get() : nullptr;
    auto* director = go ? go->GetComponent<u_gameplay_manager::UGameplayManager>() : nullptr;
    if (director) auto_shakerCallRef = director->myShakeRef;
  }
  return auto_shakerCallRef.get();
}

void MyPlayShakeComponent::ShakeStep() {
  if (MyShakeCall* call = ShakerCall()) call->StepSheake();
}
