// Local services: the cost of a frame that delivers answers, and of one that only waits.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "sdk/Dispatcher.h"

namespace {

// N answers posted and delivered each frame.
void BM_FrameDeliveringAnswers(benchmark::State& state) {
  engine::Engine e;
  const int n = int(state.range(0));
  int delivered = 0;
  for (auto _ : state) {
    for (int i = 0; i < n; ++i)
      sdk::Dispatcher::Post(0, [&] { ++delivered; });
    e.Tick(1.0 / 60);
  }
  benchmark::DoNotOptimize(delivered);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameDeliveringAnswers)->Arg(10)->Arg(1000);

// N answers far in the future: what waiting costs a frame.
void BM_FrameWithPendingAnswers(benchmark::State& state) {
  engine::Engine e;
  for (int i = 0; i < state.range(0); ++i)
    sdk::Dispatcher::Post(1e6, [] {});
  for (auto _ : state)
    e.Tick(1.0 / 60);
}
BENCHMARK(BM_FrameWithPendingAnswers)->Arg(10)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
