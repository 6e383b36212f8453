/*
 * Builds the demo level in code: the look, camera, sun, bobbing figures, ground, obstacles and
 * dust. RegisterDemoScene hands the scene manager a builder that makes the track first and the
 * physics corner after it. BuildDemoTrack works to a budget of rendered objects: the figures take
 * a fixed share, a tenth of the rest becomes ground, and what remains becomes obstacles spread
 * over that ground. The look is set through global render settings and shader values, not on the
 * scene's own objects.
 */
#include "app/demo/DemoScene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderGlobals.h"

namespace app {
namespace {

using namespace engine;
namespace g = shader_globals;

// Serves as both the spacing and the scale of the slabs along z, so that they meet without gaps,
// and as the measure of the track's length.
constexpr float kSlabLength = 8;

// Bobs and turns a figure in game time.
class Bob : public Component {
 public:
  // An offset in radians, added to the scaled time, that keeps the figures from moving in step.
  float phase = 0;
  // The resting place, read when the component starts; a figure must be placed before then, or it
  // bobs around the wrong spot.
  Vec3 base{0, 0, 0};
  void OnStart() override { base = transform().localPosition(); }
  void OnUpdate() override {
    // Each pose is worked out afresh from base and the time, so no error builds up. The absolute
    // sine gives a hop of 0 to 0.4 about every 1.05 seconds (pi / 3), and the half-speed sine
    // turns the figure up to 25 degrees each way over about 4.2 seconds.
    const float t = Time::time() * 3 + phase;
    transform().SetLocalPosition(base + Vec3(0, std::abs(std::sin(t)) * 0.4f, 0));
    transform().SetLocalEulerAngles(Vec3(0, std::sin(t * 0.5f) * 25, 0));
  }
};

void SetLook() {
  RenderSettings::SetAmbientLight(Color(0.38f, 0.4f, 0.46f));
  RenderSettings::SetFog(true);
  // The same colour is used for the sky's horizon and the shader fog below, so that distant
  // objects fade into the sky without a visible edge. Change all three together.
  RenderSettings::SetFogColor(Color(0.74f, 0.82f, 0.9f));
  RenderSettings::SetFogStartDistance(30);
  RenderSettings::SetFogEndDistance(120);
  auto sky = Material::Create(ShaderKind::Sky);
  sky->SetColor("_TopColor", Color(0.22f, 0.45f, 0.82f));
  sky->SetColor("_HorizonColor", Color(0.74f, 0.82f, 0.9f));
  sky->SetColor("_BottomColor", Color(0.55f, 0.6f, 0.62f));
  sky->SetFloat("_Exponent", 0.6f);
  RenderSettings::SetSkybox(sky);

  Shader::SetGlobalColor(g::kColorTint, Color(1.0f, 0.96f, 0.88f));
  Shader::SetGlobalFloat(g::kBrightness, 1.05f);
  Shader::SetGlobalColor(g::kRimColor, Color(1.0f, 0.85f, 0.6f, 0.8f));
  Shader::SetGlobalVector(g::kRimDirection, Vec4(-0.5f, 0.6f, -0.4f, 0));
  Shader::SetGlobalColor(g::kFogColor, Color(0.74f, 0.82f, 0.9f));
  Shader::SetGlobalColor(g::kFogHeightColor, Color(0.85f, 0.8f, 0.7f));
  // The shader globals carry their own fog distances, 15 to 200, separate from the 30 to 120 set
  // in RenderSettings above.
  Shader::SetGlobalFloat(g::kFogDistanceStart, 15);
  Shader::SetGlobalFloat(g::kFogDistanceEnd, 200);
  Shader::SetGlobalFloat(g::kFogHeightStart, -2);
  Shader::SetGlobalFloat(g::kFogHeightEnd, 6);
  Shader::SetGlobalFloat(g::kCurvedVerticalSize, 2.4f);
  Shader::SetGlobalFloat(g::kCurvedVerticalOffset, 6);
  Shader::SetGlobalFloat(g::kCurvedHorizontalSize, -4.0f);
  Shader::SetGlobalFloat(g::kCurvedHorizontalOffset, 6);
}

// Makes one figure from five drawn parts: body, head, hat and two legs. BuildDemoTrack subtracts
// that number for each figure, so a part added here must be counted there too. The parts hang from
// an undrawn root, and moving the root moves them all.
GameObject* Figure(const Vec3& at, const Color& body, float phase) {
  GameObject* root = GameObject::Create("Figure");
  root->transform().SetPosition(at);
  auto skin = Material::Create(ShaderKind::World, Color(0.93f, 0.76f, 0.62f));
  auto cloth = Material::Create(ShaderKind::World, body);
  GameObject* torso = CreatePrimitive(PrimitiveType::Capsule, "Body", cloth, &root->transform());
  torso->transform().SetLocalPosition(Vec3(0, 1.1f, 0));
  torso->transform().SetLocalScale(Vec3(0.7f, 0.55f, 0.5f));
  GameObject* head = CreatePrimitive(PrimitiveType::Sphere, "Head", skin, &root->transform());
  head->transform().SetLocalPosition(Vec3(0, 1.95f, 0));
  head->transform().SetLocalScale(Vec3(0.5f));
  GameObject* hat = CreatePrimitive(PrimitiveType::Cone, "Hat", cloth, &root->transform());
  hat->transform().SetLocalPosition(Vec3(0, 2.15f, 0));
  hat->transform().SetLocalScale(Vec3(0.55f, 0.5f, 0.55f));
  for (float side : {-1.0f, 1.0f}) {
    GameObject* leg = CreatePrimitive(PrimitiveType::Cylinder, "Leg", cloth, &root->transform());
    leg->transform().SetLocalPosition(Vec3(0.17f * side, 0.35f, 0));
    leg->transform().SetLocalScale(Vec3(0.18f, 0.35f, 0.18f));
  }
  // Set right after the component is added, before its first update reads it.
  root->AddComponent<Bob>()->phase = phase;
  return root;
}

}  // namespace

// The argument is the number of drawn primitives to aim for. With 300, the figures take 20, the
// ground 28 of the remaining 280, and obstacles the last 252. Below 21 the count cannot be met,
// because the figures and one slab are made regardless.
void BuildDemoTrack(int renderers) {
  SetLook();
  GameObject* camObj = GameObject::Create("Main Camera");
  camObj->SetTag("MainCamera");
  camObj->transform().SetPosition(Vec3(0, 4.2f, -7));
  camObj->transform().SetEulerAngles(Vec3(14, 0, 0));
  auto* cam = camObj->AddComponent<Camera>();
  cam->fieldOfView = 55;
  cam->farClipPlane = 400;

  GameObject* sun = GameObject::Create("Sun");
  sun->transform().SetEulerAngles(Vec3(48, -35, 0));
  auto* light = sun->AddComponent<Light>();
  light->color = Color(1, 0.95f, 0.85f);
  light->intensity = 0.9f;

  // Flat colours, as the game's own levels are drawn.
  auto groundA = Material::Create(ShaderKind::World, Color(0.5f, 0.68f, 0.35f));
  auto groundB = Material::Create(ShaderKind::World, Color(0.72f, 0.6f, 0.42f));
  auto crate = Material::Create(ShaderKind::World, Color(0.8f, 0.45f, 0.2f));
  auto rock = Material::Create(ShaderKind::World, Color(0.55f, 0.55f, 0.6f));
  auto post = Material::Create(ShaderKind::World, Color(0.9f, 0.9f, 0.85f));
  // Low-poly props: the look is flat colours, and a software renderer shades every vertex.
  auto rockMesh = Mesh::Sphere(0.5f, 7, 5);
  auto postMesh = Mesh::Cylinder(0.5f, 2, 6);

  // Four figures of five parts each, near the camera.
  const Color bodies[] = {
      {0.85f, 0.2f, 0.2f}, {0.2f, 0.4f, 0.85f}, {0.95f, 0.75f, 0.1f}, {0.3f, 0.7f, 0.35f}};
  const Vec3 spots[] = {{0, 0.25f, 3}, {-3, 0.25f, 9}, {3, 0.25f, 14}, {0, 0.25f, 22}};
  for (int i = 0; i < 4; ++i)
    Figure(spots[i], bodies[i], i * 1.3f);
  // Four figures of five parts. The floor of 0 keeps a small request from turning into a negative
  // count.
  int left = std::max(0, renderers - 4 * 5);

  // Ground slabs, alternating two materials, one in ten of the objects.
  const int slabs = std::max(1, left / 10);
  GameObject* track = GameObject::Create("Track");
  for (int i = 0; i < slabs; ++i) {
    GameObject* slab =
        CreatePrimitive(PrimitiveType::Box, "Slab", i % 2 ? groundB : groundA, &track->transform());
    // The centre lies half a thickness below zero, so the top face is at y = 0, where the floor
    // collider of BuildDemoPhysics has its top.
    slab->transform().SetPosition(Vec3(0, -0.25f, i * kSlabLength));
    slab->transform().SetLocalScale(Vec3(16, 0.5f, kSlabLength));
  }
  // Can reach -1 when the figures used up the whole budget; the obstacle loop then does not run,
  // and its division by left is never reached with zero.
  left -= slabs;

  // Obstacles in the three lanes and posts along the edges, spread over the track.
  const float length = slabs * kSlabLength;
  for (int i = 0; i < left; ++i) {
    // Puts each obstacle in the middle of an equal share of the stretch. With 28 slabs, length is
    // 224, so 252 obstacles stand about 0.86 apart, the first near z = 6.43.
    const float z = 6 + (length - 8) * (i + 0.5f) / left;
    const int kind = i % 3;
    GameObject* o = nullptr;
    if (kind == 0) {
      o = CreatePrimitive(PrimitiveType::Box, "Crate", crate, &track->transform());
      // Crates are every third object, so i / 3 counts them and the remainder picks the lane: i =
      // 0, 3, 6 give x = -3, 0, 3, and i = 9 starts again at -3.
      o->transform().SetPosition(Vec3(((i / 3) % 3 - 1) * 3.0f, 0.5f, z));
    } else if (kind == 1) {
      o = CreatePrimitive(PrimitiveType::Sphere, "Rock", rock, &track->transform());
      // i grows by 3 from one rock to the next, so its parity flips and the sides alternate: i = 1
      // is at -6.5, i = 4 at 6.5. The posts use the opposite signs, which puts each on the same
      // side as the rock before it.
      o->transform().SetPosition(Vec3((i % 2 ? -6.5f : 6.5f), 0.4f, z));
      o->transform().SetLocalScale(Vec3(1.4f, 0.9f, 1.2f));
      // Replaces the primitive's own mesh with the one low-poly mesh that all the rocks share.
      o->GetComponent<MeshRenderer>()->mesh = rockMesh;
    } else {
      o = CreatePrimitive(PrimitiveType::Cylinder, "Post", post, &track->transform());
      o->transform().SetPosition(Vec3((i % 2 ? 7.6f : -7.6f), 1.0f, z));
      o->transform().SetLocalScale(Vec3(0.4f, 1.0f, 0.4f));
      o->GetComponent<MeshRenderer>()->mesh = postMesh;
    }
  }

  // Dust behind the first figure.
  GameObject* dust = GameObject::Create("Dust");
  dust->transform().SetPosition(Vec3(0, 0.2f, 2.5f));
  dust->transform().SetEulerAngles(Vec3(-70, 180, 0));
  auto* ps = dust->AddComponent<ParticleSystem>();
  ps->startColor = Color(0.85f, 0.78f, 0.65f, 0.7f);
  ps->startSpeed = Vec2(0.6f, 1.4f);
  ps->startSize = Vec2(0.25f, 0.5f);
  ps->endSize = 2.0f;
  // At 18 a second and a life of at most 1.4 seconds, only about 25 particles are alive at once.
  ps->rateOverTime = 18;
  ps->startLifetime = Vec2(0.8f, 1.4f);
}

void RegisterDemoScene() {
  SceneManager::Register("Demo", [](Scene&) {
    // The 300 covers the figures, slabs and obstacles; the dust and everything BuildDemoPhysics
    // adds come on top.
    BuildDemoTrack(300);
    BuildDemoPhysics();
  });
}

}  // namespace app
