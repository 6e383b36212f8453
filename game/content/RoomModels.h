#pragma once
// The rooms of the world: a 20-unit stretch of ground along +X with its track and the
// scenery of a zone, and the corridor between levels with its decor. Geometry only: the
// templates add anchors, spawn points, triggers and components.

#include <string>
#include <vector>

#include "engine/render/Color.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace room_models {

constexpr float kRoomLength = 20;  ///< Along X; the next room starts at local X 20.
/// Height of the lowest part of anything that spans the track (gates, arches, the corridor's
/// title coin): above the highest camera of the run, so that passing over the camera it never
/// comes between the camera and the runner or the track ahead.
constexpr float kOverheadClearance = 7.2f;
constexpr int kGroundLayer = 6;  ///< What the runner stands on.

/// The look of one zone (or valley variation).
struct ZoneLook {
  std::string name;
  engine::Color ground, track, trackEdge;
  engine::Color foliage, trunk, rock, accent;
  enum class Scenery { Meadow, Ferns, Swamp, Canyon, Volcano, Plain, Arena } scenery;
};

/// The look of a zone ("valley", "brachi", "dilo", "velo", "rex"), of a valley variation
/// ("valley_para", ...), of "stampede" or "boss"; an unknown name gets the valley.
const ZoneLook& ZoneLookOf(const std::string& zoneName);

/// Builds the ground (a solid box on the ground layer, top at y = 0), the track and the side
/// scenery of a room; `variant` changes the layout of the scenery; `width` is the ground's Z
/// extent.
void BuildRoomGround(engine::GameObject& room, const ZoneLook& look, int variant, float width = 8);

/// Builds a gate of the zone across the track at local X `x` (start and end rooms).
void BuildGate(engine::GameObject& room, const ZoneLook& look, float x, const std::string& name);

/// What the corridor's builder made, for the corridor's manager.
struct CorridorDecor {
  std::vector<engine::GameObject*> titleCoins, objectsStart, objectsExit;
  engine::GameObject* exitTrigger = nullptr;  ///< Gets its component from the scene.
};
constexpr float kCorridorLength = 70;        ///< Length of the corridor's ground along X.
constexpr float kCorridorGroundFromX = -10;  ///< Local X where the corridor's ground begins.
constexpr float kCorridorExitX = 45;         ///< Local X of the exit trigger.

/// Builds the corridor segment under `root`: ground from local X -10, walls of torches, three
/// title coins, three entrance and three exit decors (all switched off) and the exit trigger.
CorridorDecor BuildCorridor(engine::GameObject& root);

}  // namespace room_models
