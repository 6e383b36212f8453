/*
 * Assembles guards, worker faces and a motorbike from coloured primitives under empty pivot
 * objects. Poses and later look-ups find parts by name and path, such as "Rig/Body/Head", so names
 * and nesting matter as much as the shapes. Part positions are relative to their pivot, which lets
 * a whole limb turn about its joint. Each builder creates its objects under the transform it is
 * given and returns plain pointers to them.
 */
#include "game/content/EnemyFigures.h"

#include <string>
#include <vector>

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
  // Reached only by a value outside the enum. The call takes the Baton case, which returns
  // directly, so the recursion is one level deep.
  return LookOf(GuardKind::Baton);
}

}  // namespace

engine::GameObject* BuildCompanyGuard(GuardKind kind, engine::Transform* parent,
                                      const std::string& name) {
  const Look look = LookOf(kind);
  const Color skin(0.85f, 0.65f, 0.5f), boots(0.1f, 0.08f, 0.07f), visor(0.1f, 0.3f, 0.45f);
  engine::GameObject* root = prop_kit::Empty(name, parent);
  engine::Transform* r = &root->transform();
  // The rig faces +Z inside a figure that faces -X; its pivots are the joints the poses turn.
  engine::GameObject* rig = prop_kit::Empty("Rig", r);
  // Turning by -90 degrees about y takes the rig's +Z to the root's -X, and its +X to the root's
  // +Z. Offsets under the rig therefore use other axes than those of parts hung from the root.
  rig->transform().SetLocalEulerAngles({0, -90, 0});
  engine::Transform* g = &rig->transform();
  const bool seated = kind == GuardKind::Rider;
  engine::GameObject* body = prop_kit::Empty("Body", g, {0, kHipHeight, 0});
  engine::Transform* b = &body->transform();
  Part(PrimitiveType::Box, "Torso", look.suit, b, {0, 0.25f, 0}, {0.52f, 0.65f, 0.32f});
  // Slightly larger than the torso and moved forward, so it shows in front: its face is at 0.02 +
  // 0.17 = 0.19, the torso's at 0.16.
  Part(PrimitiveType::Box, "Vest", look.vest, b, {0, 0.3f, 0.02f}, {0.54f, 0.45f, 0.34f});
  if (kind == GuardKind::Runner)
    Part(PrimitiveType::Box, "Backpack", Color(0.3f, 0.3f, 0.3f), b, {0, 0.3f, -0.22f},
         {0.36f, 0.4f, 0.15f});
  engine::GameObject* head = prop_kit::Empty("Head", b, {0, 0.58f, 0});
  engine::Transform* h = &head->transform();
  // The skin hangs from its own object, so it can be switched off and replaced while the helmet
  // and visor, which hang from the head, stay.
  engine::GameObject* face = prop_kit::Empty("Face", h);
  Part(PrimitiveType::Sphere, "Skin", skin, &face->transform(), {0, 0.2f, 0}, Vec3(0.32f));
  Part(PrimitiveType::Sphere, "Helmet", look.helmet, h, {0, 0.27f, -0.02f}, {0.36f, 0.26f, 0.36f});
  // The visor and gloves are detail that the lowest quality level leaves out.
  prop_kit::ShowFrom(
      *root, Part(PrimitiveType::Box, "Visor", visor, h, {0, 0.22f, 0.16f}, {0.28f, 0.1f, 0.05f}),
      1);
  // side is -1 for the left limb and 1 for the right, and mirrors the x offset. Arms pivot at
  // shoulder height, 0.5 above the hip, and legs at the hip itself; both are children of "Body",
  // so they follow its lean.
  for (float side : {-1.0f, 1.0f}) {
    engine::GameObject* arm =
        prop_kit::Empty(side < 0 ? "ArmL" : "ArmR", b, {side * 0.34f, 0.5f, 0});
    Part(PrimitiveType::Capsule, "Sleeve", look.suit, &arm->transform(), {0, -0.24f, 0},
         {0.12f, 0.24f, 0.12f});
    prop_kit::ShowFrom(
        *root,
        Part(PrimitiveType::Sphere, "Glove", boots, &arm->transform(), {0, -0.5f, 0}, Vec3(0.12f)),
        1);
    // The bend is set on the pivot's own rotation, so a clip that keys the arms or legs of a
    // seated guard has to allow for it.
    if (seated) arm->transform().SetLocalEulerAngles({-65, 0, 0});  // hands on the handlebar
    engine::GameObject* leg = prop_kit::Empty(side < 0 ? "LegL" : "LegR", b, {side * 0.13f, 0, 0});
    Part(PrimitiveType::Capsule, "Trouser", look.suit, &leg->transform(), {0, -0.38f, 0},
         {0.17f, 0.3f, 0.17f});
    // The boot puts the feet on the ground: its centre is 0.74 below the hip and it is 0.12 high,
    // so the sole is 0.8 below, which equals kHipHeight. Change the two together.
    Part(PrimitiveType::Box, "Boot", boots, &leg->transform(), {0, -0.74f, 0.05f},
         {0.16f, 0.12f, 0.28f});
    if (seated) leg->transform().SetLocalEulerAngles({-75, 0, 0});  // feet forward on the pegs
  }
  if (kind == GuardKind::Baton) {
    // Hung from the root, not from the arm, so poses of the rig do not move it. In the root's axes
    // z = 0.4 is on the side of the right arm, whose shoulder is at 0.34.
    engine::GameObject* holder = prop_kit::Empty("TaserHolder", r, {-0.1f, 0.85f, 0.4f});
    Part(PrimitiveType::Cylinder, "Baton", Color(0.1f, 0.1f, 0.1f), &holder->transform(),
         {0, 0.25f, 0}, {0.06f, 0.3f, 0.06f});
    engine::GameObject* fx = Part(PrimitiveType::Sphere, "Lightning", Color(0.5f, 0.85f, 1.0f),
                                  &holder->transform(), {0, 0.58f, 0}, Vec3(0.2f));
    fx->SetActive(false);
  }
  // The reward marker: an ambar diamond floating above the head.
  engine::GameObject* marker = prop_kit::Empty("RewardMarker", r, {0, 2.2f, 0});
  Part(PrimitiveType::Box, "Gem", Color(1.0f, 0.62f, 0.1f), &marker->transform(), Vec3(0),
       Vec3(0.2f), {45, 0, 45});
  return root;
}

// Works on a figure that has the guards' nesting; without "Rig/Body/Head" it returns an empty list
// and changes nothing. The plain face is switched off first because the new ones put their skin at
// the same place and size as a guard's.
std::vector<engine::GameObject*> AddWorkerFaces(engine::GameObject& figure) {
  std::vector<engine::GameObject*> faces;
  engine::Transform* head = figure.transform().Find("Rig/Body/Head");
  if (!head) return faces;
  if (engine::Transform* plain = head->Find("Face")) plain->gameObject().SetActive(false);
  const struct {
    Color skin, hair;
    int look;  // 0 moustache, 1 full beard, 2 glasses
  } kinds[] = {{Color(0.9f, 0.72f, 0.58f), Color(0.35f, 0.2f, 0.1f), 0},
               {Color(0.45f, 0.3f, 0.2f), Color(0.1f, 0.08f, 0.07f), 1},
               {Color(0.75f, 0.55f, 0.4f), Color(0.2f, 0.2f, 0.22f), 2}};
  // The index gives both the name and the place in the returned list, so faces[1] is "Face_1", the
  // bearded one.
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* face = prop_kit::Empty("Face_" + std::to_string(i), head);
    engine::Transform* f = &face->transform();
    Part(PrimitiveType::Sphere, "Skin", kinds[i].skin, f, {0, 0.2f, 0}, Vec3(0.32f));
    switch (kinds[i].look) {
      case 0:
        Part(PrimitiveType::Box, "Moustache", kinds[i].hair, f, {0, 0.13f, 0.15f},
             {0.18f, 0.04f, 0.04f});
        break;
      case 1:
        Part(PrimitiveType::Sphere, "Beard", kinds[i].hair, f, {0, 0.09f, 0.07f},
             {0.28f, 0.18f, 0.22f});
        break;
      default:
        // Here side is the offset itself, not a sign. The quarter turn about x points the flat
        // ends of the lens forward and back.
        for (float side : {-0.07f, 0.07f})
          Part(PrimitiveType::Cylinder, "Lens", Color(0.85f, 0.9f, 0.95f), f, {side, 0.2f, 0.16f},
               {0.08f, 0.01f, 0.08f}, {90, 0, 0});
        break;
    }
    faces.push_back(face);
  }
  return faces;
}

// Built straight in the root's axes with the front toward -X, without a turned rig: the fork,
// handlebar and lamp are at negative x and the seat is behind them.
engine::GameObject* BuildMotorbike(engine::Transform* parent, const std::string& name) {
  engine::GameObject* root = prop_kit::Empty(name, parent);
  engine::Transform* r = &root->transform();
  const Color tyre(0.08f, 0.08f, 0.08f), frame(0.75f, 0.15f, 0.12f), chrome(0.8f, 0.8f, 0.82f);
  // The hubs, the fork and the lamp are detail that the lowest quality level leaves out.
  auto detail = [root](engine::GameObject* part) { prop_kit::ShowFrom(*root, part, 1); };
  // The quarter turn about x lays the axle along z. With a diameter of 0.7 and a centre at 0.35
  // the wheel just touches y = 0. The hub is 0.14 thick against the tyre's 0.12, so it shows on
  // both sides.
  for (float x : {-0.75f, 0.75f}) {
    Part(PrimitiveType::Cylinder, "Wheel", tyre, r, {x, 0.35f, 0}, {0.7f, 0.12f, 0.7f}, {90, 0, 0});
    detail(Part(PrimitiveType::Cylinder, "Hub", chrome, r, {x, 0.35f, 0}, {0.25f, 0.14f, 0.25f},
                {90, 0, 0}));
  }
  Part(PrimitiveType::Box, "Frame", frame, r, {0, 0.65f, 0}, {1.2f, 0.35f, 0.3f});
  Part(PrimitiveType::Box, "Tank", frame, r, {-0.2f, 0.9f, 0}, {0.5f, 0.25f, 0.34f});
  Part(PrimitiveType::Box, "Seat", tyre, r, {0.3f, 0.88f, 0}, {0.55f, 0.1f, 0.3f});
  detail(Part(PrimitiveType::Cylinder, "Fork", chrome, r, {-0.65f, 0.8f, 0}, {0.06f, 0.45f, 0.06f},
              {0, 0, -20}));
  Part(PrimitiveType::Box, "Handlebar", chrome, r, {-0.55f, 1.2f, 0}, {0.05f, 0.05f, 0.7f});
  detail(Part(PrimitiveType::Sphere, "Lamp", Color(1.0f, 0.95f, 0.6f), r, {-0.78f, 1.0f, 0},
              Vec3(0.18f)));
  return root;
}

}  // namespace enemy_figures
