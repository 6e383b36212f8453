// The three level types as the gameplay scene builds them, played by a runner that the test
// keeps alive (or not): the herd knocks a runner that never dodges, an attack defeats the
// normal rooms' guards, and the boss's life bar empties and ends the boss level early.

#include <gtest/gtest.h>

#include <functional>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/pools/Spawner.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/foundation/CatalogueAssets.h"
#include "game/foundation/GameManager.h"
#include "game/run/MiniBosses.h"
#include "game/run/MyAttractor.h"
#include "game/run/MyLevelsChecker.h"
#include "game/run/UBossSpawner.h"
#include "game/run/UGameplayLevelGenerator.h"
#include "game/run/UGameplayManager.h"
#include "game/run/UPlayerController.h"
#include "game/run/UStampedeSpawner.h"
#include "game/run/VexalWorkerRagdoll.h"
#include "game/scenes/GameplayScene.h"
#include "support/TestEngine.h"

namespace {

using u_gameplay_manager::UGameplayManager;

class LevelsSceneTest : public testing_support::EngineTest {
 protected:
  // `zone`: the normal level's zone to force (none: the menu's choice).
  void Start(GameplayMode mode, int zone = -1) {
    std::string error;
    ASSERT_TRUE(CatalogueAssets::LoadMain(error)) << error;
    RegisterGameplayScene();
    testing_support::MarkTutorialsSeen();
    engine->LoadSceneNow(kGameplayScene);
    GameManager::instance->isTesting = true;
    GameManager::instance->gameplayMode = mode;
    if (zone >= 0) {
      GameManager::instance->normalMode = NormalMode::ForceOneLevel;
      GameManager::instance->normalLevelToForce = zone;
    }
    engine->LoadSceneNow(kGameplayScene);  // again, now with the forced level type
    RunFrames(2);
    d = engine::FindObjectOfType<UGameplayManager>(true);
    ASSERT_NE(d, nullptr);
  }
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < seconds * 60; ++i) {
      if (done()) return true;
      if (auto* r = d->playerControllerRef) {
        if (immortal) r->canDie = false;
        if (attacking && r->auto_canHit) r->OnHit();
      }
      RunFrames(1);
    }
    return done();
  }
  UGameplayManager* d = nullptr;
  bool immortal = false;
  bool attacking = false;
};

}  // namespace

TEST_F(LevelsSceneTest, HerdKnocksARunnerThatNeverDodges) {
  Start(GameplayMode::ForceStampede);
  ASSERT_EQ(d->auto_currentLevelType, "stampede");
  ASSERT_TRUE(RunUntil([&] { return d->stampedeSpawner->auto_spawnedCounter > 0; }, 8));
  EXPECT_TRUE(RunUntil([&] { return d->playerControllerRef->auto_isDead; }, 25))
      << "a runner standing in its lane is reached by the herd";
  EXPECT_FALSE(d->stampedeSpawner->IsCalling("SpawnGo")) << "the death holds the herd";
}

TEST_F(LevelsSceneTest, AnAttackDefeatsTheGuardsOfTheRooms) {
  Start(GameplayMode::ForceNormal);
  immortal = true;
  attacking = true;
  EXPECT_TRUE(RunUntil([&] { return d->enemiesDefeated > 0; }, 45))
      << "a guard in the runner's way falls to its attack";
  EXPECT_GT(d->bonusScore, 0);

  // The reward flash stands over the defeated guard on every window shape, drawn as an ambar
  // (it once stood half a screen up and right of him: on a portrait window, a plain orange
  // square over the avatar).
  MyAttractor* attractor = d->myAttractorRef;
  ASSERT_NE(attractor, nullptr);
  ASSERT_NE(attractor->auto_spawnPos, nullptr);
  engine::Transform* ambar = attractor->psToMove->transform().Find("Ambar");
  ASSERT_NE(ambar, nullptr);
  EXPECT_NE(ambar->gameObject().GetComponent<engine::Image>()->sprite, nullptr);
  for (const auto& [width, height] :
       {std::pair{1280, 720}, {1024, 768}, {2560, 1080}, {720, 1280}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    engine::Screen::SetResolution(width, height, false);
    attractor->SetAmbarsSpawnPosition(true);
    engine::UiSystem::Get().Layout();
    const engine::Vec3 guard = attractor->cam->WorldToScreenPoint(
        attractor->auto_spawnPos->position() + attractor->screenOffset);
    engine::RectTransform* flash = attractor->psToMove;
    const engine::Vec2 at = flash->LocalToScreen(flash->rect().center());
    EXPECT_NEAR(at.x, guard.x, 1.0f);
    EXPECT_NEAR(at.y, guard.y, 1.0f);
    EXPECT_TRUE(at.x >= 0 && at.x <= width && at.y >= 0 && at.y <= height) << "in the window";
  }
}

TEST_F(LevelsSceneTest, BossLifeBarEmptiesAndEndsTheLevelEarly) {
  Start(GameplayMode::ForceBoss);
  immortal = true;
  auto* boss = d->bossSpawner;
  ASSERT_NE(boss->auto_selectedBossGo, nullptr);
  EXPECT_TRUE(boss->auto_selectedBossGo->activeInHierarchy());
  ASSERT_NE(boss->bossLifeFillbar, nullptr);
  EXPECT_TRUE(RunUntil([&] { return boss->bossLifeFillbar->fillAmount() <= 0.01f; }, 29))
      << "the boss breaks what the runner dodged, a step each";
  EXPECT_TRUE(boss->auto_isSpawningFinished);
  EXPECT_TRUE(d->bossLevelGenRef->isEndRoom) << "the end room comes before the level timer ends";
  EXPECT_TRUE(RunUntil([&] { return d->levelsCompleted == 1; }, 20));
}

TEST_F(LevelsSceneTest, TheBossComesInWithAWorkerInItsJawsAndItsRoarFlingsHimOff) {
  Start(GameplayMode::ForceBoss);
  immortal = true;
  auto* boss = d->bossSpawner;
  ASSERT_NE(boss->auto_selectedBossGo, nullptr);
  auto* jaws = boss->auto_selectedBossGo->GetComponent<MyRagdollSpawner>();
  ASSERT_NE(jaws, nullptr);
  ASSERT_TRUE(RunUntil([&] { return jaws->auto_ragdollRef.get() != nullptr; }, 6))
      << "the worker hangs from the jaws as the boss comes in";
  VexalWorkerRagdoll* worker = jaws->auto_ragdollRef.get();
  EXPECT_EQ(worker->transform().parent(), &jaws->spawnerRef->transform());
  EXPECT_FALSE(worker->animRef->enabled()) << "he hangs limp from his hand";
  ASSERT_TRUE(
      RunUntil([&] { return worker->transform().parent() == &jaws->flyParent->transform(); }, 6))
      << "the roar flings him off";
  EXPECT_TRUE(RunUntil([&] { return worker->animRef->enabled(); }, 1.5))
      << "he lands and runs along on his animator";
  EXPECT_EQ(worker->transform().localPosition(), engine::Vec3(0));
}

// The runner's body and hurt box enter an attack trigger one after the other: that once made
// two lunges (for the raptors, both of them at once).
TEST_F(LevelsSceneTest, TheRexLungesOnceAtEachAttackTriggerThatTheRunnerPasses) {
  Start(GameplayMode::ForceNormal, 4);  // the rex zone
  immortal = true;
  ASSERT_TRUE(RunUntil([&] { return d->normalChecker && d->normalChecker->auto_isMiniRex; }, 3));
  MiniBossRex* rex = d->miniBossRexRef;
  ASSERT_NE(rex, nullptr);
  ASSERT_TRUE(RunUntil([&] { return rex->auto_lunges > 0; }, 10)) << "a mid room's attack trigger";
  RunFrames(10);
  EXPECT_EQ(rex->auto_lunges, 1) << "one lunge for one trigger, however many of the runner's "
                                    "colliders touch it";
}
