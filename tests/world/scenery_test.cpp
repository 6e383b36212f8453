// Scenery that lives: idles that do not repeat, a flock that takes off bird by bird, a texture
// that avoids the previous one, one variant per showing, spinners per frame, the passing car
// that always arrives, the look-back, a head that turns toward scenery only when there is a
// runner, a pooled prop re-randomised at each showing with nothing firing after despawn, and
// none of it drawing from the run's sequence.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/anim/HeadLook.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/pools/Pools.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/RawImage.h"
#include "game/run/MyPlayLookBack.h"
#include "game/world/SceneryCreatures.h"
#include "game/world/SceneryProps.h"
#include "support/TestEngine.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// Builds small object trees by hand, sets the public fields of scenery components, lets the engine
// run and then reads back active flags, transforms, targets and pending calls. Where a component
// acts on being shown, its object is usually deactivated first, filled in and then activated, so
// that the showing sees complete data. Wait ranges with equal ends turn random delays into fixed
// ones, which lets a test choose a moment before or after a scheduled step. Behaviour that stays
// random is judged by counts with wide margins.
class SceneryTest : public testing_support::EngineTest {};

TEST_F(SceneryTest, RandomIdlesNeverRepeatWithFiveAndStayStillHalfTheTimeWhenRandom) {
  auto* go = GameObject::Create("Dino");
  auto* idles = go->AddComponent<MyPlayRandomAnim>();
  int last = -1;
  for (int i = 0; i < 50; ++i) {
    idles->PlayRandomAnimations();
    EXPECT_NE(idles->auto_randomInt, last);
    last = idles->auto_randomInt;
  }
  // Clears whatever the direct calls left scheduled, so the second half starts with no pending
  // idle.
  idles->CancelCalls();
  int still = 0;
  for (int i = 0; i < 200; ++i) {
    go->SetActive(false);
    // Set while the object is inactive, so the showing on the next line already runs in random
    // mode.
    idles->playRandomly = true;
    go->SetActive(true);
    // A showing counts as still when it leaves no PlayRandomAnimations call pending.
    still += idles->IsCalling("PlayRandomAnimations") ? 0 : 1;
  }
  // With a chance of one half, 200 showings give a mean of 100 and a standard deviation of about
  // 7, so limits of 60 and 140 are more than five deviations away and chance alone hardly ever
  // fails them.
  EXPECT_GT(still, 60);
  EXPECT_LT(still, 140);
}

TEST_F(SceneryTest, FlockTakesOffBirdByBirdThenPlaysItsTween) {
  for (int round = 0; round < 10; ++round) {
    auto* flock = GameObject::Create("Flock");
    flock->SetActive(false);
    auto* act = flock->AddComponent<MyBirdsActivator>();
    for (int i = 0; i < 6; ++i)
      act->birds.push_back(GameObject::Create("Bird", &flock->transform()));
    act->tweenToPlay = flock->AddComponent<engine::Tween>();
    // Six birds at a fixed 0.05 s need about 0.3 s, well inside the one second run below.
    act->timeBetweenActivation = {0.05f, 0.05f};
    flock->SetActive(true);
    RunSeconds(1);
    int flying = 0;
    for (auto* b : act->birds)
      flying += b->activeSelf();
    // auto_randomMaxCount is the last index to take off, not a count: a value of 2 means birds 0,
    // 1 and 2, so three fly. With three to five flying out of six, at least one bird stays hidden
    // at each showing.
    EXPECT_EQ(flying, act->auto_randomMaxCount + 1);
    EXPECT_GE(flying, 3);
    EXPECT_LE(flying, 5);
    // The tween may still be running or may have ended within the second, so progress above zero
    // is accepted too.
    EXPECT_TRUE(act->tweenToPlay->isPlaying() || act->tweenToPlay->normalizedTime() > 0);
    engine::DestroyImmediate(flock);
  }
}

TEST_F(SceneryTest, VariantsPerShowing) {
  // One object of the list shows after every showing.
  auto* root = GameObject::Create("Rocks");
  root->SetActive(false);
  auto* en = root->AddComponent<MyRandomEnabeler>();
  for (int i = 0; i < 3; ++i)
    en->objects.push_back(GameObject::Create("Rock", &root->transform()));
  for (int i = 0; i < 10; ++i) {
    root->SetActive(true);
    int shown = 0;
    // activeSelf reads each rock's own flag, which is what the component switches, whatever the
    // state of the root.
    for (auto* o : en->objects)
      shown += o->activeSelf();
    EXPECT_EQ(shown, 1);
    root->SetActive(false);
  }
  // Two textures alternate almost always; one texture always shows.
  auto* quad = engine::CreatePrimitive(engine::PrimitiveType::Quad, "Poster");
  quad->SetActive(false);
  auto* tex = quad->AddComponent<MyTextureChanger>();
  tex->myRenderer = quad->GetComponent<engine::BaseRenderer>();
  tex->array_texturesToSwap = {engine::Texture::Solid(engine::Color::White()),
                               engine::Texture::Solid(engine::Color::Black())};
  // Starting from -1, which is no index, makes the first showing count as a change.
  int changes = 0, previous = -1;
  for (int i = 0; i < 100; ++i) {
    quad->SetActive(true);
    changes += tex->newIndex != previous;
    previous = tex->newIndex;
    quad->SetActive(false);
  }
  // At least 91 of the 100 showings must change the texture, so up to nine repeats pass.
  EXPECT_GT(changes, 90);
  // With a single texture there is no other to switch to, so the pick must settle on index 0 even
  // if the last one was 1.
  tex->array_texturesToSwap.resize(1);
  quad->SetActive(true);
  EXPECT_EQ(tex->newIndex, 0);
}

TEST_F(SceneryTest, SpinnersTurnPerFrameAndTheCarAlwaysArrives) {
  auto* spinner = GameObject::Create("Spinner");
  auto* rot = spinner->AddComponent<MyRotate>();
  rot->yAngleSpeed = 1;
  RunFrames(30);
  // Speed 1 over 30 frames gives 30 degrees, so the speed is degrees per frame; scaling it by
  // frame time would turn the spinner far less.
  EXPECT_NEAR(spinner->transform().eulerAngles().y, 30, 0.5f);

  struct Case {
    // The second case has a speed whose sign differs from the first over the same path, and the
    // third swaps the ends, so arrival must not depend on the sign agreeing with the direction.
    float speed, start, finish;
  } cases[] = {{3, 15, -15}, {-3, 15, -15}, {3, -15, 15}};
  for (const Case& c : cases) {
    auto* road = GameObject::Create("Road");
    road->SetActive(false);
    auto* car = GameObject::Create("Car", &road->transform());
    auto* jeep = road->AddComponent<MyDiloJeep>();
    jeep->CarToDisable = car;
    jeep->speed = c.speed;
    jeep->startPosX = c.start;
    jeep->finishPosX = c.finish;
    jeep->waitTime = {0.1f, 0.1f};
    road->SetActive(true);
    bool arrived = false;
    for (int i = 0; i < 60 * 12 && !arrived; ++i) {
      RunFrames(1);
      // An inactive car means arrival only from the 32nd frame on (i above 30), so a car still
      // hidden during its 0.1 s wait is not mistaken for one that has finished.
      arrived = !car->activeSelf() && i > 30;
    }
    EXPECT_TRUE(arrived) << "speed " << c.speed << " from " << c.start << " to " << c.finish;
    engine::DestroyImmediate(road);
  }
}

TEST_F(SceneryTest, AStripScrollsByTimeAndHeldObjectsKeepOnlyTheirFreeAxes) {
  // The strip's window moves by its speeds times the frame time; its size stays.
  auto* strip = GameObject::Create("Strip")->AddComponent<engine::RawImage>();
  strip->uvRect = {0, 0, 15, 1};
  auto* slide = strip->gameObject().AddComponent<MyScroller>();
  slide->_img = strip;
  slide->_x = -1.2f;
  slide->_y = 0.5f;
  RunSeconds(1);
  // The offset is expected at -1.2 itself, so it must not be wrapped into the 0 to 1 range.
  EXPECT_NEAR(strip->uvRect.x, -1.2f, 0.05f);
  EXPECT_NEAR(strip->uvRect.y, 0.5f, 0.05f);
  EXPECT_EQ(strip->uvRect.width, 15);
  EXPECT_EQ(strip->uvRect.height, 1);

  // A shadow held on the ground under a flyer: the height is held, the rest follows.
  auto* flyer = GameObject::Create("Flyer");
  auto* shadow = GameObject::Create("Shadow", &flyer->transform());
  auto* hold = flyer->AddComponent<MyLockPosition>();
  hold->objectToLock = shadow;
  hold->lockY = true;
  hold->posY = 0.08f;
  // As a child, the shadow would be carried up to height 11 with the flyer; the lock must bring
  // its world height back to 0.08 while x and z still come from the parent.
  flyer->transform().SetPosition(Vec3(3, 11, -2));
  RunFrames(1);
  EXPECT_LT(glm::length(shadow->transform().position() - Vec3(3, 0.08f, -2)), 1e-4f);

  // Shown again after being moved aside, a re-centred object is back on the centre lane.
  auto* band = GameObject::Create("Band");
  band->AddComponent<ReCenterComponent>();
  band->SetActive(false);
  // Moved while hidden, so only the showing that follows can reset z; x and y must come through
  // unchanged.
  band->transform().SetPosition(Vec3(240, -30, 4));
  band->SetActive(true);
  EXPECT_EQ(band->transform().position(), Vec3(240, -30, 0));
}

TEST_F(SceneryTest, LookBackGlancesAndStopsAtOnce) {
  auto* model = GameObject::Create("Rig");
  GameObject::Create("Head", &model->transform());
  auto* head = model->AddComponent<engine::HeadLook>();
  auto* back = model->AddComponent<MyPlayLookBack>();
  back->lookAnimatorRef = head;
  back->objectsToLook = {GameObject::Create("Behind")};
  back->lookingNormalWaitTime = {0.2f, 0.2f};
  back->lookingBackWaitTime = {5, 5};
  back->StartLookBack();
  // Half a second is past the 0.2 s wait but well short of the 5 s glance, so the head must be
  // caught looking back.
  RunSeconds(0.5);
  EXPECT_EQ(head->target(), back->objectsToLook[0]);
  back->StopLookBack();
  // No frame runs after StopLookBack, so the target has to be cleared within the call itself.
  EXPECT_EQ(head->target(), nullptr);
  // Six seconds outlast both waits, so a step left scheduled would set the target again and show
  // up here.
  RunSeconds(6);
  EXPECT_EQ(head->target(), nullptr);
  EXPECT_FALSE(back->isLookingBack());
}

TEST_F(SceneryTest, LookMePlayerWithoutRunnerOrLookAtMeDoesNothing) {
  auto* prop = GameObject::Create("Prop");
  auto* look = prop->AddComponent<LookMePlayer>();
  EXPECT_FALSE(look->auto_lookAtMeRef);
}

TEST_F(SceneryTest, PooledPropReRandomisesAndFiresNothingAfterDespawn) {
  engine::Prefab prop{"Sparky", [](GameObject& root) {
                        auto* sparks = root.AddComponent<MySparksSpawner>();
                        sparks->startTime = {0.2f, 0.2f};
                        sparks->waitTime = {0.2f, 0.2f};
                        root.AddComponent<MyRandomRotator>()->objToRotate = &root;
                      }};
  auto& pool = engine::Pools::Get("SceneryTest");
  std::set<int> headings;
  for (int i = 0; i < 5; ++i) {
    GameObject* o = pool.Spawn(prop, Vec3(0));
    headings.insert(static_cast<int>(o->transform().eulerAngles().y));
    EXPECT_TRUE(o->GetComponent<MySparksSpawner>()->IsCalling("SpawnSpark"));
    // Despawning at 0.1 s, before the first spark is due at 0.2 s, guarantees that a call is still
    // pending for the despawn to cancel.
    RunSeconds(0.1);
    pool.Despawn(o);
    EXPECT_FALSE(o->GetComponent<MySparksSpawner>()->IsCalling("SpawnSpark"));
  }
  // At least three different whole-degree headings in five showings, which leaves room for two
  // coincidences.
  EXPECT_GT(headings.size(), 2u);
}

TEST_F(SceneryTest, CreaturesAndPropsLeaveTheRunsDrawsAlone) {
  engine::Random::Seed(42);
  // Braced initialisers are evaluated left to right, so the array holds the draws in sequence
  // order.
  const uint32_t expected[3] = {engine::Random::Next(), engine::Random::Next(),
                                engine::Random::Next()};
  // Seeding again rewinds the sequence, so everything built and run from here on is covered by the
  // comparison at the end.
  engine::Random::Seed(42);
  // A prop that varies, takes off bird by bird and sparks.
  GameObject* prop = GameObject::Create("Prop");
  prop->SetActive(false);
  auto* variants = prop->AddComponent<MyRandomEnabeler>();
  auto* flock = prop->AddComponent<MyBirdsActivator>();
  for (int i = 0; i < 4; ++i) {
    variants->objects.push_back(GameObject::Create("Variant", &prop->transform()));
    flock->birds.push_back(GameObject::Create("Bird", &prop->transform()));
  }
  auto* sparks = prop->AddComponent<MySparksSpawner>();
  sparks->startTime = sparks->waitTime = {0.1f, 0.2f};
  auto* spark =
      GameObject::Create("Spark", &prop->transform())->AddComponent<engine::ParticleSystem>();
  spark->playOnEnable = false;
  spark->rateOverTime = 0;  // a burst at each spark
  spark->SetBursts({{0, 8}});
  sparks->particlesToPlay = {spark};
  prop->AddComponent<MyRandomRotator>()->objToRotate = prop;
  prop->SetActive(true);
  GameObject* creature = GameObject::Create("Creature");
  creature->AddComponent<myBlink>();
  creature->AddComponent<MyAnimSpeedMultiplier>();
  creature->AddComponent<MyCycleOffset>();
  auto* idles = creature->AddComponent<MyPlayRandomAnim>();
  idles->startWaitMinMax = {0.1f, 0.2f};
  idles->restartWaitMinMax = {0.1f, 0.2f};
  // One second exceeds the 0.1 to 0.2 s waits set above, so sparks and idles come due several
  // times before the check.
  RunSeconds(1);  // idles and blinks play, each drawing its waits
  // A single extra draw from the shared sequence would shift it, and the second expected value
  // would turn up where the first belongs.
  for (uint32_t e : expected)
    EXPECT_EQ(engine::Random::Next(), e);
}

}  // namespace
