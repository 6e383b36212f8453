// The menu scene's frames. The busiest screen, the character shop with its model idling in the
// zone: the game logic and the UI's layout and draw lists of one frame (CPU, rendering off),
// with the carousel stepping to the next character every two seconds. And the frames that open
// each screen and pop-up of the menu (shop, weathers, settings tabs, tutorial pages, exit panel,
// info, travel map, fence purchase, not-enough), on the CPU and drawn to the GPU's finish at
// 1280 x 720 (llvmpipe; a window under xvfb-run, else the offscreen surface).
// Limits: 1 ms of CPU a shop frame; no frame over 33 ms while a screen opens.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchSurface.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "game/foundation/CatalogueAssets.h"
#include "game/foundation/GameManager.h"
#include "game/foundation/MyObscuredPrefs.h"
#include "game/scenes/MenuScene.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWidth = 1280, kHeight = 720;
const std::string kZone = "MenuCanvas/ZoneScreen/Content/";
const std::string kShop = "MenuCanvas/CharactersScreen/Content/";
const std::string kSettings = "MenuCanvas/SettingsScreen/Content/Card/Fill/";

// A fresh engine and data folder with the menu scene open and its what's-new notice closed.
struct MenuSession {
  MenuSession() {
    static int counter = 0;
    dir = std::filesystem::temp_directory_path() /
          ("quelmar-bench-menu-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dir);
    engine::Paths::SetDataDir(dir.string());
    engine::Log::SetQuiet(true);
    engine::Application::SetHeadless(true);
    engine::AudioSystem::SetDefaultBackend(engine::AudioBackendKind::Silent);
    engine::Random::Seed(1234);
    std::string error;
    CatalogueAssets::LoadMain(error);
    RegisterMenuScene();
    e = std::make_unique<engine::Engine>();
    e->LoadSceneNow(kMenuScene);
    // Coins for one fence step; the next is refused with the not-enough pop-up.
    if (MyObscuredPrefs* store = GameManager::instance->obscuredPrefsRef.get())
      store->SetTheCs(600);
    e->RunFrames(90, kFrame);
    Press("MenuOverlay/PanelWhatsNew/Content/Card/Fill/ButtonOk");
    e->RunFrames(60, kFrame);
  }
  ~MenuSession() {
    e.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    engine::Log::SetQuiet(false);
  }
  // A press and release on the widget at a path, a frame each; false when it does not show.
  bool Press(const std::string& path) {
    engine::Vec2 p;
    if (!engine::UiSystem::ScreenPointOf(path, p)) return false;
    engine::Input::FeedPointer(p, true);
    e->Tick(kFrame);
    engine::Input::FeedPointer(p, false);
    e->Tick(kFrame);
    return true;
  }
  std::filesystem::path dir;
  std::unique_ptr<engine::Engine> e;
};

// What the UI's draw lists ask of the rasteriser: the screens' worth of pixels its triangles
// cover (each blended over what lies under it) and its draw commands (one per texture switch).
struct UiLoad {
  double screens = 0;
  int commands = 0;
};
UiLoad UiLoadOf(const ImDrawData& data) {
  UiLoad load;
  double area = 0;
  for (int n = 0; n < data.CmdListsCount; ++n) {
    const ImDrawList* list = data.CmdLists[n];
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      if (cmd.UserCallback || cmd.ElemCount == 0) continue;
      ++load.commands;
      for (unsigned i = 0; i + 2 < cmd.ElemCount; i += 3) {
        const ImVec2* v[3];
        for (int k = 0; k < 3; ++k)
          v[k] = &list->VtxBuffer[static_cast<int>(cmd.VtxOffset) +
                                  list->IdxBuffer[static_cast<int>(cmd.IdxOffset + i + k)]]
                      .pos;
        area += 0.5 * std::abs((v[1]->x - v[0]->x) * (v[2]->y - v[0]->y) -
                               (v[2]->x - v[0]->x) * (v[1]->y - v[0]->y));
      }
    }
  }
  load.screens = area / (data.DisplaySize.x * data.DisplaySize.y);
  return load;
}

// One frame of the shop: logic, then the UI laid out and its draw lists built.
void BM_CharacterShopFrame(benchmark::State& state) {
  MenuSession menu;
  if (!menu.Press(kZone + "LeftButtons/ButtonCharacters")) {
    state.SkipWithError("no characters button");
    return;
  }
  menu.e->RunFrames(60, kFrame);
  auto& ui = engine::UiSystem::Get();
  int frame = 0;
  for (auto _ : state) {
    if (++frame % 60 == 0) {
      engine::Vec2 p;
      engine::UiSystem::ScreenPointOf(kShop + "ButtonRight", p);
      engine::Input::FeedPointer(p, frame % 120 == 0);
    }
    menu.e->Tick(kFrame);
    benchmark::DoNotOptimize(ui.BuildDrawData(kWidth, kHeight));
  }
  state.counters["graphics"] = ui.graphicCount();
}
BENCHMARK(BM_CharacterShopFrame)->Unit(benchmark::kMicrosecond)->Iterations(1200);

struct Opening {
  const char* name;
  std::vector<std::string> presses;  // pressed in turn, each followed by 1.5 s of frames
};

// Every frame from each press of the openings to 1.5 s after it (the press and release frames
// included: the screen opens in the release frame). Argument 0: the CPU's part, rendering off
// (logic, then the UI's layout and draw lists); 1: the whole frame drawn to the GPU's finish.
void BM_OpeningScreens(benchmark::State& state) {
  const bool drawn = state.range(0) == 1;
  if (drawn && !OpenBenchSurface()) {
    state.SkipWithError("no GL surface");
    return;
  }
  const std::string tutorial = "GameManager/TutorialOverlay/Tutorial/Content/Card/Fill/";
  const std::vector<Opening> openings = {
      {"characters",
       {kZone + "LeftButtons/ButtonCharacters", kShop + "ButtonRight", kShop + "ButtonRight",
        kShop + "ButtonBack"}},
      {"weather",
       {kZone + "ButtonWeather", "MenuCanvas/WeatherScreen/Content/Card/Fill/ButtonBack"}},
      {"settings",
       {kZone + "ButtonSettings", kSettings + "TabGRAPHICS", kSettings + "TabCONTROLS",
        kSettings + "TabAUDIO", kSettings + "TabLANGUAGE", kSettings + "TabDATA",
        kSettings + "TabTUTORIALS", kSettings + "PanelTUTORIALS/ButtonTutorialBOSS",
        tutorial + "ButtonPageUp", tutorial + "ButtonContinueNormal", kSettings + "ButtonBack"}},
      {"popups",
       {"", "MenuOverlay/PanelExit/Content/Card/Fill/ButtonNo",
        kZone + "ZoneStrip/ButtonZone_qz1_velo"}},
      {"travel",
       {kZone + "ZoneStrip/ButtonZone_qz1_brachi", "", "", kZone + "PanelFence/ButtonBuyLeft", "",
        kZone + "PanelFence/ButtonBuyLeft", "MenuOverlay/PanelMoreCoins/Content/Card/Fill/ButtonOk",
        kZone + "ZoneStrip/ButtonZone_qz1_valley", "", ""}},
  };
  std::vector<double> all;
  int missed = 0;
  // QUELMAR_MENU_SLOW_FRAMES=1 lists every frame over 33 ms on standard error: which opening,
  // which of its presses, how many frames after it, and how much of it was the engine's tick.
  const bool slowFrames = std::getenv("QUELMAR_MENU_SLOW_FRAMES") != nullptr;
  for (auto _ : state) {
    MenuSession menu;
    auto& ui = engine::UiSystem::Get();
    engine::Renderer* renderer = drawn ? &menu.e->Service<engine::Renderer>() : nullptr;
    if (renderer)
      renderer->onOverlay.AddListener(
          [] { engine::UiSystem::Get().Draw(engine::Window::width(), engine::Window::height()); });
    double worst = 0;
    // The first drawn frames show what the session's start drew unshown: they are left out.
    bool warmingUp = true;
    std::vector<double> opened;  // the frames of the opening under way
    const char* opening = "start";
    int press = -1, sincePress = 0;
    auto since = [](auto from) {
      return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from)
          .count();
    };
    auto frame = [&] {
      const auto start = std::chrono::steady_clock::now();
      menu.e->Tick(kFrame);
      const double tick = since(start);
      if (renderer) {
        engine::Window::Present();
        renderer->Finish();
      } else {
        benchmark::DoNotOptimize(ui.BuildDrawData(kWidth, kHeight));
      }
      const double ms = since(start);
      if (!warmingUp) all.push_back(ms);
      opened.push_back(ms);
      worst = std::max(worst, ms);
      if (slowFrames && ms > 33)
        std::fprintf(stderr,
                     "slow frame %.1f ms (tick %.1f): %s press %d frame %d; %d draws, %d "
                     "triangles, %d UI graphics\n",
                     ms, tick, opening, press, sincePress,
                     renderer ? renderer->stats().drawCalls : 0,
                     renderer ? renderer->stats().triangles : 0, ui.graphicCount());
      ++sincePress;
    };
    for (int i = 0; i < 30; ++i)
      frame();
    warmingUp = false;
    for (const Opening& o : openings) {
      worst = 0;
      double uiScreens = 0;
      opened.clear();
      opening = o.name;
      press = -1;
      for (const std::string& path : o.presses) {
        ++press;
        sincePress = 0;
        engine::Vec2 p;
        if (path.empty() && o.name == std::string("popups")) {
          engine::Input::FeedKey(engine::Key::Escape, true);  // the exit panel
          frame();
          engine::Input::FeedKey(engine::Key::Escape, false);
        } else if (!path.empty() && engine::UiSystem::ScreenPointOf(path, p)) {
          engine::Input::FeedPointer(p, true);
          frame();
          engine::Input::FeedPointer(p, false);
        } else if (!path.empty()) {
          ++missed;
        }
        for (int i = 0; i < 90; ++i)
          frame();
        const UiLoad load = UiLoadOf(*ui.BuildDrawData(kWidth, kHeight));
        uiScreens = std::max(uiScreens, load.screens);
        if (slowFrames)
          std::fprintf(stderr, "%s press %d: the UI covers %.2f screens in %d draws\n", o.name,
                       press, load.screens, load.commands);
      }
      state.counters[std::string(o.name) + "_ui_screens"] = uiScreens;
      state.counters[std::string(o.name) + "_worst_ms"] = worst;
      std::sort(opened.begin(), opened.end());
      state.counters[std::string(o.name) + "_median_ms"] = opened[opened.size() / 2];
    }
  }
  std::sort(all.begin(), all.end());
  state.counters["frames"] = static_cast<double>(all.size());
  state.counters["median_ms"] = all[all.size() / 2];
  state.counters["p99_ms"] = all[all.size() * 99 / 100];
  state.counters["worst_ms"] = all.back();
  state.counters["over_33ms"] =
      static_cast<double>(all.end() - std::upper_bound(all.begin(), all.end(), 33.0));
  state.counters["presses_missed"] = missed;
}
BENCHMARK(BM_OpeningScreens)
    ->ArgNames({"drawn"})
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

// Where the menu's drawn frame goes (after the openings, which measure the CPU side before
// any window is open): the zone screen idling in the valley, drawn to the GPU's
// finish, in blocks of ten frames that leave one part of the picture out in turn (nothing, the
// UI, the clouds, the start room, the dinosaurs, the character, the hanging workers, all of the
// world but its sky, the sky: the clear colour in its place), each block followed by ten empty
// frames (clear, swap, finish), round after round, so the machine's load falls on every part alike.
// Each part's cost is the full frame's median less the median without it; everything as a ratio to
// the empty frame.
void BM_MenuDrawnFrame(benchmark::State& state) {
  if (!OpenBenchSurface()) {
    state.SkipWithError("no GL surface");
    return;
  }
  MenuSession menu;
  auto& renderer = menu.e->Service<engine::Renderer>();
  bool drawUi = true;
  renderer.onOverlay.AddListener([&drawUi] {
    if (drawUi) engine::UiSystem::Get().Draw(engine::Window::width(), engine::Window::height());
  });
  engine::Scene& scene = menu.e->activeScene();
  struct Part {
    const char* name;
    std::vector<const char*> roots;  // none: the UI (or the sky, by its name)
    std::vector<double> ms;
  };
  const std::vector<const char*> dinos = {"MenuVeloL", "MenuVeloR", "MenuBrachiA", "MenuBrachiB"};
  std::vector<Part> parts = {
      {"full", {"-"}, {}},
      {"ui", {}, {}},
      {"clouds", {"EnvironmentColors/Clouds"}, {}},
      {"room", {"StartRooms", "Torches"}, {}},
      {"dinos", dinos, {}},
      {"character", {"MenuRunner"}, {}},
      {"workers", {"HangingWorkers"}, {}},
      {"world",
       {"StartRooms", "Torches", "MenuRunner", "HangingWorkers", "EnvironmentColors/Clouds"},
       {}}};
  parts.back().roots.insert(parts.back().roots.end(), dinos.begin(), dinos.end());
  // The rest of the meadow's scenery: every other root that draws something.
  Part others{"scenery", {}, {}};
  std::vector<std::string> otherNames;
  for (const auto& root : scene.roots()) {
    const std::string& name = root->name();
    bool listed = name == "CameraRig" || name == "EnvironmentColors";
    for (const Part& p : parts)
      for (const char* r : p.roots)
        listed = listed || name == r;
    if (!listed && root->activeSelf() &&
        (root->GetComponentInChildren<engine::MeshRenderer>() ||
         root->GetComponentInChildren<engine::ParticleSystem>()))
      otherNames.push_back(name);
  }
  for (const std::string& n : otherNames)
    others.roots.push_back(n.c_str());
  parts.back().roots.insert(parts.back().roots.end(), others.roots.begin(), others.roots.end());
  parts.push_back(others);
  parts.push_back({"sky", {}, {}});
  const std::shared_ptr<engine::Material> sky = engine::RenderSettings::skybox();
  auto show = [&](const Part& p, bool on) {
    if (p.name == std::string("sky"))
      engine::RenderSettings::SetSkybox(on ? sky : nullptr);
    else if (p.roots.empty())
      drawUi = on;
    for (const char* name : p.roots)
      if (engine::GameObject* o = scene.FindPath(name)) o->SetActive(on);
  };
  std::vector<double> empties, ticks;
  auto ms = [](auto from) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from)
        .count();
  };
  menu.e->RunFrames(30, kFrame);
  for (auto _ : state) {
    for (Part& p : parts) {
      show(p, false);
      menu.e->Tick(kFrame);  // the part leaves the picture
      engine::Window::Present();
      for (int i = 0; i < 10; ++i) {
        const auto start = std::chrono::steady_clock::now();
        menu.e->Tick(kFrame);
        if (&p == &parts.front()) ticks.push_back(ms(start));
        engine::Window::Present();
        renderer.Finish();
        p.ms.push_back(ms(start));
      }
      show(p, true);
      for (int i = 0; i < 10; ++i) {
        const auto start = std::chrono::steady_clock::now();
        glViewport(0, 0, engine::Window::width(), engine::Window::height());
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        engine::Window::Present();
        glFinish();
        empties.push_back(ms(start));
      }
    }
  }
  auto median = [](std::vector<double>& v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  const double empty = median(empties), full = median(parts[0].ms);
  state.counters["empty_ms"] = empty;
  state.counters["full_ms"] = full;
  state.counters["full_x"] = full / empty;
  state.counters["tick_x"] = median(ticks) / empty;
  for (size_t i = 1; i < parts.size(); ++i)
    state.counters[std::string(parts[i].name) + "_x"] = (full - median(parts[i].ms)) / empty;
  menu.e->Tick(kFrame);
  state.counters["draw_calls"] = renderer.stats().drawCalls;
  state.counters["triangles"] = renderer.stats().triangles;
  const UiLoad ui = UiLoadOf(*engine::UiSystem::Get().BuildDrawData(kWidth, kHeight));
  state.counters["ui_screens_covered"] = ui.screens;
  state.counters["ui_draws"] = ui.commands;
}
BENCHMARK(BM_MenuDrawnFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
