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

// Dinosaurs face -X: a leg turned by a positive angle about Z swings its foot back (+X), a
// positive turn of the head lowers the snout.
std::shared_ptr<const PoseClip> DinoRun() {
  auto c = std::make_shared<PoseClip>("dino_run", 0.6f, true);
  for (float t : {0.0f, 0.3f, 0.6f}) {
    const float s = t == 0.3f ? -1.0f : 1.0f;
    for (const char* leg : {"LegL", "LegFL", "LegBR"})
      c->Key(leg, t, V(0, 0, 32 * s));
    for (const char* leg : {"LegR", "LegFR", "LegBL"})
      c->Key(leg, t, V(0, 0, -32 * s));
  }
  for (float t : {0.0f, 0.15f, 0.3f, 0.45f, 0.6f}) {
    const bool up = t == 0.15f || t == 0.45f;
    c->Key("Figure", t, V(0), V(0, up ? 0.1f : 0.0f, 0));
    c->Key("Head", t, V(0, 0, up ? -5.0f : 4.0f));
  }
  return c;
}

std::shared_ptr<const PoseClip> DinoRoar() {
  auto c = std::make_shared<PoseClip>("dino_roar", 1.2f, false);
  c->Key("Head", 0.0f, V(0)).Key("Head", 0.3f, V(0, 0, -35)).Key("Head", 0.9f, V(0, 0, -30));
  c->Key("Head", 1.2f, V(0));
  // The body rears back on its legs, which stay planted.
  c->Key("Figure", 0.0f, V(0)).Key("Figure", 0.3f, V(0, 0, -10), V(0, 0.15f, 0));
  c->Key("Figure", 0.9f, V(0, 0, -8), V(0, 0.12f, 0)).Key("Figure", 1.2f, V(0));
  for (const char* leg : {"LegL", "LegR", "LegFL", "LegFR", "LegBL", "LegBR"})
    c->Key(leg, 0.0f, V(0)).Key(leg, 0.3f, V(0, 0, 10)).Key(leg, 1.2f, V(0));
  return c;
}

std::shared_ptr<const PoseClip> DinoBite() {
  auto c = std::make_shared<PoseClip>("dino_bite", 0.6f, false);
  c->Key("Head", 0.0f, V(0)).Key("Head", 0.15f, V(0, 0, -25)).Key("Head", 0.3f, V(0, 0, 30));
  c->Key("Head", 0.6f, V(0));
  c->Key("Figure", 0.0f, V(0)).Key("Figure", 0.3f, V(0, 0, 8), V(0, -0.05f, 0));
  c->Key("Figure", 0.6f, V(0));
  return c;
}

// Guards' rigs face +Z: a positive turn about X swings a limb's end back and leans the body
// forward.
std::shared_ptr<const PoseClip> GuardFall() {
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
  for (float t : {0.0f, 0.25f, 0.5f}) {
    const float s = t == 0.25f ? -1.0f : 1.0f;
    c->Key("LegL", t, V(45 * s, 0, 0)).Key("LegR", t, V(-45 * s, 0, 0));
    c->Key("ArmL", t, V(-160 + 15 * s, 0, -20)).Key("ArmR", t, V(-160 - 15 * s, 0, 20));
    c->Key("Body", t, V(18, 0, 0), V(0, t == 0.25f ? 0.06f : 0.0f, 0));
  }
  c->Key("Head", 0.0f, V(-20, 0, 0));
  return c;
}

}  // namespace

void RegisterEnemyClips() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  for (auto clip : {DinoRun(), DinoRoar(), DinoBite(), GuardFall(), GuardHurt()})
    PoseClip::Register(clip);
}

std::shared_ptr<const AnimatorController> GuardAnimatorController(GuardMove move) {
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
  c->State("fall", 0.7f, false).clip = "guard_fall";
  c->Transition("move", "fall").conditions = {{"isDead", ConditionMode::If}};
  c->Transition("move", "hurt").conditions = {{"isHurt", ConditionMode::If}};
  c->Transition("hurt", "fall").conditions = {{"isDead", ConditionMode::If}};
  slot = c;
  return slot;
}

std::shared_ptr<const AnimatorController> BossAnimatorController() {
  static std::shared_ptr<const AnimatorController> made;
  if (made) return made;
  RegisterEnemyClips();
  auto c = std::make_shared<AnimatorController>();
  c->Parameter("IsRun", AnimatorParameterType::Bool)
      .Parameter("PlayRunExtra", AnimatorParameterType::Bool)
      .Parameter("PlayRoar", AnimatorParameterType::Trigger);
  for (const char* attack : {"Attack_1", "Attack_2", "Attack_3"})
    c->Parameter(attack, AnimatorParameterType::Trigger);
  c->State("idle", 2.0f).clip = "";
  auto& run = c->State("run", 0.6f);
  run.clip = "dino_run";
  run.speed = 0.8f;
  auto& extra = c->State("runExtra", 0.6f);
  extra.clip = "dino_run";
  extra.speed = 1.3f;
  c->State("roar", 1.2f, false).clip = "dino_roar";
  c->State("attack", 0.6f, false).clip = "dino_bite";
  c->Transition("*", "roar").conditions = {{"PlayRoar", ConditionMode::If}};
  for (const char* attack : {"Attack_1", "Attack_2", "Attack_3"})
    c->Transition("*", "attack").conditions = {{attack, ConditionMode::If}};
  c->Transition("idle", "run").conditions = {{"IsRun", ConditionMode::If}};
  c->Transition("run", "idle").conditions = {{"IsRun", ConditionMode::IfNot}};
  c->Transition("run", "runExtra").conditions = {{"PlayRunExtra", ConditionMode::If}};
  c->Transition("runExtra", "run").conditions = {{"PlayRunExtra", ConditionMode::IfNot}};
  c->Transition("runExtra", "idle").conditions = {{"IsRun", ConditionMode::IfNot}};
  for (const char* done : {"roar", "attack"}) {
    auto& back = c->Transition(done, "run");
    back.conditions = {{"IsRun", ConditionMode::If}};
    back.hasExitTime = true;
    c->Transition(done, "idle").hasExitTime = true;
  }
  made = c;
  return made;
}

}  // namespace enemy_poses
