#include "game/scenes/ServicesCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/devtools/FpsMemoryCounter.h"
#include "game/devtools/FpsOverlays.h"
#include "game/foundation/GameManager.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec4;
using engine::ui::Label;
using engine::ui::Panel;

constexpr int kFpsSortOrder = 900;  // over the game's screens, under the services' overlays
const Vec4 kOverlayBack{0.05f, 0.06f, 0.08f, 0.72f};
const Vec4 kOverlayText{0.92f, 0.94f, 0.97f, 1};

GameObject* CanvasUnder(GameObject& root, const char* name, int sortOrder) {
  GameObject* o = GameObject::Create(name, &root.transform());
  o->AddComponent<engine::RectTransform>();
  o->AddComponent<engine::Canvas>()->sortOrder = sortOrder;
  return o;
}

engine::Text* OverlayLine(const char* name, GameObject* panel, float x, float y, float w,
                          float size) {
  engine::Text* t =
      Label(name, panel, {0, 1}, {x, y}, {w, size + 6}, "", size, engine::TextAnchor::MiddleLeft);
  t->color = kOverlayText;
  return t;
}

// A small read-out at the left under the counters, clear of the run's lanes and buttons.
void BuildFpsOverlay(GameObject& root, GameManager& gm) {
  GameObject* canvas = CanvasUnder(root, "FpsOverlay", kFpsSortOrder);
  GameObject* panel = Panel("Panel", canvas, {0, 1}, {8, -124}, {250, 132}, kOverlayBack);
  auto* fps = canvas->AddComponent<MyCustomFpsCounter>();
  fps->textFps = OverlayLine("Fps", panel, 10, -6, 120, 22);
  fps->textFpsRender = OverlayLine("Render", panel, 130, -8, 110, 16);
  fps->textFpsMin = OverlayLine("Min", panel, 10, -36, 76, 15);
  fps->textFpsMax = OverlayLine("Max", panel, 88, -36, 76, 15);
  fps->textFpsAverage = OverlayLine("Avg", panel, 166, -36, 80, 15);
  fps->textMemTotal = OverlayLine("MemTotal", panel, 10, -60, 230, 15);
  fps->textMemAlloc = OverlayLine("MemAlloc", panel, 10, -80, 230, 15);
  fps->textMemMono = OverlayLine("MemMono", panel, 10, -100, 120, 15);
  fps->textQuality = OverlayLine("Quality", panel, 130, -100, 116, 15);
  canvas->SetActive(false);
  gm.customFpsCounterRef = canvas;
  gm.customFpsScriptRef = fps;
}

}  // namespace

void BuildServicesScreens(GameObject& root, GameManager& gm) {
  GameObject::Create("FpsCounter", &root.transform())->AddComponent<FpsMemoryCounter>();
  BuildFpsOverlay(root, gm);
}

}  // namespace scenes
