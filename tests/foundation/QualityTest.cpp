/*
 * Checks the components that choose and adjust graphics quality on a fake device. Each test sets
 * memory, cores, screen, frame rate or level on the device, creates a component and then calls it
 * directly or lets engine time pass. Results are read back from the device's quality level and
 * resolution and from the stored graphics settings. Most tables sit on both sides of a threshold,
 * so a change from "less than" to "at most" makes a case fail.
 */
#include "FoundationFixture.h"
#include "engine/storage/PlainSettings.h"
#include "game/foundation/DynamicQualityScaler.h"
#include "game/foundation/HybridDeviceOptimizer.h"
#include "game/foundation/MyDeviceOptimizer.h"
#include "game/foundation/ResolutionHelper.h"
#include "game/foundation/Timer.h"
#include "game/foundation/UResolutionManager.h"

namespace {

using engine::PlainSettings;
using Tier = MyDeviceOptimizer::DeviceTier;
using Quality = FoundationTest;

TEST_F(Quality, StartLevelFollowsMemory) {
  const struct {
    // The steps are at 3000 and 6000 MB, both inclusive: 2999 gives level 0, 3000 gives 1 and 6000
    // gives 2.
    int memory, level;
  } cases[] = {{1024, 0}, {2999, 0}, {3000, 1}, {5999, 1}, {6000, 2}, {16000, 2}};
  for (const auto& c : cases) {
    device->memoryMB = c.memory;
    device->qualityLevel = 1;
    auto* o = Make<MyDeviceOptimizer>();
    e->Tick(1.0 / 60);
    EXPECT_EQ(device->qualityLevel, c.level) << c.memory;
    EXPECT_EQ(o->auto_currentQualityLevel, c.level);
    EXPECT_EQ(device->vSyncCount, 0);
    EXPECT_EQ(device->targetFrameRate, 60);
    EXPECT_TRUE(device->fixedRenderSettingsApplied);
  }
}

TEST_F(Quality, BenchmarkMovesAtMostOneStep) {
  const struct {
    // Level 1 drops below 30 fps and rises above 50, level 2 drops below 40, and level 0 rises
    // above 50. One run moves a single step, so 200 fps at level 0 still gives 1. A reading of 0
    // fps counts as slow and takes level 2 to 1.
    int level, fps, after;
  } cases[] = {{1, 29, 0}, {1, 30, 1}, {1, 50, 1}, {1, 51, 2},  {2, 39, 1},
               {2, 40, 2}, {0, 50, 0}, {0, 51, 1}, {0, 200, 1}, {2, 0, 1}};
  for (const auto& c : cases) {
    // The settings are cleared for each case, because the test below checks whether this run
    // created the key.
    PlainSettings::DeleteAll();
    device->qualityLevel = c.level;
    device->averageFps = c.fps;
    device->heavyDataUpdates = 0;
    auto* o = Make<MyDeviceOptimizer>();
    o->RunBenchmark();
    EXPECT_EQ(device->qualityLevel, c.after) << c.level << " @ " << c.fps;
    EXPECT_EQ(o->auto_bechmarkFps, float(c.fps));
    const bool changed = c.after != c.level;
    // The key is written only when the level moved, so its presence tells a changed level from a
    // confirmed one.
    EXPECT_EQ(PlainSettings::HasKey("myLOCAL_Graphics_StartTest"), changed);
    if (changed) {
      EXPECT_EQ(PlainSettings::GetInt("myLOCAL_Graphics_StartTest"), c.after);
      EXPECT_EQ(device->heavyDataUpdates, 1);
    }
  }
}

TEST_F(Quality, BenchmarkWithoutACounterChangesNothing) {
  device->qualityLevel = 1;
  // Empties the optional reading, which is not the same as 0 fps: no reading leaves the level
  // alone, while 0 would lower it.
  device->averageFps.reset();
  Make<MyDeviceOptimizer>()->RunBenchmark();
  EXPECT_EQ(device->qualityLevel, 1);
  EXPECT_FALSE(PlainSettings::HasKey("myLOCAL_Graphics_StartTest"));
}

TEST_F(Quality, ResolutionHelperSwitchesEffectsWithTheLevel) {
  for (int level : {0, 1, 2}) {
    device->qualityLevel = level;
    auto* go = engine::GameObject::Create("Camera");
    // Kept inactive until both references are set, since the helper acts on them as soon as the
    // object is activated.
    go->SetActive(false);
    auto* post = go->AddComponent<MyDeviceOptimizer>();  // stands in for the effect
    auto* outline = go->AddComponent<Timer>();
    auto* helper = go->AddComponent<ResolutionHelper>();
    helper->mppRef = post;
    helper->outlinerRef = outline;
    go->SetActive(true);
    EXPECT_EQ(post->enabled(), level > 0) << level;
    EXPECT_EQ(outline->enabled(), level > 0) << level;
  }
}

TEST_F(Quality, HybridHardwareTier) {
  using H = HybridDeviceOptimizer::DeviceTier;
  const struct {
    int memory, cores, w, h;
    const char* gpu;
    // Each Low row spoils one property of a strong device: memory, cores, screen or GPU name. Each
    // Mid row puts one property exactly on its limit, at 6000 MB, 6 cores or 1920 pixels. The last
    // row is one above all three limits and therefore High.
    H tier;
  } cases[] = {
      {8000, 8, 2400, 1080, "Adreno 740", H::High}, {3000, 8, 2400, 1080, "x", H::Low},
      {8000, 4, 2400, 1080, "x", H::Low},           {8000, 8, 1280, 720, "x", H::Low},
      {8000, 8, 2400, 1080, "Mali-400 MP", H::Low}, {8000, 8, 2400, 1080, "Adreno 330", H::Low},
      {6000, 8, 2400, 1080, "x", H::Mid},           {8000, 6, 2400, 1080, "x", H::Mid},
      {8000, 8, 1920, 1080, "x", H::Mid},           {6001, 7, 1921, 1080, "x", H::High}};
  for (const auto& c : cases) {
    device->memoryMB = c.memory;
    device->processors = c.cores;
    device->nativeWidth = c.w;
    device->nativeHeight = c.h;
    device->gpuName = c.gpu;
    EXPECT_EQ(Make<HybridDeviceOptimizer>()->DetectHardwareTier(), c.tier)
        << c.memory << " " << c.cores << " " << c.w << " " << c.gpu;
  }
}

TEST_F(Quality, HybridMeasuresTheNativeScreenNotTheCappedOne) {
  device->memoryMB = 8000;
  device->processors = 8;
  device->nativeWidth = device->width = 2400;
  device->nativeHeight = device->height = 1080;
  device->SetResolution(1600, 720, true);  // the game manager's cap ran first
  // A width of 1920 already limits a device to Mid in the table above, so reading the capped 1600
  // instead of the native 2400 would miss High.
  EXPECT_EQ(Make<HybridDeviceOptimizer>()->DetectHardwareTier(),
            HybridDeviceOptimizer::DeviceTier::High);
}

TEST_F(Quality, HybridBenchmarkTiers) {
  using H = HybridDeviceOptimizer::DeviceTier;
  // Low includes 24 and High includes 45, so 24.5 and 44 both fall in Mid.
  EXPECT_EQ(HybridDeviceOptimizer::TierForFps(24), H::Low);
  EXPECT_EQ(HybridDeviceOptimizer::TierForFps(24.5f), H::Mid);
  EXPECT_EQ(HybridDeviceOptimizer::TierForFps(44), H::Mid);
  EXPECT_EQ(HybridDeviceOptimizer::TierForFps(45), H::High);
}

TEST_F(Quality, HybridDetectionTakesTheLowerTierAndClearsItsStressObjects) {
  device->memoryMB = 8000;
  device->processors = 8;
  device->nativeWidth = 2400;
  device->nativeHeight = 1080;
  device->averageFps = 30;  // Mid, below the High hardware
  auto* h = Make<HybridDeviceOptimizer>();
  engine::Ref<engine::GameObject> cube = engine::GameObject::Create("Cube");
  h->listCubes.push_back(cube);  // a single stress object is cleared too
  e->Tick(1.0 / 60);
  h->StartOptimization();
  e->RunSeconds(5.2);
  // Hardware gives High, stored as 2, and 30 fps gives Mid, stored as 1. The final tier is the
  // lower of the two, 1, which also becomes the quality level.
  EXPECT_EQ(h->FinalTier(), HybridDeviceOptimizer::DeviceTier::Mid);
  EXPECT_FALSE(cube);
  EXPECT_TRUE(h->listCubes.empty());
  EXPECT_EQ(PlainSettings::GetInt("myLOCAL_Graphics_HardwareTier", -1), 2);
  EXPECT_EQ(PlainSettings::GetInt("myLOCAL_Graphics_BenchmarkTier", -1), 1);
  EXPECT_EQ(PlainSettings::GetInt("myLOCAL_Graphics_FinalTier", -1), 1);
  EXPECT_EQ(device->qualityLevel, 1);
  EXPECT_EQ(device->width, 1280);  // 1600 x 720 at 0.8
  EXPECT_EQ(device->height, 576);
  EXPECT_EQ(h->auto_currentBenchmarkLevel, 1);
}

TEST_F(Quality, HybridHonoursThePlayersChoiceWithoutDetecting) {
  PlainSettings::SetInt("myLOCAL_Graphics_UserForced", 2);
  // The stored final tier contradicts the player's choice, so a level of 2 afterwards proves that
  // the choice wins.
  PlainSettings::SetInt("myLOCAL_Graphics_FinalTier", 0);
  device->nativeWidth = 2400;
  device->nativeHeight = 1080;
  auto* h = Make<HybridDeviceOptimizer>();
  e->Tick(1.0 / 60);
  engine::Log::ResetCounts();
  h->StartOptimization();
  EXPECT_EQ(device->qualityLevel, 2);
  // Level 2 uses the full capped size: 2400 x 1080 becomes 1600 x 720 with no further scaling. It
  // is applied within the call, as no frame has run since.
  EXPECT_EQ(device->width, 1600);
  EXPECT_FALSE(engine::Log::Contains("Hardware-based Tier"));
  EXPECT_FALSE(PlainSettings::HasKey("myLOCAL_Graphics_HardwareTier"));
}

TEST_F(Quality, DynamicScalerStepsOnThresholds) {
  const struct {
    float fps;
    // Only values below 25 step down and only values above 55 step up, so 25 and 55 themselves
    // change nothing. Levels 0 and 2 are the ends, and going past them leaves the level as it is.
    int from, to;
  } cases[] = {{24, 2, 1}, {24, 0, 0}, {25, 1, 1}, {55, 1, 1}, {56, 1, 2}, {56, 2, 2}};
  for (const auto& c : cases) {
    device->qualityLevel = c.from;
    device->nativeWidth = 2400;
    device->nativeHeight = 1080;
    auto* s = Make<DynamicQualityScaler>();
    e->Tick(1.0 / 60);
    // Makes the scaler use fpsTestValue in place of the device's measured rate.
    s->isTestFps = true;
    s->fpsTestValue = c.fps;
    s->CheckPerformance();
    EXPECT_EQ(device->qualityLevel, c.to) << c.fps << " from " << c.from;
  }
}

TEST_F(Quality, DynamicScalerDropsOnePerCheckUntilLow) {
  device->qualityLevel = 2;
  device->nativeWidth = 2400;
  device->nativeHeight = 1080;
  device->averageFps = 20;
  auto* s = Make<DynamicQualityScaler>();
  e->Tick(1.0 / 60);
  s->StartChecking();
  e->RunSeconds(1.1);
  EXPECT_EQ(device->qualityLevel, 1);
  EXPECT_EQ(device->width, 1280);
  e->RunSeconds(3);
  EXPECT_EQ(device->qualityLevel, 0);
  // The lowest level scales the capped 1600 x 720 by 0.6, giving 960 x 432. The level before it
  // used 0.8, giving 1280.
  EXPECT_EQ(device->width, 960);
  EXPECT_EQ(device->height, 432);
  // The frame rate is still 20, so further checks would keep lowering the level if it were not
  // held at 0.
  e->RunSeconds(3);
  EXPECT_EQ(device->qualityLevel, 0);
  s->StopChecking();
  EXPECT_FALSE(s->IsCalling("CheckPerformance"));
}

TEST_F(Quality, ResolutionManagerProfilesAndBounds) {
  device->width = device->nativeWidth = 2400;
  device->height = device->nativeHeight = 1080;
  // Starts at 0, so the level of 1 seen after the first frame must have been set by the manager.
  device->qualityLevel = 0;
  auto* m = Make<u_resolution_manager::UResolutionManager>();
  e->Tick(1.0 / 60);
  EXPECT_EQ(device->qualityLevel, 1);
  EXPECT_EQ(device->width, 1200);  // medium profile, 0.75 of 1600 x 720
  EXPECT_EQ(device->height, 540);
  device->averageFps = 90;
  // Four checks are more than the single step from 1 to 2, so the extra ones test the upper bound.
  // The loop at 5 fps does the same for the lower bound, going from 2 to 0.
  for (int i = 0; i < 4; ++i)
    m->CheckPerformance();
  EXPECT_EQ(device->qualityLevel, 2);
  EXPECT_EQ(m->auto_currentQuality, 2);
  device->averageFps = 5;
  for (int i = 0; i < 4; ++i)
    m->CheckPerformance();
  EXPECT_EQ(device->qualityLevel, 0);
  EXPECT_EQ(m->auto_currentQuality, 0);
  // The lowest profile halves the capped width: 1600 * 0.5 = 800.
  EXPECT_EQ(device->width, 800);
}

}  // namespace
