// The cloud record: building it from the save keys and writing its JSON (every SaveData does
// both), and parsing a downloaded one (every cloud fetch).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "game/foundation/MyObscuredPrefs.h"
#include "game/foundation/PlayerData.h"

namespace {

void BM_BuildAndWriteCloudRecord(benchmark::State& state) {
  // The process id in the folder's name keeps benchmark processes running at the same time out of
  // each other's data.
  const auto dir =
      std::filesystem::temp_directory_path() / ("bench_foundation_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  engine::Paths::SetDataDir(dir.string());
  engine::Log::SetQuiet(true);
  {
    // Scoped to the inner block so that the engine is destroyed before its data folder is removed
    // below.
    engine::Engine e;
    auto* store = engine::GameObject::Create("SaveStore")->AddComponent<MyObscuredPrefs>();
    e.Tick(1.0 / 60);
    // Set once, outside the loop: the timing covers building the record and writing its JSON, not
    // these setters.
    store->SetTheCs(123456);
    store->SetPlayerOwned("mira", true);
    store->SetZoneLevelMid("qz1_rex", 3);
    for (auto _ : state) {
      std::string json = store->BuildPlayerData().ToJson();
      benchmark::DoNotOptimize(json);
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_BuildAndWriteCloudRecord);

// Needs no engine or data folder: ToJson makes the input text once, before the loop, so only
// FromJson is timed.
void BM_ParseCloudRecord(benchmark::State& state) {
  PlayerData d;
  d.coins = 99999;
  d.distanceRunned = 123456;
  d.veloZoneOwned = true;
  const std::string text = d.ToJson();
  for (auto _ : state) {
    auto parsed = PlayerData::FromJson(text);
    benchmark::DoNotOptimize(parsed);
  }
}
BENCHMARK(BM_ParseCloudRecord);

}  // namespace

BENCHMARK_MAIN();
