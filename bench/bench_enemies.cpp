// The busiest frames of the three level types with their enemies, headless (no rendering):
// a stampede with its herd out, a boss chase with its lane spawns, guards and workers, and a
// normal level of the rex zone with its mini-boss. Game logic per frame and heap allocations
// per frame once the pools are warm.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/pools/Pools.h"
#include "game/foundation/CatalogueAssets.h"
#include "game/foundation/GameManager.h"
#include "game/run/UGameplayManager.h"
#include "game/run/UPlayerController.h"
#include "game/scenes/GameManagerTemplate.h"
#include "game/scenes/GameplayScene.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The gameplay scene forced to one level type, with a runner that cannot die so the level
// keeps spawning.
struct LevelSession {
  explicit LevelSession(GameplayMode mode) {
    static int counter = 0;
    dir = std::filesystem::temp_directory_path() /
          ("quelmar-bench-enemies-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dir);
    engine::Paths::SetDataDir(dir.string());
    engine::Log::SetQuiet(true);
    engine::Application::SetHeadless(true);
    engine::AudioSystem::SetDefaultBackend(engine::AudioBackendKind::Silent);
    engine::Random::Seed(99);
    std::string error;
    CatalogueAssets::LoadMain(error);
    RegisterGameplayScene();
    e = std::make_unique<engine::Engine>();
    engine::GameObject* gm = engine::Instantiate(scenes::GameManagerPrefab());
    if (auto* manager = gm->GetComponent<GameManager>()) {
      manager->isTesting = true;
      manager->gameplayMode = mode;
    }
    e->LoadSceneNow(kGameplayScene);
    e->RunFrames(2, kFrame);
    director = engine::FindObjectOfType<u_gameplay_manager::UGameplayManager>(true);
  }
  ~LevelSession() {
    e.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    engine::Log::SetQuiet(false);
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      if (director && director->playerControllerRef) director->playerControllerRef->canDie = false;
      e->Tick(kFrame);
    }
  }
  std::filesystem::path dir;
  std::unique_ptr<engine::Engine> e;
  u_gameplay_manager::UGameplayManager* director = nullptr;
};

void LevelFrame(benchmark::State& state, GameplayMode mode, int warmFrames) {
  LevelSession s(mode);
  s.Run(warmFrames);  // into the level, the pools warm
  const long before = gAllocations.load();
  for (auto _ : state)
    s.Run(1);
  state.counters["allocs_per_frame"] =
      double(gAllocations.load() - before) / double(state.iterations());
  state.counters["herd"] = engine::Pools::Exists("PoolStampedeObstacles")
                               ? engine::Pools::Get("PoolStampedeObstacles").spawnedCount()
                               : 0;
  state.counters["boss_items"] = engine::Pools::Exists("PoolBossItems")
                                     ? engine::Pools::Get("PoolBossItems").spawnedCount()
                                     : 0;
}

void BM_StampedeHerdFrame(benchmark::State& state) {
  LevelFrame(state, GameplayMode::ForceStampede, 60 * 14);
}
BENCHMARK(BM_StampedeHerdFrame)->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_BossChaseFrame(benchmark::State& state) {
  LevelFrame(state, GameplayMode::ForceBoss, 60 * 14);
}
BENCHMARK(BM_BossChaseFrame)->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_NormalGuardsFrame(benchmark::State& state) {
  LevelFrame(state, GameplayMode::ForceNormal, 60 * 14);
}
BENCHMARK(BM_NormalGuardsFrame)->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
