#pragma once
// Helpers that build widgets in code: the scene builders, the service overlays and the demo lay
// out their screens with these. Each returns the object (or component) it made so that the caller
// can go on dressing it.

#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace engine::ui {

/// A screen-overlay canvas (1280 x 720 reference) as a root object.
GameObject* Canvas(const std::string& name, int sortOrder = 0);
/// A widget of a fixed size placed at an anchor of its parent (the pivot sits on the anchor).
GameObject* Rect(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 position,
                 Vec2 size);
/// A widget stretched over its whole parent.
GameObject* FullRect(const std::string& name, GameObject* parent);
/// Adds a plain-colour image to a widget.
Image* ImageOn(GameObject* widget, Vec4 color);
/// A bold label that does not catch presses.
Text* Label(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 position, Vec2 size,
            const std::string& text, float fontSize, TextAnchor align = TextAnchor::MiddleCenter);
/// A plain-colour panel of a fixed size at an anchor of its parent.
GameObject* Panel(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 position,
                  Vec2 size, Vec4 color);
/// A plain-colour panel over its whole parent; its image catches the presses that would reach
/// what lies beneath.
GameObject* Panel(const std::string& name, GameObject* parent, Vec4 color);
/// A coloured button with a centred caption (a child label named "Caption").
engine::Button* Button(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 position,
                       Vec2 size, const std::string& caption, Vec4 color, float fontSize = 26);

}  // namespace engine::ui
