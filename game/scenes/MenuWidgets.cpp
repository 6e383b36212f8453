/*
 * Builds the menu's widgets out of rectangles, images and labels, placed by an anchor and an
 * offset from it. Frames and buttons share one construction: an ink plate with a face inset by the
 * border width, so that the ink shows around it. Buttons also share one press animation, read when
 * a press happens, so it may be set before or after they are built. Screens rely on child order,
 * as their content is found by position.
 */
#include "game/scenes/MenuWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelKeys.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/content/UiIcons.h"
#include "game/run/RunSounds.h"
#include "game/screens/MenuSounds.h"
#include "game/screens/TweenHelpers.h"

namespace menu_widgets {
namespace {

engine::Ref<MyPlayTweenAllButtons> g_press;

constexpr float kBorder = 4;

// A stretched rectangle's sizeDelta is added to its parent's size, so a `by` of 4 makes the child
// 8 smaller both ways, 4 on each side.
GameObject* Inset(const std::string& name, GameObject* parent, float by) {
  GameObject* o = engine::ui::FullRect(name, parent);
  o->GetComponent<engine::RectTransform>()->sizeDelta = Vec2(-2 * by);
  return o;
}

}  // namespace

void SetPressAnimation(MyPlayTweenAllButtons* press) {
  g_press = press;
}

GameObject* At(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
  return engine::ui::Rect(name, parent, anchor, pos, size);
}

GameObject* Frame(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                  Vec4 fill) {
  GameObject* o = At(name, parent, anchor, pos, size);
  const Vec4 ink(kInk.x, kInk.y, kInk.z, fill.w);
  engine::Image* border = engine::ui::ImageOn(o, ink);
  GameObject* inner = Inset("Fill", o, kBorder);
  engine::Image* inside = engine::ui::ImageOn(inner, fill);
  // A fill laid over the ink lets (1 - alpha)^2 of what lies behind through, a hundredth or
  // less for the panels' fills: such a frame paints its inside once, opaque, in the colour the
  // two layers made, and its ink only as a border.
  if (const float through = (1 - fill.w) * (1 - fill.w); through <= 0.01f) {
    // The ink counts only as far as the fill lets it through, so the two weights sum to 1 -
    // through, and dividing by that gives the opaque colour. A fill alpha of 0.92 has a through of
    // 0.0064 and weights of 0.92 and 0.0736, together 0.9936.
    const engine::Vec3 made =
        engine::Vec3(fill) * fill.w + engine::Vec3(kInk) * fill.w * (1 - fill.w);
    inside->color = Vec4(made / (1 - through), 1);
    border->outlineWidth = kBorder;
  }
  // Hiding this object alone would leave the ink border on screen; the whole frame is its parent.
  return inner;
}

engine::Image* Icon(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, float size,
                    const std::string& icon) {
  engine::Image* image = engine::ui::ImageOn(At(name, parent, anchor, pos, Vec2(size)), kWhite);
  image->sprite = ui_icons::Icon(icon);
  image->raycastTarget = false;
  return image;
}

engine::Text* Text(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                   const std::string& text, float fontSize, engine::TextAnchor align, Vec4 color) {
  engine::Text* t = engine::ui::Label(name, parent, anchor, pos, size, text, fontSize, align);
  t->color = color;
  return t;
}

engine::Button* Button(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos,
                       Vec2 size, const std::string& caption, Vec4 color, const std::string& icon,
                       float fontSize) {
  GameObject* o = At(name, parent, anchor, pos, size);
  engine::Image* border = engine::ui::ImageOn(o, kInk);
  if (color.w >= 1) border->outlineWidth = kBorder;
  GameObject* face = Inset("Face", o, kBorder);
  engine::ui::ImageOn(face, color)->raycastTarget = false;
  // A lighter band on the upper half gives the face some depth.
  GameObject* shine = engine::ui::FullRect("Shine", face);
  auto* srt = shine->GetComponent<engine::RectTransform>();
  srt->anchorMin = Vec2(0, 0.55f);
  engine::ui::ImageOn(shine, Vec4(1, 1, 1, 0.12f))->raycastTarget = false;
  // Icon sizes follow the face's height: a button 76 high has a face of 68, so an icon beside a
  // caption is about 49 wide, and the caption moves right by half of that to allow for it.
  const float h = size.y - 2 * kBorder;
  if (!icon.empty() && caption.empty()) {
    Icon("Icon", face, kCentre, Vec2(0), h * 0.78f, icon);
  } else if (!icon.empty()) {
    const float s = h * 0.72f;
    Icon("Icon", face, kLeft, Vec2(h * 0.16f, 0), s, icon);
    Text("Caption", face, kCentre, Vec2(s * 0.5f, 0), Vec2(size.x - s - 16, h), caption, fontSize);
  } else {
    Text("Caption", face, kCentre, Vec2(0), Vec2(size.x - 12, h), caption, fontSize);
  }
  auto* button = o->AddComponent<engine::Button>();
  button->onPointerDown.AddListener([o] {
    if (g_press) g_press->TweenButton(o);
  });
  button->onClick.AddListener([] { PlayRunSound(MenuSound("click")); });
  return button;
}

GameObject* Screen(const std::string& name, GameObject* parent, float dim) {
  GameObject* o = engine::ui::FullRect(name, parent);
  o->AddComponent<engine::CanvasGroup>();
  // Must stay the first child, since Content() takes child 0; anything else added to the screen
  // has to come after it.
  GameObject* content = engine::ui::FullRect("Content", o);
  if (dim > 0) engine::ui::ImageOn(content, Vec4(0, 0, 0, dim));
  o->AddComponent<engine::PanelKeys>();
  return o;
}

GameObject* Content(GameObject* screen) {
  return &screen->transform().GetChild(0)->gameObject();
}

engine::PanelKeys* Keys(GameObject* screen) {
  return screen->GetComponent<engine::PanelKeys>();
}

}  // namespace menu_widgets
