#pragma once
// The far sky of the scenes that show the world: clouds in a wide arc ahead of the camera, a
// sun and a moon disc. They stand beyond the fog and take no bend of the world. The camera of
// every world scene looks along +X, so the sky is built around +X.

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace sky_models {

struct Sky {
  engine::GameObject* clouds = nullptr;  ///< Parent of every cloud puff.
  engine::GameObject* sun = nullptr;
  engine::GameObject* moon = nullptr;
};

/// Builds the clouds (`cloudCount` of them), the sun and the moon under `parent`.
Sky BuildSky(engine::Transform* parent, int cloudCount = 9);

}  // namespace sky_models
