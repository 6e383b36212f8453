// Clouds: each puff is a flat disc that faces the camera's eye and shows the outline of its
// ellipsoid as seen from there, from the eyes of the run, the menu and the intro and after the
// eye has moved.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/SkyModels.h"
#include "game/world/LookCompanions.h"
#include "support/TestEngine.h"

namespace {

using engine::GameObject;
using engine::Vec3;

class CloudsTest : public testing_support::EngineTest {};

// The eye's ray through a point of the disc's rim, against the puff's ellipsoid: how far out
// it passes the middle, in units of the ellipsoid (1 when it grazes it, as the rays through the
// ellipsoid's outline do), and where it comes nearest, in units of the way from the eye to the
// rim point (beyond 1 when the rim stands before the ellipsoid).
struct Graze {
  float out, reach;
};
Graze GrazeOf(const Vec3& eye, const Vec3& rim, const Vec3& centre, const engine::Quat& axes,
              const Vec3& diameters) {
  const Vec3 halves = diameters * 0.5f;
  const Vec3 from = glm::inverse(axes) * (eye - centre) / halves;
  const Vec3 along = glm::inverse(axes) * (rim - eye) / halves;
  const float t = -glm::dot(from, along) / glm::dot(along, along);
  return {glm::length(from + t * along), t};
}

TEST_F(CloudsTest, PuffsFaceTheEyeAndShowTheirEllipsoidsOutline) {
  // The sky under a turned and moved root, so the puffs' own axes are not the world's.
  GameObject* root = GameObject::Create("Sky");
  root->transform().SetPosition(Vec3(5, -2, 8));
  root->transform().SetEulerAngles(Vec3(0, 30, 0));
  const sky_models::Sky sky = sky_models::BuildSky(&root->transform());
  auto* facing = sky.clouds->GetComponent<CloudPuffFacing>();
  ASSERT_NE(facing, nullptr);
  ASSERT_FALSE(facing->puffs.empty());

  GameObject* cameraGo = GameObject::Create("Main Camera");
  cameraGo->SetTag("MainCamera");
  cameraGo->AddComponent<engine::Camera>();

  const Vec3 overCloud = sky.clouds->transform().GetChild(0)->position() + Vec3(0, 120, 0);
  const struct {
    const char* eye;
    Vec3 at;
  } cases[] = {
      {"run start", {-13, 5, 0}},         {"run, camera moved aside", {-13.5f, 5.5f, 2.5f}},
      {"menu", {2.7f, 1.9f, -4.6f}},      {"intro start", {-26, 12, 13}},
      {"intro, portrait", {-32, 17, 18}}, {"straight over the first cloud", overCloud}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.eye);
    cameraGo->transform().SetPosition(c.at);
    RunFrames(1);
    for (const CloudPuffFacing::Puff& puff : facing->puffs) {
      ASSERT_TRUE(puff.disc);
      const engine::Transform& t = puff.disc->transform();
      const auto* renderer = puff.disc->GetComponent<engine::MeshRenderer>();
      ASSERT_TRUE(renderer && renderer->mesh);
      const engine::Mesh& mesh = *renderer->mesh;
      const engine::Mat4& toWorld = t.localToWorldMatrix();
      auto world = [&](uint32_t i) {
        return Vec3(toWorld * engine::Vec4(mesh.vertices[i].position, 1));
      };
      // The ellipsoid stands on the axes of the disc's parent.
      const Vec3 centre = t.parent()->TransformPoint(puff.centre);
      const engine::Quat axes = t.parent()->rotation();
      for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const Vec3 a = world(mesh.indices[i]), b = world(mesh.indices[i + 1]),
                   d = world(mesh.indices[i + 2]);
        ASSERT_GT(glm::dot(glm::cross(b - a, d - a), c.at - a), 0) << "triangle " << i / 3;
      }
      for (uint32_t i = 0; i < mesh.vertices.size(); ++i) {
        const Graze g = GrazeOf(c.at, world(i), centre, axes, puff.diameters);
        ASSERT_NEAR(g.out, 1, 1e-3f) << "rim corner " << i;
        ASSERT_GE(g.reach, 1) << "rim corner " << i;
      }
    }
  }
}

// The disc is filled once: its triangles add up to the polygon of its rim.
TEST_F(CloudsTest, PuffDiscCoversItsRimOnce) {
  const sky_models::Sky sky = sky_models::BuildSky(nullptr);
  const auto& facing = *sky.clouds->GetComponent<CloudPuffFacing>();
  const engine::Mesh& mesh = *facing.puffs.front().disc->GetComponent<engine::MeshRenderer>()->mesh;
  const int corners = static_cast<int>(mesh.vertices.size());
  ASSERT_GE(corners, 32) << "an outline as smooth as a sphere's";
  float area = 0;
  for (size_t i = 0; i < mesh.indices.size(); i += 3) {
    const Vec3 a = mesh.vertices[mesh.indices[i]].position,
               b = mesh.vertices[mesh.indices[i + 1]].position,
               c = mesh.vertices[mesh.indices[i + 2]].position;
    const Vec3 n = glm::cross(b - a, c - a);
    EXPECT_LT(n.z, 0) << "faces -z";
    area += 0.5f * glm::length(n);
  }
  const float polygon = 0.5f * corners * 0.25f * std::sin(6.2831853f / static_cast<float>(corners));
  EXPECT_NEAR(area, polygon, 1e-4f);
}

}  // namespace
