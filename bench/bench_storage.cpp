// A save of 200 changed typed keys (ints, bools and strings), durable when Save returns: the
// file is synced at every commit. The file lives on the disc of the working folder, not in a
// memory-backed temporary folder, so the sync is real.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/TypedStore.h"

namespace {

constexpr int kKeys = 200;

void ChangeAll(engine::TypedStore& store, int round) {
  for (int i = 0; i < kKeys; ++i) {
    const std::string key = "key_" + std::to_string(i);
    switch (i % 3) {
      case 0:
        store.SetInt(key, round * 1000 + i);
        break;
      case 1:
        store.SetBool(key, (round + i) % 2 == 0);
        break;
      default:
        store.SetString(key, "value " + std::to_string(round) + " of " + key);
    }
  }
}

void BM_Save200ChangedKeys(benchmark::State& state) {
  const std::filesystem::path dir =
      std::filesystem::current_path() / ("bench_storage_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  {
    engine::TypedStore store((dir / "progress.db").string());
    ChangeAll(store, 0);
    if (!store.Save()) state.SkipWithError("the first save failed");
    int round = 1;
    for (auto _ : state) {
      state.PauseTiming();
      ChangeAll(store, round++);
      state.ResumeTiming();
      if (!store.Save()) {
        state.SkipWithError("a save failed");
        break;
      }
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Save200ChangedKeys)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
