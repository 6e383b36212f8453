#include "app/Run.h"

#include <chrono>
#include <fstream>
#include <sstream>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/StateDump.h"
#include "engine/core/Time.h"
#include "engine/input/InputScript.h"
#include "engine/storage/StorageStateDump.h"
#include "game/foundation/CatalogueAssets.h"
#include "game/foundation/GameManager.h"
#include "game/scenes/GameScenes.h"

namespace app {
namespace {

constexpr double kFrame = 1.0 / 60.0;

bool LoadScript(const std::string& path, std::vector<engine::ScriptAction>& actions) {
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
  engine::StateDump::AddGameFiller([](nlohmann::json& game) {
    if (!GameManager::instance) return;
    const nlohmann::json state = GameManager::instance->DumpState();
    for (auto& [key, value] : state.items())
      game[key] = value;
  });
}

}  // namespace

int Run(const Options& options) {
  if (!options.dataDir.empty()) engine::Paths::SetDataDir(options.dataDir);
  engine::Log::OpenFile(engine::Paths::DataFile("quelmar.log"));
  engine::Random::Seed(options.seedGiven ? options.seed : 0x5eed);
  engine::Application::SetHeadless(options.headless);
  // Headless runs are silent too: they run faster than real time.
  if (options.mute || options.headless)
    engine::AudioSystem::SetDefaultBackend(engine::AudioBackendKind::Silent);

  // Parse the script before anything runs: a bad line stops the program with status 2.
  std::vector<engine::ScriptAction> actions;
  if (!options.inputFile.empty() && !LoadScript(options.inputFile, actions)) return 2;

  // The catalogue is checked before anything runs: a bad data file stops with status 2.
  std::string catalogueError;
  if (!CatalogueAssets::LoadMain(catalogueError)) {
    engine::LogError("{}", catalogueError);
    return 2;
  }
  scenes::RegisterGameScenes();

  AddGameToStateDump();

  int status = 0;
  {
    engine::Engine engine;
    auto& player = engine.Service<engine::InputScriptPlayer>();
    player.Load(std::move(actions));

    engine.LoadSceneNow(scenes::kFirstScene);
    const long long frameLimit = options.frames >= 0 ? options.frames
                                 : options.seconds >= 0
                                     ? static_cast<long long>(options.seconds / kFrame + 0.5)
                                     : -1;
    if (options.headless && frameLimit < 0 && options.inputFile.empty())
      engine::LogInfo("Headless without --seconds, --frames or a script: runs until quit");

    while (!engine.quitRequested() && (frameLimit < 0 || engine.frameCount() < frameLimit))
      engine.Tick(kFrame);

    if (!options.dumpStateFile.empty() && !engine::StateDump::Write(options.dumpStateFile))
      status = 1;
  }
  engine::Log::OpenFile("");
  return status;
}

}  // namespace app
