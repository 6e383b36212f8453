// UI: a screen of 200 widgets laid out, turned into draw lists and drawn, per frame.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <fmt/format.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"

namespace {
using namespace engine;

// Gives an object its RectTransform and sets the one anchor point, offset and size that this
// screen needs. Add it before the drawing components, as the callers here do.
RectTransform* Place(GameObject* o, Vec2 anchor, Vec2 pos, Vec2 size) {
  auto* rt = o->AddComponent<RectTransform>();
  rt->SetAnchor(anchor);
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  return rt;
}

// A menu-like screen: panels in canvas groups holding icons, labels, buttons with labels,
// fill bars, toggles and sliders; 200 widgets that draw (panels included).
struct Screen {
  // Points at the first Text added, which is widget 1 of panel 0. The frame benchmarks rewrite it
  // and dereference it without a null check, so the screen must keep at least one Text.
  Text* score = nullptr;
  int widgets = 0;

  Screen() {
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<RectTransform>()->Stretch();
    root->AddComponent<Canvas>();
    // Both loops stop at 200 widgets, not at 8 panels. A full panel counts 29: itself, 24 items
    // and 4 button labels. Six panels make 174, and the seventh reaches 200 at its item 20, so the
    // eighth is not created.
    for (int p = 0; p < 8 && widgets < 200; ++p) {
      GameObject* panel = GameObject::Create(fmt::format("Panel{}", p), &root->transform());
      Place(panel, {0.125f + 0.25f * (p % 4), p < 4 ? 0.75f : 0.25f}, {0, 0}, {300, 340});
      panel->AddComponent<Image>()->color = {0, 0, 0, 0.4f};
      panel->AddComponent<CanvasGroup>()->SetAlpha(0.9f);
      ++widgets;
      for (int i = 0; i < 24 && widgets < 200; ++i)
        AddWidget(panel, i);
    }
  }

  void AddWidget(GameObject* panel, int i) {
    GameObject* o = GameObject::Create(fmt::format("W{}", i), &panel->transform());
    // A grid of three columns and eight rows, where i / 3 is an integer division giving the row.
    // Item 23 lands at (100, -140), still inside the 300 x 340 panel.
    const Vec2 pos{-100.0f + 100.0f * (i % 3), 140.0f - 40.0f * (i / 3)};
    Place(o, {0.5f, 0.5f}, pos, {90, 34});
    switch (i % 6) {
      case 0:
        o->AddComponent<Image>()->color = {1, 0.8f, 0.2f, 1};
        break;
      case 1: {
        auto* t = o->AddComponent<Text>();
        t->text = fmt::format("{},{:03}", i * 7, i * 13);
        t->fontSize = 20;
        t->alignment = TextAnchor::MiddleRight;
        if (!score) score = t;
        break;
      }
      case 2: {
        o->AddComponent<Image>()->color = {0.2f, 0.6f, 1, 1};
        o->AddComponent<Button>();
        // A button with a label counts as two, so at 199 the label is left out and the total
        // cannot pass 200.
        if (widgets >= 199) break;
        GameObject* label = GameObject::Create("Label", &o->transform());
        label->AddComponent<RectTransform>()->Stretch();
        auto* t = label->AddComponent<Text>();
        t->text = "Jugar";
        t->fontSize = 18;
        t->alignment = TextAnchor::MiddleCenter;
        ++widgets;  // the label counts as one more
        break;
      }
      case 3: {
        auto* fill = o->AddComponent<Image>();
        fill->type = Image::Type::Filled;
        // Items 3 and 15 fill horizontally, 9 and 21 radially, so both fill methods are in the
        // measured load.
        fill->fillMethod =
            (i / 6) % 2 ? Image::FillMethod::Radial360 : Image::FillMethod::Horizontal;
        fill->SetFillAmount(0.35f + 0.05f * float(i % 10));
        break;
      }
      case 4:
        o->AddComponent<Image>();
        o->AddComponent<Toggle>();
        break;
      default:
        o->AddComponent<Image>()->color = {0.5f, 0.5f, 0.5f, 1};
        o->AddComponent<Slider>()->SetValue(0.5f);
        break;
    }
    ++widgets;
  }
};

void BM_UiBuildDrawLists200(benchmark::State& state) {
  Engine e;
  Screen screen;
  UiSystem& ui = UiSystem::Get();
  int frame = 0;
  for (auto _ : state) {
    // A new text every frame keeps two successive frames from being identical.
    screen.score->text = fmt::format("{}", ++frame);
    benchmark::DoNotOptimize(ui.BuildDrawData(1280, 720));
  }
  state.counters["widgets"] = screen.widgets;
  state.counters["graphics"] = ui.graphicCount();
}
BENCHMARK(BM_UiBuildDrawLists200)->Unit(benchmark::kMillisecond);

// An offscreen 1280 x 720 GL 3.3 context (SDL_VIDEODRIVER=offscreen for no display).
struct Gl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  Gl() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
    // The version and profile attributes apply to windows and contexts created later, so they are
    // set before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    window = SDL_CreateWindow("bench", 0, 0, 1280, 720, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window) context = SDL_GL_CreateContext(window);
    if (context) SDL_GL_MakeCurrent(window, context);
  }
  ~Gl() {
    // The context goes before the window it was created for.
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

// Build and submit to GL; with finish=1 also wait for the GPU (software: the rasteriser).
void BM_UiBuildAndDraw200(benchmark::State& state) {
  // Declared first so that it is destroyed last: the engine and the screen are torn down while the
  // context still exists.
  Gl gl;
  if (!gl.context) {
    state.SkipWithError("no GL context");
    return;
  }
  Engine e;
  Screen screen;
  UiSystem& ui = UiSystem::Get();
  const bool finish = state.range(0) != 0;
  glClearColor(0.2f, 0.3f, 0.4f, 1);
  int frame = 0;
  for (auto _ : state) {
    screen.score->text = fmt::format("{}", ++frame);
    ui.Draw(1280, 720);
    // Without this wait the time covers building and submitting only, and drawing may still be
    // pending when the iteration ends.
    if (finish) glFinish();
  }
  state.counters["widgets"] = screen.widgets;
}
BENCHMARK(BM_UiBuildAndDraw200)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The reference for the line above: a frame that only clears, finished.
void BM_GlClearOnly(benchmark::State& state) {
  Gl gl;
  if (!gl.context) {
    state.SkipWithError("no GL context");
    return;
  }
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT);
    // Compare this with the finish=1 run above, which waits in the same way; the difference is
    // roughly what the UI costs.
    glFinish();
  }
}
BENCHMARK(BM_GlClearOnly)->Unit(benchmark::kMillisecond);

// The pointer phase of a frame with a press: layout and hit test.
void BM_UiPressTarget200(benchmark::State& state) {
  Engine e;
  Screen screen;
  UiSystem& ui = UiSystem::Get();
  // Nothing changes between iterations, neither the texts nor the point, unlike in the two frame
  // benchmarks. No GL context is created for it.
  for (auto _ : state)
    benchmark::DoNotOptimize(ui.PressTargetAt({400, 500}));
}
BENCHMARK(BM_UiPressTarget200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
