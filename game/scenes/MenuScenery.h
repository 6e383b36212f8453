#pragma once
// The menu's living scenery: two raptors beyond the track that watch the player and each other,
// two long-necks that get up one after the other when the menu shows, and the torches' flames
// that light up in the dark looks. No scenery of a zone's start room stands between the camera
// and them.

#include <vector>

namespace engine {
class GameObject;
}

/// Builds the creatures in the open scene; `camera` is where the player watches from, and each
/// child of `torches` (a torch with a "Flame" child) gets a light that burns in the dark looks.
/// Each start room in `rooms` leaves out the props that would hide the character or a creature.
void BuildMenuScenery(engine::GameObject& camera, engine::GameObject* torches,
                      const std::vector<engine::GameObject*>& rooms = {});
