#pragma once
// Reactions of the track to the runner: an animated trap, an exploding barrel, a burst of
// ambars, a switch board of objects and a tag-filtered trigger relay.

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

/// A barrel that shows its explosion and hides itself on Explode.
class ExplosiveBarrel : public engine::Component {
 public:
  engine::Ref<engine::GameObject> barrelGo, explosionGo;
  const SoundSO* explosionSound = nullptr;
  void OnEnable() override;
  void Explode();
};

/// A fan of ambars shown at its position: the first always, each next one on a fresh draw.
class AmbarsBurst : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> array_ambars;
  engine::Vec2 minMaxScale{1, 1};  ///< Smallest and largest scale.
  void OnEnable() override { Explode(); }
  void Explode();
};

/// Sets each listed object on or off by array_bools when the runner enters.
class MyObjectEnablerDisabler : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> objects;
  std::vector<bool> array_bools;  ///< Same length: the state each object gets.
  void OnTriggerEnter(engine::Collider& other) override;
};

/// Sends its event when a collider with the given tag enters.
class MyOnTriggerEnter : public engine::Component {
 public:
  std::string colliderTag = "Player";
  engine::Event<> OnTriggerEnterEvent;
  void OnTriggerEnter(engine::Collider& other) override;
};
