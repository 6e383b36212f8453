// Offscreen frames of small fixed scenes, checked by pixel statistics.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "RenderFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OutlineEffect.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/render/Texture.h"

namespace render_test {
namespace {

using namespace engine;
namespace g = shader_globals;

// A quad facing the camera that covers the whole view at distance z (60 degree view).
GameObject* Wall(float z, std::shared_ptr<Material> m) {
  GameObject* o = CreatePrimitive(PrimitiveType::Quad, "Wall", std::move(m));
  o->transform().SetPosition(Vec3(0, 0, z));
  o->transform().SetLocalScale(Vec3(z * 3, z * 3, 1));
  return o;
}

TEST_F(RenderTest, LinearFogByDistance) {
  struct Case {
    float distance;
    float fogShare;  // expected share of the fog colour
  } cases[] = {{5, 0}, {9.5f, 0}, {15, 0.5f}, {20.5f, 1}, {40, 1}};
  const Color object(0, 1, 0), fog(1, 0, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    engine.reset();
    engine = std::make_unique<Engine>();
    MakeCamera();
    RenderSettings::SetFog(true);
    RenderSettings::SetFogColor(fog);
    RenderSettings::SetFogStartDistance(10);
    RenderSettings::SetFogEndDistance(20);
    Wall(c.distance, Material::Create(ShaderKind::Unlit, object));
    const Color centre = Frame().Mean(70, 50, 90, 70);
    const Color want = Color::Lerp(object, fog, c.fogShare);
    EXPECT_LT(Distance(centre, want), 0.08f) << centre.r << " " << centre.g << " " << centre.b;
  }
}

TEST_F(RenderTest, BendMovesAFarObject) {
  struct Case {
    const char* name;
    float value;
    Vec2 minShift;  // pixels the far box must move at least (sign gives the direction)
  } cases[] = {
      {g::kCurvedVerticalSize, 2, {0, -8}},
      {g::kCurvedHorizontalSize, 2, {8, 0}},
      {g::kLittlePlanetSize, 2, {0, -8}},
      {g::kClassicRunnerSizeX, 2, {8, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine.reset();
    engine = std::make_unique<Engine>();
    MakeCamera();
    GameObject* box = CreatePrimitive(PrimitiveType::Box, "Far",
                                      Material::Create(ShaderKind::Unlit, Color::White()));
    box->transform().SetPosition(Vec3(0, 0, 60));
    box->transform().SetLocalScale(Vec3(4));
    Vec2 straight, bent;
    ASSERT_TRUE(Frame().Centroid(Color::Black(), straight));
    Shader::SetGlobalFloat(c.name, c.value);
    ASSERT_TRUE(Frame().Centroid(Color::Black(), bent));
    const Vec2 shift = bent - straight;
    if (c.minShift.x > 0) {
      EXPECT_GT(shift.x, c.minShift.x);
    }
    if (c.minShift.y < 0) {
      EXPECT_LT(shift.y, c.minShift.y);
    }
    // An offset beyond the object leaves it where it was.
    std::string offset = c.name;
    offset.replace(offset.find("Size"), 4, "Offset");
    Shader::SetGlobalFloat(offset, 100);
    Vec2 past;
    ASSERT_TRUE(Frame().Centroid(Color::Black(), past));
    EXPECT_LT(glm::length(past - straight), 0.5f);
  }
}

TEST_F(RenderTest, TintAndBrightnessChangeTheAverageColour) {
  struct Case {
    Color tint;
    float brightness;
    Color want;
  } cases[] = {
      {Color::White(), 1, Color(0.8f, 0.8f, 0.8f)},
      {Color(1, 0, 0), 1, Color(0.8f, 0, 0)},
      {Color(0, 0, 1), 0.5f, Color(0, 0, 0.4f)},
  };
  for (const Case& c : cases) {
    engine.reset();
    engine = std::make_unique<Engine>();
    MakeCamera();
    Wall(5, Material::Create(ShaderKind::Unlit, Color(0.8f, 0.8f, 0.8f)));
    Shader::SetGlobalColor(g::kColorTint, c.tint);
    Shader::SetGlobalFloat(g::kBrightness, c.brightness);
    EXPECT_LT(Distance(Frame().Mean(), c.want), 0.03f);
  }
}

TEST_F(RenderTest, TextureOffsetMovesStripes) {
  Camera* cam = MakeCamera();
  cam->orthographic = true;
  cam->orthographicSize = 1;
  auto m = Material::Create(ShaderKind::Unlit);
  m->SetMainTexture(Texture::Stripes(8, 8, Color::Black(), Color::White(), 2));
  GameObject* quad = CreatePrimitive(PrimitiveType::Quad, "Stripes", m);
  quad->transform().SetPosition(Vec3(0, 0, 5));
  quad->transform().SetLocalScale(Vec3(2.0f * kWidth / kHeight, 2, 1));

  Image plain = Frame();
  EXPECT_LT(plain.Mean(10, 40, 30, 80).r, 0.1f);  // left band black
  EXPECT_GT(plain.Mean(130, 40, 150, 80).r, 0.9f);
  m->SetTextureOffset("_MainTexture", Vec2(0.5f, 0));
  Image moved = Frame();
  EXPECT_GT(moved.Mean(10, 40, 30, 80).r, 0.9f);
  EXPECT_LT(moved.Mean(130, 40, 150, 80).r, 0.1f);
  EXPECT_EQ(m->GetTextureOffset("_MainTexture"), Vec2(0.5f, 0));
}

TEST_F(RenderTest, OrthographicCameraInAViewportRect) {
  Camera* cam = MakeCamera();
  cam->orthographic = true;
  cam->orthographicSize = 2;
  cam->rect = Vec4(0.5f, 0, 0.5f, 1);  // right half of the screen
  cam->backgroundColor = Color(0, 0, 1);
  GameObject* box = CreatePrimitive(PrimitiveType::Box, "Box",
                                    Material::Create(ShaderKind::Unlit, Color(1, 1, 0)));
  box->transform().SetPosition(Vec3(1, 0, 5));
  box->transform().SetLocalScale(Vec3(0.5f));

  // Right half 80 px wide, 120 px high for 4 units: 30 px a unit, centre at (120, 60).
  const Vec3 p = cam->WorldToScreenPoint(Vec3(1, 0, 5));
  EXPECT_NEAR(p.x, 150, 0.5f);
  EXPECT_NEAR(p.y, 60, 0.5f);
  EXPECT_NEAR(p.z, 5, 1e-4f);

  Image img = Frame();
  EXPECT_LT(Distance(img.Mean(0, 0, 80, 120), Color::Black()), 0.01f);  // outside the rect
  EXPECT_LT(Distance(img.At(100, 20), Color(0, 0, 1)), 0.02f);
  // Measure the yellow box alone.
  Vec2 sum(0);
  int n = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      if (Distance(img.At(x, y), Color(1, 1, 0)) < 0.1f) sum += Vec2(x + 0.5f, y + 0.5f), ++n;
  ASSERT_GT(n, 0);
  EXPECT_NEAR(sum.x / n, 150, 1.0f);
  EXPECT_NEAR(sum.y / n, 60, 1.0f);
  EXPECT_NEAR(n, 15 * 15, 40);  // half a unit square is 15 px a side
}

// Every global value the world shaders read changes the frame when it changes.
TEST_F(RenderTest, EveryGlobalValueReachesTheShader) {
  auto base = [&] {
    Shader::SetGlobalColor(g::kRimColor, Color(0.5f, 0.5f, 0.5f, 1));
    Shader::SetGlobalVector(g::kRimDirection, Vec4(0, 1, 0, 0));
    Shader::SetGlobalColor(g::kFogColor, Color(1, 0, 0));
    Shader::SetGlobalColor(g::kFogHeightColor, Color(0, 0, 1));
    Shader::SetGlobalFloat(g::kFogDistanceStart, 5);
    Shader::SetGlobalFloat(g::kFogDistanceEnd, 60);
    Shader::SetGlobalFloat(g::kFogHeightStart, -1);
    Shader::SetGlobalFloat(g::kFogHeightEnd, 3);
    for (const char* n : {g::kCurvedVerticalSize, g::kCurvedHorizontalSize, g::kLittlePlanetSize,
                          g::kClassicRunnerSizeX, g::kClassicRunnerSizeY})
      Shader::SetGlobalFloat(n, 0.5f);
  };
  struct Case {
    const char* name;
    std::function<void()> change;
  } cases[] = {
      {g::kColorTint, [] { Shader::SetGlobalColor(g::kColorTint, Color(1, 0.5f, 0.2f)); }},
      {g::kBrightness, [] { Shader::SetGlobalFloat(g::kBrightness, 0.4f); }},
      {g::kRimColor, [] { Shader::SetGlobalColor(g::kRimColor, Color(0, 1, 0, 1)); }},
      {g::kRimDirection, [] { Shader::SetGlobalVector(g::kRimDirection, Vec4(1, 0, 0, 0)); }},
      {g::kFogColor, [] { Shader::SetGlobalColor(g::kFogColor, Color(0, 1, 0)); }},
      {g::kFogHeightColor, [] { Shader::SetGlobalColor(g::kFogHeightColor, Color(0, 1, 0)); }},
      {g::kFogDistanceStart, [] { Shader::SetGlobalFloat(g::kFogDistanceStart, 30); }},
      {g::kFogDistanceEnd, [] { Shader::SetGlobalFloat(g::kFogDistanceEnd, 20); }},
      {g::kFogHeightStart, [] { Shader::SetGlobalFloat(g::kFogHeightStart, 2); }},
      {g::kFogHeightEnd, [] { Shader::SetGlobalFloat(g::kFogHeightEnd, 20); }},
      {g::kCurvedVerticalSize, [] { Shader::SetGlobalFloat(g::kCurvedVerticalSize, 3); }},
      {g::kCurvedVerticalOffset, [] { Shader::SetGlobalFloat(g::kCurvedVerticalOffset, 30); }},
      {g::kCurvedHorizontalSize, [] { Shader::SetGlobalFloat(g::kCurvedHorizontalSize, 3); }},
      {g::kCurvedHorizontalOffset, [] { Shader::SetGlobalFloat(g::kCurvedHorizontalOffset, 30); }},
      {g::kLittlePlanetSize, [] { Shader::SetGlobalFloat(g::kLittlePlanetSize, 3); }},
      {g::kLittlePlanetOffset, [] { Shader::SetGlobalFloat(g::kLittlePlanetOffset, 30); }},
      {g::kClassicRunnerSizeX, [] { Shader::SetGlobalFloat(g::kClassicRunnerSizeX, 3); }},
      {g::kClassicRunnerSizeY, [] { Shader::SetGlobalFloat(g::kClassicRunnerSizeY, 3); }},
      {g::kClassicRunnerOffsetX, [] { Shader::SetGlobalFloat(g::kClassicRunnerOffsetX, 30); }},
      {g::kClassicRunnerOffsetY, [] { Shader::SetGlobalFloat(g::kClassicRunnerOffsetY, 30); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine.reset();
    engine = std::make_unique<Engine>();
    MakeCamera(Vec3(0, 2, 0));
    RenderSettings::SetAmbientLight(Color(0.3f, 0.3f, 0.3f));
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles(Vec3(50, 30, 0));
    sun->AddComponent<Light>();
    auto grey = Material::Create(ShaderKind::World, Color(0.7f, 0.7f, 0.7f));
    GameObject* ground = CreatePrimitive(PrimitiveType::Plane, "Ground", grey);
    ground->transform().SetPosition(Vec3(0, 0, 50));
    ground->transform().SetLocalScale(Vec3(2, 1, 10));
    for (int i = 0; i < 6; ++i) {
      GameObject* s = CreatePrimitive(PrimitiveType::Sphere, "Ball", grey);
      s->transform().SetPosition(Vec3(i % 2 ? -2.0f : 2.0f, 1, 6 + i * 8));
      s->transform().SetLocalScale(Vec3(2));
    }
    base();
    const Image before = Frame();
    c.change();
    const Image after = Frame();
    float diff = 0;
    for (int y = 0; y < before.height; ++y)
      for (int x = 0; x < before.width; ++x)
        diff += Distance(before.At(x, y), after.At(x, y));
    EXPECT_GT(diff / (before.width * before.height), 0.001f);  // identical frames give 0
  }
}

TEST_F(RenderTest, OutlineIsAnOnOffEffect) {
  Camera* cam = MakeCamera();
  auto* outline = cam->gameObject().AddComponent<OutlineEffect>();
  outline->color = Color(1, 0, 0);
  outline->width = 0.15f;
  CreatePrimitive(PrimitiveType::Sphere, "Ball",
                  Material::Create(ShaderKind::Unlit, Color::White()))
      ->transform()
      .SetPosition(Vec3(0, 0, 4));
  auto redShare = [](const Image& img) {
    int red = 0;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x)
        red += Distance(img.At(x, y), Color(1, 0, 0)) < 0.1f;
    return red;
  };
  EXPECT_GT(redShare(Frame()), 50);
  outline->SetEnabled(false);
  EXPECT_EQ(redShare(Frame()), 0);
}

TEST_F(RenderTest, SkyFillsWhatTheWorldLeaves) {
  Camera* cam = MakeCamera();
  cam->clearFlags = CameraClear::Skybox;
  auto sky = Material::Create(ShaderKind::Sky);
  sky->SetColor("_TopColor", Color(0, 0, 1));
  sky->SetColor("_HorizonColor", Color(1, 1, 1));
  sky->SetColor("_BottomColor", Color(0, 1, 0));
  RenderSettings::SetSkybox(sky);
  cam->transform().SetEulerAngles(Vec3(-60, 0, 0));  // look up
  Image up = Frame();
  EXPECT_GT(up.Mean(60, 100, 100, 120).b, 0.8f);
  EXPECT_LT(up.Mean(60, 100, 100, 120).g, 0.5f);
  // A box in front hides the sky.
  GameObject* box = CreatePrimitive(PrimitiveType::Box, "Box",
                                    Material::Create(ShaderKind::Unlit, Color(1, 0, 0)));
  box->transform().SetPosition(cam->transform().TransformPoint(Vec3(0, 0, 3)));
  EXPECT_LT(Distance(Frame().At(80, 60), Color(1, 0, 0)), 0.05f);
  // The lowest quality level fills the sky with its colour a little above the horizon,
  // whichever way the camera looks.
  box->SetActive(false);
  QualitySettings::SetQualityLevel(0);
  const Color flat(0.85f, 0.85f, 1);
  for (float pitch : {-60.0f, 0.0f}) {
    cam->transform().SetEulerAngles(Vec3(pitch, 0, 0));
    const Image img = Frame();
    EXPECT_LT(Distance(img.At(80, 5), flat), 0.02f) << "pitch " << pitch;
    EXPECT_LT(Distance(img.At(80, 115), flat), 0.02f) << "pitch " << pitch;
  }
  QualitySettings::SetQualityLevel(2);
}

// A point light lights what it reaches and nothing else: a batch out of every light's range
// draws without the lights' loop, and the same as with a light whose range touches the
// batch's bounds but none of its surface.
TEST_F(RenderTest, PointLightsLightOnlyWhatTheyReach) {
  MakeCamera();
  RenderSettings::SetAmbientLight(Color(0.3f, 0.3f, 0.3f));
  auto ball = [](const char* name, const Vec3& at, const Color& c) {
    GameObject* o =
        CreatePrimitive(PrimitiveType::Sphere, name, Material::Create(ShaderKind::World, c));
    o->transform().SetPosition(at);
  };
  ball("Left", Vec3(-1.5f, 0, 6), Color(0.7f, 0.7f, 0.7f));
  ball("Right", Vec3(1.8f, 0, 6), Color(0.6f, 0.7f, 0.8f));
  auto* light = GameObject::Create("Torch")->AddComponent<Light>();
  light->type = Light::Type::Point;
  light->color = Color(1, 0.6f, 0.2f);
  light->intensity = 2;
  light->gameObject().SetActive(false);
  auto half = [](const Image& img, bool right) {
    std::vector<uint8_t> out;
    for (int y = 0; y < img.height; ++y)
      for (int x = right ? img.width / 2 : 0; x < (right ? img.width : img.width / 2); ++x)
        for (int k = 0; k < 4; ++k)
          out.push_back(img.rgba[(static_cast<size_t>(y) * img.width + x) * 4 + k]);
    return out;
  };
  const Image dark = Frame();
  light->gameObject().SetActive(true);
  light->transform().SetPosition(Vec3(-1.5f, 0, 4.8f));  // before the left ball
  light->range = 2;
  const Image lit = Frame();
  // The left ball, about 17 pixels across about 26 pixels left of the middle.
  const Color litBall = lit.Mean(46, 52, 62, 68), darkBall = dark.Mean(46, 52, 62, 68);
  EXPECT_GT(litBall.r, darkBall.r + 0.1f);
  EXPECT_EQ(half(lit, true), half(dark, true)) << "the right ball is out of its reach";
  light->transform().SetPosition(Vec3(1.8f, 0, 8.6f));  // behind the right ball, short of it
  light->range = 1.5f;
  const Image behind = Frame();
  EXPECT_EQ(half(behind, true), half(dark, true));
  EXPECT_EQ(half(behind, false), half(dark, false));
}

TEST_F(RenderTest, BatchesByMaterial) {
  MakeCamera(Vec3(0, 0, -20));
  auto shared = Material::Create(ShaderKind::World, Color(0.5f, 0.6f, 0.7f));
  std::vector<MeshRenderer*> boxes;
  for (int i = 0; i < 60; ++i) {
    GameObject* o = CreatePrimitive(PrimitiveType::Box, "Box", shared);
    o->transform().SetPosition(Vec3((i % 10) - 5.0f, (i / 10) - 3.0f, 0));
    boxes.push_back(o->GetComponent<MeshRenderer>());
  }
  Frame();
  EXPECT_EQ(engine->Service<Renderer>().stats().drawCalls, 1);

  // Per-renderer colours through a property block, and materials that differ from it only in
  // their colour or their desaturation, keep the batch; other block values and a material with
  // another value draw alone.
  MaterialPropertyBlock tint;
  tint.SetColor("_Color", Color(1, 0, 0));
  tint.SetFloat("_Desaturate", 1);
  boxes[0]->SetPropertyBlock(tint);
  boxes[2]->material()->SetColor(Color(0, 0, 1));
  boxes[4]->material()->SetFloat("_Desaturate", 0.5f);
  Frame();
  EXPECT_EQ(engine->Service<Renderer>().stats().drawCalls, 1);
  MaterialPropertyBlock rim;
  rim.SetColor("_RimColor", Color(0, 1, 0));
  boxes[1]->SetPropertyBlock(rim);
  boxes[3]->material()->SetFloat("_Emission", 0.5f);
  Frame();
  EXPECT_EQ(engine->Service<Renderer>().stats().drawCalls, 3);
  EXPECT_EQ(shared->color(), Color(0.5f, 0.6f, 0.7f));
}

// Several batches from one frame's instance records, textured and not, each in its own place
// and colour (boxes whose materials differ in colour alone share one); a material changed
// between frames shows its new values.
TEST_F(RenderTest, EachBatchDrawsItsOwnObjectsWithItsOwnMaterial) {
  MakeCamera();
  auto unlit = [](const Color& c) { return Material::Create(ShaderKind::Unlit, c); };
  auto textured = [&](const Color& c) {
    auto m = unlit(Color::White());
    m->SetMainTexture(Texture::Solid(c));
    return m;
  };
  const struct {
    PrimitiveType shape;
    float x, y;
    std::shared_ptr<Material> material;
    Color seen;
  } objects[] = {
      {PrimitiveType::Box, -2, 1, unlit(Color(1, 0, 0)), Color(1, 0, 0)},
      {PrimitiveType::Box, 0, 1, unlit(Color(0, 1, 0)), Color(0, 1, 0)},
      {PrimitiveType::Sphere, 2, 1, unlit(Color(0, 0, 1)), Color(0, 0, 1)},
      {PrimitiveType::Box, -2, -1, textured(Color(1, 1, 0)), Color(1, 1, 0)},
      {PrimitiveType::Box, 0, -1, textured(Color(0, 1, 1)), Color(0, 1, 1)},
      {PrimitiveType::Sphere, 2, -1, textured(Color(1, 0, 1)), Color(1, 0, 1)},
  };
  std::vector<Vec2> centres;
  for (const auto& o : objects) {
    GameObject* g = CreatePrimitive(o.shape, "Object", o.material);
    g->transform().SetPosition(Vec3(o.x, o.y, 6));
    g->transform().SetLocalScale(Vec3(0.8f));
    // Where the object's centre lands in the 160 x 120 frame (60 degree view, looking along z).
    const float pixelsPerUnit = kHeight / (2 * std::tan(glm::radians(30.0f)));
    centres.push_back(
        Vec2(kWidth / 2 + o.x * pixelsPerUnit / 6, kHeight / 2 + o.y * pixelsPerUnit / 6));
  }
  Image img = Frame();
  EXPECT_GE(engine->Service<Renderer>().stats().drawCalls, 4);
  for (size_t i = 0; i < std::size(objects); ++i)
    EXPECT_LT(Distance(img.At(int(centres[i].x), int(centres[i].y)), objects[i].seen), 0.05f)
        << "object " << i;
  objects[1].material->SetColor(Color(1, 1, 1));
  objects[4].material->SetMainTexture(Texture::Solid(Color(0.5f, 0.5f, 0.5f)));
  img = Frame();
  EXPECT_LT(Distance(img.At(int(centres[1].x), int(centres[1].y)), Color(1, 1, 1)), 0.05f);
  EXPECT_LT(Distance(img.At(int(centres[4].x), int(centres[4].y)), Color(0.5f, 0.5f, 0.5f)), 0.05f);
  EXPECT_LT(Distance(img.At(int(centres[0].x), int(centres[0].y)), Color(1, 0, 0)), 0.05f);
}

// A particle takes its system's material colour times its own.
TEST_F(RenderTest, ParticlesShowTheirMaterialsColour) {
  MakeCamera();
  auto* ps = GameObject::Create("Fx")->AddComponent<ParticleSystem>();
  ps->Stop(true);
  ps->transform().SetPosition(Vec3(0, 0, 3));
  ps->startSpeed = Vec2(0, 0);
  ps->startSize = Vec2(2, 2);
  ps->startLifetime = Vec2(10, 10);
  ps->startColor = Color(1, 1, 0.5f);
  ps->endAlpha = 1;
  ps->shapeRadius = 0;
  ps->material->SetColor(Color(1, 0, 1));
  ps->Emit(1);
  const Color centre =
      Frame().Mean(kWidth / 2 - 4, kHeight / 2 - 4, kWidth / 2 + 4, kHeight / 2 + 4);
  EXPECT_GT(centre.r, 0.4f);
  EXPECT_LT(centre.g, 0.05f);
  EXPECT_GT(centre.b, 0.2f);
  EXPECT_LT(centre.b, centre.r * 0.8f);
}

TEST_F(RenderTest, RoundShapesSmallOnScreenDrawTheirSimplerMesh) {
  MakeCamera(Vec3(0, 0, 0));
  struct Shape {
    GameObject* object;
    const Mesh *full, *middle, *simplest, *tiny;
  };
  auto shape = [](PrimitiveType type) {
    GameObject* g =
        CreatePrimitive(type, "Shape", Material::Create(ShaderKind::World, Color(1, 0, 0)));
    const Mesh* full = g->GetComponent<MeshRenderer>()->mesh.get();
    EXPECT_NE(full->lod, nullptr);
    EXPECT_NE(full->lod->lod, nullptr);
    const Mesh* middle = full->lod.get();
    EXPECT_LT(middle->triangleCount(), full->triangleCount());
    EXPECT_LT(middle->lod->triangleCount(), middle->triangleCount());
    EXPECT_LT(full->tiny->triangleCount(), middle->lod->triangleCount());
    g->SetActive(false);
    return Shape{g, full, middle, middle->lod.get(), full->tiny.get()};
  };
  const Shape ball = shape(PrimitiveType::Sphere), capsule = shape(PrimitiveType::Capsule);
  enum Version { kFull, kMiddle, kSimplest, kTiny };
  // A unit ball spans about 104 / distance pixels across in the test's window, and so does a
  // capsule's width. Stretched along the line of sight a ball still shows a ball's outline,
  // which decides its version; a wide one decides by its width. A capsule's facets run around
  // its length: a long one is judged by its width, seen from the side or end on. Under ten
  // pixels every quality level draws the six-sided version.
  const struct {
    const Shape* shape;
    int quality;
    float distance;
    Vec3 scale, euler;
    Version drawn;
  } cases[] = {
      {&ball, 2, 0.9f, Vec3(1), Vec3(0), kFull},
      {&ball, 2, 2, Vec3(1), Vec3(0), kMiddle},
      {&ball, 2, 5, Vec3(1), Vec3(0), kSimplest},
      {&ball, 2, 80, Vec3(1), Vec3(0), kTiny},
      {&ball, 0, 8, Vec3(1), Vec3(0), kSimplest},
      {&ball, 0, 12, Vec3(1), Vec3(0), kTiny},
      {&ball, 1, 0.9f, Vec3(1), Vec3(0), kMiddle},
      {&ball, 1, 2, Vec3(1), Vec3(0), kSimplest},
      {&ball, 0, 0.9f, Vec3(1), Vec3(0), kSimplest},
      {&ball, 2, 4, Vec3(1, 1, 6), Vec3(0), kSimplest},
      {&ball, 2, 4, Vec3(6, 1, 1), Vec3(0), kFull},
      {&capsule, 2, 2, Vec3(1, 3, 1), Vec3(0), kMiddle},
      {&capsule, 2, 8, Vec3(1, 3, 1), Vec3(90, 0, 0), kSimplest},
      {&capsule, 2, 4, Vec3(6, 1, 1), Vec3(0), kFull},
      {&capsule, 2, 0.9f, Vec3(1), Vec3(0), kFull},
  };
  for (const auto& c : cases) {
    QualitySettings::SetQualityLevel(c.quality);
    GameObject* g = c.shape->object;
    g->SetActive(true);
    g->transform().SetPosition(Vec3(0, 0, c.distance));
    g->transform().SetLocalScale(c.scale);
    g->transform().SetLocalEulerAngles(c.euler);
    Frame();
    g->SetActive(false);
    const Mesh* drawn[] = {c.shape->full, c.shape->middle, c.shape->simplest, c.shape->tiny};
    EXPECT_EQ(engine->Service<Renderer>().stats().triangles, drawn[c.drawn]->triangleCount())
        << (c.shape == &ball ? "ball" : "capsule") << " at quality " << c.quality << " at "
        << c.distance << " scaled " << c.scale.x << ", " << c.scale.y << ", " << c.scale.z
        << " turned " << c.euler.x;
  }
}

// Without a texture a mesh draws from a copy whose vertices that differ only in texture
// coordinates (a round shape's seam and poles) are one: it must show what the mesh shows with
// a plain white texture, under the sun and the rim light, in every round shape and in a
// mesh whose parts keep their own colours where they touch.
TEST_F(RenderTest, AMeshWithoutATextureLooksAsWithAWhiteOne) {
  MakeCamera();
  RenderSettings::SetAmbientLight(Color(0.3f, 0.3f, 0.3f));
  auto* sun = GameObject::Create("Sun")->AddComponent<Light>();
  sun->transform().SetLocalEulerAngles(Vec3(40, -30, 0));
  Shader::SetGlobalColor(g::kRimColor, Color(0.9f, 0.8f, 0.5f, 1));
  const std::shared_ptr<Mesh> halves =
      Mesh::Combine({{PrimitiveMesh(PrimitiveType::Sphere),
                      glm::translate(Mat4(1), Vec3(-0.2f, 0, 0)), Color(1, 0.2f, 0.2f)},
                     {PrimitiveMesh(PrimitiveType::Sphere),
                      glm::translate(Mat4(1), Vec3(0.2f, 0, 0)), Color(0.2f, 0.2f, 1)}});
  const std::shared_ptr<Mesh> meshes[] = {
      PrimitiveMesh(PrimitiveType::Sphere), PrimitiveMesh(PrimitiveType::Capsule),
      PrimitiveMesh(PrimitiveType::Cylinder), PrimitiveMesh(PrimitiveType::Cone), halves};
  const std::shared_ptr<Texture> white = Texture::Solid(Color::White());
  for (const std::shared_ptr<Mesh>& mesh : meshes) {
    auto material = Material::Create(ShaderKind::World, Color(0.7f, 0.8f, 0.6f));
    GameObject* o = GameObject::Create("Shape");
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->SetSharedMaterial(material);
    o->transform().SetPosition(Vec3(0, -0.2f, 2.5f));
    o->transform().SetLocalEulerAngles(Vec3(35, 20, 0));  // the poles and the seam in view
    const Image plain = Frame();
    material->SetMainTexture(white);
    const Image textured = Frame();
    int differing = 0, lit = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        lit += Distance(plain.At(x, y), Color::Black()) > 0.05f;
        differing += Distance(plain.At(x, y), textured.At(x, y)) > 0.02f;
      }
    EXPECT_GT(lit, kWidth * kHeight / 40) << "the shape is in view";
    EXPECT_EQ(differing, 0) << mesh->vertices.size() << " vertices";
    o->SetActive(false);
  }
}

TEST_F(RenderTest, ScreenshotWritesAPng) {
  MakeCamera()->backgroundColor = Color(0, 1, 0);
  engine->RunFrames(1);
  const std::string path = dataDir.File("shot.png");
  ASSERT_TRUE(engine->Service<Renderer>().Screenshot(path));
  FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  unsigned char sig[8] = {};
  EXPECT_EQ(std::fread(sig, 1, 8, f), 8u);
  std::fclose(f);
  EXPECT_EQ(sig[1], 'P');
  EXPECT_EQ(sig[2], 'N');
  EXPECT_FALSE(engine->Service<Renderer>().Screenshot(dataDir.File("missing/dir/shot.png")));
}

}  // namespace
}  // namespace render_test
