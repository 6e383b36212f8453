/*
 * Each layout pass flattens the tree of enabled canvases into one list of items in painting order.
 * Drawing walks that list forwards and hit tests walk it backwards, so what is painted last is hit
 * first. Every pass has a number, stamped on each rectangle it reaches, and a query trusts a
 * rectangle only if it carries the current number. The items hold plain pointers into the tree, so
 * the public queries lay out again before they read them. Pointer and key routing run in the
 * engine's pointer step, and drawing runs in the renderer's overlay step.
 */
#include "engine/ui/UiSystem.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PanelKeys.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiDraw.h"
#include "engine/ui/UiFonts.h"
#include "engine/ui/UiGlRenderer.h"

namespace engine {
namespace {

// The matrix is column-major: the third column holds the offset, so multiplying (x, y, 1) adds t.
glm::mat3 Translation(const Vec2& t) {
  glm::mat3 m(1.0f);
  m[2] = glm::vec3(t, 1.0f);
  return m;
}

// The widget's own frame inside its parent's: moved to the pivot, turned about z, scaled.
glm::mat3 LocalFrame(const Vec2& pivotPos, const Transform& t) {
  // Factors act on a point from right to left: scale, then turn, then move. Scale and turn
  // therefore happen about the pivot, the origin of the widget's own frame.
  glm::mat3 m = Translation(pivotPos + Vec2(t.localPosition()));
  const Quat& q = t.localRotation();
  // An unrotated widget skips the trigonometry, which also keeps the off-diagonal terms exactly
  // zero; BoxOf compares them with zero to tell an upright rectangle.
  if (q.x != 0 || q.y != 0 || q.z != 0) {
    // The angle is read from where the x axis lands: after a quarter turn it lands on (0, 1) and
    // atan2 gives pi/2.
    const Vec3 x = q * Vec3(1, 0, 0);
    const float a = std::atan2(x.y, x.x);
    const float c = std::cos(a), s = std::sin(a);
    m = m * glm::mat3(c, s, 0, -s, c, 0, 0, 0, 1);
  }
  const Vec3& sc = t.localScale();
  if (sc.x != 1 || sc.y != 1) m = m * glm::mat3(sc.x, 0, 0, 0, sc.y, 0, 0, 0, 1);
  return m;
}

// Restores the caller's ImGui context when the UI is done with its own.
struct ImGuiScope {
  ImGuiContext* previous;
  explicit ImGuiScope(ImGuiContext* ours) : previous(ImGui::GetCurrentContext()) {
    ImGui::SetCurrentContext(ours);
  }
  ~ImGuiScope() { ImGui::SetCurrentContext(previous); }
};

// How a selectable shows its state (Selectable::showsState).
constexpr float kPressedShade = 0.78f;
// Applied about the centre, so a button 200 units wide is drawn 190 wide, losing 5 at either side.
constexpr float kPressedScale = 0.95f;
constexpr float kDisabledShade = 0.8f;
constexpr float kDisabledGrey = 0.8f;

// Only buttons sink: a slider keeps its size under the pointer that drags it.
bool IsHeld(const GameObject& o) {
  // Asked by LayoutChildren before it visits the child's components, because the sunk frame must
  // be ready when LayoutNode copies it into the items.
  for (auto& comp : o.components())
    if (auto* b = dynamic_cast<Button*>(comp.get()); b && b->showsState && b->isPressed())
      return true;
  return false;
}

// Prepends names on the way up: "Leaf", "Child/Leaf", "Root/Child/Leaf", the form ScreenPointOf
// takes. Siblings of the same name give the same path.
std::string PathOf(const GameObject& o) {
  std::string path = o.name();
  for (const GameObject* p = o.parent(); p; p = p->parent())
    path = p->name() + "/" + path;
  return path;
}

}  // namespace

UiSystem::UiSystem() {
  // The UI pointer step comes after the input step, so the frame's input is applied first.
  pointerToken_ = Engine::Current().onUiPointer.AddListener([this] {
    // Pointer first: a click may open or close a panel, and the keys then go to whichever panel is
    // on top afterwards.
    ProcessPointer();
    ProcessKeys();
  });
  Renderer& renderer = Engine::Current().Service<Renderer>();
  // The listener holds the renderer by reference, so it must be removed before the renderer goes.
  overlayToken_ = renderer.onOverlay.AddListener([this, &renderer] {
    if (renderer.hasGpu()) Draw(renderer.width(), renderer.height());
  });
  ImGuiContext* previous = ImGui::GetCurrentContext();
  imgui_ = ImGui::CreateContext(&UiFonts::Get().atlas());
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
  ImGui::SetCurrentContext(previous);
}

UiSystem::~UiSystem() {
  // The service may be destroyed when the engine no longer exists; then there is nothing to
  // unsubscribe from.
  if (Engine::Exists()) {
    Engine::Current().onUiPointer.RemoveListener(pointerToken_);
    if (auto* renderer = Engine::Current().FindService<Renderer>())
      renderer->onOverlay.RemoveListener(overlayToken_);
  }
  gl_.reset();
  ImGui::DestroyContext(imgui_);
}

// ---- Screen -------------------------------------------------------------------------------

Vec2 UiSystem::screenSize() const {
  // A side of 0 counts as 1, so the canvas scale is worked out from a positive size.
  return Vec2(float(std::max(Screen::width(), 1)), float(std::max(Screen::height(), 1)));
}

// ---- Canvases -----------------------------------------------------------------------------

void UiSystem::AddCanvas(Canvas* canvas) {
  // A canvas listed twice would be laid out and drawn twice. The place in this list also settles
  // equal sort orders: the one listed later is painted over the earlier.
  if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end())
    canvases_.push_back(canvas);
}

void UiSystem::RemoveCanvas(Canvas* canvas) {
  std::erase(canvases_, canvas);
}

void UiSystem::AddKeyPanel(PanelKeys* panel) {
  // Removing first means that adding a listed panel again moves it to the top instead of
  // duplicating it.
  RemoveKeyPanel(panel);
  keyPanels_.emplace_back(panel);
}

void UiSystem::RemoveKeyPanel(PanelKeys* panel) {
  // References to destroyed panels are swept out here as well.
  std::erase_if(keyPanels_, [panel](const Ref<PanelKeys>& p) { return !p || p.get() == panel; });
}

PanelKeys* UiSystem::topKeyPanel() const {
  // Disabled panels are passed over but stay listed, so they take the keys again in their old
  // place once enabled.
  for (auto it = keyPanels_.rbegin(); it != keyPanels_.rend(); ++it)
    if (PanelKeys* p = it->get(); p && p->isActiveAndEnabled()) return p;
  return nullptr;
}

void UiSystem::ProcessKeys() {
  const bool back = Input::GetKeyDown(Key::Escape);
  const bool enter = Input::GetKeyDown(Key::Enter);
  if (!back && !enter) return;
  PanelKeys* top = topKeyPanel();
  if (!top) return;
  // A listener of onBack may destroy the panel. The reference then turns null and an Enter from
  // the same frame is dropped.
  Ref<PanelKeys> keep(top);
  if (back) top->onBack.Invoke();
  if (enter && keep) {
    Button* b = keep->defaultButton.get();
    if (b && b->isInteractable()) b->onClick.Invoke();
  }
}

// ---- Layout -------------------------------------------------------------------------------

void UiSystem::Layout() {
  LayoutFor(screenSize());
}

void UiSystem::LayoutFor(const Vec2& size) {
  ++pass_;
  items_.clear();
  std::vector<Canvas*>& roots = roots_;
  roots.clear();
  for (Canvas* c : canvases_) {
    // A canvas below another enabled canvas is reached by the outer one's walk; taking it as a
    // root too would list its graphics twice. Its own sortOrder plays no part then.
    bool nested = false;
    for (GameObject* o = c->gameObject().parent(); o && !nested; o = o->parent())
      if (auto* outer = o->GetComponent<Canvas>(); outer && outer->isActiveAndEnabled())
        nested = true;
    if (nested) continue;
    // By sort order, equal orders as listed (an insertion sort needs no buffer).
    auto at = std::upper_bound(roots.begin(), roots.end(), c->sortOrder,
                               [](int order, const Canvas* x) { return order < x->sortOrder; });
    roots.insert(at, c);
  }
  for (Canvas* c : roots) {
    const float scale = c->ScaleFactorFor(size);
    GameObject& o = c->gameObject();
    auto* rt = o.GetComponent<RectTransform>();
    // The canvas covers the screen; its own frame has its origin at its pivot, as every
    // widget's does, so a point converted into the canvas is an anchored position of a child
    // anchored at that pivot.
    const Vec2 units = size / scale;
    const Vec2 pivot = rt ? rt->pivot : Vec2(0, 0);
    Frame f;
    // For a 1920x1080 screen, scale 2 and pivot (0.5, 0.5), the canvas is 960x540 units and its
    // rectangle starts at (-480, -270). The origin goes to pixel (960, 540), so the left edge
    // lands at -480 * 2 + 960 = 0.
    f.world = glm::mat3(scale, 0, 0, 0, scale, 0, pivot.x * size.x, pivot.y * size.y, 1);
    f.rect = UiRect{-pivot.x * units.x, -pivot.y * units.y, units.x, units.y};
    f.alpha = 1.0f;
    f.blocks = true;
    f.shade = 1.0f;
    f.grey = 0.0f;
    if (rt) {
      rt->rect_ = f.rect;
      rt->world_ = f.world;
      rt->canvas_ = c;
      rt->layoutPass_ = pass_;
    }
    LayoutNode(o, f, c);
  }
}

void UiSystem::LayoutNode(GameObject& o, Frame frame, Canvas* canvas) {
  // Groups first: they shade this object's own graphics too.
  size_t firstItem = items_.size();
  // The frame is this call's own copy: what the components change reaches this object and its
  // descendants but not its siblings.
  for (auto& comp : o.components()) {
    if (!comp->isActiveAndEnabled()) continue;
    if (auto* g = dynamic_cast<CanvasGroup*>(comp.get())) {
      // Nested groups multiply: 0.5 inside 0.5 gives 0.25. Once a group stops blocking, no group
      // below it can turn hits back on.
      frame.alpha *= g->alpha();
      frame.blocks = frame.blocks && g->blocksRaycasts;
    } else if (auto* sel = dynamic_cast<Selectable*>(comp.get()); sel && sel->showsState) {
      // Not being interactable wins over being pressed, so the two shades of one selectable are
      // not combined.
      if (!sel->isInteractable()) {
        frame.shade *= kDisabledShade;
        frame.grey = kDisabledGrey;
      } else if (sel->isPressed()) {
        frame.shade *= kPressedShade;
      }
    } else if (auto* gr = dynamic_cast<Graphic*>(comp.get())) {
      // The last four values are placeholders. A group or selectable may follow the graphic in the
      // component list, so the loop below fills them in when the frame is final.
      items_.push_back({gr, canvas, frame.world, frame.rect, 0, false, 1, 0});
    }
  }
  for (size_t i = firstItem; i < items_.size(); ++i) {
    items_[i].alpha = frame.alpha;
    items_[i].hittable = frame.blocks;
    items_[i].shade = frame.shade;
    items_[i].grey = frame.grey;
  }
  // Children come after the object's own graphics and thus paint over them; a child's whole
  // subtree precedes the next sibling.
  LayoutChildren(o, frame, canvas);
}

void UiSystem::LayoutChildren(GameObject& o, const Frame& parent, Canvas* canvas) {
  for (auto& childPtr : o.children()) {
    GameObject& child = *childPtr;
    // The subtree of an inactive child keeps an old pass number, which is how the queries
    // recognise it as not laid out.
    if (!child.activeInHierarchy()) continue;
    // A child without a RectTransform passes its parent's frame on unchanged; its own transform is
    // not applied.
    Frame f = parent;
    RectTransform* rt = child.GetComponent<RectTransform>();
    if (rt) {
      const UiRect& p = parent.rect;
      // Example along x: a parent from -200 to 200 with anchors 0 and 1 gives aMin -200 and aMax
      // 200. A sizeDelta of -20 makes the width 380, and with pivot 0.5 and anchoredPosition 0 the
      // pivot sits at 0.
      const Vec2 aMin = p.min() + rt->anchorMin * p.size();
      const Vec2 aMax = p.min() + rt->anchorMax * p.size();
      const Vec2 size = (aMax - aMin) + rt->sizeDelta;
      const Vec2 pivotPos = aMin + (aMax - aMin) * rt->pivot + rt->anchoredPosition;
      f.rect = UiRect{-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y};
      f.world = parent.world * LocalFrame(pivotPos, child.transform());
      if (IsHeld(child)) {  // a held button sinks a little about its centre
        const Vec2 c = f.rect.center();
        // Moves the centre to the origin, shrinks, and moves back. With the centre at 50, an edge
        // at 0 goes to (0 - 50) * 0.95 + 50 = 2.5. The children inherit this frame, so a caption
        // sinks with its button.
        f.world = f.world * Translation(c) *
                  glm::mat3(kPressedScale, 0, 0, 0, kPressedScale, 0, 0, 0, 1) * Translation(-c);
      }
      rt->rect_ = f.rect;
      rt->world_ = f.world;
      rt->canvas_ = canvas;
      rt->layoutPass_ = pass_;
    }
    LayoutNode(child, f, canvas);
  }
}

// ---- Pointer ------------------------------------------------------------------------------

Graphic* UiSystem::HitTest(const Vec2& p, Canvas** canvasOut) const {
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    // Alpha is not looked at: a fully transparent graphic still takes hits while its groups block
    // and it is a raycast target.
    if (!it->hittable || !it->graphic->raycastTarget) continue;
    const float det = it->world[0][0] * it->world[1][1] - it->world[1][0] * it->world[0][1];
    // A widget scaled to nothing has no inverse and cannot be hit. The negated comparison rejects
    // NaN too.
    if (!(std::fabs(det) > 1e-12f)) continue;
    const glm::vec3 local = glm::inverse(it->world) * glm::vec3(p, 1.0f);
    if (it->rect.Contains({local.x, local.y})) {
      if (canvasOut) *canvasOut = it->canvas;
      return it->graphic;
    }
  }
  return nullptr;
}

Selectable* UiSystem::HandlerOf(Graphic* g, Canvas* canvas) const {
  const GameObject* stop = canvas ? &canvas->gameObject() : nullptr;
  // The nearest enabled selectable takes the press even when it is not interactable, so an outer
  // one does not get it instead. The canvas object itself is still searched before the walk stops.
  for (const GameObject* o = &g->gameObject(); o; o = o->parent()) {
    for (auto& comp : o->components())
      if (auto* s = dynamic_cast<Selectable*>(comp.get()); s && s->isActiveAndEnabled()) return s;
    if (o == stop) break;
  }
  return nullptr;
}

Graphic* UiSystem::Raycast(const Vec2& screenPoint) {
  Layout();
  return HitTest(screenPoint, nullptr);
}

Selectable* UiSystem::PressTargetAt(const Vec2& screenPoint) {
  Layout();
  Canvas* canvas = nullptr;
  Graphic* g = HitTest(screenPoint, &canvas);
  return g ? HandlerOf(g, canvas) : nullptr;
}

void UiSystem::ProcessPointer() {
  const bool down = Input::GetMouseButtonDown(0);
  const bool up = Input::GetMouseButtonUp(0);
  const bool held = Input::GetMouseButton(0);
  // Idle frames leave here without a layout.
  if (!down && !up && !(held && pressed_)) return;
  const Vec2 p = Input::mousePosition();
  if (down) {
    Selectable* s = PressTargetAt(p);
    // A press whose release was not seen may still be marked; the new press takes its place.
    if (Selectable* old = pressed_.get()) old->pressed_ = false;
    pressed_ = s;
    // A widget that is not interactable is remembered without the pressed mark. Whether it is
    // interactable is asked again at each drag and at the release.
    if (s) s->pressed_ = s->isInteractable();
    lastPointer_ = p;
    if (s && s->isInteractable()) s->OnPointerDown(p);
  } else if (held && p != lastPointer_) {
    lastPointer_ = p;
    if (Selectable* s = pressed_.get(); s && s->isInteractable()) {
      // OnDrag may read the widget's rectangle, so it is brought up to date first.
      Layout();
      s->OnDrag(p);
    }
  }
  // Not an else branch: a tap that goes down and up within one frame is both pressed and clicked.
  if (up) {
    Selectable* s = pressed_.get();
    // The press is forgotten and its mark cleared before the new layout and OnClick, so click
    // listeners run with no press pending.
    pressed_.Reset();
    if (s) s->pressed_ = false;
    // The press listeners may have moved, hidden or destroyed things: look again.
    if (s && s->isInteractable() && PressTargetAt(p) == s) s->OnClick();
  }
}

// ---- Queries ------------------------------------------------------------------------------

bool UiSystem::ScreenPointOf(const std::string& objectPath, Vec2& out) {
  Engine& e = Engine::Current();
  GameObject* o = e.activeScene().FindPath(objectPath);
  // The persistent scene is searched second, so a path found in both means the object in the open
  // scene.
  if (!o) o = e.persistentScene().FindPath(objectPath);
  if (!o) {
    LogWarning("UI: no object at '{}'", objectPath);
    return false;
  }
  if (!o->activeInHierarchy()) return false;
  UiSystem& ui = Get();
  ui.Layout();
  auto* rt = o->GetComponent<RectTransform>();
  // An old pass number means that no live canvas reached the widget, and its stored rectangle is
  // out of date.
  if (!rt || rt->layoutPass_ != ui.pass_) return false;
  out = rt->LocalToScreen(rt->rect().center());
  return true;
}

std::vector<std::string> UiSystem::PressableButtonPaths() {
  Layout();
  std::vector<std::string> paths;
  // A button may own several hittable graphics, such as a background and an icon, but is listed
  // once.
  std::vector<const Selectable*> seen;
  for (const Item& item : items_) {
    if (!item.hittable || !item.graphic->raycastTarget || item.alpha < 0.01f) continue;
    Selectable* s = HandlerOf(item.graphic, item.canvas);
    if (!s || !s->isInteractable() || std::find(seen.begin(), seen.end(), s) != seen.end())
      continue;
    auto* rt = s->gameObject().GetComponent<RectTransform>();
    if (!rt || rt->layoutPass_ != pass_) continue;
    // Pressable now: a press on its centre reaches it (nothing lies over it).
    Canvas* canvas = nullptr;
    // The hit is mapped to its handler before comparing, so a button's own icon lying over its
    // centre does not count as covering it.
    Graphic* top = HitTest(rt->LocalToScreen(rt->rect().center()), &canvas);
    if (!top || HandlerOf(top, canvas) != s) continue;
    seen.push_back(s);
    paths.push_back(PathOf(s->gameObject()));
  }
  return paths;
}

bool UiSystem::ScreenPointToLocalPointInRectangle(RectTransform& rect, const Vec2& screenPoint,
                                                  Vec2& localPoint) {
  UiSystem& ui = Get();
  ui.Layout();
  if (rect.layoutPass_ != ui.pass_) return false;
  return rect.ScreenToLocal(screenPoint, localPoint);
}

// ---- Drawing ------------------------------------------------------------------------------

namespace {

// The box a rectangle covers on the canvas, and whether it is the rectangle itself (neither
// turned nor skewed).
struct CanvasBox {
  Vec2 min, max;
  bool upright;
};
CanvasBox BoxOf(const glm::mat3& world, const UiRect& r) {
  const Vec2 corners[4] = {r.min(), {r.x + r.width, r.y}, r.max(), {r.x, r.y + r.height}};
  // The box starts inside out, so the first corner sets both ends. A square of side 100 turned by
  // 45 degrees gets a box about 141 wide: fit to test whether it is covered, too large to let it
  // cover others.
  CanvasBox box{Vec2(std::numeric_limits<float>::max()), Vec2(-std::numeric_limits<float>::max()),
                world[0][1] == 0 && world[1][0] == 0};
  for (const Vec2& c : corners) {
    const Vec2 p(world * glm::vec3(c, 1.0f));
    box.min = glm::min(box.min, p);
    box.max = glm::max(box.max, p);
  }
  return box;
}

}  // namespace

// A graphic drawn wholly under a later one that paints its whole rectangle opaque cannot be
// seen: the panels and buttons of a screen under an opened card, the insides of frames. The
// software renderer pays for every blended pixel, so such graphics stay out of the lists.
void UiSystem::FindHiddenItems() {
  hidden_.assign(items_.size(), false);
  covers_.clear();
  // Goes from the front backwards, so covers_ holds only graphics painted later than the current
  // one.
  for (size_t i = items_.size(); i-- > 0;) {
    const Item& item = items_[i];
    const Graphic& g = *item.graphic;
    if (!g.DrawsWithinItsRect() || !g.isActiveAndEnabled()) continue;
    const CanvasBox box = BoxOf(item.world, item.rect);
    // One cover must contain the whole box, edges included: under a cover from 0 to 100, an item
    // from 10 to 60 is hidden and one from 10 to 101 is not. Two covers that only together hide an
    // item are not noticed.
    for (const auto& [min, max] : covers_)
      if (box.min.x >= min.x && box.min.y >= min.y && box.max.x <= max.x && box.max.y <= max.y) {
        hidden_[i] = true;
        break;
      }
    // A hidden item need not become a cover, since the one hiding it already contains its box.
    if (!hidden_[i] && box.upright && item.alpha >= 1 && g.PaintsItsRectOpaque())
      covers_.emplace_back(box.min, box.max);
  }
}

ImDrawData* UiSystem::BuildDrawData(int width, int height) {
  // Lays out for the size being drawn, which can differ from screenSize(); pointer queries lay out
  // again for their own size.
  LayoutFor(Vec2(float(std::max(width, 1)), float(std::max(height, 1))));
  ImGuiScope scope(imgui_);
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(float(std::max(width, 1)), float(std::max(height, 1)));
  // ImGui requires a positive time step; a fixed one keeps it independent of the real frame time.
  io.DeltaTime = 1.0f / 60.0f;
  ImGui::NewFrame();
  UiDrawContext ctx;
  ctx.list = ImGui::GetBackgroundDrawList();
  // The tree's y grows upwards from the bottom and ImGui's downwards from the top; the height is
  // what converts between them.
  ctx.screenHeight = io.DisplaySize.y;
  // Needs the finished layout, as hidden_ is indexed like items_.
  FindHiddenItems();
  for (size_t i = 0; i < items_.size(); ++i) {
    const Item& item = items_[i];
    if (hidden_[i] || !item.graphic->isActiveAndEnabled()) continue;
    ctx.world = item.world;
    ctx.rect = item.rect;
    ctx.alpha = item.alpha;
    ctx.shade = item.shade;
    ctx.grey = item.grey;
    item.graphic->Populate(ctx);
  }
  ImGui::Render();
  return ImGui::GetDrawData();
}

void UiSystem::Draw(int width, int height) {
  ImDrawData* data = BuildDrawData(width, height);
  // Made at the first draw, so a run without a GPU creates no GL renderer.
  if (!gl_) gl_ = std::make_unique<UiGlRenderer>();
  gl_->Render(*data);
}

}  // namespace engine
