// The standard clips of the primitive figures: a body with a head, two arms and two legs
// ("Body", "Head", "ArmL", "ArmR", "LegL", "LegR"), facing +z. Angles are Euler degrees of
// offset from the rest pose; positive x swings a limb forward-down to back-up as for a
// pendulum hung at the shoulder or hip.

#include "engine/anim/PoseClip.h"

namespace engine {
namespace {

using V = Vec3;

std::shared_ptr<const PoseClip> Idle() {
  auto c = std::make_shared<PoseClip>("idle", 2.0f, true);
  c->Key("Body", 0.0f, V(0), V(0))
      .Key("Body", 1.0f, V(0), V(0, 0.03f, 0))
      .Key("Body", 2.0f, V(0), V(0));
  c->Key("Head", 0.0f, V(0)).Key("Head", 1.0f, V(4, 0, 0)).Key("Head", 2.0f, V(0));
  c->Key("ArmL", 0.0f, V(0, 0, 4)).Key("ArmL", 1.0f, V(0, 0, 7)).Key("ArmL", 2.0f, V(0, 0, 4));
  c->Key("ArmR", 0.0f, V(0, 0, -4)).Key("ArmR", 1.0f, V(0, 0, -7)).Key("ArmR", 2.0f, V(0, 0, -4));
  return c;
}

std::shared_ptr<const PoseClip> Run() {
  auto c = std::make_shared<PoseClip>("run", 0.6f, true);
  // Legs swing against each other, and each arm against the leg of its own side. At 0.15, halfway
  // between +40 and -40 degrees, the limbs pass through rest.
  for (float t : {0.0f, 0.3f, 0.6f}) {
    // The exact comparison works because t comes from the same literal.
    float s = (t == 0.3f) ? -1.0f : 1.0f;  // one stride each way
    c->Key("LegL", t, V(40 * s, 0, 0)).Key("LegR", t, V(-40 * s, 0, 0));
    c->Key("ArmL", t, V(-35 * s, 0, 0)).Key("ArmR", t, V(35 * s, 0, 0));
  }
  for (float t : {0.0f, 0.15f, 0.3f, 0.45f, 0.6f}) {
    // The body rises twice per cycle, once between each pair of leg extremes, while its 12 degree
    // pitch stays constant.
    bool up = (t == 0.15f || t == 0.45f);
    c->Key("Body", t, V(12, 0, 0), V(0, up ? 0.08f : 0.0f, 0));
  }
  // A single key holds for the whole clip.
  c->Key("Head", 0.0f, V(-8, 0, 0));
  return c;
}

// The last keys are not the rest pose: a player holds the body at 8 degrees and 0.05 down once the
// clip has ended. The legs differ only at 0.3, with 50 against 20 degrees.
std::shared_ptr<const PoseClip> Jump() {
  auto c = std::make_shared<PoseClip>("jump", 0.8f, false);
  c->Key("Body", 0.0f, V(10, 0, 0), V(0, -0.1f, 0))
      .Key("Body", 0.2f, V(-5, 0, 0), V(0, 0.15f, 0))
      .Key("Body", 0.6f, V(0, 0, 0), V(0, 0.1f, 0))
      .Key("Body", 0.8f, V(8, 0, 0), V(0, -0.05f, 0));
  c->Key("LegL", 0.0f, V(30, 0, 0)).Key("LegL", 0.3f, V(-50, 0, 0)).Key("LegL", 0.8f, V(10, 0, 0));
  c->Key("LegR", 0.0f, V(30, 0, 0)).Key("LegR", 0.3f, V(-20, 0, 0)).Key("LegR", 0.8f, V(10, 0, 0));
  c->Key("ArmL", 0.0f, V(20, 0, 0)).Key("ArmL", 0.3f, V(-150, 0, 10)).Key("ArmL", 0.8f, V(0));
  c->Key("ArmR", 0.0f, V(20, 0, 0)).Key("ArmR", 0.3f, V(-150, 0, -10)).Key("ArmR", 0.8f, V(0));
  return c;
}

// Equal keys at 0.15 and 0.75 hold the low pose between them; the body and legs take 0.15 s to get
// into it and the same to return.
std::shared_ptr<const PoseClip> Slide() {
  auto c = std::make_shared<PoseClip>("slide", 0.9f, false);
  c->Key("Body", 0.0f, V(0), V(0))
      .Key("Body", 0.15f, V(-60, 0, 0), V(0, -0.45f, 0))
      .Key("Body", 0.75f, V(-60, 0, 0), V(0, -0.45f, 0))
      .Key("Body", 0.9f, V(0), V(0));
  c->Key("LegL", 0.0f, V(0))
      .Key("LegL", 0.15f, V(-80, 0, 0))
      .Key("LegL", 0.75f, V(-80, 0, 0))
      .Key("LegL", 0.9f, V(0));
  c->Key("LegR", 0.0f, V(0))
      .Key("LegR", 0.15f, V(-60, 0, 0))
      .Key("LegR", 0.75f, V(-60, 0, 0))
      .Key("LegR", 0.9f, V(0));
  c->Key("ArmL", 0.15f, V(-40, 0, 30)).Key("ArmR", 0.15f, V(-40, 0, -30));
  // Sampling holds the first key backwards, so the head has its 30 degrees from the start and
  // eases to rest between 0.15 and 0.9.
  c->Key("Head", 0.15f, V(30, 0, 0)).Key("Head", 0.9f, V(0));
  return c;
}

// The body twists to -35 degrees by 0.15, swings through to 30 by 0.3 and returns to rest at 0.5;
// the right arm has its keys at the same times.
std::shared_ptr<const PoseClip> Attack() {
  auto c = std::make_shared<PoseClip>("attack", 0.5f, false);
  c->Key("Body", 0.0f, V(0))
      .Key("Body", 0.15f, V(0, -35, 0))
      .Key("Body", 0.3f, V(10, 30, 0))
      .Key("Body", 0.5f, V(0));
  c->Key("ArmR", 0.0f, V(0))
      .Key("ArmR", 0.15f, V(-120, 0, -20))
      .Key("ArmR", 0.3f, V(-60, 0, 30))
      .Key("ArmR", 0.5f, V(0));
  c->Key("ArmL", 0.0f, V(0)).Key("ArmL", 0.3f, V(30, 0, 0)).Key("ArmL", 0.5f, V(0));
  c->Key("LegL", 0.15f, V(-20, 0, 0)).Key("LegL", 0.5f, V(0));
  return c;
}

// The recoil takes 0.1 s and the recovery 0.5 s. Every track ends at rest, so the pose held
// afterwards is the rest pose.
std::shared_ptr<const PoseClip> Hit() {
  auto c = std::make_shared<PoseClip>("hit", 0.6f, false);
  c->Key("Body", 0.0f, V(0), V(0))
      .Key("Body", 0.1f, V(-25, 0, 8), V(0, 0, -0.15f))
      .Key("Body", 0.6f, V(0), V(0));
  c->Key("Head", 0.0f, V(0)).Key("Head", 0.1f, V(-30, 10, 0)).Key("Head", 0.6f, V(0));
  c->Key("ArmL", 0.1f, V(-70, 0, 40)).Key("ArmL", 0.6f, V(0));
  c->Key("ArmR", 0.1f, V(-70, 0, -40)).Key("ArmR", 0.6f, V(0));
  return c;
}

}  // namespace

// The order is free, since the registry stores the clips by name; the names must differ or a later
// clip replaces an earlier one.
std::vector<std::shared_ptr<const PoseClip>> MakeStandardPoseClips() {
  return {Idle(), Run(), Jump(), Slide(), Attack(), Hit()};
}

}  // namespace engine
