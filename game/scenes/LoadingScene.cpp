/*
 * Builds the loading screen: an object that holds the game manager's prefab, and a canvas with a
 * title, a progress bar, a percent label and the tips. LoadingSceneManager sits on the canvas and
 * works the bar, the label and the canvas's alpha only through three callbacks. It gets the tips
 * as plain objects to switch.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/foundation/GameManager.h"
#include "game/foundation/LoadingSceneManager.h"
#include "game/scenes/GameManagerTemplate.h"

namespace scenes {

namespace ui = engine::ui;

namespace {
// The tips shown one per load, in turn.
const char* const kTips[] = {
    "Swipe up to jump over rocks, down to slide under branches.",
    "Guards fall to an attack: swipe right or press H.",
    "In stampedes and boss chases, swipe left and right to change lanes.",
};
}  // namespace

void BuildLoadingScene(engine::Scene&) {
  engine::GameObject::Create("GMLoader")->AddComponent<GMLoader>()->gameManager =
      GameManagerPrefab();

  engine::GameObject* canvas = ui::Canvas("LoadingScreen", 100);
  auto* group = canvas->AddComponent<engine::CanvasGroup>();
  auto* loading = canvas->AddComponent<LoadingSceneManager>();
  ui::ImageOn(ui::FullRect("Background", canvas), {0.05f, 0.07f, 0.1f, 1});
  ui::Label("Title", canvas, {0.5f, 0.5f}, {0, 150}, {900, 90}, "QUELMAR", 56);

  engine::GameObject* bar = ui::Rect("Bar", canvas, {0.5f, 0}, {0, 120}, {800, 28});
  ui::ImageOn(bar, {0.2f, 0.22f, 0.28f, 1});
  engine::Image* fill = ui::ImageOn(ui::FullRect("Fill", bar), {1, 0.72f, 0.15f, 1});
  fill->type = engine::Image::Type::Filled;
  fill->fillMethod = engine::Image::FillMethod::Horizontal;
  engine::Text* percent = ui::Label("Percent", canvas, {0.5f, 0}, {0, 70}, {300, 40}, "0%", 26);

  // The count must match kTips. The labels share one place on the screen, so only one of them
  // should be on at a time.
  for (int i = 0; i < 3; ++i) {
    engine::Text* tip = ui::Label("Tip" + std::to_string(i), canvas, {0.5f, 0.5f}, {0, -20},
                                  {1000, 120}, kTips[i], 26);
    loading->tips.push_back(&tip->gameObject());
  }

  // The callbacks hold Refs and test them, so a call that comes after a widget is gone does
  // nothing.
  engine::Ref<engine::CanvasGroup> groupRef(group);
  engine::Ref<engine::Image> fillRef(fill);
  engine::Ref<engine::Text> percentRef(percent);
  loading->canvasGroup = [groupRef](float a) {
    if (groupRef) groupRef->SetAlpha(a);
  };
  loading->loadingBarFill = [fillRef](float f) {
    if (fillRef) fillRef->SetFillAmount(f);
  };
  loading->loadingText = [percentRef](const std::string& t) {
    if (percentRef) percentRef->text = t;
  };
}

}  // namespace scenes
