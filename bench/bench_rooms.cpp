// The world of a normal level: one frame of game logic (chain moving and recycling, spawn
// points picking and spawning, pickups and knock volumes against a standing runner), with
// rendering off.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/foundation/GameManager.h"
#include "game/foundation/MyObscuredPrefs.h"
#include "game/run/MyLevelsChecker.h"
#include "game/run/UEnemySpawner.h"
#include "game/run/UGameplayLevelGenerator.h"
#include "game/scenes/LevelTemplates.h"

namespace {

void BM_NormalLevelFrame(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "quelmar_bench_rooms";
  std::filesystem::create_directories(dir);
  engine::Paths::SetDataDir(dir.string());
  engine::Log::SetQuiet(true);
  {
    engine::Engine e;
    engine::Random::Seed(7);
    auto* gmGo = engine::GameObject::Create("GameManager");
    auto* gm = gmGo->AddComponent<GameManager>();
    gm->isTesting = true;
    gm->obscuredPrefsRef = gmGo->AddComponent<MyObscuredPrefs>();
    auto rig = level_templates::BuildWorldRig(nullptr);
    gm->auto_normalSpawnerGO = &rig.normalSpawner->gameObject();
    gm->estadoActual = EstadosDelJuego::Jugando;
    auto* runner = engine::GameObject::Create("Runner");
    runner->transform().SetPosition({-5, 0.9f, 0});
    runner->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    runner->AddComponent<engine::BoxCollider>()->SetSize({0.6f, 1.6f, 0.6f});
    gm->auto_playerGO = runner;

    rig.normalGen->gameObject().SetActive(true);
    rig.normalSpawner->gameObject().SetActive(true);
    rig.levelsChecker->Check();
    rig.normalGen->StartScroll();
    e.RunSeconds(20);  // the middle of a level
    for (auto _ : state)
      e.Tick(1.0 / 60);
  }
  engine::Log::SetQuiet(false);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_NormalLevelFrame)->Unit(benchmark::kMicrosecond);

// Building one fresh room of a normal level (what a pool does the first time it needs one).
void BM_BuildNormalRoom(benchmark::State& state) {
  engine::Log::SetQuiet(true);
  {
    engine::Engine e;
    const auto& w = level_templates::BuildWorldTemplates();
    const engine::Prefab& room = *w.normalZones[0]->levelMidRooms[0];
    for (auto _ : state) {
      engine::GameObject* go = engine::Instantiate(room);
      state.PauseTiming();
      engine::DestroyImmediate(go);
      state.ResumeTiming();
    }
  }
  engine::Log::SetQuiet(false);
}
BENCHMARK(BM_BuildNormalRoom)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
