#pragma once
// The renderer service: draws every enabled camera in the engine's render phase, then raises
// onOverlay for the UI. Two backends: `gl` when a window (or an offscreen surface) is open,
// `none` otherwise (the model only: visibility is still worked out, nothing is drawn).
//
// Per camera, in increasing camera depth: clear, opaque renderers batched by material and mesh
// (batches front to back), the outline effect, the sky, then blended renderers, sprites and
// particles back to front.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/DrawItem.h"
#include "engine/render/QualitySettings.h"

namespace engine {

class BaseRenderer;
class Camera;
class Light;
class ParticleSystem;
class GlBackend;
class FrameStats;

class Renderer : public Service {
 public:
  Renderer();
  ~Renderer() override;

  /// Raised inside the render phase after the 3D pass, with the GL context current and the
  /// default framebuffer bound on the gl backend. Also raised on `none` (check hasGpu()).
  Event<> onOverlay;

  /// True when frames are drawn on the GPU (the gl backend).
  bool hasGpu() const;
  /// Size in pixels of the frame being drawn.
  int width() const;
  int height() const;
  /// Writes the last drawn frame to a PNG file; false (logged) without a GPU or on a write
  /// error. Read it after the engine's Tick and before Window::Present.
  bool Screenshot(const std::string& pngPath);
  /// Reads the last drawn frame as RGBA rows, bottom row first.
  bool ReadFrame(std::vector<uint8_t>& rgba, int& width, int& height);
  /// Waits until the GPU has finished the frame (benchmarks).
  void Finish();

  struct Stats {
    int drawCalls = 0;
    int triangles = 0;
    int visibleRenderers = 0;
  };
  const Stats& stats() const { return stats_; }

  /// Culls each camera's view into the lists it draws (the culling phase calls this; nothing is
  /// drawn), adding its time to the frame statistics' render submit.
  void Cull();
  /// Draws one frame now (the render phase calls this), from the lists of the last Cull, or
  /// culling first when none came since the last frame, adding its time to the frame
  /// statistics' render submit.
  void Render();

  // ---- Registration (the components do this when switched on and off) ---------------------
  void Add(BaseRenderer* r);
  void Remove(BaseRenderer* r);
  void Add(Camera* c);
  void Remove(Camera* c);
  void Add(Light* l);
  void Remove(Light* l);
  void Add(ParticleSystem* p);
  void Remove(ParticleSystem* p);
  /// Enabled cameras in drawing order.
  std::vector<Camera*> cameras() const;
  /// The first enabled camera tagged "MainCamera" in drawing order, else the first enabled
  /// one; null without any. Makes no list (game code asks every frame).
  Camera* MainCamera() const;
  /// Renderers switched on now (in no particular order).
  size_t rendererCount() const { return renderers_.size(); }

 private:
  bool EnsureBackend();
  void CullViews();
  void DrawViews();
  void DispatchVisibility();
  void SortCameras(std::vector<Camera*>& out) const;

  ListenerToken cullToken_ = 0, renderToken_ = 0;
  // Each renderer knows its place here, so switching one on or off costs the same however
  // many there are.
  std::vector<BaseRenderer*> renderers_;
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::vector<ParticleSystem*> particles_;
  std::unique_ptr<GlBackend> gl_;
  uint64_t glEpoch_ = 0;
  uint64_t drawnAtPresent_ = ~0ull;
  Stats stats_;
  FrameStats* frameStats_;
  // Kept from frame to frame, so that a frame allocates nothing.
  std::vector<Camera*> frameCameras_;
  // A camera's view as the culling left it for the render.
  struct CameraView {
    Camera* cam = nullptr;
    Vec4 rect{0};
    FrameParams frame;
    QualitySettings::Culling culling;
    std::vector<DrawItem> opaque, blended;
  };
  std::vector<CameraView> views_;
  size_t viewCount_ = 0;
  bool culled_ = false;  // the views are this frame's, not yet drawn
  std::vector<std::pair<Ref<GameObject>, bool>> visibilityChanges_;
  std::vector<Ref<Component>> visibilityTargets_;
};

}  // namespace engine
