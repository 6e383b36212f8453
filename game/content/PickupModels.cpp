/*
 * Makes each pickup from a single primitive centred 0.6 above the parent's origin, so the returned
 * object is the whole model.
 */
#include "game/content/PickupModels.h"

#include "engine/core/GameObject.h"
#include "game/content/PropKit.h"

namespace pickup_models {

using engine::Color;
using engine::PrimitiveType;
using prop_kit::Part;

engine::GameObject* BuildCoinBody(engine::Transform* parent) {
  // Face toward -X, the runner's side: the cylinder's axis lies along X.
  engine::GameObject* body = Part(PrimitiveType::Cylinder, "CoinBody", Color(1.0f, 0.78f, 0.1f),
                                  parent, {0, 0.6f, 0}, {0.5f, 0.04f, 0.5f}, {0, 0, 90});
  return body;
}

engine::GameObject* BuildAmbarBody(engine::Transform* parent) {
  // Taller than wide: the 0.55 height spans 0.325 to 0.875, so the drop hangs clear of the ground.
  engine::GameObject* body = Part(PrimitiveType::Sphere, "AmbarBody", Color(1.0f, 0.55f, 0.05f),
                                  parent, {0, 0.6f, 0}, {0.4f, 0.55f, 0.4f});
  return body;
}

}  // namespace pickup_models
