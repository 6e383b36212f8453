#pragma once
// One-shot camera shakes of the run (a footstep, a roar, a hit), played through the camera's
// shaker from the scene's presets; and the relay of a model's step animation event to them.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/CameraShake.h"

class MyShakeCall : public engine::Component {
 public:
  engine::CameraShakePreset stepShakeData = engine::CameraShakePreset::Step();
  engine::CameraShakePreset roarShakeData = engine::CameraShakePreset::Roar();
  engine::CameraShakePreset hitShakeData = engine::CameraShakePreset::Hit();
  /// The camera's shaker; empty: the main camera's.
  engine::Ref<engine::CameraShaker> shaker;

  void StepSheake() { Play(stepShakeData); }
  void RoarSheake() { Play(roarShakeData); }
  void HitShake() { Play(hitShakeData); }

 private:
  void Play(const engine::CameraShakePreset& preset);
};

/// On an animated model: its step event shakes the run's camera (nothing without a run).
class MyPlayShakeComponent : public engine::Component {
 public:
  engine::Ref<MyShakeCall> auto_shakerCallRef;
  void ShakeStep();
  /// The run's shake caller (the run director's), found on first use; null without a run.
  MyShakeCall* ShakerCall();
};
