#include "game/content/EnemyFigures.h"

#include "engine/core/GameObject.h"
#include "game/content/PropKit.h"

namespace enemy_figures {

using engine::Color;
using engine::PrimitiveType;
using engine::Vec3;
using prop_kit::Part;

namespace {

struct Look {
  Color suit, vest, helmet;
};

Look LookOf(GuardKind kind) {
  switch (kind) {
    case GuardKind::Baton:
      return {Color(0.18f, 0.22f, 0.35f), Color(0.12f, 0.14f, 0.2f), Color(0.15f, 0.15f, 0.18f)};
    case GuardKind::Rider:
      return {Color(0.22f, 0.22f, 0.25f), Color(0.9f, 0.45f, 0.1f), Color(0.85f, 0.2f, 0.15f)};
    case GuardKind::Runner:
      return {Color(0.35f, 0.37f, 0.4f), Color(0.95f, 0.85f, 0.15f), Color(0.95f, 0.95f, 0.9f)};
  }
  return LookOf(GuardKind::Baton);
}

}  // namespace

engine::GameObject* BuildCompanyGuard(GuardKind kind, engine::Transform* parent,
                                      const std::string& name) {
  const Look look = LookOf(kind);
  const Color skin(0.85f, 0.65f, 0.5f), boots(0.1f, 0.08f, 0.07f), visor(0.1f, 0.3f, 0.45f);
  engine::GameObject* root = prop_kit::Empty(name, parent);
  engine::Transform* r = &root->transform();
  const bool seated = kind == GuardKind::Rider;
  const float legTilt = seated ? 70 : 0;  // a rider's legs reach forward to the pegs
  Part(PrimitiveType::Capsule, "LegL", look.suit, r, {seated ? -0.2f : 0, 0.42f, -0.13f},
       {0.17f, 0.22f, 0.17f}, {0, 0, legTilt});
  Part(PrimitiveType::Capsule, "LegR", look.suit, r, {seated ? -0.2f : 0, 0.42f, 0.13f},
       {0.17f, 0.22f, 0.17f}, {0, 0, legTilt});
  Part(PrimitiveType::Box, "BootL", boots, r, {seated ? -0.45f : -0.05f, 0.08f, -0.13f},
       {0.28f, 0.16f, 0.16f});
  Part(PrimitiveType::Box, "BootR", boots, r, {seated ? -0.45f : -0.05f, 0.08f, 0.13f},
       {0.28f, 0.16f, 0.16f});
  Part(PrimitiveType::Box, "Body", look.suit, r, {0, 1.05f, 0}, {0.32f, 0.65f, 0.52f});
  Part(PrimitiveType::Box, "Vest", look.vest, r, {-0.02f, 1.1f, 0}, {0.34f, 0.45f, 0.54f});
  Part(PrimitiveType::Sphere, "Head", skin, r, {0, 1.58f, 0}, Vec3(0.32f));
  Part(PrimitiveType::Sphere, "Helmet", look.helmet, r, {0.02f, 1.65f, 0}, {0.36f, 0.26f, 0.36f});
  Part(PrimitiveType::Box, "Visor", visor, r, {-0.16f, 1.6f, 0}, {0.05f, 0.1f, 0.28f});
  Part(PrimitiveType::Capsule, "ArmL", look.suit, r, {-0.05f, 1.05f, -0.34f}, {0.12f, 0.24f, 0.12f},
       {0, 0, seated ? -60.0f : 0});
  engine::GameObject* armR =
      Part(PrimitiveType::Capsule, "ArmR", look.suit, r, {-0.05f, 1.05f, 0.34f},
           {0.12f, 0.24f, 0.12f}, {0, 0, seated ? -60.0f : 0});
  (void)armR;
  if (kind == GuardKind::Baton) {
    engine::GameObject* holder = prop_kit::Empty("TaserHolder", r, {-0.1f, 0.85f, 0.4f});
    Part(PrimitiveType::Cylinder, "Baton", Color(0.1f, 0.1f, 0.1f), &holder->transform(),
         {0, 0.25f, 0}, {0.06f, 0.3f, 0.06f});
    engine::GameObject* fx = Part(PrimitiveType::Sphere, "Lightning", Color(0.5f, 0.85f, 1.0f),
                                  &holder->transform(), {0, 0.58f, 0}, Vec3(0.2f));
    fx->SetActive(false);
  }
  if (kind == GuardKind::Runner)
    Part(PrimitiveType::Box, "Backpack", Color(0.3f, 0.3f, 0.3f), r, {0.22f, 1.1f, 0},
         {0.15f, 0.4f, 0.36f});
  // The reward marker: an ambar diamond floating above the head.
  engine::GameObject* marker = prop_kit::Empty("RewardMarker", r, {0, 2.2f, 0});
  Part(PrimitiveType::Box, "Gem", Color(1.0f, 0.62f, 0.1f), &marker->transform(), Vec3(0),
       Vec3(0.2f), {45, 0, 45});
  return root;
}

engine::GameObject* BuildMotorbike(engine::Transform* parent, const std::string& name) {
  engine::GameObject* root = prop_kit::Empty(name, parent);
  engine::Transform* r = &root->transform();
  const Color tyre(0.08f, 0.08f, 0.08f), frame(0.75f, 0.15f, 0.12f), chrome(0.8f, 0.8f, 0.82f);
  for (float x : {-0.75f, 0.75f}) {
    Part(PrimitiveType::Cylinder, "Wheel", tyre, r, {x, 0.35f, 0}, {0.7f, 0.12f, 0.7f}, {90, 0, 0});
    Part(PrimitiveType::Cylinder, "Hub", chrome, r, {x, 0.35f, 0}, {0.25f, 0.14f, 0.25f},
         {90, 0, 0});
  }
  Part(PrimitiveType::Box, "Frame", frame, r, {0, 0.65f, 0}, {1.2f, 0.35f, 0.3f});
  Part(PrimitiveType::Box, "Tank", frame, r, {-0.2f, 0.9f, 0}, {0.5f, 0.25f, 0.34f});
  Part(PrimitiveType::Box, "Seat", tyre, r, {0.3f, 0.88f, 0}, {0.55f, 0.1f, 0.3f});
  Part(PrimitiveType::Cylinder, "Fork", chrome, r, {-0.65f, 0.8f, 0}, {0.06f, 0.45f, 0.06f},
       {0, 0, -20});
  Part(PrimitiveType::Box, "Handlebar", chrome, r, {-0.55f, 1.2f, 0}, {0.05f, 0.05f, 0.7f});
  Part(PrimitiveType::Sphere, "Lamp", Color(1.0f, 0.95f, 0.6f), r, {-0.78f, 1.0f, 0}, Vec3(0.18f));
  return root;
}

}  // namespace enemy_figures
