/*
 * Adds a boulder, a branch or a fence to a root the caller supplies, with each model's long side
 * along z, across the track. Nothing is cleared first, so a second call on one root doubles the
 * model.
 */
#include "game/content/PropObstacles.h"

#include "engine/core/GameObject.h"
#include "game/content/PropKit.h"
#include "game/content/RoomModels.h"

namespace prop_obstacles {

using engine::PrimitiveType;
using engine::Vec3;
using prop_kit::Part;
using prop_kit::Shade;

void BuildRock(engine::GameObject& root, const room_models::ZoneLook& look) {
  engine::Transform* r = &root.transform();
  Part(PrimitiveType::Sphere, "Boulder", look.rock, r, {0, 0.4f, 0}, {1.1f, 0.9f, 2.2f});
  Part(PrimitiveType::Sphere, "BoulderTop", Shade(look.rock, 0.15f), r, {-0.1f, 0.65f, 0.3f},
       {0.6f, 0.4f, 0.8f});
}

void BuildBranch(engine::GameObject& root, const room_models::ZoneLook& look) {
  engine::Transform* r = &root.transform();
  Part(PrimitiveType::Cylinder, "PostL", look.trunk, r, {0, 0.9f, -1.6f}, {0.25f, 0.9f, 0.25f});
  Part(PrimitiveType::Cylinder, "PostR", look.trunk, r, {0, 0.9f, 1.6f}, {0.25f, 0.9f, 0.25f});
  // The turn about x lays the cylinder along z, from -1.8 to 1.8, so it overhangs the posts at
  // 1.6.
  Part(PrimitiveType::Cylinder, "Branch", Shade(look.trunk, 0.1f), r, {0, 1.35f, 0},
       {0.6f, 1.8f, 0.6f}, {90, 0, 0});
  Part(PrimitiveType::Sphere, "Leaves", look.foliage, r, {0, 1.75f, 0.4f}, {0.8f, 0.5f, 1.6f});
}

void BuildFence(engine::GameObject& root, const room_models::ZoneLook& look) {
  engine::Transform* r = &root.transform();
  // Stakes stand at z -1.2 to 1.2 in steps of 0.6, each slightly lighter than the one before.
  for (int i = 0; i < 5; ++i)
    Part(PrimitiveType::Cone, "Stake", Shade(look.trunk, 0.05f * i), r, {0, 0, -1.2f + 0.6f * i},
         {0.22f, 0.9f, 0.22f});
  Part(PrimitiveType::Box, "Rail", Shade(look.trunk, -0.15f), r, {0, 0.45f, 0},
       {0.12f, 0.12f, 2.8f});
}

}  // namespace prop_obstacles
