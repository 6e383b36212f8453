/*
 * Creates the basic widgets from which scene builders put a screen together. Each helper returns
 * what it made, so the caller can go on adding components or changing fields. Label builds on
 * Rect, while ImageOn adds to a widget that already exists.
 */
#include "game/scenes/UiBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace scenes::ui {

using engine::GameObject;

GameObject* Canvas(const std::string& name, int sortOrder) {
  GameObject* o = GameObject::Create(name);
  o->AddComponent<engine::RectTransform>();
  o->AddComponent<engine::Canvas>()->sortOrder = sortOrder;
  return o;
}

// The pivot equals the anchor, so position is measured from the matching point of the parent. With
// anchor x = 1 and position x = -20, the widget's right edge lies 20 units inside the parent's
// right edge.
GameObject* Rect(const std::string& name, GameObject* parent, engine::Vec2 anchor,
                 engine::Vec2 position, engine::Vec2 size) {
  GameObject* o = GameObject::Create(name, &parent->transform());
  auto* rt = o->AddComponent<engine::RectTransform>();
  rt->SetAnchor(anchor);
  rt->pivot = anchor;
  rt->anchoredPosition = position;
  rt->sizeDelta = size;
  return o;
}

GameObject* FullRect(const std::string& name, GameObject* parent) {
  GameObject* o = GameObject::Create(name, &parent->transform());
  o->AddComponent<engine::RectTransform>()->Stretch();
  return o;
}

engine::Image* ImageOn(GameObject* widget, engine::Vec4 color) {
  auto* image = widget->AddComponent<engine::Image>();
  image->color = color;
  return image;
}

engine::Text* Label(const std::string& name, GameObject* parent, engine::Vec2 anchor,
                    engine::Vec2 position, engine::Vec2 size, const std::string& text,
                    float fontSize, engine::TextAnchor align) {
  auto* label = Rect(name, parent, anchor, position, size)->AddComponent<engine::Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->alignment = align;
  label->fontStyle = engine::FontStyle::Bold;
  // Keeps a label lying on a button from taking the press meant for it.
  label->raycastTarget = false;
  return label;
}

}  // namespace scenes::ui
