#include "engine/render/Renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/FrameStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OutlineEffect.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderGlobals.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {
namespace {

template <class T>
void AddUnique(std::vector<T*>& list, T* item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

template <class T>
void RemoveItem(std::vector<T*>& list, T* item) {
  std::erase(list, item);
}

// The same bend the vertex stage applies, so culling sees objects where they are drawn.
Vec3 BendPoint(const FrameParams& f, Vec3 p) {
  const Vec3 rel = p - f.cameraPos;
  const Vec3 side(f.bendForward.z, 0, -f.bendForward.x);
  const float d = glm::dot(rel, f.bendForward);
  auto sq = [](float v) { return v > 0 ? v * v : 0.0f; };
  const float r = std::hypot(rel.x, rel.z);
  p.y -= 0.001f * (f.bend.x * sq(d - f.bend.y) + f.classicRunner.y * sq(d - f.classicRunner.w) +
                   f.littlePlanet.x * sq(r - f.littlePlanet.y));
  p += side *
       (0.001f * (f.bend.z * sq(d - f.bend.w) + f.classicRunner.x * sq(d - f.classicRunner.z)));
  return p;
}

struct Frustum {
  Vec4 planes[6];
  explicit Frustum(const Mat4& vp) {
    const Mat4 m = glm::transpose(vp);
    planes[0] = m[3] + m[0], planes[1] = m[3] - m[0];
    planes[2] = m[3] + m[1], planes[3] = m[3] - m[1];
    planes[4] = m[3] + m[2], planes[5] = m[3] - m[2];
    for (Vec4& p : planes)
      p /= std::max(1e-8f, glm::length(Vec3(p)));
  }
  bool Sees(const Vec3& c, float r) const {
    for (const Vec4& p : planes)
      if (glm::dot(Vec3(p), c) + p.w < -r) return false;
    return true;
  }
};

// Half the widest span of a mesh's bounds as the camera sees them, in world units: the largest
// semi-axis of the ellipse the bounds' inscribed ellipsoid casts on the plane facing `toward`
// (unit length). A ball gives its radius from any side, a long one seen end on the radius of
// its end. The bounding sphere, which culling needs, is up to three times wider than that for
// a ball stretched along one axis, and would keep it in its full version while it is small.
float SeenHalfSpan(const Mat4& model, const Vec3& extents, const Vec3& toward) {
  const Vec3 helper = std::abs(toward.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
  const Vec3 u = glm::normalize(glm::cross(helper, toward));
  const Vec3 v = glm::cross(toward, u);
  float uu = 0, vv = 0, uv = 0;
  for (int i = 0; i < 3; ++i) {
    const Vec3 axis = Vec3(model[i]) * extents[i];
    const float a = glm::dot(axis, u), b = glm::dot(axis, v);
    uu += a * a, vv += b * b, uv += a * b;
  }
  const float mid = 0.5f * (uu + vv), half = 0.5f * (uu - vv);
  return std::sqrt(mid + std::sqrt(half * half + uv * uv));
}

// The version of a mesh drawn at a size on screen: its few-pixel version below `tinyPixels`
// across, else the simplest of its chain of simpler versions below `lodPixels`, the one before
// it below three times that, and so on.
const Mesh* SimplerMeshFor(const Mesh& full, float across, const QualitySettings::Culling& c) {
  if (full.tiny && across < c.tinyPixels) return full.tiny.get();
  float limit = c.lodPixels;
  for (const Mesh* m = full.lod.get(); m && m->lod; m = m->lod.get())
    limit *= 3;
  const Mesh* drawn = &full;
  for (const Mesh* m = full.lod.get(); m && across < limit; m = m->lod.get(), limit /= 3)
    drawn = m;
  return drawn;
}

// The sky's colour at a height of its dome (the sine of the angle above the horizon), as the
// sky's shader works it out.
Color SkyColorAt(const Material& sky, float height) {
  const Vec4 horizon = sky.properties().GetVector("_HorizonColor", kSkyHorizonColor);
  const Vec4 toward = height >= 0 ? sky.properties().GetVector("_TopColor", kSkyTopColor)
                                  : sky.properties().GetVector("_BottomColor", kSkyBottomColor);
  const float e = std::max(0.01f, sky.properties().GetFloat("_Exponent", 1));
  const float t = std::pow(std::min(std::abs(height), 1.0f), e);
  const Color tint = sky.color();
  const Vec4 c = horizon + (toward - horizon) * t;
  return Color(c.x * tint.r, c.y * tint.g, c.z * tint.b, 1);
}

bool SkyFills(const Camera* c) {
  return c->clearFlags == CameraClear::Skybox && RenderSettings::skybox() != nullptr;
}

// Where the lowest quality level fills the sky with one colour: a little above the horizon,
// about the middle of the sky a gameplay camera shows.
constexpr float kFlatSkyHeight = 0.15f;

}  // namespace

uint32_t PointLightsReaching(const PointLightParams* lights, int count, const DrawItem* items,
                             size_t itemCount) {
  uint32_t mask = 0;
  for (int i = 0; i < count; ++i) {
    // A vertex at the light's range or farther gets nothing of it (as the shader falls off);
    // the margin keeps rounding on the side of lighting.
    const float reach = std::max(lights[i].range, 1e-3f);
    for (size_t k = 0; k < itemCount; ++k) {
      const float limit = (reach + items[k].radius) * 1.001f + 1e-3f;
      const Vec3 d = items[k].centre - lights[i].position;
      if (glm::dot(d, d) < limit * limit) {
        mask |= 1u << i;
        break;
      }
    }
  }
  return mask;
}

namespace {

FrameParams GlobalParams(const std::vector<Light*>& lights) {
  namespace g = shader_globals;
  FrameParams f;
  f.colorTint = Shader::GetGlobalColor(g::kColorTint).vec();
  f.brightness = Shader::GetGlobalFloat(g::kBrightness);
  f.rimColor = Shader::GetGlobalColor(g::kRimColor).vec();
  f.rimDirection = Shader::GetGlobalVector(g::kRimDirection);
  f.fogColor = Shader::GetGlobalColor(g::kFogColor).vec();
  f.fogHeightColor = Shader::GetGlobalColor(g::kFogHeightColor).vec();
  f.fogGlobal =
      Vec4(Shader::GetGlobalFloat(g::kFogDistanceStart), Shader::GetGlobalFloat(g::kFogDistanceEnd),
           Shader::GetGlobalFloat(g::kFogHeightStart), Shader::GetGlobalFloat(g::kFogHeightEnd));
  f.bend = Vec4(Shader::GetGlobalFloat(g::kCurvedVerticalSize),
                Shader::GetGlobalFloat(g::kCurvedVerticalOffset),
                Shader::GetGlobalFloat(g::kCurvedHorizontalSize),
                Shader::GetGlobalFloat(g::kCurvedHorizontalOffset));
  f.littlePlanet = Vec2(Shader::GetGlobalFloat(g::kLittlePlanetSize),
                        Shader::GetGlobalFloat(g::kLittlePlanetOffset));
  f.classicRunner = Vec4(Shader::GetGlobalFloat(g::kClassicRunnerSizeX),
                         Shader::GetGlobalFloat(g::kClassicRunnerSizeY),
                         Shader::GetGlobalFloat(g::kClassicRunnerOffsetX),
                         Shader::GetGlobalFloat(g::kClassicRunnerOffsetY));
  const Color amb = RenderSettings::ambientLight();
  f.ambient = Vec3(amb.r, amb.g, amb.b);
  f.fogLinear = Vec4(RenderSettings::fog() ? 1.0f : 0.0f, RenderSettings::fogStartDistance(),
                     RenderSettings::fogEndDistance(), 0);
  const Color fc = RenderSettings::fogColor();
  f.fogLinearColor = Vec3(fc.r, fc.g, fc.b);
  f.quality = QualitySettings::GetQualityLevel();
  // The brightest directional light lights the world; up to four point lights add to it.
  float best = -1;
  for (Light* l : lights) {
    if (!l->isActiveAndEnabled()) continue;
    const Vec3 c = Vec3(l->color.r, l->color.g, l->color.b) * l->intensity;
    if (l->type == Light::Type::Directional) {
      const float power = c.x + c.y + c.z;
      if (power > best) {
        best = power;
        f.lightColor = c;
        f.lightDir = -l->transform().forward();
      }
    } else if (f.pointCount < FrameParams::kMaxPointLights) {
      f.points[f.pointCount++] = {l->transform().position(), l->range, c};
    }
  }
  return f;
}

}  // namespace

Renderer::Renderer() : frameStats_(&Engine::Current().Service<FrameStats>()) {
  renderers_.reserve(8192);  // a level's renderers switch on and off within this room
  particles_.reserve(256);
  cullToken_ = Engine::Current().onCull.AddListener([this] { Cull(); });
  renderToken_ = Engine::Current().onRender.AddListener([this] { Render(); });
}

Renderer::~Renderer() {
  if (Engine::Exists()) {
    Engine::Current().onCull.RemoveListener(cullToken_);
    Engine::Current().onRender.RemoveListener(renderToken_);
  }
  // The GL objects went with their context when the window closed first.
  if (gl_ && !(Window::isOpen() && Window::contextEpoch() == glEpoch_)) gl_->Abandon();
}

bool Renderer::hasGpu() const {
  if (!Window::isOpen()) return false;
  return !gl_ || Window::contextEpoch() != glEpoch_ || gl_->ok();
}

int Renderer::width() const {
  return Screen::width();
}
int Renderer::height() const {
  return Screen::height();
}

bool Renderer::EnsureBackend() {
  if (!Window::isOpen() || (gl_ && Window::contextEpoch() != glEpoch_)) {
    if (gl_) {
      gl_->Abandon();  // its context is gone
      gl_.reset();
    }
    if (!Window::isOpen()) return false;
  }
  if (!gl_) {
    gl_ = std::make_unique<GlBackend>();
    glEpoch_ = Window::contextEpoch();
    if (!gl_->ok()) LogError("The world shaders did not build; drawing nothing");
  }
  return gl_->ok();
}

std::vector<Camera*> Renderer::cameras() const {
  std::vector<Camera*> out;
  SortCameras(out);
  return out;
}

Camera* Renderer::MainCamera() const {
  // Drawing order is by depth, then by switch-on order: the first of the lowest depth wins.
  Camera *first = nullptr, *tagged = nullptr;
  for (Camera* c : cameras_) {
    if (!c->isActiveAndEnabled()) continue;
    if (!first || c->depth < first->depth) first = c;
    if (c->gameObject().CompareTag("MainCamera") && (!tagged || c->depth < tagged->depth))
      tagged = c;
  }
  return tagged ? tagged : first;
}

void Renderer::SortCameras(std::vector<Camera*>& out) const {
  out.clear();
  // By depth, cameras of equal depth in the order they were switched on (an insertion sort:
  // there are few, and it needs no buffer).
  for (Camera* c : cameras_) {
    if (!c->isActiveAndEnabled()) continue;
    auto at = std::upper_bound(out.begin(), out.end(), c->depth,
                               [](float d, const Camera* x) { return d < x->depth; });
    out.insert(at, c);
  }
}

void Renderer::Cull() {
  const auto began = std::chrono::steady_clock::now();
  CullViews();
  frameStats_->AddRenderMs(
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count());
}

void Renderer::Render() {
  const auto began = std::chrono::steady_clock::now();
  if (!culled_) CullViews();
  DrawViews();
  frameStats_->AddRenderMs(
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count());
}

// What the render draws, worked out before it: the driver runs this while the previous frame
// is still on its way to the screen.
void Renderer::CullViews() {
  const bool gpu = hasGpu();
  SortCameras(frameCameras_);
  stats_ = Stats{};
  for (BaseRenderer* r : renderers_)
    r->seenThisFrame_ = false;

  static const std::shared_ptr<Mesh> spriteQuad = Mesh::Quad(1, 1);
  const FrameParams global = GlobalParams(lights_);
  viewCount_ = 0;
  for (Camera* cam : frameCameras_) {
    const Vec4 rect = cam->pixelRect();
    if (rect.z < 1 || rect.w < 1) continue;
    if (views_.size() == viewCount_) views_.emplace_back();
    CameraView& view = views_[viewCount_++];
    view.cam = cam;
    view.rect = rect;
    view.frame = global;
    FrameParams& f = view.frame;
    const Mat4 vp = cam->projectionMatrix() * cam->viewMatrix();
    f.viewProj = vp;
    f.cameraPos = cam->transform().position();
    f.cameraForward = cam->transform().forward();
    Vec3 ground(f.cameraForward.x, 0, f.cameraForward.z);
    if (glm::length(ground) < 1e-3f)
      ground = Vec3(cam->transform().up().x, 0, cam->transform().up().z);
    f.bendForward = glm::length(ground) > 1e-6f ? glm::normalize(ground) : Vec3(0, 0, 1);
    f.farClip = cam->farClipPlane;
    const Frustum frustum(vp);
    // Size on screen: a sphere of radius r at depth d spans 2 r * pixelsPerUnit / d pixels
    // across (perspective), 2 r * pixelsPerUnit (orthographic).
    view.culling = QualitySettings::culling();
    const QualitySettings::Culling& culling = view.culling;
    const float pixelsPerUnit =
        cam->orthographic
            ? rect.w / std::max(1e-4f, 2 * cam->orthographicSize)
            : rect.w / std::max(1e-4f, 2 * std::tan(glm::radians(cam->fieldOfView) * 0.5f));
    const float drawDistance = culling.drawDistance * cam->farClipPlane;

    std::vector<DrawItem>& opaque = view.opaque;
    std::vector<DrawItem>& blended = view.blended;
    opaque.clear();
    blended.clear();
    for (BaseRenderer* r : renderers_) {
      if (!r->isActiveAndEnabled()) continue;
      const int layer = r->gameObject().layer();
      if (!(cam->cullingMask & (1u << layer))) continue;
      Vec3 centre;
      float radius = 0;
      if (!r->WorldBounds(centre, radius)) continue;
      if (!frustum.Sees(BendPoint(f, centre), radius) && !frustum.Sees(centre, radius)) continue;
      const float depth = glm::dot(centre - f.cameraPos, f.cameraForward);
      const float across =
          2 * radius * pixelsPerUnit / (cam->orthographic ? 1 : std::max(depth, 1e-3f));
      if (across < (depth - radius > drawDistance ? culling.farMinPixels : culling.minPixels))
        continue;
      r->seenThisFrame_ = true;
      if (!gpu) continue;

      DrawItem item;
      item.sequence = static_cast<uint32_t>(opaque.size() + blended.size());
      item.layer = layer;
      item.order = r->sortingOrder;
      item.depth = depth;
      item.model = r->transform().localToWorldMatrix();
      const PropertySet& block = r->propertyBlock().properties();
      if (!block.empty()) {
        item.tint = block.GetColor("_Color");
        const bool onlyBatchable =
            block.floats().size() == static_cast<size_t>(block.HasFloat("_Desaturate")) &&
            block.vectors().size() == static_cast<size_t>(block.HasVector("_Color"));
        if (!onlyBatchable) item.block = &block;
      }
      if (auto* sprite = dynamic_cast<SpriteRenderer*>(r)) {
        item.mesh = spriteQuad.get();
        item.tint = item.tint * sprite->color;
        item.model =
            item.model * glm::scale(Mat4(1), Vec3(sprite->size.x * (sprite->flipX ? -1 : 1),
                                                  sprite->size.y * (sprite->flipY ? -1 : 1), 1));
      } else if (auto* mr = dynamic_cast<MeshRenderer*>(r)) {
        item.mesh = mr->mesh.get();
        if (mr->mesh->lod) {
          // Simpler versions follow the shape's own size on screen, not its bounding sphere.
          const Vec3 toward = cam->orthographic || glm::length(centre - f.cameraPos) < 1e-4f
                                  ? f.cameraForward
                                  : glm::normalize(centre - f.cameraPos);
          const Vec3 judged = mr->mesh->boundsExtents() * mr->mesh->lodAxes;
          const float seen = 2 * SeenHalfSpan(item.model, judged, toward) * pixelsPerUnit /
                             (cam->orthographic ? 1 : std::max(depth, 1e-3f));
          item.mesh = SimplerMeshFor(*mr->mesh, seen, culling);
        }
      }
      if (global.pointCount > 0 && item.mesh) {
        // A sphere around every vertex of the drawn mesh, whatever the matrix's shear.
        const Vec3 c = item.mesh->boundsCenter(), e = item.mesh->boundsExtents();
        item.centre = Vec3(item.model * Vec4(c, 1));
        item.radius = e.x * glm::length(Vec3(item.model[0])) +
                      e.y * glm::length(Vec3(item.model[1])) +
                      e.z * glm::length(Vec3(item.model[2]));
      }
      for (const auto& m : r->sharedMaterials()) {
        if (!m) continue;
        item.material = m.get();
        item.desaturate = block.HasFloat("_Desaturate") ? block.GetFloat("_Desaturate")
                                                        : m->shaderValues().desaturate;
        const bool blend = m->transparent || m->shader() == ShaderKind::Sprite ||
                           m->shader() == ShaderKind::Particle;
        (blend ? blended : opaque).push_back(item);
      }
    }
  }
  culled_ = true;
}

void Renderer::DrawViews() {
  culled_ = false;
  const bool gpu = EnsureBackend();
  const int w = width(), h = height();
  // The first camera may blank the whole surface itself (or cover it with the sky).
  bool firstClearsAll = false;
  if (!frameCameras_.empty()) {
    const Camera* c = frameCameras_.front();
    const Vec4 r = c->pixelRect();
    firstClearsAll = r.x <= 0 && r.y <= 0 && r.z >= w && r.w >= h &&
                     (c->clearFlags == CameraClear::SolidColor || SkyFills(c));
  }
  if (gpu) gl_->BeginFrame(w, h, !firstClearsAll);
  for (size_t v = 0; gpu && v < viewCount_; ++v) {
    CameraView& view = views_[v];
    Camera* cam = view.cam;
    const QualitySettings::Culling& culling = view.culling;
    // The clear below the sky's dome continues the dome's lowest colour. Shading the sky's
    // gradient costs a software renderer more than a tenth of the lowest level's frame: that
    // level clears to the sky's colour a little above the horizon instead.
    const bool clearColor =
        cam->clearFlags == CameraClear::SolidColor || cam->clearFlags == CameraClear::Skybox;
    const bool skyDome = SkyFills(cam) && culling.skyGradient;
    gl_->BeginCamera(view.rect, clearColor, cam->clearFlags != CameraClear::Nothing,
                     !SkyFills(cam) ? cam->backgroundColor
                     : skyDome      ? SkyColorAt(*RenderSettings::skybox(), kSkyDomeBottom)
                                    : SkyColorAt(*RenderSettings::skybox(), kFlatSkyHeight));
    gl_->SetFrame(view.frame);
    // The clear and the sky (on the far plane, drawn first) are handed over at once: a software
    // renderer's rasterising threads fill them while this thread sets up the world, which the
    // depth test then draws over the sky (a tenth off the lowest level's frame here). With the
    // sky, the world's last triangles are handed over before the see-through things and the
    // interface, for the same reason (6 to 9 % off a High frame); without it, the lowest level
    // loses more to that extra hand-over than it gains.
    if (skyDome) gl_->DrawSky(*RenderSettings::skybox());
    gl_->HandOver();
    gl_->DrawOpaque(view.opaque);
    if (auto* outline = cam->GetComponent<OutlineEffect>();
        outline && outline->isActiveAndEnabled())
      gl_->DrawOutline(view.opaque, outline->color, outline->width, outline->layerMask);
    if (skyDome) gl_->HandOver();
    gl_->DrawTransparent(view.blended);
    for (ParticleSystem* ps : particles_)
      if (ps->isActiveAndEnabled() && (cam->cullingMask & (1u << ps->gameObject().layer())))
        gl_->DrawParticles(*ps);
  }

  if (gpu) {
    gl_->EndFrame();
    stats_.drawCalls = gl_->drawCalls();
    stats_.triangles = gl_->triangles();
    drawnAtPresent_ = Window::presentCount();
  }
  for (BaseRenderer* r : renderers_)
    stats_.visibleRenderers += r->seenThisFrame_;
  DispatchVisibility();
  onOverlay.Invoke();
  // The frame's last commands go to the driver now: a software renderer rasterises them while
  // the next frame's logic runs, before the frame is shown.
  if (gpu) gl_->HandOver();
}

void Renderer::DispatchVisibility() {
  std::vector<std::pair<Ref<GameObject>, bool>>& changes = visibilityChanges_;
  changes.clear();
  for (BaseRenderer* r : renderers_) {
    if (r->seenThisFrame_ == r->visible_) continue;
    r->visible_ = r->seenThisFrame_;
    changes.emplace_back(Ref<GameObject>(&r->gameObject()), r->visible_);
  }
  for (auto& [ref, visible] : changes) {
    // A notice may switch or destroy objects; each target is checked before it is called.
    std::vector<Ref<Component>>& targets = visibilityTargets_;
    targets.clear();
    if (GameObject* o = ref.get())
      for (auto& c : o->components())
        if ((c->hooks() & kHookVisibility) && c->woken()) targets.emplace_back(c.get());
    for (auto& t : targets) {
      Component* c = t.get();
      if (!c) continue;
      if (visible)
        c->OnBecameVisible();
      else
        c->OnBecameInvisible();
    }
  }
}

bool Renderer::ReadFrame(std::vector<uint8_t>& rgba, int& w, int& h) {
  // A renderer asked for its first frame before it drew one reads what is on the surface.
  if (!hasGpu() || !EnsureBackend()) {
    LogWarning("No frame to read: nothing is drawn without a window");
    return false;
  }
  w = width(), h = height();
  const bool drew = drawnAtPresent_ != ~0ull;
  const bool presented = drew && Window::presentCount() != drawnAtPresent_;
  return gl_->ReadPixels(w, h, presented, rgba);
}

bool Renderer::Screenshot(const std::string& pngPath) {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  if (!ReadFrame(rgba, w, h)) {
    LogWarning("Screenshot {} not taken", pngPath);
    return false;
  }
  for (size_t i = 3; i < rgba.size(); i += 4)
    rgba[i] = 255;  // the frame is opaque
  stbi_flip_vertically_on_write(1);
  if (!stbi_write_png(pngPath.c_str(), w, h, 4, rgba.data(), w * 4)) {
    LogError("Could not write the screenshot {}", pngPath);
    return false;
  }
  LogInfo("Screenshot {} ({}x{})", pngPath, w, h);
  return true;
}

void Renderer::Finish() {
  if (gl_ && hasGpu()) gl_->Finish();
}

void Renderer::Add(BaseRenderer* r) {
  if (r->rendererSlot_ >= 0) return;
  r->rendererSlot_ = static_cast<int32_t>(renderers_.size());
  renderers_.push_back(r);
}

void Renderer::Remove(BaseRenderer* r) {
  if (r->rendererSlot_ < 0) return;
  // The last renderer takes the place of the one leaving.
  BaseRenderer* last = renderers_.back();
  renderers_[r->rendererSlot_] = last;
  last->rendererSlot_ = r->rendererSlot_;
  renderers_.pop_back();
  r->rendererSlot_ = -1;
  if (r->visible_) {
    r->visible_ = false;
    for (auto& c : r->gameObject().components())
      if ((c->hooks() & kHookVisibility) && c->woken()) c->OnBecameInvisible();
  }
}

void Renderer::Add(Camera* c) {
  AddUnique(cameras_, c);
}
void Renderer::Remove(Camera* c) {
  RemoveItem(cameras_, c);
}
void Renderer::Add(Light* l) {
  AddUnique(lights_, l);
}
void Renderer::Remove(Light* l) {
  RemoveItem(lights_, l);
}
void Renderer::Add(ParticleSystem* p) {
  AddUnique(particles_, p);
}
void Renderer::Remove(ParticleSystem* p) {
  RemoveItem(particles_, p);
}

}  // namespace engine
