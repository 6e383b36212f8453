#pragma once
// The look the services' and testers' windows share: a dimmed screen holding a centred window
// with its title, a close cross, the two looks of a tab button, and their palette.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Widgets.h"

namespace engine {
class Button;
class GameObject;
class Sprite;
}  // namespace engine

namespace scenes::services_look {

// What the builders of these windows use.
using engine::GameObject;
using engine::Vec2;
using engine::Vec4;
using engine::ui::Button;
using engine::ui::Label;
using engine::ui::Panel;
using engine::ui::Rect;

inline const Vec4 kDim{0, 0, 0, 0.6f};
inline const Vec4 kWindow{0.12f, 0.15f, 0.2f, 0.97f};
inline const Vec4 kText{0.93f, 0.95f, 0.98f, 1};
inline const Vec4 kTitle{1, 0.86f, 0.35f, 1};
inline const Vec4 kAction{0.18f, 0.55f, 0.35f, 1};
inline const Vec4 kQuiet{0.35f, 0.38f, 0.45f, 1};
inline const Vec4 kDanger{0.7f, 0.25f, 0.22f, 1};

/// A dimmed full-screen panel (it catches the presses meant for what lies beneath) and the
/// window centred on it.
struct Window {
  engine::GameObject* panel = nullptr;
  engine::GameObject* window = nullptr;
};

/// Builds a dimmed panel under `parent` with a window of `size` (its centre `at` from the
/// screen's) and its title at the top.
Window DimmedWindow(const std::string& name, engine::GameObject* parent, Vec2 size,
                    const std::string& title, float titleSize = 30, Vec2 at = {0, 0});
/// How far a window under the menu's top banner moves down to keep its title in sight.
inline constexpr float kUnderTopBanner = -45;
/// A close cross at the window's top right.
engine::Button* CloseCross(engine::GameObject* window);
/// Escape, while the panel is the topmost one shown, does what `close` does.
void EscapeCloses(engine::GameObject* panel, std::function<void()> close);

/// The selected and deselected looks of a tab button.
struct TabLooks {
  std::shared_ptr<engine::Sprite> selected, deselected;
};
TabLooks TabSprites();

}  // namespace scenes::services_look
