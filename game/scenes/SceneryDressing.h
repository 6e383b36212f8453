#pragma once
// The living scenery the world adds to the rooms of a run as they are built: the background
// herds beside the track, and the small props and animals that vary at every showing.

#include <string>

namespace engine {
class GameObject;
}

/// Dresses one room template of a level type; `middle` rooms carry the background herds.
void DressRoom(engine::GameObject& room, const std::string& levelType, bool middle);
