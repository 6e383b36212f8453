/*
 * Assembles dinosaurs and guards from coloured primitives facing -X. A dinosaur starts as one row
 * of proportions, from which BuildDino works out where the trunk, neck, head, tail and legs go
 * before AddExtras hangs the kind's own parts on the finished head and trunk. The root alone
 * carries the overall scale, so that arithmetic stays in unscaled units. Small parts and shadows
 * are handed to quality gates kept on the root, which is why the root is made first.
 */
#include "game/content/PropFigures.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/content/PropKit.h"

namespace prop_figures {

using engine::Color;
using engine::PrimitiveType;
using engine::Vec3;
using prop_kit::Part;
using prop_kit::Shade;

namespace {

const Color kEye(0.08f, 0.07f, 0.06f);
// Shared by horns, teeth and claws.
const Color kHorn(0.93f, 0.9f, 0.8f);

// Proportions of one kind; lengths in units of the figure's scale.
struct Build {
  Vec3 body;        // ellipsoid size of the trunk
  // Multiplied by the figure's scale, it also decides whether the small parts are gated.
  float hip;        // height of the trunk's centre
  bool quadruped;   // four legs, else two
  // Each row keeps this a little above the trunk's lowest point, hip - body.y / 2 (Raptor: 0.6
  // against 0.575). Shortening it alone may open a gap under the trunk.
  float legLength;  // leg height
  // Negative x is forward; BuildDino adds this to the point where the neck leaves the trunk.
  Vec3 neckTip;     // where the head sits, from the trunk's front
  Vec3 head;        // head size
  float tail;       // tail length
};

// The rows fill Build in the order its fields are declared, so moving a field means moving its
// value in every row.
Build BuildOf(DinoKind kind) {
  switch (kind) {
    case DinoKind::Raptor:
      return {{1.1f, 0.45f, 0.4f},  0.8f, false, 0.6f, {-0.3f, 0.45f, 0},
              {0.5f, 0.25f, 0.22f}, 1.1f};
    case DinoKind::Rex:
      return {{1.8f, 1.1f, 0.9f}, 1.6f, false, 1.1f, {-0.5f, 0.8f, 0}, {1.0f, 0.6f, 0.55f}, 1.8f};
    case DinoKind::Trike:
      return {{1.7f, 0.9f, 1.0f}, 0.9f, true, 0.5f, {-0.4f, 0.0f, 0}, {0.7f, 0.5f, 0.55f}, 0.9f};
    case DinoKind::Brachi:
      return {{2.0f, 1.0f, 1.0f}, 1.5f, true, 1.1f, {-0.7f, 2.0f, 0}, {0.45f, 0.3f, 0.3f}, 1.6f};
    case DinoKind::Para:
      return {{1.4f, 0.7f, 0.6f}, 1.0f, false, 0.7f, {-0.4f, 0.6f, 0}, {0.55f, 0.3f, 0.3f}, 1.2f};
    case DinoKind::Galli:
      return {{0.8f, 0.5f, 0.45f}, 0.9f, false, 0.75f, {-0.25f, 0.7f, 0},
              {0.3f, 0.2f, 0.18f}, 0.7f};
    case DinoKind::Dilo:
      return {{1.2f, 0.55f, 0.5f},   0.95f, false, 0.7f, {-0.35f, 0.5f, 0},
              {0.55f, 0.28f, 0.25f}, 1.2f};
    case DinoKind::Compi:
      return {{0.5f, 0.25f, 0.22f},  0.35f, false, 0.28f, {-0.15f, 0.2f, 0},
              {0.22f, 0.14f, 0.12f}, 0.5f};
  }
  // Reached only by a value outside the named kinds. The call goes one level deep, because Raptor
  // has a case of its own.
  return BuildOf(DinoKind::Raptor);
}

// Adds the kind's own parts; returns the small ones (horns, crests, claws, arms, teeth).
std::vector<engine::GameObject*> AddExtras(DinoKind kind, const Color& color,
                                           engine::Transform* head, engine::Transform* body) {
  // A negative shade multiplies each channel, here by 0.65, so the accent follows whatever colour
  // the caller chose.
  const Color accent = Shade(color, -0.35f);
  std::vector<engine::GameObject*> small;
  auto add = [&small](engine::GameObject* part) { small.push_back(part); };
  switch (kind) {
    case DinoKind::Trike:
      // Parts under the head inherit its size, so these numbers are fractions of it: 1.6 across on
      // a head 0.55 wide gives a frill 0.88 wide. It is not passed to add, so it stays at every
      // quality level.
      Part(PrimitiveType::Cylinder, "Frill", accent, head, {0.35f, 0.25f, 0}, {0.15f, 0.5f, 1.6f},
           {0, 0, 90});
      add(Part(PrimitiveType::Cone, "HornL", kHorn, head, {-0.1f, 0.35f, -0.2f},
               {0.12f, 0.6f, 0.12f}, {0, 0, 60}));
      add(Part(PrimitiveType::Cone, "HornR", kHorn, head, {-0.1f, 0.35f, 0.2f},
               {0.12f, 0.6f, 0.12f}, {0, 0, 60}));
      add(Part(PrimitiveType::Cone, "HornNose", kHorn, head, {-0.45f, 0.1f, 0}, {0.1f, 0.3f, 0.1f},
               {0, 0, 70}));
      break;
    case DinoKind::Para:
      add(Part(PrimitiveType::Cylinder, "Crest", accent, head, {0.45f, 0.3f, 0},
               {0.12f, 0.35f, 0.12f}, {0, 0, -60}));
      break;
    case DinoKind::Dilo:
      // The crests keep a fixed colour, whatever colour the figure is given.
      add(Part(PrimitiveType::Box, "CrestL", Color(0.85f, 0.3f, 0.2f), head, {0.05f, 0.2f, -0.07f},
               {0.45f, 0.22f, 0.03f}));
      add(Part(PrimitiveType::Box, "CrestR", Color(0.85f, 0.3f, 0.2f), head, {0.05f, 0.2f, 0.07f},
               {0.45f, 0.22f, 0.03f}));
      break;
    case DinoKind::Rex:
      add(Part(PrimitiveType::Capsule, "ArmL", accent, body, {-0.75f, -0.15f, -0.4f},
               {0.1f, 0.12f, 0.1f}, {0, 0, 60}));
      add(Part(PrimitiveType::Capsule, "ArmR", accent, body, {-0.75f, -0.15f, 0.4f},
               {0.1f, 0.12f, 0.1f}, {0, 0, 60}));
      add(Part(PrimitiveType::Box, "Teeth", kHorn, head, {-0.3f, -0.22f, 0}, {0.4f, 0.06f, 0.45f}));
      break;
    case DinoKind::Raptor:
      add(Part(PrimitiveType::Cone, "Claw", kHorn, body, {-0.2f, -0.7f, 0.18f},
               {0.06f, 0.15f, 0.06f}, {0, 0, 80}));
      add(Part(PrimitiveType::Box, "Stripe", accent, body, {0, 0.2f, 0}, {0.8f, 0.06f, 0.42f}));
      break;
    // Brachi, Galli and Compi have no extra parts and return an empty list.
    default:
      break;
  }
  return small;
}

}  // namespace

// BuildDino does not look this up by itself; a caller that wants the usual colour passes it in.
Color DinoColor(DinoKind kind) {
  switch (kind) {
    case DinoKind::Raptor:
      return Color(0.75f, 0.45f, 0.2f);
    case DinoKind::Rex:
      return Color(0.35f, 0.38f, 0.3f);
    case DinoKind::Trike:
      return Color(0.55f, 0.5f, 0.35f);
    case DinoKind::Brachi:
      return Color(0.45f, 0.55f, 0.5f);
    case DinoKind::Para:
      return Color(0.35f, 0.55f, 0.3f);
    case DinoKind::Galli:
      return Color(0.8f, 0.7f, 0.45f);
    case DinoKind::Dilo:
      return Color(0.3f, 0.5f, 0.45f);
    case DinoKind::Compi:
      return Color(0.5f, 0.65f, 0.3f);
  }
  // White matches none of the kinds and is returned only for a value outside them.
  return Color::White();
}

engine::GameObject* BuildDino(DinoKind kind, const Color& color, float scale,
                              engine::Transform* parent, const std::string& name) {
  engine::GameObject* root = prop_kit::Empty(name, parent);
  // Scaling the root alone makes parts, leg pivots and shadow grow together, and the lengths below
  // need no factor of their own.
  root->transform().SetLocalScale(Vec3(scale));
  engine::Transform* r = &root->transform();
  const Build b = BuildOf(kind);
  const Color belly = Shade(color, 0.25f);
  const Color dark = Shade(color, -0.25f);

  // The small parts of a figure no taller than a grown man at the hip are detail that the
  // lowest quality level leaves out; those that tower over the runner keep their faces.
  const bool towering = b.hip * scale >= 1.5f;
  // At scale 1 a Rex (1.6) and a Brachi (1.5) pass the limit and keep everything, while a Raptor,
  // 0.8 at the hip, needs a scale of about 1.88.
  auto detail = [root, towering](engine::GameObject* part) {
    if (!towering) prop_kit::ShowFrom(*root, part, 1);
  };

  // This sphere is stretched unevenly and would distort its children, so the belly, neck, head,
  // tail and legs hang from the root instead.
  engine::GameObject* body = Part(PrimitiveType::Sphere, "Body", color, r, {0, b.hip, 0}, b.body);
  // Lowered by 0.2 of the trunk's height and 0.7 as tall, the belly reaches 0.55 of that height
  // below the centre against the trunk's 0.5, so it shows underneath.
  detail(Part(PrimitiveType::Sphere, "Belly", belly, r, {-0.05f, b.hip - b.body.y * 0.2f, 0},
              b.body * Vec3(0.8f, 0.7f, 0.85f)));

  // Neck and head in front (toward -X).
  const Vec3 front(-b.body.x * 0.45f, b.hip + b.body.y * 0.15f, 0);
  // For a Raptor the front is at (-0.495, 0.8675) and the head at (-0.795, 1.3175), which makes
  // the neck about 0.54 long.
  const Vec3 headPos = front + b.neckTip;
  const Vec3 neckMid = (front + headPos) * 0.5f;
  const float neckLen = glm::length(headPos - front);
  // A head placed right at the trunk's front would leave a neck with no length or direction, so
  // none is built. Every current row passes; the shortest neck is Compi's, at 0.25.
  if (neckLen > 0.05f) {
    // Passing x first measures the angle from straight up, not from the x axis. A Raptor gives
    // about -33.7 degrees, negated below because a positive turn about z leans the top toward -X.
    const float tilt = glm::degrees(std::atan2(headPos.x - front.x, headPos.y - front.y));
    Part(PrimitiveType::Capsule, "Neck", color, r, neckMid,
         {b.head.z * 0.7f, neckLen * 0.35f, b.head.z * 0.7f}, {0, 0, -tilt});
  }
  engine::GameObject* head = Part(PrimitiveType::Sphere, "Head", color, r, headPos, b.head);
  engine::Transform* h = &head->transform();
  // Sizes under the head are fractions of it, so on a Raptor this eye becomes about 0.09 by 0.045
  // by 0.04, flattened along with the head.
  detail(Part(PrimitiveType::Sphere, "EyeL", kEye, h, {-0.15f, 0.2f, -0.4f}, Vec3(0.18f)));
  detail(Part(PrimitiveType::Sphere, "EyeR", kEye, h, {-0.15f, 0.2f, 0.4f}, Vec3(0.18f)));
  detail(Part(PrimitiveType::Sphere, "Snout", dark, h, {-0.45f, -0.1f, 0}, {0.4f, 0.4f, 0.7f}));

  // Tail behind (+X), tapering.
  Part(PrimitiveType::Cone, "Tail", dark, r, {b.body.x * 0.4f, b.hip, 0},
       {b.body.z * 0.6f, b.tail, b.body.z * 0.5f}, {0, 0, -80});

  // Legs.
  const float legW = b.body.z * 0.3f;
  // Each leg hangs from a pivot at the hip, so a stride swings it from there.
  auto leg = [&](const char* n, float x, float z) {
    // The pivot stands legLength above the ground and the shin is centred half of that below it,
    // so the foot ends at y = 0. The pivot stays unscaled and can be turned without distorting the
    // shin.
    engine::GameObject* hip = prop_kit::Empty(n, r, {x, b.legLength, z});
    Part(PrimitiveType::Capsule, "Shin", dark, &hip->transform(), {0, -b.legLength * 0.5f, 0},
         {legW, b.legLength * 0.5f, legW});
  };
  const float side = b.body.z * 0.3f;
  // Left is -z. Four-legged kinds set their pairs 0.3 of the trunk's length before and behind its
  // centre; two-legged kinds stand slightly behind it, which balances the tail.
  if (b.quadruped) {
    leg("LegFL", -b.body.x * 0.3f, -side);
    leg("LegFR", -b.body.x * 0.3f, side);
    leg("LegBL", b.body.x * 0.3f, -side);
    leg("LegBR", b.body.x * 0.3f, side);
  } else {
    leg("LegL", b.body.x * 0.1f, -side);
    leg("LegR", b.body.x * 0.1f, side);
  }
  // Runs after the head and trunk exist, since the extras are their children. The parts are
  // already attached at this point, and detail only decides whether a gate controls them.
  for (engine::GameObject* part : AddExtras(kind, color, h, &body->transform()))
    detail(part);
  // Its blob shadow, from the middle quality level up.
  prop_kit::QualityShadow(*root, Vec3(0), {b.body.x * 1.5f, b.body.z * 1.8f}, 1);
  return root;
}

// Takes no scale, unlike BuildDino, so the sizes below are in the parent's units and the small
// part is always gated.
engine::GameObject* BuildGuard(const Color& tunic, engine::Transform* parent,
                               const std::string& name) {
  engine::GameObject* root = prop_kit::Empty(name, parent);
  engine::Transform* r = &root->transform();
  const Color skin(0.85f, 0.65f, 0.5f), leather(0.4f, 0.27f, 0.15f), metal(0.7f, 0.72f, 0.75f);
  Part(PrimitiveType::Capsule, "LegL", leather, r, {0, 0.4f, -0.12f}, {0.16f, 0.2f, 0.16f});
  Part(PrimitiveType::Capsule, "LegR", leather, r, {0, 0.4f, 0.12f}, {0.16f, 0.2f, 0.16f});
  Part(PrimitiveType::Box, "Tunic", tunic, r, {0, 1.05f, 0}, {0.35f, 0.7f, 0.5f});
  Part(PrimitiveType::Sphere, "Head", skin, r, {0, 1.6f, 0}, Vec3(0.34f));
  Part(PrimitiveType::Cone, "Helmet", metal, r, {0, 1.7f, 0}, {0.38f, 0.3f, 0.38f});
  Part(PrimitiveType::Capsule, "ArmL", skin, r, {0, 1.05f, -0.33f}, {0.12f, 0.25f, 0.12f});
  Part(PrimitiveType::Capsule, "ArmR", skin, r, {0, 1.05f, 0.33f}, {0.12f, 0.25f, 0.12f});
  // The shaft runs from 0.2 to 2.2, and the tip's base is placed at that upper end, so the two
  // must move together.
  Part(PrimitiveType::Cylinder, "Spear", leather, r, {-0.1f, 1.2f, 0.42f}, {0.05f, 1.0f, 0.05f});
  prop_kit::ShowFrom(
      *root,
      Part(PrimitiveType::Cone, "SpearTip", metal, r, {-0.1f, 2.2f, 0.42f}, {0.09f, 0.25f, 0.09f}),
      1);
  // The quarter turn about z points the disc's flat face along X, and the negative x holds it in
  // front of the body.
  Part(PrimitiveType::Cylinder, "Shield", Shade(tunic, -0.3f), r, {-0.25f, 1.05f, -0.4f},
       {0.6f, 0.04f, 0.6f}, {0, 0, 90});
  prop_kit::QualityShadow(*root, Vec3(0), {0.9f, 0.9f}, 1);
  return root;
}

}  // namespace prop_figures
