#pragma once
// Widget helpers of the menu's builders: framed panels, buttons with a drawn icon and a caption,
// icons, and screens (a full-screen branch with a canvas group, its content as first child and
// the Escape / Enter keys of a panel).

#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
class GameObject;
class Image;
class PanelKeys;
}  // namespace engine
class MyPlayTweenAllButtons;

namespace menu_widgets {

using engine::GameObject;
using engine::Vec2;
using engine::Vec4;

inline const Vec2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1}, kLeft{0, 0.5f};
inline const Vec2 kCentre{0.5f, 0.5f}, kRight{1, 0.5f};
inline const Vec2 kBottomLeft{0, 0}, kBottom{0.5f, 0}, kBottomRight{1, 0};

inline const Vec4 kInk{0.12f, 0.09f, 0.07f, 1};  ///< Outlines.
inline const Vec4 kPanelFill{0.13f, 0.16f, 0.22f, 0.92f};
inline const Vec4 kGreen{0.3f, 0.75f, 0.3f, 1};
inline const Vec4 kBlue{0.25f, 0.5f, 0.85f, 1};
inline const Vec4 kOrange{0.95f, 0.6f, 0.15f, 1};
inline const Vec4 kRed{0.85f, 0.3f, 0.25f, 1};
inline const Vec4 kGrey{0.35f, 0.38f, 0.45f, 1};
inline const Vec4 kGold{1, 0.82f, 0.2f, 1};
inline const Vec4 kWhite{1, 1, 1, 1};

/// The press animation every button made here plays (with the click sound); null for none.
void SetPressAnimation(MyPlayTweenAllButtons* press);

/// A widget of a fixed size at an anchor of its parent (pivot on the anchor).
GameObject* At(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size);
/// A framed panel: an outline and a fill; returns the fill's object (children go there).
GameObject* Frame(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                  Vec4 fill);
/// A drawn icon ("coin", "lock", ... see ui_icons) that does not catch presses.
engine::Image* Icon(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, float size,
                    const std::string& icon);
/// A bold label that does not catch presses.
engine::Text* Text(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                   const std::string& text, float fontSize,
                   engine::TextAnchor align = engine::TextAnchor::MiddleCenter,
                   Vec4 color = kWhite);
/// A framed button with an optional icon left of (or, without a caption, in place of) its
/// caption. Presses sink and darken it; a button that is not interactable shows greyed.
engine::Button* Button(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos,
                       Vec2 size, const std::string& caption, Vec4 color,
                       const std::string& icon = "", float fontSize = 26);
/// A full-screen branch: a canvas group on it, its content as the first child (the panel
/// tweens scale the content and fade the group), and the keys of a panel. A `dim` alpha above 0
/// darkens what lies beneath and catches its presses.
GameObject* Screen(const std::string& name, GameObject* parent, float dim = 0);
/// Returns the content of a screen made by Screen (its first child).
GameObject* Content(GameObject* screen);
/// Returns the keys of a screen made by Screen.
engine::PanelKeys* Keys(GameObject* screen);

}  // namespace menu_widgets
