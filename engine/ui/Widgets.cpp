/*
 * Builds common interface objects in code, the larger ones from the smaller: a button is a panel
 * with a label, and a panel is a rectangle with an image. Each function returns the new object or
 * its main component for further setup. Inside this namespace the functions Canvas and Button hide
 * the classes of those names, hence the engine:: prefix.
 */
#include "engine/ui/Widgets.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

GameObject* Canvas(const std::string& name, int sortOrder) {
  GameObject* o = GameObject::Create(name);
  o->AddComponent<RectTransform>();
  o->AddComponent<engine::Canvas>()->sortOrder = sortOrder;
  return o;
}

GameObject* Rect(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 position,
                 Vec2 size) {
  GameObject* o = GameObject::Create(name, &parent->transform());
  auto* rt = o->AddComponent<RectTransform>();
  rt->SetAnchor(anchor);
  // The anchor doubles as pivot: with anchor (1, 1) and position (-10, -10), the widget's
  // top-right corner lies 10 units inside its parent's.
  rt->pivot = anchor;
  rt->anchoredPosition = position;
  rt->sizeDelta = size;
  return o;
}

GameObject* FullRect(const std::string& name, GameObject* parent) {
  GameObject* o = GameObject::Create(name, &parent->transform());
  o->AddComponent<RectTransform>()->Stretch();
  return o;
}

Image* ImageOn(GameObject* widget, Vec4 color) {
  auto* image = widget->AddComponent<Image>();
  image->color = color;
  return image;
}

Text* Label(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 position, Vec2 size,
            const std::string& text, float fontSize, TextAnchor align) {
  auto* label = Rect(name, parent, anchor, position, size)->AddComponent<Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->alignment = align;
  label->fontStyle = FontStyle::Bold;
  // Hit tests pass through the text to whatever lies beneath it.
  label->raycastTarget = false;
  return label;
}

GameObject* Panel(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 position,
                  Vec2 size, Vec4 color) {
  GameObject* o = Rect(name, parent, anchor, position, size);
  ImageOn(o, color);
  return o;
}

GameObject* Panel(const std::string& name, GameObject* parent, Vec4 color) {
  GameObject* o = FullRect(name, parent);
  ImageOn(o, color);
  return o;
}

engine::Button* Button(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 position,
                       Vec2 size, const std::string& caption, Vec4 color, float fontSize) {
  GameObject* o = Panel(name, parent, anchor, position, size, color);
  // The caption is centred and as large as the button, so its alignment works over the whole face.
  Label("Caption", o, {0.5f, 0.5f}, Vec2(0), size, caption, fontSize);
  // Shares the object with the panel's image, so a hit on that image finds this button at once.
  return o->AddComponent<engine::Button>();
}

}  // namespace engine::ui
