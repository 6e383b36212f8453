// The render model without a GPU (the `none` backend): visibility notices, camera maths,
// meshes, materials, quality levels and the simulated screen.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "support/TestEngine.h"

namespace {

using namespace engine;
using RenderModelTest = testing_support::EngineTest;

// Both notices write straight through the log pointer, so a test must set it before running a
// frame. The vector is borrowed and has to outlive the component's last notice.
struct VisibilityLog : Component {
  std::vector<std::string>* log = nullptr;
  void OnBecameVisible() override { log->push_back("visible"); }
  void OnBecameInvisible() override { log->push_back("invisible"); }
};

// The transform is left at its defaults, and the tests rely on that: the camera sits at the origin
// looking along +Z, so z = 10 is in view and z = -10 is behind it.
Camera* MakeCamera() {
  GameObject* o = GameObject::Create("Camera");
  o->SetTag("MainCamera");
  return o->AddComponent<Camera>();
}

TEST_F(RenderModelTest, RenderersReportEnteringAndLeavingTheView) {
  MakeCamera();
  std::vector<std::string> log;
  GameObject* box = CreatePrimitive(PrimitiveType::Box, "Box");
  box->transform().SetPosition(Vec3(0, 0, 10));
  box->AddComponent<VisibilityLog>()->log = &log;
  // Two frames but one entry expected: the notice marks a change of visibility, not each frame in
  // which the box is seen.
  RunFrames(2);
  EXPECT_EQ(log, std::vector<std::string>{"visible"});
  EXPECT_TRUE(box->GetComponent<MeshRenderer>()->isVisible());

  box->transform().SetPosition(Vec3(0, 0, -10));  // behind the camera
  RunFrames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"visible", "invisible"}));

  box->transform().SetPosition(Vec3(0, 0, 10));
  // The box has to be seen again before it is switched off, or there would be no visible state to
  // leave and no last pair of entries.
  RunFrames(1);
  box->SetActive(false);  // switching off leaves the view too
  // No frame runs after SetActive(false), so the fourth entry must be written during that call.
  EXPECT_EQ(log, (std::vector<std::string>{"visible", "invisible", "visible", "invisible"}));
  EXPECT_FALSE(engine->Service<Renderer>().hasGpu());
}

TEST_F(RenderModelTest, CullingMaskHidesLayers) {
  Camera* cam = MakeCamera();
  // Clears bit 5 and leaves the other 31 layers drawn. The box stands where an unmasked camera
  // would see it, so the mask alone can hide it.
  cam->cullingMask = ~(1u << 5);
  GameObject* box = CreatePrimitive(PrimitiveType::Box, "Box");
  box->transform().SetPosition(Vec3(0, 0, 10));
  box->SetLayer(5);
  RunFrames(1);
  EXPECT_FALSE(box->GetComponent<MeshRenderer>()->isVisible());
}

TEST_F(RenderModelTest, ScreenAndWorldPointsRoundTrip) {
  Screen::SetResolution(1280, 720, false);
  Camera* cam = MakeCamera();
  // With the camera both moved and turned, a conversion that drops the translation or the rotation
  // can't pass by luck.
  cam->transform().SetPosition(Vec3(3, 4, -5));
  cam->transform().SetEulerAngles(Vec3(20, 10, 0));
  for (bool ortho : {false, true}) {
    cam->orthographic = ortho;
    for (Vec3 p : {Vec3(3, 4, 10), Vec3(0, 0, 0), Vec3(8, 1, 30)}) {
      // The z of the screen point carries the distance from the camera. ScreenToWorldPoint needs
      // it, because a pixel alone stands for a whole line of world points.
      const Vec3 s = cam->WorldToScreenPoint(p);
      const Vec3 back = cam->ScreenToWorldPoint(s);
      EXPECT_LT(glm::length(back - p), 1e-3f) << ortho;
    }
  }
  // The loop ends with orthographic set to true, so perspective has to be restored for the checks
  // below.
  cam->orthographic = false;
  // The camera's own axis lands in the middle of the screen, at its distance.
  const Vec3 ahead = cam->transform().position() + cam->transform().forward() * 7.0f;
  // Half of 1280 x 720 gives 640 and 360, and the 7 units walked along the forward axis come back
  // as z.
  const Vec3 s = cam->WorldToScreenPoint(ahead);
  EXPECT_NEAR(s.x, 640, 0.01f);
  EXPECT_NEAR(s.y, 360, 0.01f);
  EXPECT_NEAR(s.z, 7, 1e-4f);
  // Right of the camera is right on screen; up is up.
  EXPECT_GT(cam->WorldToScreenPoint(ahead + cam->transform().right()).x, 640);
  EXPECT_GT(cam->WorldToScreenPoint(ahead + cam->transform().up()).y, 360);
  const Ray ray = cam->ScreenPointToRay(Vec2(640, 360));
  EXPECT_LT(glm::length(ray.direction - cam->transform().forward()), 1e-4f);
}

TEST_F(RenderModelTest, ViewportRectAndFieldOfView) {
  Screen::SetResolution(1000, 500, false);
  Camera* cam = MakeCamera();
  // The rect holds fractions of the screen as x, y, width, height: 0.125 * 500 = 62.5 and 0.75 *
  // 500 = 375 pixels.
  cam->rect = Vec4(0, 0.125f, 1, 0.75f);
  EXPECT_EQ(cam->pixelRect(), Vec4(0, 62.5f, 1000, 375));
  // The aspect comes from the camera's own rect, about 2.67, and not from the 1000 x 500 screen,
  // which would give 2.
  EXPECT_FLOAT_EQ(cam->aspect(), 1000.0f / 375);
  // With a 90 degree view a point at 45 degrees up lands on the top edge of the rect.
  cam->fieldOfView = 90;
  // The field of view is the full vertical angle, so its upper half is 45 degrees. The edge is the
  // rect's bottom plus its height, 437.5.
  EXPECT_NEAR(cam->WorldToScreenPoint(Vec3(0, 10, 10)).y, 62.5f + 375, 0.01f);
  Screen::SetResolution(0, 10, false);  // refused, logged
  EXPECT_EQ(Screen::width(), 1000);
}

// Checks that each triangle's winding agrees with its vertex normals. The combined mesh is the
// hard case: scaling X by -1 mirrors the box and reverses its winding, so Combine has to turn
// those triangles back.
TEST_F(RenderModelTest, PrimitivesFaceOutward) {
  struct Case {
    const char* name;
    std::shared_ptr<Mesh> mesh;
  } cases[] = {
      {"box", Mesh::Box(Vec3(1, 2, 3))},
      {"sphere", Mesh::Sphere()},
      {"capsule", Mesh::Capsule()},
      {"cylinder", Mesh::Cylinder()},
      {"cone", Mesh::Cone()},
      {"simple sphere", Mesh::Sphere(0.5f, 8, 6)},
      {"simple cone", Mesh::Cone(0.5f, 1, 8)},
      {"plane", Mesh::Plane(10, 10, 4)},
      {"quad", Mesh::Quad()},
      {"combine",
       Mesh::Combine({{Mesh::Box(), glm::scale(Mat4(1), Vec3(-1, 1, 1)), Color::White()},
                      {Mesh::Sphere(), glm::translate(Mat4(1), Vec3(0, 2, 0)), Color(1, 0, 0)}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Mesh& m = *c.mesh;
    // An empty mesh would skip the loop and pass without a single check.
    ASSERT_GT(m.triangleCount(), 0);
    for (size_t i = 0; i < m.indices.size(); i += 3) {
      const Vertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]],
                   &d = m.vertices[m.indices[i + 2]];
      // The cross product follows the index order, so swapping two indices flips its sign. Its
      // length is twice the triangle's area, which the sliver check uses.
      const Vec3 face = glm::cross(b.position - a.position, d.position - a.position);
      ASSERT_GT(glm::dot(face, a.normal + b.normal + d.normal), 0) << "triangle " << i / 3;
      // No slivers: a pole's or a tip's triangles of no width cost the renderer and show nothing.
      const float longest =
          std::max({glm::distance(a.position, b.position), glm::distance(b.position, d.position),
                    glm::distance(d.position, a.position)});
      // The length equals the longest side times the height over it, so the height must exceed a
      // thousandth of that side. Squaring the side keeps the limit the same for small and large
      // meshes.
      ASSERT_GT(glm::length(face), 1e-3f * longest * longest) << "triangle " << i / 3;
    }
  }
  // Extents are half sizes, measured from the centre: 1, 2, 3 becomes 0.5, 1, 1.5.
  EXPECT_EQ(Mesh::Box(Vec3(1, 2, 3))->boundsExtents(), Vec3(0.5f, 1, 1.5f));
  // The capsule's height of 2 includes its round caps; adding them on top would give an extent of
  // 1.5.
  EXPECT_NEAR(Mesh::Capsule(0.5f, 2)->boundsExtents().y, 1, 1e-5f);
  EXPECT_EQ(Mesh::Quad()->vertices[0].normal, Vec3(0, 0, -1));
}

TEST_F(RenderModelTest, OwnMaterialIsACopyMadeOnce) {
  auto shared = Material::Create(ShaderKind::World, Color(1, 0, 0));
  GameObject* a = CreatePrimitive(PrimitiveType::Box, "A", shared);
  GameObject* b = CreatePrimitive(PrimitiveType::Box, "B", shared);
  auto* ra = a->GetComponent<MeshRenderer>();
  // The first call to material() gives this renderer its own copy, and later calls return that
  // same copy. sharedMaterial() hands out the common one without copying.
  auto own = ra->material();
  EXPECT_NE(own, shared);
  EXPECT_EQ(ra->material(), own);
  own->SetColor(Color(0, 1, 0));
  EXPECT_EQ(shared->color(), Color(1, 0, 0));
  EXPECT_EQ(b->GetComponent<MeshRenderer>()->sharedMaterial(), shared);
  // Changing the shared material reaches every renderer still using it.
  shared->SetTextureOffset("_MainTexture", Vec2(0.25f, 0));
  EXPECT_EQ(b->GetComponent<MeshRenderer>()->sharedMaterial()->GetTextureOffset("_MainTexture"),
            Vec2(0.25f, 0));
  // The copy was made before the offset changed, so it keeps its old value.
  EXPECT_EQ(own->GetTextureOffset("_MainTexture"), Vec2(0, 0));
}

TEST_F(RenderModelTest, QualityLevelsAreClamped) {
  EXPECT_EQ(QualitySettings::names(), (std::vector<std::string>{"Low", "Mid", "High"}));
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
  struct Case {
    int set, want;
  } cases[] = {{0, 0}, {1, 1}, {2, 2}, {-1, 0}, {7, 2}};
  // Out of range levels go to the nearest end: -1 becomes 0 and 7 becomes 2.
  for (const Case& c : cases) {
    QualitySettings::SetQualityLevel(c.set);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), c.want) << c.set;
  }
}

TEST_F(RenderModelTest, ScreenshotWithoutAGpuFailsAndSaysSo) {
  Log::ResetCounts();
  // Without a GPU there is no image to save, so the call reports failure through its result and
  // the log.
  EXPECT_FALSE(engine->Service<Renderer>().Screenshot(dataDir.File("x.png")));
  EXPECT_TRUE(Log::Contains("not taken"));
}

}  // namespace
