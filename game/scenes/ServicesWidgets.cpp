/*
 * Puts together the dimmed window, close cross, Escape handling and tab sprites from the engine's
 * widgets, so their callers share one look.
 */
#include "game/scenes/ServicesWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/PanelKeys.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"

namespace scenes::services_look {

Window DimmedWindow(const std::string& name, engine::GameObject* parent, Vec2 size,
                    const std::string& title, float titleSize, Vec2 at) {
  Window w;
  w.panel = engine::ui::Panel(name, parent, kDim);
  w.window = engine::ui::Panel("Window", w.panel, {0.5f, 0.5f}, at, size, kWindow);
  // The title is 140 narrower than the window, 70 at either side, which clears the close cross: 48
  // wide plus its margin of 10.
  engine::ui::Label("Title", w.window, {0.5f, 1}, {0, -12}, {size.x - 140, titleSize + 14}, title,
                    titleSize)
      ->color = kTitle;
  return w;
}

engine::Button* CloseCross(engine::GameObject* window) {
  return engine::ui::Button("Close", window, {1, 1}, {-10, -10}, {48, 44}, "X", kDanger, 22);
}

void EscapeCloses(engine::GameObject* panel, std::function<void()> close) {
  panel->AddComponent<engine::PanelKeys>()->onBack.AddListener(std::move(close));
}

TabLooks TabSprites() {
  // Built at the first call and shared afterwards, so panels with tabs use the same two sprites.
  static const TabLooks looks{engine::Sprite::FromPixels("TabSelected", 1, 1, {46, 150, 180, 255}),
                              engine::Sprite::FromPixels("TabDeselected", 1, 1, {64, 74, 90, 255})};
  return looks;
}

}  // namespace scenes::services_look
