// Memory over long sessions: a ten-minute headless run of the executable that takes
// screenshots (frames drawn on the offscreen surface), and twenty "run again" in a row of the
// gameplay scene drawn in a window (Xvfb when DISPLAY is set, else the offscreen surface).
// Limits: the headless run under 300 MB; the twentieth run within 10 MB of where the second
// began.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "GameplaySession.h"
#include "ResidentMemory.h"
#include "engine/platform/Window.h"

namespace {

// Ten minutes of game time with a screenshot every minute; the peak memory of the process.
void BM_HeadlessTenMinutesWithScreenshots(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "quelmar-bench-memory";
  for (auto _ : state) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::string command = std::string("SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null ") +
                          QUELMAR_EXE + " --headless --seconds 600 --data-dir " + dir.string();
    for (int minute = 1; minute <= 10; ++minute)
      command += " --screenshot " + (dir / ("shot" + std::to_string(minute) + ".png")).string() +
                 "@" + std::to_string(minute * 60 - 1);
    command += " > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    state.counters["status"] = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    state.counters["peak_MB"] = children.ru_maxrss / 1024.0;
    int shots = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
      shots += entry.path().extension() == ".png";
    state.counters["screenshots"] = shots;
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_HeadlessTenMinutesWithScreenshots)->Unit(benchmark::kSecond)->Iterations(1);

// Twenty runs of 20 s each, the scene loaded again after each, every frame drawn.
void BM_TwentyRunsAgainInAWindow(benchmark::State& state) {
  setenv("LP_NUM_THREADS", "8", 0);
  engine::WindowOptions o;
  o.offscreen = std::getenv("DISPLAY") == nullptr;
  o.vsync = false;
  if (!engine::Window::isOpen() && !engine::Window::Open(o)) {
    state.SkipWithError("no GL surface");
    return;
  }
  for (auto _ : state) {
    GameplaySession run(GameplayMode::Auto, false);
    double second = 0, last = 0, most = 0;
    for (int i = 1; i <= 20; ++i) {
      if (i > 1) engine::SceneManager::LoadScene(kGameplayScene);
      for (int f = 0; f < 60 * 20; ++f) {
        run.e->Tick(kFrame);
        engine::Window::Present();
        if (i == 2 && f == 60) second = ResidentKb() / 1024.0;  // the second run has begun
      }
      const double mb = ResidentKb() / 1024.0;
      if (i >= 2) most = std::max(most, mb);
      last = mb;
    }
    state.counters["run2_MB"] = second;
    state.counters["run20_MB"] = last;
    state.counters["most_MB"] = most;
    state.counters["growth_MB"] = last - second;
  }
}
BENCHMARK(BM_TwentyRunsAgainInAWindow)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
