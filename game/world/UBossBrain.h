#pragma once
// A boss model of the intro: entrance, idles, attacks in its lane, lane changes, running and
// eating, each a tween of the scene and an animator parameter.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Tween;
}  // namespace engine

class UBossBrain : public engine::Component {
 public:
  std::string size;
  engine::Ref<engine::Animator> anim;
  int idlesNumber = 1;
  engine::Ref<engine::Tween> tweenEntrance, tweenAttackL, tweenAttackM, tweenAttackR;
  engine::Ref<engine::Tween> tweenResetToL, tweenResetToR;
  int currentLine = 0;  ///< -1 left, 0 middle, 1 right.
  bool playExtraTween = false;
  engine::Ref<engine::Tween> tweenExtra;
  int auto_pastSideInt = 0;

  void OnEntrance();
  void OnIdle();
  void OnStartRun();
  void OnAttack();
  void PlayExtraTween();
  /// Moves between lanes: 0, -1, 0, 1, 0, -1, ...
  void OnReset();
  void OnStartEating();
  void OnStopEating();
};
