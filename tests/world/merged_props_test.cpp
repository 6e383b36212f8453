// Props whose parts never move apart (trees, ferns, torch pillars) are one mesh with their
// colours in the vertices: drawn near, at a middle distance and far, the merged prop must give
// the picture its parts gave one renderer each; props of the same pieces share one mesh.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "game/content/PropKit.h"
#include "support/TestEngine.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vec3;
using prop_kit::Piece;

constexpr int kWidth = 320, kHeight = 240;

const std::vector<Piece> kTorchPillar = {
    {PrimitiveType::Cylinder, Color(0.55f, 0.52f, 0.5f), {0, 2.0f, 0}, {0.8f, 2.0f, 0.8f}},
    {PrimitiveType::Sphere, Color(1.0f, 0.6f, 0.15f), {0, 4.2f, 0}, Vec3(0.45f)}};
const std::vector<Piece> kFern = {
    {PrimitiveType::Cylinder, Color(0.4f, 0.28f, 0.15f), {0, 1.2f, 0}, {0.25f, 1.2f, 0.25f}},
    {PrimitiveType::Cone, Color(0.3f, 0.45f, 0.15f), {0, 1.8f, 0}, {1.8f, 0.8f, 1.8f}},
    {PrimitiveType::Cone, Color(0.27f, 0.4f, 0.13f), {0, 2.3f, 0}, {1.35f, 0.8f, 1.35f}},
    {PrimitiveType::Cone, Color(0.24f, 0.36f, 0.12f), {0, 2.8f, 0}, {0.9f, 0.8f, 0.9f}}};

class MergedPropsTest : public testing_support::EngineTest {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(testing_support::OpenOffscreenWindow(kWidth, kHeight));
  }
  static void TearDownTestSuite() { engine::Window::Close(); }

  // One frame of the prop, merged or in parts, `distance` in front of a camera level with its
  // middle, lit by a low sun from the side.
  std::vector<uint8_t> Draw(const std::vector<Piece>& pieces, float scale, bool merged,
                            float distance) {
    engine.reset();
    StartEngine();
    GameObject* cam = GameObject::Create("Camera");
    cam->transform().SetPosition(Vec3(0, 2 * scale, -distance));
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClear::SolidColor;
    camera->backgroundColor = Color::Black();
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles(Vec3(40, 60, 0));
    sun->AddComponent<engine::Light>();
    engine::RenderSettings::SetAmbientLight(Color(0.3f, 0.3f, 0.35f));
    if (merged) {
      prop_kit::MergedPart("Prop", pieces, nullptr, Vec3(0), scale);
    } else {
      GameObject* root = GameObject::Create("Prop");
      root->transform().SetLocalScale(Vec3(scale));
      for (const Piece& p : pieces)
        prop_kit::Part(p.type, "Piece", p.color, &root->transform(), p.position, p.scale,
                       p.eulerDegrees);
    }
    RunFrames(1);
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(engine->Service<engine::Renderer>().ReadFrame(px, w, h));
    return px;
  }
};

TEST_F(MergedPropsTest, DrawTheirPartsPicture) {
  const struct {
    const char* name;
    const std::vector<Piece>* pieces;
    float scale, distance;
  } cases[] = {{"torch pillar near", &kTorchPillar, 1, 7},
               {"torch pillar", &kTorchPillar, 1, 25},
               {"torch pillar far", &kTorchPillar, 1, 60},
               {"big fern near", &kFern, 1.3f, 8},
               {"fern", &kFern, 1, 30},
               {"small fern far", &kFern, 0.7f, 35}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> parts = Draw(*c.pieces, c.scale, false, c.distance);
    const std::vector<uint8_t> merged = Draw(*c.pieces, c.scale, true, c.distance);
    ASSERT_EQ(parts.size(), merged.size());
    int drawn = 0, differ = 0;
    for (size_t i = 0; i + 3 < parts.size(); i += 4) {
      drawn += parts[i] + parts[i + 1] + parts[i + 2] > 0 ? 1 : 0;
      int worst = 0;
      for (int k = 0; k < 3; ++k)
        worst = std::max(worst, std::abs(int(parts[i + k]) - int(merged[i + k])));
      differ += worst > 24 ? 1 : 0;
    }
    ASSERT_GT(drawn, 20) << "the prop is out of view";
    // A merged piece may show a finer version than alone, never a coarser one: facets at the
    // outline may differ by a pixel, nothing more.
    EXPECT_LT(differ, std::max(3, drawn / 50)) << differ << " of " << drawn << " pixels differ";
  }
}

TEST_F(MergedPropsTest, SharedByPropsOfTheSamePieces) {
  const auto a = prop_kit::MergedMesh(kFern);
  EXPECT_EQ(prop_kit::MergedMesh(kFern), a);
  std::vector<Piece> recoloured = kFern;
  recoloured[1].color = Color(0.6f, 0.2f, 0.2f);
  EXPECT_NE(prop_kit::MergedMesh(recoloured), a);
  // Its simpler versions: each no finer than the one before, the last all in the simplest.
  int triangles = a->triangleCount(), versions = 1;
  for (const engine::Mesh* m = a->lod.get(); m; m = m->lod.get(), ++versions) {
    EXPECT_LE(m->triangleCount(), triangles);
    triangles = m->triangleCount();
  }
  EXPECT_GE(versions, 3);
  int simplest = 0;
  for (const Piece& p : kFern) {
    const engine::Mesh* m = engine::PrimitiveMesh(p.type).get();
    while (m->lod)
      m = m->lod.get();
    simplest += m->triangleCount();
  }
  EXPECT_EQ(triangles, simplest);
}

}  // namespace
