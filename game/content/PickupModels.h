#pragma once
// Models of the pickups: a gold coin standing on its edge and an amber drop, one mesh each
// (the pickup hides that one renderer when taken).

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace pickup_models {

/// Builds the coin's body under `parent`, centred 0.6 above the origin; returns the body.
engine::GameObject* BuildCoinBody(engine::Transform* parent);
/// Builds the amber's body under `parent`, centred 0.6 above the origin; returns the body.
engine::GameObject* BuildAmbarBody(engine::Transform* parent);

}  // namespace pickup_models
