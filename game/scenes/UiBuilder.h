#pragma once
// Small helpers for scene builders that lay out widgets on a canvas.

#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace scenes::ui {

/// A screen-overlay canvas (1280 x 720 reference) as a root object.
engine::GameObject* Canvas(const std::string& name, int sortOrder = 0);
/// A widget of a fixed size placed at an anchor of its parent (the pivot sits on the anchor).
engine::GameObject* Rect(const std::string& name, engine::GameObject* parent, engine::Vec2 anchor,
                         engine::Vec2 position, engine::Vec2 size);
/// A widget stretched over its whole parent.
engine::GameObject* FullRect(const std::string& name, engine::GameObject* parent);
/// Adds a plain-colour image to a widget.
engine::Image* ImageOn(engine::GameObject* widget, engine::Vec4 color);
/// A label that does not catch presses.
engine::Text* Label(const std::string& name, engine::GameObject* parent, engine::Vec2 anchor,
                    engine::Vec2 position, engine::Vec2 size, const std::string& text,
                    float fontSize, engine::TextAnchor align = engine::TextAnchor::MiddleCenter);

}  // namespace scenes::ui
