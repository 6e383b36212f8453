/*
 * Defines two guard poses as clips and builds the state machine that plays them, one per way of
 * moving. The machine refers to clips by name, so the builder registers them before it adds any
 * state. Finished machines are cached and shared as const objects, so guards that move alike use
 * the same one and keep their own parameter values in their animators.
 */
#include "game/content/EnemyPoses.h"

#include <array>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/PoseClip.h"

namespace enemy_poses {

using engine::AnimatorController;
using engine::AnimatorParameterType;
using engine::ConditionMode;
using engine::PoseClip;
using V = engine::Vec3;

namespace {

// Guards' rigs face +Z: a positive turn about X swings a limb's end back and leans the body
// forward.
std::shared_ptr<const PoseClip> GuardFall() {
  // Each part starts at neutral and is thrown most of the way by 0.25 or 0.3 s, then settles. The
  // arms mirror each other through the sign of z, while the legs differ so that the fall looks
  // uneven.
  auto c = std::make_shared<PoseClip>("guard_fall", 0.7f, false);
  c->Key("Body", 0.0f, V(0)).Key("Body", 0.3f, V(-25, 0, 0)).Key("Body", 0.7f, V(-35, 0, 0));
  c->Key("Head", 0.0f, V(0)).Key("Head", 0.25f, V(-30, 0, 0)).Key("Head", 0.7f, V(-15, 0, 0));
  c->Key("ArmL", 0.0f, V(0)).Key("ArmL", 0.25f, V(-150, 0, -25)).Key("ArmL", 0.7f, V(-170, 0, -40));
  c->Key("ArmR", 0.0f, V(0)).Key("ArmR", 0.25f, V(-150, 0, 25)).Key("ArmR", 0.7f, V(-170, 0, 40));
  c->Key("LegL", 0.0f, V(0)).Key("LegL", 0.3f, V(-60, 0, 0)).Key("LegL", 0.7f, V(-45, 0, 0));
  c->Key("LegR", 0.0f, V(0)).Key("LegR", 0.3f, V(-25, 0, 0)).Key("LegR", 0.7f, V(-35, 0, 0));
  return c;
}

std::shared_ptr<const PoseClip> GuardHurt() {
  auto c = std::make_shared<PoseClip>("guard_hurt", 0.5f, true);
  // The keys at 0 and 0.5 are equal, so the stride loops without a jump. The raised arms swing
  // about -160: the left goes -145, -175, -145 while the right goes -175, -145, -175.
  for (float t : {0.0f, 0.25f, 0.5f}) {
    const float s = t == 0.25f ? -1.0f : 1.0f;
    c->Key("LegL", t, V(45 * s, 0, 0)).Key("LegR", t, V(-45 * s, 0, 0));
    c->Key("ArmL", t, V(-160 + 15 * s, 0, -20)).Key("ArmR", t, V(-160 - 15 * s, 0, 20));
    c->Key("Body", t, V(18, 0, 0), V(0, t == 0.25f ? 0.06f : 0.0f, 0));
  }
  // One key holds the head still for the whole clip. As a child of the body, which leans 18
  // forward, it ends up at about -2 and looks ahead.
  c->Key("Head", 0.0f, V(-20, 0, 0));
  return c;
}

}  // namespace

void RegisterEnemyClips() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  for (auto clip : {GuardFall(), GuardHurt()})
    PoseClip::Register(clip);
}

std::shared_ptr<const AnimatorController> GuardAnimatorController(GuardMove move) {
  // Indexed by the value of GuardMove, so the size must keep up with the enum. An empty slot means
  // that machine is not built yet; slot is a reference, so assigning it at the end fills the
  // cache.
  static std::array<std::shared_ptr<const AnimatorController>, 3> made{};
  auto& slot = made[static_cast<int>(move)];
  if (slot) return slot;
  RegisterEnemyClips();
  auto c = std::make_shared<AnimatorController>();
  c->Parameter("isDead", AnimatorParameterType::Bool)
      .Parameter("DieCounter", AnimatorParameterType::Int)
      .Parameter("isHurt", AnimatorParameterType::Bool)
      .Parameter("isCaballito", AnimatorParameterType::Bool)
      .Parameter("isExplosive", AnimatorParameterType::Bool);
  const char* moving = move == GuardMove::Stand ? "idle" : move == GuardMove::Run ? "run" : "";
  c->State("move", move == GuardMove::Stand ? 2.0f : 0.6f).clip = moving;
  c->State("hurt", 0.5f).clip = "guard_hurt";
  // Does not loop, and no transition leads out of it, so a fallen guard stays in this state.
  c->State("fall", 0.7f, false).clip = "guard_fall";
  c->Transition("move", "fall").conditions = {{"isDead", ConditionMode::If}};
  c->Transition("move", "hurt").conditions = {{"isHurt", ConditionMode::If}};
  // Needed besides the one from "move", so that a guard that dies while already hurt also falls.
  c->Transition("hurt", "fall").conditions = {{"isDead", ConditionMode::If}};
  slot = c;
  return slot;
}

}  // namespace enemy_poses
