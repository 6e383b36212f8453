/*
 * Builds the characters a player can run as (animals, people and dinosaurs) out of coloured
 * primitives, and drives them with one animator controller per figure kind. A table ties each id
 * to a kind and a builder function; the templates wrap each row in a prefab, and BuildCharacter
 * runs the builder and then adds shadow, ragdoll, animator, glances, sounds and skins. Every
 * builder produces the same pivots, Body with Head, ArmL, ArmR, LegL and LegR under it, and these
 * names are the contract between the shapes, the pose clips, the ragdoll bones and the gear. The
 * pivots must therefore exist before anything that looks them up is attached. Clips, controllers,
 * textures and templates are made on first use and then shared by all instances.
 */
#include "game/content/CharacterModels.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/HeadLook.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture.h"
#include "game/content/CreatureSounds.h"
#include "game/content/PropKit.h"
#include "game/run/MyPlayLookBack.h"
#include "game/run/MyPlayerRagdoll.h"
#include "game/run/USkinChanger.h"
#include "game/world/SceneryCreatures.h"
#include "game/world/SceneryProps.h"

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vec3;

namespace {

constexpr int kRagdollLayer = 9;     // fallen bodies
constexpr int kRunnerBodyLayer = 3;  // the runner's own body and volumes

// ---- Building blocks ---------------------------------------------------------------------------

/// An empty pivot (a joint the clips turn) under a parent.
GameObject* Pivot(const std::string& name, GameObject* parent, const Vec3& at) {
  // The name matters: the pose clips, FigureBones and the Find calls of BuildGear and
  // BuildCharacter reach a pivot by it, so renaming one means changing all of them.
  GameObject* o = GameObject::Create(name, &parent->transform());
  o->transform().SetLocalPosition(at);
  return o;
}

/// A coloured primitive under a pivot, placed, scaled and turned in the pivot's space.
GameObject* Shape(GameObject* parent, PrimitiveType type, const Color& color, const Vec3& at,
                  const Vec3& size, const Vec3& euler = Vec3(0)) {
  // Every shape is called "Mesh", so none can be addressed by name; clips move the pivot above it.
  // The scale stays on the shape and never on the pivot, or everything hanging from that pivot
  // would be stretched too.
  GameObject* o = engine::CreatePrimitive(type, "Mesh", color, &parent->transform());
  o->transform().SetLocalPosition(at);
  o->transform().SetLocalScale(size);
  o->transform().SetLocalEulerAngles(euler);
  return o;
}

Color Rgb(int r, int g, int b) {
  return Color::FromBytes(r, g, b);
}

/// A limb hanging from its pivot: a capsule from the joint down `length`, with a foot or hand.
void Limb(GameObject* pivot, const Color& color, float length, float thickness, const Color& end) {
  // The centre sits half way down, so the upper end meets the joint and turning the pivot swings
  // the limb like a bone. The y scale is also half the length, because the capsule primitive is
  // two units tall.
  Shape(pivot, PrimitiveType::Capsule, color, Vec3(0, -length * 0.5f, 0),
        Vec3(thickness, length * 0.5f, thickness));
  // The end box is centred on the tip, so a quarter of the thickness reaches below `length`. It is
  // longer than it is wide and pushed 0.02 forward, which makes it read as a foot pointing ahead.
  Shape(pivot, PrimitiveType::Box, end, Vec3(0, -length, 0.02f),
        Vec3(thickness * 1.2f, thickness * 0.5f, thickness * 1.4f));
}

// The pivots a builder hands back so that a character can hang its own details on them. The
// pointers own nothing, since the objects belong to the hierarchy under the rig. For a four-legged
// animal armL and armR are the front legs, which lets all kinds share one set of names.
struct Figure {
  GameObject* rig = nullptr;
  GameObject *body = nullptr, *head = nullptr;
  GameObject *armL = nullptr, *armR = nullptr, *legL = nullptr, *legR = nullptr;
};

// ---- Four-legged animals -----------------------------------------------------------------------

struct Beast {
  // The builders fill this struct by position, so the order of the fields, here and in the next
  // line, must not change without changing every animal.
  Color coat, belly, hoof, face;
  // All in metres of the rig's space, except that the head's shapes are fractions of headSize. The
  // back stands at legLength + height: for the goat 0.45 + 0.42 = 0.87.
  float length, width, height, legLength, legThickness, headSize;
};

// Builds the common body of the animals, facing +Z with the ground at the rig's y = 0. The callers
// add horns, tails and the like at fixed offsets, which do not follow the Beast numbers: after
// changing a size, check the extras by eye.
Figure Quadruped(GameObject* rig, const Beast& b) {
  Figure f;
  f.rig = rig;
  // The pivot is the middle of the trunk, not the hips as in Human, so a pitch in a clip rocks the
  // animal about its centre.
  f.body = Pivot("Body", rig, Vec3(0, b.legLength + b.height * 0.5f, 0));
  Shape(f.body, PrimitiveType::Box, b.coat, Vec3(0), Vec3(b.width, b.height, b.length));
  // The belly is a thin slab sunk into the underside. Its centre is at 0.45 of the height and its
  // half thickness is 0.075, so it ends at 0.525 and shows just below the coat's 0.5.
  Shape(f.body, PrimitiveType::Box, b.belly, Vec3(0, -b.height * 0.45f, 0),
        Vec3(b.width * 0.8f, b.height * 0.15f, b.length * 0.8f));
  // The hips lie inside the trunk, above its lower edge, so that no gap opens at the joint when a
  // leg swings.
  const float hipY = -b.height * 0.35f;
  const float frontZ = b.length * 0.38f, backZ = -b.length * 0.38f, side = b.width * 0.32f;
  f.armL = Pivot("ArmL", f.body, Vec3(-side, hipY, frontZ));
  f.armR = Pivot("ArmR", f.body, Vec3(side, hipY, frontZ));
  f.legL = Pivot("LegL", f.body, Vec3(-side, hipY, backZ));
  f.legR = Pivot("LegR", f.body, Vec3(side, hipY, backZ));
  // The limb length is the height of the hip above the ground, so the feet end at y = 0 whatever
  // the proportions. For the goat the body centre is at 0.45 + 0.21 = 0.66 and the hip 0.147
  // lower, at 0.513; the sum here gives the same 0.45 - 0.147 + 0.21 = 0.513.
  for (GameObject* leg : {f.armL, f.armR, f.legL, f.legR})
    Limb(leg, b.coat, b.legLength + hipY + b.height * 0.5f, b.legThickness, b.hoof);
  // The head hangs from the front upper edge of the trunk, and its shapes extend forward from
  // there, so a nod turns about the neck.
  f.head = Pivot("Head", f.body, Vec3(0, b.height * 0.45f, b.length * 0.5f));
  Shape(f.head, PrimitiveType::Box, b.coat, Vec3(0, b.headSize * 0.3f, b.headSize * 0.35f),
        Vec3(b.headSize * 0.8f, b.headSize * 0.8f, b.headSize));
  Shape(f.head, PrimitiveType::Box, b.face, Vec3(0, b.headSize * 0.1f, b.headSize * 0.85f),
        Vec3(b.headSize * 0.6f, b.headSize * 0.45f, b.headSize * 0.35f));
  // One pass for each side: s mirrors the x position, and for the ears also the tilt about z, so
  // the two halves stay symmetrical.
  for (float s : {-1.0f, 1.0f}) {
    Shape(f.head, PrimitiveType::Sphere, Color::Black(),
          Vec3(s * b.headSize * 0.3f, b.headSize * 0.45f, b.headSize * 0.7f),
          Vec3(b.headSize * 0.14f));
    Shape(f.head, PrimitiveType::Box, b.coat,
          Vec3(s * b.headSize * 0.5f, b.headSize * 0.6f, b.headSize * 0.2f),
          Vec3(b.headSize * 0.35f, b.headSize * 0.12f, b.headSize * 0.2f), Vec3(0, 0, s * 25));
  }
  return f;
}

void Goat(GameObject* rig) {
  // The numbers after the colours are length, width, height, leg length, leg thickness and head
  // size, in that order.
  Figure f = Quadruped(rig, {Rgb(236, 232, 220), Rgb(210, 205, 190), Rgb(70, 60, 50),
                             Rgb(220, 214, 200), 0.9f, 0.42f, 0.42f, 0.45f, 0.1f, 0.34f});
  for (float s : {-1.0f, 1.0f})  // swept-back horns
    Shape(f.head, PrimitiveType::Cone, Rgb(120, 100, 80), Vec3(s * 0.09f, 0.4f, 0.05f),
          Vec3(0.07f, 0.24f, 0.07f), Vec3(-35, 0, s * 10));
  Shape(f.head, PrimitiveType::Cone, Rgb(200, 195, 180), Vec3(0, -0.1f, 0.3f),
        Vec3(0.08f, 0.16f, 0.08f), Vec3(180, 0, 0));  // beard
  Shape(f.body, PrimitiveType::Box, Rgb(236, 232, 220), Vec3(0, 0.2f, -0.48f),
        Vec3(0.08f, 0.16f, 0.06f), Vec3(-30, 0, 0));  // tail
}

void Bull(GameObject* rig) {
  Figure f = Quadruped(rig, {Rgb(70, 40, 28), Rgb(95, 60, 40), Rgb(30, 25, 20), Rgb(150, 110, 90),
                             1.15f, 0.62f, 0.6f, 0.38f, 0.16f, 0.46f});
  for (float s : {-1.0f, 1.0f})  // wide horns
    Shape(f.head, PrimitiveType::Cylinder, Rgb(240, 235, 215), Vec3(s * 0.32f, 0.42f, 0.2f),
          Vec3(0.07f, 0.16f, 0.07f), Vec3(0, 0, s * 70));
  // The quarter turn about x tips the flat disc upright so that its round face looks forward; the
  // pig's snout uses the same turn.
  Shape(f.head, PrimitiveType::Cylinder, Rgb(230, 200, 60), Vec3(0, 0.02f, 0.6f),
        Vec3(0.12f, 0.01f, 0.12f), Vec3(90, 0, 0));  // nose ring
  Shape(f.body, PrimitiveType::Sphere, Rgb(60, 34, 24), Vec3(0, 0.32f, 0.25f),
        Vec3(0.55f, 0.3f, 0.5f));  // shoulder hump
}

void Pig(GameObject* rig) {
  Figure f = Quadruped(rig, {Rgb(244, 160, 175), Rgb(250, 190, 200), Rgb(150, 80, 90),
                             Rgb(250, 175, 188), 0.85f, 0.6f, 0.55f, 0.28f, 0.13f, 0.4f});
  // The ball is slightly larger than the trunk box on each axis (0.66, 0.6, 0.95 against 0.6,
  // 0.55, 0.85), so it bulges out of the flat sides and rounds the figure.
  Shape(f.body, PrimitiveType::Sphere, Rgb(244, 160, 175), Vec3(0), Vec3(0.66f, 0.6f, 0.95f));
  Shape(f.head, PrimitiveType::Cylinder, Rgb(230, 120, 140), Vec3(0, 0.08f, 0.55f),
        Vec3(0.2f, 0.05f, 0.2f), Vec3(90, 0, 0));  // snout
  Shape(f.body, PrimitiveType::Sphere, Rgb(240, 150, 165), Vec3(0, 0.12f, -0.48f),
        Vec3(0.1f));  // curly tail
}

void Deer(GameObject* rig) {
  Figure f = Quadruped(rig, {Rgb(170, 110, 60), Rgb(235, 220, 195), Rgb(50, 35, 25),
                             Rgb(200, 150, 100), 0.9f, 0.36f, 0.36f, 0.62f, 0.08f, 0.3f});
  for (float s : {-1.0f, 1.0f}) {  // antlers: a beam and two tines
    Shape(f.head, PrimitiveType::Cylinder, Rgb(225, 205, 160), Vec3(s * 0.1f, 0.52f, 0.1f),
          Vec3(0.035f, 0.16f, 0.035f), Vec3(-15, 0, s * 25));
    Shape(f.head, PrimitiveType::Cylinder, Rgb(225, 205, 160), Vec3(s * 0.2f, 0.62f, 0.16f),
          Vec3(0.03f, 0.09f, 0.03f), Vec3(20, 0, s * -10));
    Shape(f.head, PrimitiveType::Cylinder, Rgb(225, 205, 160), Vec3(s * 0.16f, 0.7f, 0.02f),
          Vec3(0.03f, 0.08f, 0.03f), Vec3(-30, 0, s * 20));
  }
  // The tail's centre lies just behind the trunk, whose rear face is at half the length, z =
  // -0.45; nearer to the centre it would vanish inside the box.
  Shape(f.body, PrimitiveType::Box, Color::White(), Vec3(0, 0.12f, -0.46f),
        Vec3(0.1f, 0.12f, 0.05f));     // white tail
  // The spots are centred 0.01 above the top of the back (0.36 / 2 = 0.18), so a little more than
  // half of each ball is visible.
  for (float z : {-0.2f, 0.0f, 0.2f})  // spots
    Shape(f.body, PrimitiveType::Sphere, Rgb(235, 220, 195), Vec3(0, 0.19f, z), Vec3(0.07f));
}

// ---- Humans ------------------------------------------------------------------------------------

struct Person {
  // Filled by position by the three people below, like Beast.
  Color skin, shirt, trousers, shoes, hair;
  float height;  // metres
  bool female;
};

Figure Human(GameObject* rig, const Person& p) {
  Figure f;
  f.rig = rig;
  const float legLen = p.height * 0.46f, torso = p.height * 0.32f, headSize = p.height * 0.13f;
  // The body's pivot is at the hips, where the legs also hang. A pitch of Body therefore bends the
  // whole figure from the hips, and legs of length legLen reach exactly to the ground.
  f.body = Pivot("Body", rig, Vec3(0, legLen, 0));
  Shape(f.body, PrimitiveType::Box, p.shirt, Vec3(0, torso * 0.5f, 0),
        Vec3(p.female ? 0.36f : 0.42f, torso, 0.22f));
  // The waist of the trousers overlaps the lower edge of the shirt. It is 0.23 deep against the
  // shirt's 0.22, so its front and back stand out instead of sharing a plane with the shirt and
  // flickering.
  Shape(f.body, PrimitiveType::Box, p.trousers, Vec3(0, 0.02f, 0), Vec3(0.38f, 0.12f, 0.23f));
  f.head = Pivot("Head", f.body, Vec3(0, torso + 0.04f, 0));
  Shape(f.head, PrimitiveType::Sphere, p.skin, Vec3(0, headSize * 0.6f, 0), Vec3(headSize * 1.1f));
  // The hair is a flattened ball a little wider than the head, raised and moved 0.03 back so that
  // the face stays uncovered.
  Shape(f.head, PrimitiveType::Sphere, p.hair, Vec3(0, headSize * 0.85f, -0.03f),
        Vec3(headSize * 1.15f, headSize * 0.7f, headSize * 1.15f));
  for (float s : {-1.0f, 1.0f})
    Shape(f.head, PrimitiveType::Sphere, Rgb(30, 30, 40),
          Vec3(s * headSize * 0.2f, headSize * 0.65f, headSize * 0.5f), Vec3(headSize * 0.14f));
  f.armL = Pivot("ArmL", f.body, Vec3(-0.27f, torso * 0.92f, 0));
  f.armR = Pivot("ArmR", f.body, Vec3(0.27f, torso * 0.92f, 0));
  for (GameObject* arm : {f.armL, f.armR})
    Limb(arm, p.shirt, torso * 0.95f, 0.1f, p.skin);
  f.legL = Pivot("LegL", f.body, Vec3(-0.11f, 0, 0));
  f.legR = Pivot("LegR", f.body, Vec3(0.11f, 0, 0));
  for (GameObject* leg : {f.legL, f.legR})
    Limb(leg, p.trousers, legLen, 0.14f, p.shoes);
  return f;
}

void Ranger(GameObject* rig) {
  Figure f = Human(rig, {Rgb(230, 185, 150), Rgb(70, 110, 60), Rgb(175, 150, 100), Rgb(80, 55, 35),
                         Rgb(110, 70, 40), 1.8f, false});
  Shape(f.head, PrimitiveType::Cylinder, Rgb(150, 115, 70), Vec3(0, 0.26f, 0),
        Vec3(0.42f, 0.015f, 0.42f));  // hat brim
  Shape(f.head, PrimitiveType::Cylinder, Rgb(150, 115, 70), Vec3(0, 0.32f, 0),
        Vec3(0.22f, 0.06f, 0.22f));  // hat crown
  // The pack spans z from -0.22 to -0.10 and the back of the torso is at -0.11, so the two overlap
  // by 0.01 and no gap shows.
  Shape(f.body, PrimitiveType::Box, Rgb(120, 90, 50), Vec3(0, 0.35f, -0.16f),
        Vec3(0.3f, 0.36f, 0.12f));  // pack
}

void Mira(GameObject* rig) {
  Figure f = Human(rig, {Rgb(240, 200, 170), Rgb(150, 70, 170), Rgb(40, 50, 90), Rgb(230, 230, 235),
                         Rgb(200, 90, 40), 1.7f, true});
  Shape(f.head, PrimitiveType::Sphere, Rgb(200, 90, 40), Vec3(0, 0.22f, -0.16f),
        Vec3(0.12f, 0.22f, 0.12f));  // ponytail
  Shape(f.body, PrimitiveType::Cone, Rgb(150, 70, 170), Vec3(0, -0.12f, 0), Vec3(0.5f, 0.28f, 0.4f),
        Vec3(180, 0, 0));  // skirt flare
}

void Oren(GameObject* rig) {
  Figure f = Human(rig, {Rgb(120, 80, 55), Rgb(210, 70, 40), Rgb(40, 70, 140), Rgb(40, 40, 45),
                         Rgb(25, 20, 20), 1.9f, false});
  Shape(f.head, PrimitiveType::Box, Rgb(25, 20, 20), Vec3(0, 0.05f, 0.1f),
        Vec3(0.2f, 0.1f, 0.06f));  // beard
  Shape(f.head, PrimitiveType::Box, Rgb(250, 200, 40), Vec3(0, 0.26f, 0.02f),
        Vec3(0.28f, 0.05f, 0.3f));  // headband
  // The torso's front face is at z = 0.11 and this slab runs from 0.11 to 0.12, so it lies on the
  // jacket. Moved further back, it would be hidden inside.
  Shape(f.body, PrimitiveType::Box, Rgb(240, 240, 240), Vec3(0, 0.38f, 0.115f),
        Vec3(0.12f, 0.3f, 0.01f));  // shirt under the open jacket
}

// ---- Dinosaurs ---------------------------------------------------------------------------------

struct Dino {
  // Filled by position as well. The size multiplies every offset and scale inside Raptor, but not
  // the details that Dilo and Velo add afterwards.
  Color skin, belly, marks, claw;
  float size;  // overall scale
};

// Builds the two-legged dinosaur the three kinds share, facing +Z. Since everything scales with
// d.size about the rig's origin, the feet stay on the ground at any size.
Figure Raptor(GameObject* rig, const Dino& d) {
  Figure f;
  f.rig = rig;
  const float s = d.size;
  f.body = Pivot("Body", rig, Vec3(0, 0.55f * s, 0));
  Shape(f.body, PrimitiveType::Sphere, d.skin, Vec3(0, 0.12f * s, 0), Vec3(0.45f, 0.45f, 0.8f) * s);
  Shape(f.body, PrimitiveType::Sphere, d.belly, Vec3(0, 0.04f * s, 0.05f * s),
        Vec3(0.36f, 0.34f, 0.6f) * s);
  // A turn of -100 degrees about x lays the cone's upright axis backward and ten degrees below
  // level, so the tail droops a little.
  Shape(f.body, PrimitiveType::Cone, d.skin, Vec3(0, 0.14f * s, -0.62f * s),
        Vec3(0.28f, 0.7f, 0.28f) * s, Vec3(-100, 0, 0));  // tail
  // The neck leans 35 degrees forward to bridge the trunk and the head's pivot, but it hangs from
  // the body: a turn of the head leaves it in place.
  Shape(f.body, PrimitiveType::Capsule, d.skin, Vec3(0, 0.38f * s, 0.32f * s),
        Vec3(0.16f, 0.18f, 0.16f) * s, Vec3(35, 0, 0));  // neck
  f.head = Pivot("Head", f.body, Vec3(0, 0.55f * s, 0.45f * s));
  Shape(f.head, PrimitiveType::Box, d.skin, Vec3(0, 0, 0.12f * s), Vec3(0.22f, 0.2f, 0.38f) * s);
  Shape(f.head, PrimitiveType::Box, d.belly, Vec3(0, -0.1f * s, 0.12f * s),
        Vec3(0.18f, 0.06f, 0.34f) * s);  // jaw
  for (float x : {-1.0f, 1.0f})
    Shape(f.head, PrimitiveType::Sphere, Color(0.95f, 0.8f, 0.1f), Vec3(x * 0.1f, 0.05f, 0.14f) * s,
          Vec3(0.06f) * s);
  f.armL = Pivot("ArmL", f.body, Vec3(-0.15f, 0.18f, 0.3f) * s);
  f.armR = Pivot("ArmR", f.body, Vec3(0.15f, 0.18f, 0.3f) * s);
  for (GameObject* arm : {f.armL, f.armR})
    Limb(arm, d.skin, 0.22f * s, 0.06f * s, d.claw);
  f.legL = Pivot("LegL", f.body, Vec3(-0.16f, 0.02f, -0.05f) * s);
  f.legR = Pivot("LegR", f.body, Vec3(0.16f, 0.02f, -0.05f) * s);
  // The hip is at (0.55 + 0.02) * s and the limb is 0.55 * s long, which puts the centre of the
  // foot 0.02 * s above the ground; the thickness of the foot covers the rest.
  for (GameObject* leg : {f.legL, f.legR})
    Limb(leg, d.skin, 0.55f * s, 0.13f * s, d.claw);
  for (float z : {-0.25f, 0.0f, 0.25f})  // back marks
    Shape(f.body, PrimitiveType::Box, d.marks, Vec3(0, 0.34f, z) * s, Vec3(0.3f, 0.03f, 0.07f) * s);
  return f;
}

void Compi(GameObject* rig) {
  Raptor(rig, {Rgb(140, 180, 60), Rgb(230, 225, 140), Rgb(80, 110, 40), Rgb(60, 50, 40), 0.85f});
}

void Dilo(GameObject* rig) {
  Figure f =
      Raptor(rig, {Rgb(40, 140, 140), Rgb(220, 230, 200), Rgb(20, 80, 90), Rgb(40, 40, 40), 1.05f});
  // These offsets are in the head's own space and are not multiplied by the size of 1.05, so they
  // need adjusting by hand if that number changes.
  for (float x : {-1.0f, 1.0f})  // twin crests
    Shape(f.head, PrimitiveType::Box, Rgb(220, 50, 40), Vec3(x * 0.06f, 0.16f, 0.1f),
          Vec3(0.03f, 0.14f, 0.3f));
  Shape(f.head, PrimitiveType::Cylinder, Rgb(240, 190, 40), Vec3(0, -0.02f, -0.08f),
        Vec3(0.5f, 0.02f, 0.5f), Vec3(90, 0, 0));  // neck frill
}

void Velo(GameObject* rig) {
  Figure f = Raptor(
      rig, {Rgb(190, 110, 50), Rgb(235, 210, 170), Rgb(70, 40, 25), Rgb(230, 230, 220), 1.0f});
  // The feathers and the claws below hang from the limb pivots, not from the body, so they swing
  // with the limbs in every clip.
  for (GameObject* arm : {f.armL, f.armR})  // feathered arms
    Shape(arm, PrimitiveType::Box, Rgb(40, 90, 170), Vec3(0, -0.12f, -0.05f),
          Vec3(0.02f, 0.2f, 0.14f));
  for (GameObject* leg : {f.legL, f.legR})  // sickle claws
    Shape(leg, PrimitiveType::Cone, Rgb(240, 240, 230), Vec3(0, -0.5f, 0.12f),
          Vec3(0.04f, 0.12f, 0.04f), Vec3(70, 0, 0));
  Shape(f.head, PrimitiveType::Box, Rgb(40, 90, 170), Vec3(0, 0.13f, -0.04f),
        Vec3(0.05f, 0.08f, 0.2f));  // head feathers
}

// ---- Templates ---------------------------------------------------------------------------------

struct Entry {
  // A row of the character table: the key used for lookup, the kind that selects controller and
  // skins, and the function that adds the shapes to an empty rig.
  const char* id;
  FigureKind kind;
  void (*build)(GameObject* rig);
};

// The single list of characters. A new one needs only its builder and a row here; ids must be
// unique, because Templates would keep just the last of two equal ones while CharacterModelIds
// would list both.
constexpr Entry kCharacters[] = {
    {"goat", FigureKind::Beast, Goat},     {"bull", FigureKind::Beast, Bull},
    {"pig", FigureKind::Beast, Pig},       {"deer", FigureKind::Beast, Deer},
    {"ranger", FigureKind::Human, Ranger}, {"mira", FigureKind::Human, Mira},
    {"oren", FigureKind::Human, Oren},     {"compi", FigureKind::Dino, Compi},
    {"dilo", FigureKind::Dino, Dilo},      {"velo", FigureKind::Dino, Velo},
};

// ---- Poses of the animals and dinosaurs --------------------------------------------------------
// Angles as in the standard clips: positive x pitches a body forward (nose down) and swings a
// hanging leg's foot backward.

void RegisterFigureClips() {
  using engine::PoseClip;
  using V = Vec3;
  // The idles of a character standing in the menu: a look to each side, a stretch, a hop and a
  // wave.
  {
    // One part's pose at the height of an idle. The offset is added to the pivot's rest position:
    // zero means at rest although Body stands well above the ground, which is how one clip fits
    // figures of different heights.
    struct Move {
      const char* part;
      V euler, offset;
    };
    // All three kinds play these same five, so ArmL and ArmR also lift an animal's front legs. The
    // number of entries must match the loop over Idle1 to Idle5 in MakeController.
    const std::vector<std::vector<Move>> idles = {
        {{"Head", V(0, 40, 0), V(0)}},
        {{"Head", V(0, -40, 0), V(0)}},
        {{"ArmL", V(0, 0, 140), V(0)}, {"ArmR", V(0, 0, -140), V(0)}, {"Body", V(-8, 0, 0), V(0)}},
        {{"Body", V(0), V(0, 0.22f, 0)},
         {"LegL", V(-25, 0, 0), V(0)},
         {"LegR", V(-25, 0, 0), V(0)}},
        {{"ArmR", V(0, 0, -150), V(0)}, {"Head", V(0, -15, 0), V(0)}}};
    for (size_t i = 0; i < idles.size(); ++i) {
      // Names count from 1, "idle1" to "idle5", to agree with the states and the IdleCounter
      // parameter. Each move takes 0.4 s to reach its pose, holds it until 1.2 s and is back at
      // rest at 1.6 s, the length the states use too.
      auto c = std::make_shared<PoseClip>("idle" + std::to_string(i + 1), 1.6f, false);
      for (const Move& m : idles[i])
        c->Key(m.part, 0, V(0))
            .Key(m.part, 0.4f, m.euler, m.offset)
            .Key(m.part, 1.2f, m.euler, m.offset)
            .Key(m.part, 1.6f, V(0));
      PoseClip::Register(c);
    }
  }
  // Animals need their own slide, jump and attack because their ArmL and ArmR are legs that carry
  // weight. The length repeats that of the Slide state, so change both together.
  auto beastSlide = std::make_shared<PoseClip>("slide_beast", 0.9f, false);
  for (float t : {0.0f, 0.9f}) {
    beastSlide->Key("Body", t, V(0)).Key("Head", t, V(0));
    beastSlide->Key("ArmL", t, V(0)).Key("ArmR", t, V(0)).Key("LegL", t, V(0)).Key("LegR", t, V(0));
  }
  // Equal keys at 0.15 and 0.75 hold the pose between them. By the sign rule above, -75 sends the
  // front feet ahead and +75 sends the hind feet back.
  for (float t : {0.15f, 0.75f}) {  // belly to the ground, legs stretched out front and back
    beastSlide->Key("Body", t, V(0), V(0, -0.22f, 0)).Key("Head", t, V(15, 0, 0));
    beastSlide->Key("ArmL", t, V(-75, 0, 0)).Key("ArmR", t, V(-75, 0, 0));
    beastSlide->Key("LegL", t, V(75, 0, 0)).Key("LegR", t, V(75, 0, 0));
  }
  PoseClip::Register(beastSlide);

  // The trunk noses up by 15 degrees on take-off and down by 10 before landing, while the legs
  // spread at 0.25 s and gather again by 0.8 s.
  auto beastJump = std::make_shared<PoseClip>("jump_beast", 0.8f, false);
  beastJump->Key("Body", 0.0f, V(0)).Key("Body", 0.2f, V(-15, 0, 0)).Key("Body", 0.6f, V(10, 0, 0));
  beastJump->Key("Body", 0.8f, V(0));
  for (const char* front : {"ArmL", "ArmR"})
    beastJump->Key(front, 0.0f, V(0)).Key(front, 0.25f, V(-55, 0, 0)).Key(front, 0.8f, V(0));
  for (const char* hind : {"LegL", "LegR"})
    beastJump->Key(hind, 0.0f, V(0)).Key(hind, 0.25f, V(50, 0, 0)).Key(hind, 0.8f, V(0));
  PoseClip::Register(beastJump);

  auto beastAttack = std::make_shared<PoseClip>("attack_beast", 0.5f, false);  // a head butt
  // The trunk first draws back and up, then lunges 0.2 ahead by 0.3 s, the moment at which the
  // head is also lowest.
  beastAttack->Key("Body", 0.0f, V(0))
      .Key("Body", 0.15f, V(-10, 0, 0), V(0, 0.05f, -0.1f))
      .Key("Body", 0.3f, V(15, 0, 0), V(0, 0, 0.2f))
      .Key("Body", 0.5f, V(0));
  beastAttack->Key("Head", 0.0f, V(0)).Key("Head", 0.3f, V(45, 0, 0)).Key("Head", 0.5f, V(0));
  PoseClip::Register(beastAttack);

  auto dinoSlide = std::make_shared<PoseClip>("slide_dino", 0.9f, false);
  for (float t : {0.0f, 0.9f})
    dinoSlide->Key("Body", t, V(0)).Key("LegL", t, V(0)).Key("LegR", t, V(0)).Key("Head", t, V(0));
  // The legs are thrown forward by different angles, 65 and 50 degrees, so that they do not move
  // as one; body and head tilt back to balance them.
  for (float t : {0.15f, 0.75f}) {  // crouched low, legs thrown forward
    dinoSlide->Key("Body", t, V(-10, 0, 0), V(0, -0.22f, 0)).Key("Head", t, V(-15, 0, 0));
    dinoSlide->Key("LegL", t, V(-65, 0, 0)).Key("LegR", t, V(-50, 0, 0));
  }
  PoseClip::Register(dinoSlide);

  auto dinoAttack = std::make_shared<PoseClip>("attack_dino", 0.5f, false);  // a bite
  // The lunge peaks at 0.15 s, the time at which the Attack state raises OnAttack; the head opens
  // upward at 0.1 s and snaps down at 0.2 s.
  dinoAttack->Key("Body", 0.0f, V(0))
      .Key("Body", 0.15f, V(20, 0, 0), V(0, 0, 0.15f))
      .Key("Body", 0.5f, V(0));
  dinoAttack->Key("Head", 0.0f, V(0))
      .Key("Head", 0.1f, V(-25, 0, 0))
      .Key("Head", 0.2f, V(20, 0, 0), V(0, 0, 0.1f))
      .Key("Head", 0.5f, V(0));
  dinoAttack->Key("ArmL", 0.15f, V(-60, 0, 0)).Key("ArmL", 0.5f, V(0));
  dinoAttack->Key("ArmR", 0.15f, V(-60, 0, 0)).Key("ArmR", 0.5f, V(0));
  PoseClip::Register(dinoAttack);
}

// The skins: patterns over the coat, white where the coat keeps its own colour.
const std::vector<std::shared_ptr<engine::Texture>>& SkinTextures() {
  // Made on the first call and shared by every animal and dinosaur. The first entry is plain
  // white, which leaves the coat as it was built.
  static const std::vector<std::shared_ptr<engine::Texture>> textures = {
      engine::Texture::Solid(Color::White()),
      engine::Texture::Stripes(32, 32, Color::White(), Color(0.55f, 0.5f, 0.45f), 4),
      engine::Texture::Noise(32, 32, Color::White(), Color(0.45f, 0.35f, 0.25f), 5, 7),
      engine::Texture::Gradient(32, 32, Color(0.6f, 0.75f, 1.0f), Color::White())};
  return textures;
}

// The humans' gear by slot: a hat, a backpack, a lantern held in the closed right hand and
// a scarf; each hidden until the save store says it is equipped.
std::vector<GameObject*> BuildGear(GameObject* rig) {
  // The paths rely on the pivot names that Human creates, so this must run after the builder. If
  // one is missing, the result is an empty list, not a partly filled one.
  engine::Transform* head = rig->transform().Find("Body/Head");
  engine::Transform* body = rig->transform().Find("Body");
  engine::Transform* arm = rig->transform().Find("Body/ArmR");
  if (!head || !body || !arm) return {};
  auto piece = [](const std::string& name, engine::Transform* parent) {
    GameObject* o = GameObject::Create(name, parent);
    // A piece is switched off as soon as it exists, and its shapes hang below it, so a single
    // switch on the piece shows or hides all of it.
    o->SetActive(false);
    return o;
  };
  GameObject* hat = piece("GearHat", head);
  // The hat grows in from the crown each time it is put on.
  GameObject* crown = GameObject::Create("HatShape", &hat->transform());
  // The shapes sit under this extra object so that the hat has an origin of its own at the top of
  // the head; directly under the piece, they would grow out of the neck, where the head's pivot
  // is.
  crown->transform().SetLocalPosition(Vec3(0, 0.32f, 0));
  Shape(crown, PrimitiveType::Cylinder, Rgb(120, 80, 40), Vec3(0), Vec3(0.42f, 0.02f, 0.42f));
  Shape(crown, PrimitiveType::Cylinder, Rgb(120, 80, 40), Vec3(0, 0.08f, 0),
        Vec3(0.24f, 0.1f, 0.24f));
  auto* grow = hat->AddComponent<HatsBlendshapes>();
  grow->skinnedMeshOwner = crown;
  grow->blendSpeed = 5;
  GameObject* pack = piece("GearBackpack", body);
  Shape(pack, PrimitiveType::Box, Rgb(70, 110, 60), Vec3(0, 0.05f, -0.2f),
        Vec3(0.3f, 0.35f, 0.15f));
  // The lantern hangs from the arm so that it swings with it. Its depth of 0.55 matches the hand:
  // for a person of 1.8 the arm is 1.8 * 0.32 * 0.95 = 0.547 long.
  GameObject* lantern = piece("GearLantern", arm);
  Shape(lantern, PrimitiveType::Cylinder, Rgb(60, 60, 60), Vec3(0, -0.55f, 0.05f),
        Vec3(0.1f, 0.08f, 0.1f));
  Shape(lantern, PrimitiveType::Sphere, Rgb(255, 220, 120), Vec3(0, -0.62f, 0.05f), Vec3(0.1f));
  GameObject* scarf = piece("GearScarf", body);
  Shape(scarf, PrimitiveType::Box, Rgb(200, 40, 40), Vec3(0, 0.3f, 0), Vec3(0.36f, 0.07f, 0.26f));
  // Keep this order: the list is handed on whole, and a piece's position in it is its slot.
  return {hat, pack, lantern, scarf};
}

// The ragdoll's bones are the figure's own pivots: the body and its head and limbs.
engine::RagdollFigure FigureBones() {
  using S = engine::Collider::Shape;
  // One set of bones serves every figure, because all builders make the same six pivots. The
  // shapes have fixed sizes and do not follow a figure's proportions. A limb's capsule starts at
  // its joint: for an arm the centre is at -0.18, half of its 0.36.
  engine::RagdollFigure f;
  f.Add("Body", "", S::Box, Vec3(0), Vec3(0.4f, 0.45f, 0.4f), 8, 60, 30)
      .Add("Head", "Body", S::Sphere, Vec3(0, 0.12f, 0.05f), Vec3(0.14f, 0, 0), 2, 60, 30)
      .Add("ArmL", "Body", S::Capsule, Vec3(0, -0.18f, 0), Vec3(0.06f, 0.36f, 0), 1, 60, 30)
      .Add("ArmR", "Body", S::Capsule, Vec3(0, -0.18f, 0), Vec3(0.06f, 0.36f, 0), 1, 60, 30)
      .Add("LegL", "Body", S::Capsule, Vec3(0, -0.2f, 0), Vec3(0.07f, 0.4f, 0), 2, 60, 30)
      .Add("LegR", "Body", S::Capsule, Vec3(0, -0.2f, 0), Vec3(0.07f, 0.4f, 0), 2, 60, 30);
  return f;
}

// Assembles one instance under the prefab's root. The order counts: the builder must run first,
// because the ragdoll, the skin parts and the gear all look for its pivots, and later components
// take pointers to earlier ones.
void BuildCharacter(GameObject& root, FigureKind kind, void (*build)(GameObject* rig)) {
  GameObject* rig = GameObject::Create("Rig", &root.transform());
  rig->transform().SetLocalEulerAngles(Vec3(0, 90, 0));  // face +X, the running direction
  build(rig);

  // A soft dark blob under the feet, darker than the scenery's.
  GameObject* shadow = prop_kit::GroundShadow(&rig->transform(), Vec3(0), {1.0f, 1.3f}, 0.8f);
  shadow->AddComponent<myShadowFollower>();  // stays on the ground through a jump

  // The falling body: bones on the figure's pivots, on a layer that never meets the runner's
  // own body.
  auto* bones = rig->AddComponent<engine::Ragdoll>();
  // The bodies exist only after Build, so the layer has to be set afterwards.
  bones->Build(FigureBones());
  for (engine::Rigidbody* b : bones->bodies())
    b->gameObject().SetLayer(kRagdollLayer);
  // The rule holds for the pair of layers, not for this figure, so each further character merely
  // sets the same one again.
  engine::Physics::IgnoreLayerCollision(kRagdollLayer, kRunnerBodyLayer);

  auto* animator = rig->AddComponent<engine::Animator>();
  animator->SetController(RunnerAnimatorController(kind));
  auto* ragdoll = rig->AddComponent<MyPlayerRagdoll>();
  ragdoll->animRef = animator;
  ragdoll->thisRig = rig;
  auto* head = rig->AddComponent<engine::HeadLook>();
  rig->AddComponent<MyPlayLookBack>();
  // Scenery that wants a glance (LookMePlayer) turns the head for a moment, every other time.
  auto* glance = rig->AddComponent<LookAtMe>();
  glance->lookAnimatoRef = head;
  glance->isRandom = true;
  glance->lookingTime = 2.5f;
  // The footfalls of the run patter; the other moves have their sounds in the runner.
  auto* relay = rig->AddComponent<MyPlayersAnimationEvents>();
  relay->soundStep = creature_sounds::RunnerStep();
  // The listeners hold this reference instead of the raw pointer. The animator calls them later,
  // and they check that the component still exists before using it.
  engine::Ref<MyPlayersAnimationEvents> events(relay);
  // Pairs the event names with the methods that answer them. The strings must match those set on
  // the states in MakeController; a misspelt one compiles all the same.
  const std::pair<const char*, void (MyPlayersAnimationEvents::*)()> bound[] = {
      {"OnStep", &MyPlayersAnimationEvents::OnStep},
      {"OnIdle", &MyPlayersAnimationEvents::OnIdle},
      {"OnRoar", &MyPlayersAnimationEvents::OnRoar},
      {"OnAttack", &MyPlayersAnimationEvents::OnAttack},
      {"OnAttackFinished", &MyPlayersAnimationEvents::OnAttackFinished}};
  for (const auto& [name, call] : bound)
    animator->AddEventListener(name, [events, call] {
      if (MyPlayersAnimationEvents* e = events.get()) (e->*call)();
    });
  auto* skin = rig->AddComponent<u_skin_changer::USkinChanger>();
  skin->animRef = animator;
  skin->shadowGO = shadow;
  // Only direct children of Body are examined. The head and limb pivots have no renderer of their
  // own and their shapes lie one level deeper, so the list holds the trunk and the details fixed
  // to it, such as belly, tail or spots.
  if (engine::Transform* body = rig->transform().Find("Body")) {
    skin->defaultBodyParts = {&body->gameObject()};
    // The coat: the body's own pieces take the skin.
    for (int i = 0; i < body->childCount(); ++i)
      if (auto* r = body->GetChild(i)->gameObject().GetComponent<engine::MeshRenderer>())
        skin->array_playSkinsMats.push_back(r);
    // The first entry is the trunk itself, as each builder adds that shape to the body before any
    // other.
    if (!skin->array_playSkinsMats.empty()) skin->objectToSetGray = skin->array_playSkinsMats[0];
  }
  // People change their looks by gear, animals and dinosaurs by patterns over the coat; each
  // figure gets only the list that fits its kind.
  if (kind == FigureKind::Human)
    skin->array_assetsGo = BuildGear(rig);
  else
    skin->array_skinsTextures = SkinTextures();
}

// Maps an id to its prefab. It is filled once and never altered, so pointers into it stay valid
// for as long as the program runs. Filling it builds no figure: a prefab keeps only the builder
// and the kind, and uses them when an instance is made.
const std::map<std::string, engine::Prefab>& Templates() {
  static const std::map<std::string, engine::Prefab> templates = [] {
    std::map<std::string, engine::Prefab> m;
    for (const Entry& e : kCharacters) {
      auto build = e.build;
      const FigureKind kind = e.kind;
      m[e.id] = engine::Prefab{std::string("Character_") + e.id, [build, kind](GameObject& root) {
                                 BuildCharacter(root, kind, build);
                               }};
    }
    return m;
  }();
  return templates;
}

// Builds the state machine for one kind. The states, parameters and transitions are the same for
// all; only the clips of Jump, Slide and Attack differ.
std::shared_ptr<const engine::AnimatorController> MakeController(FigureKind kind) {
  using engine::AnimatorParameterType;
  using engine::ConditionMode;
  // The clips are common to all kinds, while this function runs once for each, so the flag keeps
  // them from being registered again.
  static bool clipsRegistered = false;
  if (!clipsRegistered) {
    RegisterFigureClips();
    clipsRegistered = true;
  }
  // With neither flag set the figure is a human and takes the standard clips; dinosaurs also use
  // the standard jump.
  const bool beast = kind == FigureKind::Beast, dino = kind == FigureKind::Dino;
  {
    auto c = std::make_shared<engine::AnimatorController>();
    // Starts true because Idle and Run leave for Jump whenever it is false: otherwise a new figure
    // would jump before the runner had reported its first ground contact.
    c->Parameter("isGrounded", AnimatorParameterType::Bool, 1)
        .Parameter("BlendXVelocity", AnimatorParameterType::Float)
        .Parameter("BlendYVelocity", AnimatorParameterType::Float)
        .Parameter("isSliding", AnimatorParameterType::Bool)
        .Parameter("Attack", AnimatorParameterType::Trigger)
        .Parameter("Hit", AnimatorParameterType::Trigger)
        .Parameter("CloseHand", AnimatorParameterType::Bool)
        .Parameter("IdleCounter", AnimatorParameterType::Int, 1)
        .Parameter("PlayIdle", AnimatorParameterType::Trigger);
    c->State("Idle", 2.0f).clip = "idle";
    // The state is filled in through the reference before State is called again, so nothing
    // depends on where the controller keeps its states.
    engine::AnimatorState& run = c->State("Run", 0.6f);
    run.clip = "run";
    // Times are in seconds: the two steps are 0.3 apart, half of the 0.6 cycle, so the footfalls
    // come evenly.
    run.events = {{0.02f, "OnStep"}, {0.32f, "OnStep"}};  // each foot as its stride ends
    c->State("Jump", 0.8f, false).clip = beast ? "jump_beast" : "jump";
    c->State("Slide", 0.9f, false).clip = beast ? "slide_beast" : dino ? "slide_dino" : "slide";
    engine::AnimatorState& attack = c->State("Attack", 0.5f, false);
    attack.clip = beast ? "attack_beast" : dino ? "attack_dino" : "attack";
    // OnAttackFinished comes at 0.45, shortly before the state's end at 0.5, so it is raised
    // before the exit back to Idle.
    attack.events = {{0.15f, "OnAttack"}, {0.45f, "OnAttackFinished"}};
    c->State("Hit", 0.6f, false).clip = "hit";
    for (int i = 1; i <= 5; ++i) {
      const std::string idle = "Idle" + std::to_string(i);
      engine::AnimatorState& s = c->State(idle, 1.6f, false);
      s.clip = "idle" + std::to_string(i);
      s.events = {{0.1f, "OnIdle"}};
      // Both conditions must hold: the trigger starts an idle and the counter chooses which. With
      // PlayIdle set and IdleCounter at 3, only the way to Idle3 is open.
      c->Transition("Idle", idle).conditions = {{"PlayIdle", ConditionMode::If},
                                                {"IdleCounter", ConditionMode::Equals, float(i)}};
      auto& back = c->Transition(idle, "Idle");
      // An idle ends by time and not by a condition, so nobody has to reset a parameter; the blend
      // of 0.25 s softens the return.
      back.hasExitTime = true;
      back.duration = 0.25f;
    }

    // The star stands for any state, so a hit or an attack can interrupt a run, a slide or a jump.
    c->Transition("*", "Hit").conditions = {{"Hit", ConditionMode::If}};
    c->Transition("*", "Attack").conditions = {{"Attack", ConditionMode::If}};
    for (const char* from : {"Idle", "Run"}) {
      c->Transition(from, "Slide").conditions = {{"isSliding", ConditionMode::If}};
      // Jump follows from the loss of ground contact and not from a command, so running off an
      // edge plays it as well.
      c->Transition(from, "Jump").conditions = {{"isGrounded", ConditionMode::IfNot}};
    }
    // Run is reached only through Idle. After a landing at speed the figure passes Jump, Idle and
    // Run in turn, and the same holds after a slide or an attack. At exactly 0.5 neither this
    // condition nor the reverse one is met, so the current state stays.
    c->Transition("Idle", "Run").conditions = {{"BlendXVelocity", ConditionMode::Greater, 0.5f},
                                               {"isGrounded", ConditionMode::If}};
    c->Transition("Run", "Idle").conditions = {{"BlendXVelocity", ConditionMode::Less, 0.5f}};
    c->Transition("Slide", "Idle").conditions = {{"isSliding", ConditionMode::IfNot}};
    c->Transition("Jump", "Idle").conditions = {{"isGrounded", ConditionMode::If}};
    for (const char* from : {"Attack", "Hit"}) {
      // Attack and Hit play to their end and fall back to Idle, from where the parameters decide
      // what comes next.
      auto& back = c->Transition(from, "Idle");
      back.hasExitTime = true;
      back.exitTime = 1;
    }
    return c;
  }
}

}  // namespace

// All figures of a kind share one read-only controller; the first call builds all three, and with
// them the clips.
std::shared_ptr<const engine::AnimatorController> RunnerAnimatorController(FigureKind kind) {
  // The array is indexed by the value of the enum, so its order must be that of FigureKind, and a
  // new kind needs an entry at its own position.
  static const std::shared_ptr<const engine::AnimatorController> controllers[] = {
      MakeController(FigureKind::Human), MakeController(FigureKind::Beast),
      MakeController(FigureKind::Dino)};
  return controllers[static_cast<int>(kind)];
}

// Returns null for an unknown id, so callers must check. The prefab belongs to the template map
// and must not be deleted.
const engine::Prefab* CharacterModel(const std::string& playerID) {
  auto it = Templates().find(playerID);
  return it == Templates().end() ? nullptr : &it->second;
}

// Hands every template to the prefab registry. CharacterModel does not depend on this call, as it
// reads the map directly.
void RegisterCharacterModels() {
  for (const auto& [id, prefab] : Templates())
    engine::PrefabRegistry::Register(prefab);
}

// Returns the ids in the order of the table, goat first, whereas the template map is sorted by
// name and would begin with the bull.
std::vector<std::string> CharacterModelIds() {
  std::vector<std::string> ids;
  for (const Entry& e : kCharacters)
    ids.push_back(e.id);
  return ids;
}
