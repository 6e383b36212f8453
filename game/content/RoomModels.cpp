/*
 * Builds rooms and the corridor from primitives coloured by a ZoneLook. BuildRoomGround lays the
 * ground and has Side fill four places along each edge; Side draws position, size and kind from a
 * hash of the variant and place, so a room repeats exactly with no stored random state. Optional
 * detail goes into named groups that Gated finds again by name and a quality gate shows or hides.
 * BuildCorridor works differently: it makes all the alternative coins and arches, leaves them
 * switched off and returns them in a CorridorDecor.
 */
#include "game/content/RoomModels.h"

#include <cmath>
#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/content/PropKit.h"
#include "game/world/QualityScenery.h"

namespace room_models {

using engine::Color;
using engine::PrimitiveType;
using engine::Vec3;
using prop_kit::Part;
using prop_kit::Shade;
using Scenery = ZoneLook::Scenery;

namespace {

// A small fixed sequence for scenery layouts: the same room always looks the same.
float Hash(int a, int b) {
  // Unsigned arithmetic wraps around by definition, where signed overflow would be undefined. The
  // two multipliers differ, so swapping a and b generally gives another value, which Side uses to
  // get separate draws from the same pair.
  uint32_t h = uint32_t(a) * 73856093u ^ uint32_t(b) * 19349663u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  // The low 16 bits become a value from 0 to 1, both ends included. Hash(0, 0) is exactly 0, since
  // zero survives every step above.
  return (h & 0xffff) / 65535.0f;
}

// A group under a room that shows from a quality level up, made on first use.
engine::Transform* Gated(engine::Transform* r, const char* name, int minQuality) {
  // The name is the key: a later call with the same name gets the existing group, and its
  // minQuality is ignored.
  if (engine::Transform* group = r->Find(name)) return group;
  engine::GameObject* g = prop_kit::Empty(name, r);
  // The gate sits on the parent and not in the group, because it follows the quality level only
  // while its owner is on and would otherwise be switched off with what it hides.
  auto* gate = r->gameObject().AddComponent<MyQualityScenery>();
  gate->minQuality = minQuality;
  gate->objects = {g};
  return &g->transform();
}

// The trees' blob shadows of a room, shown together at the highest quality level.
void TreeShadow(engine::Transform* r, Vec3 at, float width) {
  // For odd places r is the SideDetail group, so a room can hold two of these groups, one directly
  // under it and one inside SideDetail. The inner one needs both levels, and level 2 already
  // includes level 1.
  prop_kit::GroundShadow(Gated(r, "TreeShadows", 2), at, {width, width});
}

// Trees, ferns and torch pillars never move their parts: each is one mesh of its zone's
// colours, of unit size, scaled at its place.
void Tree(engine::Transform* r, const ZoneLook& look, Vec3 at, float size) {
  TreeShadow(r, at, 2.6f * size);
  // MergedMesh looks meshes up by the exact values of their pieces. Putting size into the pieces
  // would create a new mesh for each tree; kept on the object, it lets a zone's trees share one.
  prop_kit::MergedPart("Tree",
                       {{PrimitiveType::Cylinder, look.trunk, {0, 0.8f, 0}, {0.3f, 0.8f, 0.3f}},
                        {PrimitiveType::Sphere, look.foliage, {0, 2.0f, 0}, Vec3(1.6f)}},
                       r, at, size);
}

void Fern(engine::Transform* r, const ZoneLook& look, Vec3 at, float size) {
  TreeShadow(r, at, 2.4f * size);
  std::vector<prop_kit::Piece> pieces = {
      {PrimitiveType::Cylinder, look.trunk, {0, 1.2f, 0}, {0.25f, 1.2f, 0.25f}}};
  // The cones start at 1.8, 2.3 and 2.8 and are 0.8 tall, so each overlaps the next by 0.3 while
  // the widths shrink from 1.8 to 1.35 and 0.9. The trunk ends at 2.4, inside the lowest cones.
  for (int i = 0; i < 3; ++i)
    pieces.push_back({PrimitiveType::Cone,
                      Shade(look.foliage, -0.1f * i),
                      {0, 1.8f + 0.5f * i, 0},
                      {1.8f * (1 - 0.25f * i), 0.8f, 1.8f * (1 - 0.25f * i)}});
  prop_kit::MergedPart("Fern", pieces, r, at, size);
}

void Rock(engine::Transform* r, const ZoneLook& look, Vec3 at, float size) {
  // The centre is 0.3 of size up and the half height 0.45, so the rock sinks 0.15 of size into the
  // ground and shows no rounded underside.
  Part(PrimitiveType::Sphere, "Rock", look.rock, r, at + Vec3(0, 0.3f * size, 0),
       {1.4f * size, 0.9f * size, 1.1f * size});
}

void Side(engine::Transform* room, const ZoneLook& look, int variant, int i, float z) {
  // Every other place beside the track is detail that the lowest quality level leaves out.
  engine::Transform* r = i % 2 ? Gated(room, "SideDetail", 1) : room;
  // Place 0 falls between 2 and 4, place 1 between 6 and 8, and so on, so neighbouring anchors
  // stay at least 2 apart.
  const float x = 2.0f + i * 4.0f + Hash(variant, i) * 2.0f;
  // Ranges from 0.7 to 1.3. Each draw mixes its arguments differently, so that size, position and
  // kind do not vary in step.
  const float size = 0.7f + Hash(i, variant + 7) * 0.6f;
  const Vec3 at(x, 0, z + (Hash(variant + 3, i) - 0.5f) * 1.5f);
  const float pick = Hash(variant * 5 + 1, i * 3 + (z > 0 ? 1 : 0));
  switch (look.scenery) {
    case Scenery::Meadow:
      // The hash is used as a share: values below 0.55 give a tree, the rest a bush with a flower.
      if (pick < 0.55f) {
        Tree(r, look, at, size);
      } else {
        Part(PrimitiveType::Sphere, "Bush", Shade(look.foliage, 0.15f), r, at + Vec3(0, 0.3f, 0),
             {1.2f * size, 0.8f * size, 1.0f * size});
        Part(PrimitiveType::Sphere, "Flower", look.accent, r, at + Vec3(-0.3f, 0.7f * size, 0),
             Vec3(0.25f));
      }
      break;
    case Scenery::Ferns:
      if (pick < 0.6f)
        Fern(r, look, at, size);
      else
        Part(PrimitiveType::Cylinder, "Column", look.rock, r, at + Vec3(0, 2.0f * size, 0),
             {1.0f * size, 2.0f * size, 1.0f * size});
      break;
    case Scenery::Swamp:
      // The slab fills 0 to 0.04, so its top lies just above the ground's surface at 0 and the two
      // do not flicker through each other.
      Part(PrimitiveType::Box, "Water", look.accent, r, at + Vec3(0, 0.02f, 0),
           {3.0f * size, 0.04f, 2.0f * size});
      for (int k = 0; k < 3; ++k)
        Part(PrimitiveType::Cylinder, "Reed", look.foliage, r,
             at + Vec3(k * 0.4f - 0.4f, 0.6f, 1.0f), {0.06f, 0.6f + 0.2f * k, 0.06f});
      if (pick < 0.4f)
        Part(PrimitiveType::Cylinder, "DeadTree", look.trunk, r, at + Vec3(0.8f, 1.5f, 0),
             {0.3f, 1.5f, 0.3f}, {0, 0, 8});
      break;
    case Scenery::Canyon:
      if (pick < 0.5f) {
        // The block is 2 deep and pushed 1 away from the track, so its inner face lies at the
        // anchor and never reaches into the solid middle.
        Part(PrimitiveType::Box, "CliffBlock", look.rock, r,
             at + Vec3(0, 1.5f * size, z > 0 ? 1.0f : -1.0f), {3.5f, 3.0f * size, 2.0f});
      } else {
        Part(PrimitiveType::Capsule, "Cactus", look.foliage, r, at + Vec3(0, 1.0f, 0),
             {0.35f, 0.9f * size, 0.35f});
        Part(PrimitiveType::Capsule, "CactusArm", look.foliage, r, at + Vec3(0, 1.2f, 0.35f),
             {0.22f, 0.4f, 0.22f}, {40, 0, 0});
      }
      break;
    case Scenery::Volcano:
      // Every place gets a rock; the draw only chooses between lava and a spire beside it.
      Rock(r, look, at, size * 1.3f);
      if (pick < 0.45f)
        Part(PrimitiveType::Box, "Lava", look.accent, r, at + Vec3(1.5f, 0.02f, 0),
             {2.2f, 0.05f, 1.2f});
      else
        Part(PrimitiveType::Cone, "Spire", Shade(look.rock, -0.2f), r, at + Vec3(-1.0f, 0, 0),
             {0.9f, 2.5f * size, 0.9f});
      break;
    case Scenery::Plain:
      Part(PrimitiveType::Cone, "Tuft", look.foliage, r, at, {0.5f, 0.5f * size, 0.5f});
      if (pick < 0.3f) Rock(r, look, at + Vec3(1.5f, 0, 0), size);
      break;
    case Scenery::Arena:
      // Neither size nor the draw is used here, so all the pillars are alike and equally tall. The
      // sphere rests on the pillar's top at 4.0.
      prop_kit::MergedPart("TorchPillar",
                           {{PrimitiveType::Cylinder, look.rock, {0, 2.0f, 0}, {0.8f, 2.0f, 0.8f}},
                            {PrimitiveType::Sphere, look.accent, {0, 4.2f, 0}, Vec3(0.45f)}},
                           r, at);
      break;
  }
}

ZoneLook Look(const char* name, Color ground, Color track, Color foliage, Color trunk, Color rock,
              Color accent, Scenery s) {
  // The track's edge is derived, not passed in: a quarter darker than the track, so it follows any
  // change of the track's colour.
  return {name, ground, track, Shade(track, -0.25f), foliage, trunk, rock, accent, s};
}

}  // namespace

const ZoneLook& ZoneLookOf(const std::string& zoneName) {
  // Built on the first call and kept until the program ends, so the returned references stay valid
  // and callers need no copy.
  static const std::map<std::string, ZoneLook> looks = {
      {"valley", Look("valley", Color(0.42f, 0.7f, 0.3f), Color(0.78f, 0.66f, 0.45f),
                      Color(0.25f, 0.6f, 0.22f), Color(0.45f, 0.3f, 0.18f),
                      Color(0.6f, 0.6f, 0.58f), Color(0.95f, 0.85f, 0.25f), Scenery::Meadow)},
      // The valley's variations: the same meadow in another season or corner.
      {"valley_para", Look("valley_para", Color(0.45f, 0.72f, 0.28f), Color(0.8f, 0.68f, 0.45f),
                           Color(0.3f, 0.62f, 0.2f), Color(0.45f, 0.3f, 0.18f),
                           Color(0.6f, 0.6f, 0.58f), Color(0.95f, 0.5f, 0.6f), Scenery::Meadow)},
      {"valley_galli",
       Look("valley_galli", Color(0.62f, 0.7f, 0.3f), Color(0.82f, 0.7f, 0.48f),
            Color(0.55f, 0.62f, 0.2f), Color(0.5f, 0.35f, 0.2f), Color(0.65f, 0.62f, 0.55f),
            Color(0.95f, 0.75f, 0.2f), Scenery::Meadow)},
      {"valley_trike", Look("valley_trike", Color(0.34f, 0.6f, 0.28f), Color(0.72f, 0.62f, 0.42f),
                            Color(0.2f, 0.48f, 0.2f), Color(0.4f, 0.27f, 0.16f),
                            Color(0.55f, 0.55f, 0.52f), Color(0.9f, 0.9f, 0.95f), Scenery::Meadow)},
      {"valley_brachi", Look("valley_brachi", Color(0.38f, 0.66f, 0.4f), Color(0.76f, 0.66f, 0.5f),
                             Color(0.25f, 0.55f, 0.35f), Color(0.42f, 0.3f, 0.2f),
                             Color(0.58f, 0.6f, 0.6f), Color(0.6f, 0.75f, 0.95f), Scenery::Ferns)},
      {"brachi", Look("brachi", Color(0.55f, 0.58f, 0.3f), Color(0.7f, 0.6f, 0.42f),
                      Color(0.3f, 0.45f, 0.15f), Color(0.4f, 0.28f, 0.15f),
                      Color(0.62f, 0.55f, 0.45f), Color(0.8f, 0.5f, 0.2f), Scenery::Ferns)},
      {"dilo", Look("dilo", Color(0.28f, 0.5f, 0.42f), Color(0.5f, 0.45f, 0.35f),
                    Color(0.35f, 0.55f, 0.25f), Color(0.3f, 0.25f, 0.2f), Color(0.4f, 0.45f, 0.4f),
                    Color(0.15f, 0.3f, 0.45f), Scenery::Swamp)},
      {"velo", Look("velo", Color(0.8f, 0.45f, 0.25f), Color(0.9f, 0.68f, 0.45f),
                    Color(0.35f, 0.55f, 0.3f), Color(0.5f, 0.3f, 0.2f), Color(0.7f, 0.35f, 0.2f),
                    Color(0.95f, 0.8f, 0.5f), Scenery::Canyon)},
      {"rex", Look("rex", Color(0.25f, 0.22f, 0.22f), Color(0.4f, 0.35f, 0.32f),
                   Color(0.3f, 0.3f, 0.25f), Color(0.2f, 0.18f, 0.16f), Color(0.15f, 0.14f, 0.14f),
                   Color(1.0f, 0.4f, 0.05f), Scenery::Volcano)},
      {"stampede", Look("stampede", Color(0.8f, 0.7f, 0.42f), Color(0.85f, 0.75f, 0.5f),
                        Color(0.6f, 0.6f, 0.25f), Color(0.45f, 0.3f, 0.18f),
                        Color(0.6f, 0.55f, 0.48f), Color(0.9f, 0.9f, 0.85f), Scenery::Plain)},
      {"boss", Look("boss", Color(0.35f, 0.33f, 0.38f), Color(0.5f, 0.48f, 0.5f),
                    Color(0.3f, 0.35f, 0.3f), Color(0.3f, 0.25f, 0.2f), Color(0.55f, 0.52f, 0.5f),
                    Color(1.0f, 0.6f, 0.15f), Scenery::Arena)},
  };
  auto it = looks.find(zoneName);
  // An unknown name gets the valley's look. That entry must stay in the map, as at() throws when
  // the key is absent.
  return it != looks.end() ? it->second : looks.at("valley");
}

void BuildRoomGround(engine::GameObject& room, const ZoneLook& look, int variant, float width) {
  engine::Transform* r = &room.transform();
  // The ground, the track on it and the track's edges: one mesh of the zone's colours, the
  // track and its edges first, so that the ground under them is left undrawn by the depth test.
  const float edgeZ = width * 0.23f;
  // The mesh is centred on its object, which is moved half a room along x and 0.5 down, so the
  // room runs from x = 0 to kRoomLength with the ground's top at 0. The track's top is then at
  // 0.02 and the edges' at 0.035; these small steps keep the surfaces from coinciding. At width 10
  // the edges are centred on 2.3, straddling the track's border at 2.25.
  engine::GameObject* ground = prop_kit::MergedPart(
      "Ground",
      {{PrimitiveType::Box, look.trackEdge, {0, 0.52f, -edgeZ}, {kRoomLength, 0.03f, 0.15f}},
       {PrimitiveType::Box, look.trackEdge, {0, 0.52f, edgeZ}, {kRoomLength, 0.03f, 0.15f}},
       {PrimitiveType::Box, look.track, {0, 0.51f, 0}, {kRoomLength, 0.02f, width * 0.45f}},
       {PrimitiveType::Box, look.ground, Vec3(0), {kRoomLength, 1, width + 8}}},
      r, {kRoomLength / 2, -0.5f, 0});
  ground->SetLayer(kGroundLayer);
  auto* box = ground->AddComponent<engine::BoxCollider>();
  box->SetSize({kRoomLength, 1, width});  // only the walkable middle is solid
  // Side shifts its anchor by up to 0.75 either way, so it stays at least 0.75 outside the solid
  // strip: for width 10, between 5.75 and 7.25.
  const float sideZ = width / 2 + 1.5f;
  for (int i = 0; i < 4; ++i) {
    Side(r, look, variant, i, -sideZ);
    // The shifted variant gives this side its own layout, so it does not mirror the other.
    Side(r, look, variant + 11, i, sideZ);
  }
}

void BuildGate(engine::GameObject& room, const ZoneLook& look, float x, const std::string& name) {
  engine::GameObject* gate = prop_kit::Empty(name, &room.transform(), {x, 0, 0});
  engine::Transform* g = &gate->transform();
  // The heights stack upward from the clearance: the banner's lower edge lies exactly on it, the
  // beam starts where the banner ends, and the posts reach the beam's top. Raising the clearance
  // lifts them all.
  constexpr float kBanner = kOverheadClearance, kBeam = kBanner + 0.8f, kTop = kBeam + 0.5f;
  // A cylinder is 2 tall at scale 1, so using half the height as both centre and scale stands each
  // post from 0 to kTop.
  for (float z : {-3.0f, 3.0f})
    Part(PrimitiveType::Cylinder, z < 0 ? "PostL" : "PostR", look.trunk, g, {0, kTop / 2, z},
         {0.5f, kTop / 2, 0.5f});
  Part(PrimitiveType::Box, "Beam", look.trunk, g, {0, kBeam + 0.25f, 0}, {0.6f, 0.5f, 7.0f});
  Part(PrimitiveType::Box, "Banner", look.accent, g, {-0.05f, kBanner + 0.4f, 0},
       {0.1f, 0.8f, 3.0f});
}

// The returned pointers refer to children of root, so they are of use only while root's objects
// exist.
CorridorDecor BuildCorridor(engine::GameObject& root) {
  CorridorDecor decor;
  engine::Transform* r = &root.transform();
  const Color floor(0.55f, 0.5f, 0.45f), wall(0.45f, 0.4f, 0.36f), flame(1.0f, 0.65f, 0.2f);
  engine::GameObject* ground =
      Part(PrimitiveType::Box, "Ground", floor, r,
           {kCorridorGroundFromX + kCorridorLength / 2, -0.5f, 0}, {kCorridorLength, 1, 10});
  ground->SetLayer(kGroundLayer);
  // This object is itself scaled, unlike a room's ground, so the collider's size is a fraction of
  // it: 0.8 of 10 leaves the middle 8 solid.
  ground->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 0.8f});
  Part(PrimitiveType::Box, "Carpet", Color(0.65f, 0.15f, 0.15f), r,
       {kCorridorGroundFromX + kCorridorLength / 2, 0.01f, 0}, {kCorridorLength, 0.02f, 2.2f});
  // Wall centres run from -8 to 55 in steps of 9, and each piece is 8.5 long, which leaves gaps of
  // 0.5. The torches hang above the 3.0 high walls, slightly toward the track.
  for (int i = 0; i < 8; ++i) {
    const float x = -8.0f + i * 9.0f;
    for (float z : {-4.5f, 4.5f}) {
      Part(PrimitiveType::Box, "Wall", wall, r, {x, 1.5f, z}, {8.5f, 3.0f, 0.6f});
      Part(PrimitiveType::Sphere, "Torch", flame, r, {x, 3.3f, z * 0.9f}, Vec3(0.35f));
    }
  }
  // Title coins: one hangs over the middle of the corridor.
  const Color coinTints[3] = {Color(1.0f, 0.78f, 0.1f), Color(0.85f, 0.85f, 0.9f),
                              Color(0.85f, 0.5f, 0.2f)};
  // All three coins hang at the same spot, so only one should be on at a time. With a radius of
  // 1.2 and a centre 1.3 above the clearance, the lowest point stays 0.1 above it.
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* coin =
        prop_kit::Empty("TitleCoin_" + std::to_string(i), r, {20, kOverheadClearance + 1.3f, 0});
    Part(PrimitiveType::Cylinder, "Face", coinTints[i], &coin->transform(), {0, 0, 0},
         {2.4f, 0.12f, 2.4f}, {0, 0, 90});
    // The emblem's near side is at -0.125, just in front of the coin's face at -0.12. Its width of
    // 0.4, 0.7 or 1.0 sets the three coins apart besides their colour.
    Part(PrimitiveType::Box, "Emblem", Shade(coinTints[i], -0.4f), &coin->transform(),
         {-0.15f, 0, 0}, {0.05f, 1.0f, 0.4f + 0.3f * i});
    coin->SetActive(false);
    decor.titleCoins.push_back(coin);
  }
  // Entrance and exit decor: an arch of stone, of wood, or of bones.
  const Color archColors[3] = {Color(0.6f, 0.6f, 0.58f), Color(0.5f, 0.35f, 0.2f),
                               Color(0.92f, 0.9f, 0.82f)};
  // The first pass fills the entrance list and the second the exit list, both in the same order,
  // so one index means the same style in each.
  for (int pass = 0; pass < 2; ++pass) {
    const float x = pass == 0 ? -2.0f : kCorridorExitX - 3.0f;
    for (int i = 0; i < 3; ++i) {
      engine::GameObject* arch = prop_kit::Empty(
          std::string(pass == 0 ? "Entrance_" : "Exit_") + std::to_string(i), r, {x, 0, 0});
      engine::Transform* a = &arch->transform();
      constexpr float kPillar = kOverheadClearance + 0.2f;
      for (float z : {-3.2f, 3.2f})
        Part(PrimitiveType::Box, z < 0 ? "PillarL" : "PillarR", archColors[i], a,
             {0, kPillar / 2, z}, {1.0f, kPillar, 0.8f});
      if (i == 2) {
        // The tusks lean in over the track from the pillars' tops.
        for (float z : {-2.8f, 2.8f})
          Part(PrimitiveType::Cone, z < 0 ? "TuskL" : "TuskR", archColors[i], a,
               {0, kPillar + 1.2f, z}, {0.5f, 2.5f, 0.5f}, {z < 0 ? 30.0f : -30.0f, 0, 0});
      } else {
        // The lintel is 0.7 tall and centred 0.35 above the clearance, so its underside lies
        // exactly on it while the pillars reach 0.2 further up into it.
        Part(PrimitiveType::Box, "Lintel", Shade(archColors[i], -0.2f), a,
             {0, kOverheadClearance + 0.35f, 0}, {1.2f, 0.7f, 7.5f});
      }
      // The three styles of a pass share one position, so they stay off until one is chosen.
      arch->SetActive(false);
      (pass == 0 ? decor.objectsStart : decor.objectsExit).push_back(arch);
    }
  }
  engine::GameObject* exit = prop_kit::Empty("ExitTrigger", r, {kCorridorExitX, 1.5f, 0});
  auto* trigger = exit->AddComponent<engine::BoxCollider>();
  // The object is unscaled, so these are real units. At 9 wide the box overlaps both borders of
  // the 8 wide solid ground, which leaves no way round it at the sides, and it covers heights from
  // -0.5 to 3.5.
  trigger->SetSize({1, 4, 9});
  trigger->SetTrigger(true);
  decor.exitTrigger = exit;
  return decor;
}

}  // namespace room_models
