#pragma once
// The poses of the enemy figures: the clips that keep the herd, the bosses and the company's
// guards and workers from gliding as still figures, and the animation machines that the
// guards' and bosses' components drive by their parameters.
//
// Clips: "dino_run" (a stride of two or four legs with a bob, for figures facing -X),
// "dino_roar", "dino_bite"; "guard_fall" (thrown back, arms up) and "guard_hurt" (a stumbling
// run with the arms up) for the guards' rigs, which face +Z like the runner's.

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

/// A boss's machine: "idle", "run" while "IsRun", a faster "runExtra" while "PlayRunExtra", a
/// "roar" on "PlayRoar" and a bite on "Attack_1", "Attack_2" or "Attack_3", each back to its
/// run when done.
std::shared_ptr<const engine::AnimatorController> BossAnimatorController();

}  // namespace enemy_poses
