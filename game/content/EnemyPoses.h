#pragma once
// The poses of the company's guards and workers, so they do not glide as still figures: the
// clips "guard_fall" (thrown back, arms up) and "guard_hurt" (a stumbling run with the arms
// up) for the guards' rigs, which face +Z like the runner's, and the animation machine the
// guards' components drive by their parameters. (The dinosaurs move on DinoAnimation.)

#include <memory>

namespace engine {
class AnimatorController;
}

namespace enemy_poses {

/// Registers the clips by name; safe to call more than once.
void RegisterEnemyClips();

/// How a guard moves before it falls: standing in a room, riding a motorbike, or running.
enum class GuardMove { Stand, Ride, Run };

/// A guard's or worker's machine: "move" (idle, seated or running), "hurt" while "isHurt",
/// "fall" once "isDead"; also declares "DieCounter", "isCaballito" and "isExplosive".
std::shared_ptr<const engine::AnimatorController> GuardAnimatorController(GuardMove move);

}  // namespace enemy_poses
