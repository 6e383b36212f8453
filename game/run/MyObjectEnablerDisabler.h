#pragma once
// A switch board of objects that the runner sets by passing.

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

/// Sets each listed object on or off by array_bools when the runner enters.
class MyObjectEnablerDisabler : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> objects;
  std::vector<bool> array_bools;  ///< Same length: the state each object gets.
  void OnTriggerEnter(engine::Collider& other) override;
};
