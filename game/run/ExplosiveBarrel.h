#pragma once
// A barrel that bursts on Explode.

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

/// A barrel that shows its explosion and hides itself on Explode.
class ExplosiveBarrel : public engine::Component {
 public:
  engine::Ref<engine::GameObject> barrelGo, explosionGo;
  const SoundSO* explosionSound = nullptr;
  void OnEnable() override;
  void Explode();
};
