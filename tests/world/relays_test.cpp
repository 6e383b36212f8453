// The creatures' relays and glances as the models carry them: the footfalls, calls and bites
// that reach the sound pool without moving the run's draws (the background herds' calls too), the
// runner's glance at scenery (and nothing when the runner has no head to turn), a hat that grows in
// and shows whole when put on again, a particle relay, and the menu's flyer that draws the
// character's look when it comes into view and starts its pass again once out of it.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/HeadLook.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/content/BackdropModels.h"
#include "game/content/CharacterModels.h"
#include "game/content/CreatureSounds.h"
#include "game/content/DinoAnimation.h"
#include "game/content/PropFigures.h"
#include "game/foundation/GameManager.h"
#include "game/foundation/MyAudioManager.h"
#include "game/foundation/SoundSO.h"
#include "game/scenes/GameManagerTemplate.h"
#include "game/scenes/MenuScenery.h"
#include "game/world/SceneryCreatures.h"
#include "support/TestEngine.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// Builds the characters, dinosaurs, herds and menu scenery from the game's own builders, fires
// their relays by hand or lets the animation do it, and checks the effect: the last sound played,
// the head's target, a scale or a particle system. Sound tests clear the audio manager's last
// source before a call and read its clip name afterwards, so an empty name means silence. Tests of
// the random draws seed the generator, note the values to come, seed it again and expect the same
// values after the relays have run.
class RelaysTest : public testing_support::EngineTest {
 protected:
  // Spawns the manager on the first call and runs a frame before handing it out; later calls
  // return the same one. That first call moves the whole scene on by a frame, so tests make it
  // before they set up anything sensitive to time.
  GameManager* Manager() {
    if (!gm_) {
      gm_ = engine::Instantiate(scenes::GameManagerPrefab())->GetComponent<GameManager>();
      RunFrames(1);
    }
    return gm_;
  }
  // The name of the clip the audio manager played last, empty when none.
  std::string LastPlayed() {
    // Reads the last source without clearing it. A caller that expects silence must reset the
    // reference first, or the name of an earlier sound comes back.
    engine::AudioSource* s = Manager()->myAudioManager->auto_spawnedAs.get();
    return s && s->clip ? s->clip->name() : std::string();
  }
  // Registers the models on every call, so a test can ask for a character without any setup. The
  // id must be a registered one, as the result is dereferenced unchecked.
  static GameObject* Character(const std::string& id) {
    RegisterCharacterModels();
    return engine::Instantiate(*CharacterModel(id));
  }

 private:
  GameManager* gm_ = nullptr;
};

TEST_F(RelaysTest, AnimationEventsPlayTheirSoundsAndLeaveTheRunsDrawsAlone) {
  Manager();
  GameObject* runner = Character("goat");
  GameObject* figure =
      prop_figures::BuildDino(prop_figures::DinoKind::Rex,
                              prop_figures::DinoColor(prop_figures::DinoKind::Rex), 1, nullptr);
  figure->transform().SetPosition(Vec3(4, 0, 2));
  const dino_animation::Animated dino =
      dino_animation::AnimateDino(*figure, dino_animation::Start::Idle);
  // The voice is attached to the relay that AnimateDino returned, so the figure has to be animated
  // first.
  creature_sounds::GiveVoice(*dino.events, creature_sounds::Voice::CallsAndSteps);
  RunFrames(1);
  auto* runnerRelay = runner->GetComponentInChildren<MyPlayersAnimationEvents>();
  ASSERT_NE(runnerRelay, nullptr);

  // Notes the next three draws, then the second seeding rewinds the generator to just before them.
  engine::Random::Seed(42);
  const uint32_t expected[3] = {engine::Random::Next(), engine::Random::Next(),
                                engine::Random::Next()};
  engine::Random::Seed(42);
  const struct {
    const char* what;
    std::function<void()> play;
    const char* recipe;
  } cases[] = {
      {"runner's footfall", [&] { runnerRelay->OnStep(); }, "footstep"},
      {"dinosaur's footfall", [&] { dino.events->OnStep(); }, "dino_step"},
      {"dinosaur's idle", [&] { dino.events->OnIdle(); }, "dino_snort"},
      {"dinosaur's roar", [&] { dino.events->OnRoar(); }, "dino_roar"},
      {"dinosaur's bite", [&] { dino.events->OnAttack(); }, "dino_bite"},
  };
  for (const auto& c : cases) {
    // Without this, a relay that plays nothing would pass or fail on the sound of the case before.
    Manager()->myAudioManager->auto_spawnedAs.Reset();
    c.play();
    EXPECT_EQ(LastPlayed(), c.recipe) << c.what;
  }
  EXPECT_EQ(creature_sounds::DinoRoar()->Position, Vec3(4, 0, 2)) << "played where it stands";
  // The runner's attack has its own sound in the runner: its relay plays none.
  Manager()->myAudioManager->auto_spawnedAs.Reset();
  runnerRelay->OnAttack();
  EXPECT_EQ(LastPlayed(), "");
  // Compared in order after every relay has fired: a single stray draw would bring the second
  // value where the first is due.
  for (uint32_t e : expected)
    EXPECT_EQ(engine::Random::Next(), e);
}

TEST_F(RelaysTest, TheBackgroundHerdsCallAtTheirIdles) {
  Manager();
  for (int kind = 0; kind < backdrop_models::kBgHerdKinds; ++kind) {
    GameObject* herd = engine::Instantiate(backdrop_models::BgHerdPrefab(kind));
    const auto relays = herd->GetComponentsInChildren<MyDinosAnimationEvents>(true);
    // Without a relay the loop below would check nothing and the test would still pass.
    ASSERT_FALSE(relays.empty()) << "herd " << kind;
    for (MyDinosAnimationEvents* relay : relays) {
      Manager()->myAudioManager->auto_spawnedAs.Reset();
      relay->OnIdle();
      EXPECT_EQ(LastPlayed(), "dino_snort") << "herd " << kind;
      // The snort just played is still the last source; without a second reset it would be read as
      // the footfall's sound.
      Manager()->myAudioManager->auto_spawnedAs.Reset();
      relay->OnStep();
      EXPECT_EQ(LastPlayed(), "") << "a far herd's footfalls are not heard";
    }
  }
}

TEST_F(RelaysTest, TheRunnersStrideReachesItsRelay) {
  GameObject* runner = Character("ranger");
  auto* anim = runner->GetComponentInChildren<engine::Animator>();
  int steps = 0;
  runner->GetComponentInChildren<MyPlayersAnimationEvents>()->OnStepEvent.AddListener(
      [&] { ++steps; });
  // The stride is driven by the animator's parameters alone; the runner itself is not moved.
  anim->SetBool("isGrounded", true);
  anim->SetFloat("BlendXVelocity", 1);
  RunSeconds(1.25);  // two strides of 0.6 s, a footfall each half
  // 1.25 s holds a little over two strides, so about four footfalls. One either way is allowed for
  // where in the stride the run begins.
  EXPECT_GE(steps, 3);
  EXPECT_LE(steps, 5);
}

TEST_F(RelaysTest, ScenerysGlanceTurnsTheRunnersHeadOnlyWhenThereIsOneToTurn) {
  GameManager* gm = Manager();
  enum class Runner { None, NoChildren, FirstChildWithoutLookAtMe, Mover, MenuModel };
  // The first three shapes leave both the head and the glance null, so the prop must find nothing
  // and do no harm. The last two give it a glance to find, on the mover or inside the model
  // itself.
  for (Runner shape : {Runner::None, Runner::NoChildren, Runner::FirstChildWithoutLookAtMe,
                       Runner::Mover, Runner::MenuModel}) {
    SCOPED_TRACE(static_cast<int>(shape));
    GameObject* root = nullptr;
    engine::HeadLook* head = nullptr;
    LookAtMe* glance = nullptr;
    switch (shape) {
      case Runner::None:
        break;
      case Runner::NoChildren:
        root = GameObject::Create("Runner");
        break;
      case Runner::FirstChildWithoutLookAtMe:
        root = GameObject::Create("Runner");
        GameObject::Create("PlayerMover", &root->transform());
        break;
      case Runner::Mover: {  // the run: the mover holds the model it spawned
        root = GameObject::Create("Runner");
        GameObject* mover = GameObject::Create("PlayerMover", &root->transform());
        // The glance sits on the mover, the root's first child, while the head it turns belongs to
        // the model parented beneath.
        glance = mover->AddComponent<LookAtMe>();
        GameObject* model = Character("goat");
        model->transform().SetParent(&mover->transform(), false);
        head = model->GetComponentInChildren<engine::HeadLook>();
        break;
      }
      case Runner::MenuModel:  // the menu: the model itself, its rig first
        root = Character("mira");
        head = root->GetComponentInChildren<engine::HeadLook>();
        glance = root->GetComponentInChildren<LookAtMe>();
        ASSERT_NE(glance, nullptr);
        glance->isRandom = false;
        break;
    }
    // Set before the prop is switched on, because the prop looks the runner up at that moment. For
    // the first shape this is null.
    gm->auto_playerGO = root;
    RunFrames(1);
    GameObject* prop = GameObject::Create("Prop");
    prop->transform().SetPosition(Vec3(6, 2, 5));
    // Kept off while the component is added, so that switching it on below is what triggers the
    // lookup.
    prop->SetActive(false);
    auto* look = prop->AddComponent<LookMePlayer>();
    prop->SetActive(true);
    // No frame is run in between, so the reference must be found during activation. For the shapes
    // without a glance the expected value is null.
    EXPECT_EQ(look->auto_lookAtMeRef.get(), glance);
    if (head) {
      RunFrames(1);
      EXPECT_EQ(head->target(), prop);
      // The margin of 0.1 s carries the check just past the end of the glance.
      RunSeconds(glance->lookingTime + 0.1);
      EXPECT_EQ(head->target(), nullptr) << "looks ahead again";
    }
    engine::DestroyImmediate(prop);
    // Each shape takes its runner away with it, so the next one starts from a clean scene; the
    // first shape made none.
    if (root) engine::DestroyImmediate(root);
  }
}

TEST_F(RelaysTest, AHatGrowsInAndShowsWholeWhenPutOnAgain) {
  GameObject* model = Character("ranger");
  engine::Transform* hat = model->transform().Find("Rig/Body/Head/GearHat");
  ASSERT_NE(hat, nullptr);
  engine::Transform* crown = hat->Find("HatShape");
  ASSERT_NE(crown, nullptr);
  // Read before the hat is first shown, since the growth overwrites the crown's scale from then
  // on.
  const Vec3 full = crown->localScale();
  hat->gameObject().SetActive(true);
  RunFrames(1);
  EXPECT_LT(crown->localScale().x, 0.2f * full.x) << "starts small";
  // The three checks fall after 1, 11 and 41 frames: below a fifth of full size, between a fifth
  // and full, then exactly full.
  RunFrames(10);
  const float growing = crown->localScale().x;
  EXPECT_GT(growing, 0.2f * full.x);
  EXPECT_LT(growing, full.x);
  RunFrames(30);
  EXPECT_EQ(crown->localScale(), full);
  hat->gameObject().SetActive(false);
  // Checked without a frame, so taking the hat off must zero the scale at once. The full size
  // therefore has to be remembered somewhere other than the crown's transform.
  EXPECT_EQ(crown->localScale(), Vec3(0));
  hat->gameObject().SetActive(true);
  RunFrames(1);
  EXPECT_EQ(crown->localScale(), full) << "a hat put on again shows whole at once";
}

TEST_F(RelaysTest, AParticleRelayPlaysWhatItHoldsAndNothingOtherwise) {
  auto* relay = GameObject::Create("Dust")->AddComponent<MyPlayParticle>();
  relay->PlayParticle();  // nothing set: nothing happens
  GameObject* puff = GameObject::Create("Puff");
  // Held inactive until playOnEnable is cleared; otherwise the puff could start by itself and hide
  // whether the relay played it.
  puff->SetActive(false);
  auto* ps = puff->AddComponent<engine::ParticleSystem>();
  ps->playOnEnable = false;
  ps->SetBursts({{0, 12}});
  puff->SetActive(true);
  relay->psToPlay = ps;
  // Shows that switching the puff on did not start it, so the later check can only pass through
  // the relay.
  EXPECT_FALSE(ps->isPlaying());
  engine::Random::Seed(42);
  const uint32_t expected = engine::Random::Next();
  engine::Random::Seed(42);
  relay->PlayParticle();
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_EQ(engine::Random::Next(), expected) << "the puff's burst leaves the run's draws alone";
}

TEST_F(RelaysTest, TheMenusFlyerDrawsTheCharactersLookAndStartsAgainOutOfView) {
  GameManager* gm = Manager();
  GameObject* camera = GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  camera->AddComponent<engine::Camera>()->farClipPlane = 200;
  camera->transform().SetPosition(Vec3(2.7f, 1.9f, -4.6f));
  camera->transform().LookAt(Vec3(0.2f, 0.95f, 0));
  GameObject* character = Character("oren");
  character->GetComponentInChildren<LookAtMe>()->isRandom = false;
  gm->auto_playerGO = character;
  BuildMenuScenery(*camera, nullptr);
  auto* drift = engine::FindObjectOfType<MyAnimationsPlayer>();
  ASSERT_NE(drift, nullptr);
  GameObject* flyer = &drift->gameObject();
  engine::Transform* glance = flyer->transform().Find("Glance");
  ASSERT_NE(glance, nullptr);
  auto* head = character->GetComponentInChildren<engine::HeadLook>();
  auto* clips = flyer->GetComponentInChildren<engine::ClipPlayer>();
  // The starting point serves as the mark by which the end of a pass is recognised.
  const Vec3 start = flyer->transform().position();
  bool looked = false, flapped = false, startedAgain = false;
  float farthest = 0;
  // Gives up after 2400 frames, 40 s at 60 frames a second, and stops early once the flyer is back
  // at its start.
  for (int frame = 0; frame < 60 * 40 && !startedAgain; ++frame) {
    RunFrames(1);
    // The glance and the flap may each last only part of the pass, so one frame that shows them is
    // enough.
    looked |= head->target() == &glance->gameObject();
    flapped |= clips->current() == "flyer_flap";
    const float gone = glm::length(flyer->transform().position() - start);
    farthest = std::max(farthest, gone);
    // Being near the start counts only after the flyer has been more than 30 units away. In the
    // first frames it is also within 1 unit, but farthest is still small, so the loop does not end
    // there.
    startedAgain = farthest > 30 && gone < 1;
  }
  EXPECT_TRUE(looked) << "the character looks up at it";
  EXPECT_TRUE(flapped);
  EXPECT_TRUE(startedAgain) << "farthest " << farthest;
}

}  // namespace
