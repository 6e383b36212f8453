/*
 * Checks how keyed clips become poses and how those poses move a figure's parts. A PoseRig is
 * bound to a figure and gives each part name an index; a PoseClip is then sampled into a Pose that
 * is read through those indices. Other tests let an Animator, ClipPlayer or HeadLook write to the
 * transforms while frames run, and measure the result as an angle from rest. The last test binds
 * one rig repeatedly while parts come and go.
 */
#include <cmath>

#include "Figure.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/HeadLook.h"
#include "engine/anim/PoseClip.h"
#include "engine/core/Log.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::EngineTest;

namespace {
// The dot product of two unit quaternions is the cosine of half the angle between them. A 90
// degree turn against identity gives 0.707, acos gives 45, and doubling gives 90. The absolute
// value is needed because q and -q are the same rotation, and the cap at 1 keeps rounding from
// pushing acos out of its range.
float AngleBetween(const Quat& a, const Quat& b) {
  float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
  return glm::degrees(2.0f * std::acos(d));
}
// The path starts below the figure, as in "Body/ArmL", and must name an existing part, because the
// result is dereferenced directly.
Transform& Part(GameObject* figure, const char* path) {
  return *figure->transform().Find(path);
}
}  // namespace

class PoseTest : public EngineTest {};

TEST_F(PoseTest, SamplingInterpolatesBetweenKeysAndWrapsWhenLooping) {
  GameObject* fig = MakeFigure();
  PoseRig rig;
  rig.Bind(fig->transform());
  PoseClip clip("swing", 1.0f, true);
  // The last key is at 0.5 in a 1 s clip, and its pose is held until the clip wraps: 0.75 still
  // gives 90 degrees. Time 1.25 wraps to 0.25, halfway between the keys, so 45 degrees and a lift
  // of 0.5.
  clip.Key("ArmL", 0.0f, Vec3(0), Vec3(0)).Key("ArmL", 0.5f, Vec3(90, 0, 0), Vec3(0, 1, 0));
  struct Case {
    float time, degrees, lift;
  } cases[] = {{0, 0, 0}, {0.25f, 45, 0.5f}, {0.5f, 90, 1}, {0.75f, 90, 1}, {1.25f, 45, 0.5f}};
  for (const Case& c : cases) {
    // A fresh pose for each sample, so the touched flags show what this sample wrote: ArmL but not
    // ArmR.
    Pose pose = rig.EmptyPose();
    clip.Sample(c.time, rig, pose);
    const PartPose& arm = pose[rig.IndexOf("ArmL")];
    EXPECT_TRUE(arm.touched);
    EXPECT_NEAR(AngleBetween(arm.rotation, QuatIdentity()), c.degrees, 0.1f) << c.time;
    EXPECT_NEAR(arm.position.y, c.lift, 1e-4f) << c.time;
    EXPECT_FALSE(pose[rig.IndexOf("ArmR")].touched);
  }
}

TEST_F(PoseTest, StandardClipsMoveTheFigure) {
  for (const char* name : {"idle", "run", "jump", "slide", "attack", "hit"}) {
    auto clip = PoseClip::Find(name);
    ASSERT_NE(clip, nullptr) << name;
    GameObject* fig = MakeFigure();
    PoseRig rig;
    rig.Bind(fig->transform());
    Pose a = rig.EmptyPose(), b = rig.EmptyPose();
    clip->Sample(0, rig, a);
    clip->Sample(clip->length() * 0.3f, rig, b);
    // Takes the largest change of any part, in degrees plus 100 times the distance moved. A shift
    // of 0.03 therefore counts as 3 and passes, so a clip may either turn or move its parts.
    float moved = 0;
    for (size_t i = 0; i < a.size(); ++i)
      moved = std::max(moved, AngleBetween(a[i].rotation, b[i].rotation) +
                                  glm::length(a[i].position - b[i].position) * 100);
    EXPECT_GT(moved, 2) << name << " barely moves";
  }
  EXPECT_EQ(PoseClip::Find("fly"), nullptr);
}

TEST_F(PoseTest, AnimatorWritesItsStateClipOverTheRestPose) {
  GameObject* fig = MakeFigure();
  Vec3 legRest = Part(fig, "LegL").localPosition();
  auto c = std::make_shared<AnimatorController>();
  c->State("Run", 0.6f).clip = "run";
  auto* a = fig->AddComponent<Animator>();
  a->SetController(c);
  RunFrames(5);
  EXPECT_GT(AngleBetween(Part(fig, "LegL").localRotation(), QuatIdentity()), 5);
  EXPECT_EQ(Part(fig, "LegL").localPosition(), legRest) << "the run clip only turns the legs";
  a->Rebind();
  // Checked without running a frame, so Rebind itself must restore the parts.
  EXPECT_EQ(AngleBetween(Part(fig, "LegL").localRotation(), QuatIdentity()), 0)
      << "Rebind puts the parts back at rest";
}

TEST_F(PoseTest, ClipPlayerCrossFadesByName) {
  PoseClip up("arms_up", 1.0f, true), down("arms_down", 1.0f, true);
  up.Key("ArmL", 0, Vec3(-90, 0, 0));
  down.Key("ArmL", 0, Vec3(0, 0, 0));
  // Play and CrossFade take just a name, so the clips have to be registered before the player can
  // find them.
  PoseClip::Register(std::make_shared<PoseClip>(up));
  PoseClip::Register(std::make_shared<PoseClip>(down));

  GameObject* fig = MakeFigure();
  auto* player = fig->AddComponent<ClipPlayer>();
  ASSERT_TRUE(player->Play("arms_up"));
  RunFrames(2);
  Transform& arm = Part(fig, "Body/ArmL");
  EXPECT_NEAR(AngleBetween(arm.localRotation(), QuatIdentity()), 90, 0.1f);

  ASSERT_TRUE(player->CrossFade("arms_down", 0.5f));
  // Half of the 0.5 s fade, so the arm is midway between 90 and 0 degrees; the tolerance of 3
  // allows for frame steps. The next 0.3 s brings the total to 0.55 s, past the end of the fade.
  RunSeconds(0.25);
  EXPECT_NEAR(AngleBetween(arm.localRotation(), QuatIdentity()), 45, 3) << "halfway through";
  RunSeconds(0.3);
  EXPECT_NEAR(AngleBetween(arm.localRotation(), QuatIdentity()), 0, 0.1f);
  EXPECT_TRUE(player->IsPlaying("arms_down"));

  Log::SetQuiet(true);
  // A clip that cannot be found is refused, and the current one goes on playing.
  EXPECT_FALSE(player->CrossFade("no_such_clip"));
  Log::SetQuiet(false);
  EXPECT_TRUE(player->IsPlaying("arms_down"));

  ASSERT_TRUE(player->Play("jump"));  // does not loop: plays once and holds
  RunSeconds(1.0);
  EXPECT_FALSE(player->isPlaying());
}

TEST_F(PoseTest, HeadLookTurnsTowardTheTargetAndBack) {
  GameObject* fig = MakeFigure();
  auto* look = fig->AddComponent<HeadLook>();
  // A short blend, so the one-second runs below end with the head settled.
  look->blendTime = 0.1f;
  GameObject* target = GameObject::Create("Target");
  Transform& head = Part(fig, "Body/Head");
  // The target is level with the head, so the turn is purely sideways and measures 90 degrees.
  target->transform().SetPosition(head.position() + Vec3(5, 0, 0));  // to the figure's right

  look->SetTarget(target);
  RunSeconds(1);
  EXPECT_GT(glm::dot(head.forward(), Vec3(1, 0, 0)), 0.99f);
  EXPECT_NEAR(look->currentAngle(), 90, 1);

  // Half of the 90 degree turn is 45, the direction of (1, 0, 1). One frame is enough for a
  // changed weight to show.
  look->weight = 0.5f;
  RunFrames(1);
  EXPECT_GT(glm::dot(head.forward(), glm::normalize(Vec3(1, 0, 1))), 0.99f) << "half way";

  // A full turn would be 180 degrees, so the limit decides where the head stops.
  target->transform().SetPosition(head.position() + Vec3(0, 0, -5));  // straight behind
  look->weight = 1;
  RunSeconds(1);
  EXPECT_NEAR(look->currentAngle(), look->maxAngle, 1) << "the head turns no further";

  look->SetTarget(nullptr);
  RunSeconds(1);
  EXPECT_GT(glm::dot(head.forward(), Vec3(0, 0, 1)), 0.999f) << "ahead again";
}

// A model bound again (a pooled one waking) refills its lists in place: every name still finds
// its own part, the first of a repeated name (depth first) is the one moved, and parts added
// or taken away since the last bind are seen.
TEST_F(PoseTest, BindingAgainFindsEveryPartByNameFirstOfARepeatedName) {
  GameObject* fig = MakeFigure();
  GameObject::Create("Hand", &Part(fig, "Body/ArmL"))->transform().SetLocalPosition(Vec3(1, 0, 0));
  GameObject::Create("Hand", &Part(fig, "Body/ArmR"))->transform().SetLocalPosition(Vec3(2, 0, 0));
  PoseRig rig;
  // The part count covers distinct names below the root: six from MakeFigure() plus "Hand" once
  // makes 7, although there are two hands. The ASSERT lines leave just this lambda when they fail,
  // so the rest of the test still runs.
  auto check = [&](const char* when, int parts) {
    EXPECT_EQ(rig.size(), parts) << when;
    for (const char* path : {"Body", "Body/Head", "Body/ArmL", "Body/ArmR", "LegL", "LegR"}) {
      // Keeps the text after the last slash. For "Body" rfind returns npos, and npos + 1 wraps to
      // 0, so the whole name is kept.
      const std::string name = std::string(path).substr(std::string(path).rfind('/') + 1);
      const int index = rig.IndexOf(name);
      ASSERT_GE(index, 0) << when << ": " << name;
      EXPECT_EQ(rig.Part(index), &Part(fig, path)) << when << ": " << name;
    }
    const int hand = rig.IndexOf("Hand");
    ASSERT_GE(hand, 0) << when;
    // ArmL is created before ArmR, so a depth-first walk meets its hand first.
    EXPECT_EQ(rig.Part(hand), &Part(fig, "Body/ArmL/Hand")) << when << ": the first hand found";
    EXPECT_EQ(rig.IndexOf("Tail"), -1) << when;
  };
  rig.Bind(fig->transform());
  check("first bind", 7);
  rig.Bind(fig->transform());
  check("bound again", 7);

  GameObject* hat = GameObject::Create("Hat", &Part(fig, "Body/Head"));
  rig.Bind(fig->transform());
  check("a hat put on", 8);
  EXPECT_EQ(rig.Part(rig.IndexOf("Hat")), &hat->transform());
  Destroy(hat, 0);
  // Lets the destruction take effect before the rig is bound again; the hat must then be missing
  // from both the count and the names.
  RunFrames(1);
  rig.Bind(fig->transform());
  check("the hat taken off", 7);
  EXPECT_EQ(rig.IndexOf("Hat"), -1);
}
