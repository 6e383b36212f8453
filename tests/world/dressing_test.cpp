// The props the world dresses a run's rooms with, on a pooled room as the run shows it again
// and again: the roadside sign and the hay bale take a new face and shape at the showings, the
// wind pump's wheel turns every frame, and the far field shows from the middle quality up.

#include <gtest/gtest.h>

#include <set>

#include "engine/core/GameObject.h"
#include "engine/pools/Pools.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "game/scenes/SceneryDressing.h"
#include "support/TestEngine.h"

namespace {

using engine::GameObject;
using engine::Vec3;

class DressingTest : public testing_support::EngineTest {
 protected:
  void TearDown() override {
    engine::QualitySettings::SetQualityLevel(2);
    EngineTest::TearDown();
  }
};

TEST_F(DressingTest, APooledRoomShowsNewSignsAndBalesAndAPumpThatTurns) {
  engine::QualitySettings::SetQualityLevel(2);
  engine::Prefab room{"RoomMiddle", [](GameObject& root) { DressRoom(root, "normal", true); }};
  auto& pool = engine::Pools::Get("DressingTest");
  std::set<const void*> faces, shapes;
  for (int i = 0; i < 12; ++i) {
    GameObject* o = pool.Spawn(room, Vec3(20.0f * i, 0, 0));
    engine::Transform* board = o->transform().Find("Sign/Board");
    engine::Transform* bale = o->transform().Find("HayBale");
    ASSERT_TRUE(board && bale);
    faces.insert(
        board->gameObject().GetComponent<engine::MeshRenderer>()->material()->mainTexture().get());
    shapes.insert(bale->gameObject().GetComponent<engine::MeshRenderer>()->mesh.get());
    EXPECT_TRUE(bale->gameObject().activeInHierarchy()) << "the field shows at the highest level";

    engine::Transform* wheel = o->transform().Find("WindPump/Wheel");
    ASSERT_NE(wheel, nullptr);
    const engine::Quat before = wheel->localRotation();
    RunFrames(10);
    const float turned = glm::degrees(glm::angle(glm::inverse(before) * wheel->localRotation()));
    EXPECT_NEAR(turned, 25, 0.5f) << "2.5 degrees a frame";
    pool.Despawn(o);
  }
  EXPECT_EQ(faces.size(), 3u) << "every face of the sign comes up";
  EXPECT_EQ(shapes.size(), 3u) << "every shape of the bale comes up";
  EXPECT_EQ(faces.count(nullptr), 0u);

  // At the lowest level the far field stays hidden.
  engine::QualitySettings::SetQualityLevel(0);
  GameObject* low = pool.Spawn(room, Vec3(0));
  RunFrames(1);
  EXPECT_FALSE(low->transform().Find("HayBale")->gameObject().activeSelf());
  EXPECT_FALSE(low->transform().Find("WindPump")->gameObject().activeSelf());
}

TEST_F(DressingTest, AZonesStartGateHasItsFencesTintedByTheZonesTimeOfDay) {
  const struct {
    const char* room;
    engine::Color tint;
  } cases[] = {
      {"Room_valley_Start", engine::Color(1, 1, 1, 1)},
      {"Room_valley_para_Start", engine::Color(1, 1, 1, 1)},
      {"Room_brachi_Start", engine::Color(1, 0.8f, 0.65f, 1)},
      {"Room_rex_Start", engine::Color(0.6f, 0.7f, 1, 1)},
  };
  for (const auto& c : cases) {
    engine::Prefab start{c.room, [](GameObject& root) { DressRoom(root, "normal", false); }};
    GameObject* room = engine::Instantiate(start);
    const auto pickets = room->GetComponentsInChildren<engine::SpriteRenderer>(true);
    ASSERT_EQ(pickets.size(), 6u) << c.room;
    for (const engine::SpriteRenderer* p : pickets)
      EXPECT_EQ(p->color.vec(), c.tint.vec()) << c.room;
    EXPECT_EQ(room->transform().Find("Sign"), nullptr) << "a start room has no middle's props";
  }
}

}  // namespace
