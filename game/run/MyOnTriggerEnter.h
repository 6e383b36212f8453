#pragma once
// A trigger relay filtered by the entering collider's tag.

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

/// Sends its event when a collider with the given tag enters.
class MyOnTriggerEnter : public engine::Component {
 public:
  std::string colliderTag = "Player";
  engine::Event<> OnTriggerEnterEvent;
  void OnTriggerEnter(engine::Collider& other) override;
};
