#pragma once
// The enemy company's people and machines as primitive figures: its three guards (the baton
// guard of the rooms, the motorbike rider of the stampede and the boss level's runner), the
// motorbike, and the explosive worker with his helmet and barrel. Each faces -X, toward the
// runner, with its feet on y = 0 at the figure's origin. A guard's "Rig" child faces +Z (as the
// runner's figures do) and holds the pivots the poses turn: "Body" at the hip, and under it
// "Head", "ArmL", "ArmR", "LegL", "LegR".

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace enemy_figures {

enum class GuardKind { Baton, Rider, Runner };

/// Height of a guard's hip pivot ("Rig/Body") above its feet.
inline constexpr float kHipHeight = 0.8f;

/// Builds a guard under `parent`. The baton guard's right hand holds "TaserHolder" (the baton
/// with its "Lightning" effect, switched off); every guard has a "RewardMarker" above it.
engine::GameObject* BuildCompanyGuard(GuardKind kind, engine::Transform* parent,
                                      const std::string& name = "Guard");
/// Gives a worker figure three faces (skin tones, a moustache, a beard, glasses) in place of
/// its plain one, all hidden; returns them for the face changer to choose from.
std::vector<engine::GameObject*> AddWorkerFaces(engine::GameObject& figure);

/// Builds a motorbike under `parent`, its wheels on y = 0.
engine::GameObject* BuildMotorbike(engine::Transform* parent,
                                   const std::string& name = "Motorbike");

}  // namespace enemy_figures
