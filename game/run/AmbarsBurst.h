#pragma once
// A fan of ambars shown at one point.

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

/// A fan of ambars shown at its position: the first always, each next one on a fresh draw.
class AmbarsBurst : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> array_ambars;
  engine::Vec2 minMaxScale{1, 1};  ///< Smallest and largest scale.
  void OnEnable() override { Explode(); }
  void Explode();
};
