#include "app/Run.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>

#include "app/DataChecks.h"
#include "app/EngineDevicePlatform.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameStats.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/StateDump.h"
#include "engine/core/Time.h"
#include "engine/input/InputScript.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/storage/StorageStateDump.h"
#include "engine/ui/UiSystem.h"
#include "game/foundation/CloudKeyValueStore.h"
#include "game/foundation/DevicePlatform.h"
#include "game/foundation/GameManager.h"
#include "game/foundation/MyDeviceOptimizer.h"
#include "game/scenes/GameScenes.h"
#include "game/screens/UUiResurrect.h"
#include "game/services/MyAdsManager.h"
#include "game/services/SdkCloudKeyValueStore.h"
#include "game/services/ServicesState.h"
#include "sdk/ServiceConfig.h"

namespace app {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A seed from the system's entropy and the clock: different at every launch.
unsigned long long FreshSeed() {
  std::random_device entropy;
  unsigned long long seed = (static_cast<unsigned long long>(entropy()) << 32) ^ entropy();
  seed ^=
      static_cast<unsigned long long>(std::chrono::system_clock::now().time_since_epoch().count());
  return seed;
}

bool LoadScript(const std::string& path, std::vector<engine::ScriptAction>& actions) {
  // A folder opens like a file on some systems and reads as an empty script.
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    engine::LogError("The input script '{}' is a folder, not a file", path);
    return false;
  }
  std::ifstream file(path);
  if (!file) {
    engine::LogError("Cannot read the input script '{}'", path);
    return false;
  }
  std::stringstream text;
  text << file.rdbuf();
  if (auto error = engine::ParseInputScript(text.str(), actions)) {
    engine::LogError("{}:{}: {}", path, error->line, error->message);
    return false;
  }
  return true;
}

void AddGameToStateDump() {
  engine::AddStorageToStateDump();
  engine::StateDump::SetSection("ui", [] {
    nlohmann::json ui = {{"buttons", nlohmann::json::array()}};
    if (engine::Engine::Exists())
      if (auto* system = engine::Engine::Current().FindService<engine::UiSystem>())
        ui["buttons"] = system->PressableButtonPaths();
    return ui;
  });
  engine::StateDump::SetSection("frameStats", [] {
    return engine::Engine::Current().Service<engine::FrameStats>().ToJson();
  });
  engine::StateDump::AddGameFiller([](nlohmann::json& game) {
    if (!GameManager::instance) return;
    const nlohmann::json state = GameManager::instance->DumpState();
    for (auto& [key, value] : state.items())
      game[key] = value;
    if (const MyDeviceOptimizer* o = GameManager::instance->myDeviceOptimizerRef.get())
      game["benchmark"] = {{"fps", o->auto_bechmarkFps},
                           {"tier", static_cast<int>(o->benchmarkTier)},
                           {"auto_currentQualityLevel", o->auto_currentQualityLevel}};
    game["services"] = DumpServicesState();
    if (auto* ads = MyAdsManager::Get()) {
      game["ads"] = ads->DumpState();
      if (auto* revive = engine::FindObjectOfType<u_ui_resurrect::UUiResurrect>(true))
        game["ads"]["revive"] = revive->DumpState();
    }
  });
}

bool WantsScreenshots(const Options& o, const std::vector<engine::ScriptAction>& actions) {
  if (!o.screenshots.empty()) return true;
  for (const auto& a : actions)
    if (a.kind == engine::ScriptAction::Kind::Screenshot) return true;
  return false;
}

// Screenshots asked for during a frame are taken once it is drawn, before it is shown.
class ScreenshotQueue {
 public:
  explicit ScreenshotQueue(std::vector<Screenshot> timed) : timed_(std::move(timed)) {}
  void Request(const std::string& file) { pending_.push_back(file); }
  void TakeDue(double realTime) {
    for (auto it = timed_.begin(); it != timed_.end();)
      if (it->atSeconds <= realTime + 1e-9) {
        pending_.push_back(it->file);
        it = timed_.erase(it);
      } else {
        ++it;
      }
    for (const auto& file : pending_)
      if (engine::Engine::Current().Service<engine::Renderer>().Screenshot(file))
        engine::LogInfo("Screenshot saved: {}", file);
    pending_.clear();
  }

 private:
  std::vector<Screenshot> timed_;
  std::vector<std::string> pending_;
};

bool WriteFrameStats(const engine::FrameStats& stats, const std::string& path) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (file) file << stats.ToJson().dump(2) << "\n";
  if (!file) {
    engine::LogError("Could not write the frame statistics to '{}'", path);
    return false;
  }
  return true;
}

}  // namespace

int Run(const Options& options) {
  if (!options.dataDir.empty()) engine::Paths::SetDataDir(options.dataDir);
  engine::Log::OpenFile(engine::Paths::DataFile("quelmar.log"));
  // Each launch plays a run of its own unless --seed asks for one; the seed is logged so that
  // any run can be played again.
  const unsigned long long seed = options.seedGiven ? options.seed : FreshSeed();
  engine::Random::Seed(seed);
  engine::LogInfo("Random seed {} (play this run again with --seed {})", seed, seed);
  engine::Application::SetHeadless(options.headless);
  // Headless runs are silent too: they run faster than real time.
  if (options.mute || options.headless)
    engine::AudioSystem::SetDefaultBackend(engine::AudioBackendKind::Silent);

  // Parse the script before anything runs: a bad line stops the program with status 2.
  std::vector<engine::ScriptAction> actions;
  if (!options.inputFile.empty() && !LoadScript(options.inputFile, actions)) return 2;

  // The data files are checked before anything runs: a bad one stops with status 2.
  if (const std::string error = CheckDataFiles(); !error.empty()) {
    engine::LogError("{}", error);
    return 2;
  }
  scenes::RegisterGameScenes();
  AddGameToStateDump();

  // A window, an offscreen surface (headless runs that take screenshots) or nothing at all.
  const bool wantWindow = !options.headless || WantsScreenshots(options, actions);
  if (wantWindow) {
    engine::WindowOptions w;
    w.width = options.width;
    w.height = options.height;
    w.offscreen = options.headless;
    w.vsync = !options.headless;
    if (!engine::Window::Open(w)) {
      if (!options.headless) return 1;
      engine::LogWarning("No offscreen surface: screenshots will be skipped");
    }
  } else {
    engine::Screen::SetResolution(options.width, options.height, false);
  }

  int status = 0;
  {
    engine::Engine engine;
    // Every frame is drawn (cleared, then the 3D view and the UI when there are any), so that a
    // screenshot always saves what the screen shows, in the intro too.
    engine.Service<engine::Renderer>();
    DevicePlatform::Install(std::make_shared<EngineDevicePlatform>());
    // Bad --service pairs are logged by the services layer and change nothing.
    if (!options.services.empty()) sdk::ServiceConfig::ApplyCommandLine(options.services);
    CloudKeyValue::Install(std::make_shared<SdkCloudKeyValueStore>());
    ScreenshotQueue shots(options.screenshots);
    auto& player = engine.Service<engine::InputScriptPlayer>();
    player.SetHooks(
        {.locate = [](const std::string& path,
                      engine::Vec2& out) { return engine::UiSystem::ScreenPointOf(path, out); },
         .screenshot = [&shots](const std::string& file) { shots.Request(file); },
         .dump =
             [](const std::string& file) {
               std::ofstream out(file, std::ios::app);
               out << engine::StateDump::Build().dump() << "\n";
               if (!out) engine::LogError("Could not add the state dump to '{}'", file);
             },
         .screenSize =
             [] { return engine::Vec2(engine::Screen::width(), engine::Screen::height()); }});
    player.Load(std::move(actions));

    engine.LoadSceneNow(scenes::kFirstScene);
    const long long frameLimit = options.frames >= 0 ? options.frames
                                 : options.seconds >= 0
                                     ? static_cast<long long>(options.seconds / kFrame + 0.5)
                                     : -1;
    const double secondsLimit = options.seconds;
    auto& frameStats = engine.Service<engine::FrameStats>();
    frameStats.SetMeasureGpu(options.gpuFinish);
    // Each frame's picture is shown after the next frame's logic: the software renderer
    // finishes its pixels while the logic runs (a twentieth off a gameplay frame here).
    bool frameToShow = false;
    auto showFrame = [&frameToShow] {
      if (frameToShow && engine::Window::isOpen()) engine::Window::Present();
      frameToShow = false;
    };
    while (!engine.quitRequested()) {
      if (options.headless && frameLimit >= 0 && engine.frameCount() >= frameLimit) break;
      if (!options.headless && secondsLimit >= 0 &&
          engine::Time::realtimeSinceStartup() >= secondsLimit)
        break;
      if (!options.headless && options.frames >= 0 && engine.frameCount() >= options.frames) break;
      if (engine::Window::isOpen()) engine::Window::PollEvents();
      const double delta = options.headless ? kFrame : engine::Window::WaitForNextFrame();
      frameStats.BeginFrame(delta);
      engine.TickLogic(delta);
      frameStats.EndLogic();
      showFrame();
      engine.TickRender();
      frameToShow = true;
      shots.TakeDue(engine::Time::realtimeSinceStartup());
      if (frameStats.measuresGpu()) {
        frameStats.BeginGpuWait();
        engine.Service<engine::Renderer>().Finish();
        frameStats.EndGpuWait();
      }
      frameStats.EndFrame();
    }
    showFrame();

    if (!options.dumpStateFile.empty() && !engine::StateDump::Write(options.dumpStateFile))
      status = 1;
    if (!options.frameStatsFile.empty() && !WriteFrameStats(frameStats, options.frameStatsFile))
      status = 1;
    CloudKeyValue::Install(nullptr);
    DevicePlatform::Install(nullptr);
  }
  engine::Window::Close();
  engine::Log::OpenFile("");
  return status;
}

}  // namespace app
