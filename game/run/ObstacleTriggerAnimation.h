#pragma once
// An animated trap that reacts to the runner.

#include <string>
#include <vector>
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

struct SoundSO;
namespace engine {
class Animator;
class Tween;
}  // namespace engine

/// On a runner contact fires its animator triggers, shows an object, plays a tween and sounds
/// and sends an event; with playRandomly only half of the spawns react.
class ObstacleTriggerAnimation : public engine::Component {
 public:
  bool playRandomly = false;
  int auto_randomInt = 0;
  engine::Ref<engine::Animator> anim;
  bool isTrigger_1 = false, isTrigger_2 = false, isTrigger_3 = false;
  engine::Ref<engine::GameObject> opt_objectToEnable;
  engine::Ref<engine::Tween> opt_tweenToPlay;
  const SoundSO* opt_soundToPlay = nullptr;
  const SoundSO* opt_soundToPlay_2 = nullptr;
  engine::Event<> opt_sendEvent;

  void OnEnable() override;
  void OnTriggerEnter(engine::Collider& other) override;
};
