#pragma once
// The dinosaurs' animations: the body's machine (breathing, five idles, running with a step at
// each footfall, grazing, an attack, lying down and getting up) and the eyes' own small machine
// that blinks over whatever the body plays. The clips move the parts `PropFigures` builds
// ("Body", "Head", "Tail", the legs, the eyes under the head).
//
// Parameters of the body's machine: "IdleCounter" (int) with the trigger "PlayIdle" (or "Idle")
// plays idle 1..5; "IsRun", "IsEat" (bools); "Attack" (trigger); "GetUp" (trigger) stands a
// lying dinosaur up; "speedMulti" and "cycleOffset" (floats) vary the pace and phase per copy.
// Events: "OnStep" at each footfall of the run, "OnIdle" in every idle, "OnRoar" in the roaring
// idle, "OnAttack" and "OnAttackFinished" in the attack.

#include <memory>

namespace engine {
class Animator;
class AnimatorController;
class GameObject;
}  // namespace engine
class MyDinosAnimationEvents;
class myBlink;

namespace dino_animation {

/// How a dinosaur stands when it shows: still, running, grazing or lying down.
enum class Start { Idle, Run, Eat, Lie };

/// The body's machine, entering at `start`; shared by every dinosaur that starts that way.
std::shared_ptr<const engine::AnimatorController> BodyController(Start start);
/// The eyes' machine: open, and a short blink on the trigger "Blink".
std::shared_ptr<const engine::AnimatorController> EyesController();

struct Animated {
  engine::Animator* body = nullptr;
  engine::Animator* eyes = nullptr;  ///< Null when the figure has no head.
  myBlink* blink = nullptr;
  MyDinosAnimationEvents* events = nullptr;  ///< The animation events' relay.
};

/// Gives a dinosaur figure (the root `PropFigures::BuildDino` returns) its body animator, its
/// eyes' animator with a blink every few seconds, and the relay its animation events call.
Animated AnimateDino(engine::GameObject& figure, Start start);

}  // namespace dino_animation
