#pragma once
// The UI service: lays out every live canvas, routes the pointer to widgets and draws them.
//
// Once a frame, in the UI pointer step (after the input state of the frame is applied, before any
// OnUpdate), the primary pointer (mouse button 0 / touch 0) is routed:
// - pointer down: the topmost graphic under it that the pointer can hit is found (canvases by
//   sortOrder, then later siblings over earlier ones, children over parents); the nearest
//   Button, Toggle or Slider on that object or above it takes the press and, when
//   interactable, gets OnPointerDown. A hit graphic with no such owner swallows the press.
// - pointer moved while held: the pressed widget gets OnDrag (sliders follow the pointer).
// - pointer up: the pressed widget gets OnClick when the topmost widget under the release
//   point is still the same one.
// Escape and Enter then go to the topmost open PanelKeys (see PanelKeys.h).
// Drawing happens in the renderer's overlay pass through Dear ImGui's draw lists; without a
// GPU the tree still lays out and routes the pointer.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/mat3x3.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiRect.h"

struct ImDrawData;
struct ImGuiContext;

namespace engine {

class Canvas;
class Graphic;
class PanelKeys;
class RectTransform;
class Selectable;
class UiGlRenderer;

class UiSystem : public Service {
 public:
  UiSystem();
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  /// Returns the engine's UI service (created on first use).
  static UiSystem& Get() { return Engine::Current().Service<UiSystem>(); }

  // ---- Screen -----------------------------------------------------------------------------
  /// Returns the size in pixels the pointer is routed for: Screen's (the window's, or the
  /// simulated screen of a headless run).
  Vec2 screenSize() const;

  // ---- Queries (each lays the tree out first) -------------------------------------------
  /// Finds the screen point (pixels, origin bottom-left) of the centre of the widget at a path
  /// "Root/Child/Leaf" in the open or the persistent scene; false when there is no such
  /// object, it is switched off, or it is not on a live canvas.
  static bool ScreenPointOf(const std::string& objectPath, Vec2& out);
  /// Converts a screen point to a point in a widget's own frame (origin at its pivot, canvas
  /// units); false when the widget is not on a live canvas or is scaled to nothing.
  static bool ScreenPointToLocalPointInRectangle(RectTransform& rect, const Vec2& screenPoint,
                                                 Vec2& localPoint);
  /// Returns the topmost graphic the pointer can hit at a screen point (null: none).
  Graphic* Raycast(const Vec2& screenPoint);
  /// Returns the widget a press at a screen point goes to (null: none, or swallowed).
  Selectable* PressTargetAt(const Vec2& screenPoint);
  /// Lays out every live canvas for the current screen size.
  void Layout();
  /// Returns the paths ("Root/Child/Leaf") of the buttons, toggles and sliders that are shown,
  /// interactable and uncovered at their centre now, in drawing order: what a script can tap.
  std::vector<std::string> PressableButtonPaths();

  // ---- Drawing ------------------------------------------------------------------------------
  /// Lays out for a frame of this size and builds its draw lists; valid until the next call.
  ImDrawData* BuildDrawData(int width, int height);
  /// Builds the draw lists and draws them into the framebuffer bound in the current GL context.
  void Draw(int width, int height);
  /// Counts the graphics of the last layout pass (drawn or not).
  int graphicCount() const { return static_cast<int>(items_.size()); }

  // ---- Canvases register themselves while enabled -------------------------------------------
  void AddCanvas(Canvas* canvas);
  void RemoveCanvas(Canvas* canvas);
  // ---- Panels that take Escape and Enter (PanelKeys), topmost last ----------------------------
  void AddKeyPanel(PanelKeys* panel);
  void RemoveKeyPanel(PanelKeys* panel);
  /// Returns the panel that takes the keys now (null: none).
  PanelKeys* topKeyPanel() const;

 private:
  struct Item {
    Graphic* graphic;
    Canvas* canvas;
    glm::mat3 world;
    UiRect rect;
    float alpha;
    bool hittable;
    float shade;
    float grey;
  };
  struct Frame {
    glm::mat3 world;
    UiRect rect;
    float alpha;
    bool blocks;
    float shade;
    float grey;
  };
  void ProcessPointer();
  void ProcessKeys();
  void LayoutFor(const Vec2& size);
  void LayoutChildren(GameObject& o, const Frame& parent, Canvas* canvas);
  void LayoutNode(GameObject& o, Frame frame, Canvas* canvas);
  Graphic* HitTest(const Vec2& p, Canvas** canvasOut) const;
  void FindHiddenItems();
  Selectable* HandlerOf(Graphic* g, Canvas* canvas) const;

  ListenerToken pointerToken_ = 0;
  ListenerToken overlayToken_ = 0;
  std::vector<Canvas*> canvases_;
  std::vector<Ref<PanelKeys>> keyPanels_;
  std::vector<Canvas*> roots_;  // kept from frame to frame: a layout allocates nothing
  std::vector<Item> items_;
  // Drawing: by item, whether it lies wholly under a later opaque graphic; and the canvas
  // boxes of the opaque ones met so far (kept from frame to frame).
  std::vector<bool> hidden_;
  std::vector<std::pair<Vec2, Vec2>> covers_;
  uint64_t pass_ = 0;
  Ref<Selectable> pressed_;
  Vec2 lastPointer_{0, 0};
  ImGuiContext* imgui_ = nullptr;
  std::unique_ptr<UiGlRenderer> gl_;
};

}  // namespace engine
