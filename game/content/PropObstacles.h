#pragma once
// Models of the normal levels' obstacles: a boulder to jump, a low branch to slide under and a
// fence to jump, each in the colours of a zone. Geometry only.

namespace engine {
class GameObject;
}
namespace room_models {
struct ZoneLook;
}

namespace prop_obstacles {

/// A boulder about 0.8 high across the track.
void BuildRock(engine::GameObject& root, const room_models::ZoneLook& look);
/// A branch across the track whose underside is 1.0 above the ground, on two posts.
void BuildBranch(engine::GameObject& root, const room_models::ZoneLook& look);
/// A fence of stakes about 0.9 high across the track.
void BuildFence(engine::GameObject& root, const room_models::ZoneLook& look);

}  // namespace prop_obstacles
