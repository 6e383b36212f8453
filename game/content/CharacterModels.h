#pragma once
// The ten runner characters as primitive figures: four farm animals, three humans and three
// dinosaurs, each with its own shape and colours. A model is a root named after its template
// ("Character_goat") with one child "Rig" that carries the animator, the ragdoll, the head
// look, the look-back and the skin changer; under it the parts the pose clips move ("Body",
// "Head", "ArmL", "ArmR", "LegL", "LegR"; front legs are the arms of a four-legged animal) and
// the ground shadow. The rig faces +X, the way the runner runs.

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AnimatorController;
struct Prefab;
}  // namespace engine

/// The three kinds of figure; each has its own slide and attack (and the animals their jump).
enum class FigureKind { Human, Beast, Dino };

/// Returns the runner's animation machine of a kind of figure: idle, run, jump, slide, attack
/// and hit, driven by "isGrounded", "BlendXVelocity", "BlendYVelocity", "isSliding" and the
/// triggers "Attack" and "Hit". Shared by every character of that kind.
std::shared_ptr<const engine::AnimatorController> RunnerAnimatorController(FigureKind kind);

/// Returns the template of one character by its id ("goat" ... "velo"), or null.
const engine::Prefab* CharacterModel(const std::string& playerID);

/// Registers the ten templates under their names ("Character_goat" ...) so the catalogue's
/// playerToSpawn finds them; safe to call more than once.
void RegisterCharacterModels();

/// Returns the ids of the characters that have a model, in catalogue order.
std::vector<std::string> CharacterModelIds();
