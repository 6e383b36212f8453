// The intro: the boss and weather counters across launches and with bad stored values, the
// boss loop's idles, the lane changes, the room chain's scroll, the start button once.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/storage/PlainSettings.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/Button.h"
#include "game/foundation/GameManager.h"
#include "game/scenes/GameScenes.h"
#include "game/world/UBossBrain.h"
#include "game/world/UIntroLevelGenerator.h"
#include "game/world/UManagerIntro.h"
#include "support/TestEngine.h"

namespace {

using engine::PlainSettings;
using u_manager_intro::UManagerIntro;

// Runs the intro both as a whole scene, through Launch, and as single components built by hand
// where a rule can be checked alone. Launch loads the scene and lets it set itself up; the tests
// then advance time and look at the boss, the weather, the rooms, the button or the camera. Stored
// settings link one launch to the next, so values meant for a launch must be written before it.
// The view tests use geometry: they measure distances, cast rays to the ground and watch the
// camera's up direction.
class IntroTest : public testing_support::EngineTest {
 protected:
  // One launch of the intro: its show as the director set it up.
  UManagerIntro* Launch() {
    scenes::RegisterGameScenes();
    engine->LoadSceneNow("0_QM_Intro");
    // The scene needs some frames to choose its boss and weather and to store the next counter;
    // the callers read these right after Launch.
    RunFrames(8);
    // Inactive objects are searched too. The result may be null, so the tests check it before use.
    return engine::FindObjectOfType<UManagerIntro>(true);
  }
  // Gives an empty string while there is no manager or no weather, so a failed setup shows up as a
  // wrong name instead of a crash.
  static std::string Weather() {
    GameManager* gm = GameManager::instance.get();
    return gm && gm->auto_currentTimeSoRef ? gm->auto_currentTimeSoRef->name : "";
  }
};

TEST_F(IntroTest, LaunchesShowTheBossesAndWeathersInTurn) {
  const char* weathers[] = {"day", "sunset", "night", "day"};
  const char* bosses[] = {"BossRex", "BossVelo", "BossTrike", "BossRex"};
  for (int launch = 0; launch < 4; ++launch) {
    UManagerIntro* intro = Launch();
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(Weather(), weathers[launch]) << "launch " << launch;
    ASSERT_TRUE(intro->auto_currentBoss);
    EXPECT_EQ(intro->auto_currentBoss->name(), bosses[launch]) << "launch " << launch;
    // The stored counter is one past the weather just shown: 1, 2, 3, then 1 again. The 3 lies
    // beyond the last weather and is taken as 0 at the next launch.
    EXPECT_EQ(PlainSettings::GetInt("myLOCAL_Intro_WeatherCounter"), launch % 3 + 1);
  }
}

// Covers values too large and negative, including 3, the first one past the end. The weather
// counter reads 1 afterwards because the launch starts at 0 and then moves on.
TEST_F(IntroTest, StoredCountersOutOfRangeStartAgainAtZero) {
  struct Case {
    int boss, weather;
  } cases[] = {{7, 3}, {-2, -5}, {3, 99}};
  for (const Case& c : cases) {
    PlainSettings::SetInt("myLOCAL_IntroZoneCounter", c.boss);
    PlainSettings::SetInt("myLOCAL_Intro_WeatherCounter", c.weather);
    UManagerIntro* intro = Launch();
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->auto_bossToActivate, 0);
    EXPECT_EQ(Weather(), "day");
    EXPECT_EQ(PlainSettings::GetInt("myLOCAL_Intro_WeatherCounter"), 1);
  }
}

TEST_F(IntroTest, BossNeverIdlesBeforeThreeAttacks) {
  auto* go = engine::GameObject::Create("Intro");
  auto* intro = go->AddComponent<UManagerIntro>();
  auto* bossGo = engine::GameObject::Create("Boss");
  intro->auto_bossBrainRef = bossGo->AddComponent<UBossBrain>();
  intro->useIdle = true;
  // Equal ends make each random time a fixed 0.1 s.
  intro->attackTimeRange = {0.1f, 0.1f};
  intro->idleTimeRange = {0.1f, 0.1f};
  int attacksInARow = 0, idles = 0;
  for (int step = 0; step < 200; ++step) {
    const int before = intro->auto_idleCooldown;
    intro->BossAttack();
    // Drops calls of BossAttack still waiting, so this loop alone decides when the next step
    // happens.
    intro->CancelCalls("BossAttack");
    // The count falling to 0 marks an idle; its value before the call tells how many attacks came
    // first, and that must be at least 3.
    if (intro->auto_idleCooldown == 0) {
      EXPECT_GT(before, 2) << "an idle after only " << before << " attacks";
      ++idles;
      attacksInARow = 0;
    } else {
      ++attacksInARow;
    }
  }
  // Without a single idle, the check inside the loop would never have run.
  EXPECT_GT(idles, 0);
}

// The boss moves one lane at a time, passing the middle between the sides. The pattern -1, 0, 1, 0
// has four steps, so seven resets show it whole and starting over.
TEST_F(IntroTest, BossChangesLanesLeftFirst) {
  auto* brain = engine::GameObject::Create("Boss")->AddComponent<UBossBrain>();
  std::string lanes;
  for (int i = 0; i < 7; ++i) {
    brain->OnReset();
    lanes += std::to_string(brain->currentLine) + " ";
  }
  EXPECT_EQ(lanes, "-1 0 1 0 -1 0 1 ");
}

TEST_F(IntroTest, RoomChainScrollsWholeAndRecyclesAtItsEnd) {
  for (int count : {5, 12}) {
    auto* go = engine::GameObject::Create("Rooms");
    // Inactive while its fields are filled in, so the chain is built from the finished settings
    // when the object is switched on.
    go->SetActive(false);
    auto* rooms = go->AddComponent<UIntroLevelGenerator>();
    rooms->roomSizeX = 10;
    rooms->intRoomsToCreate = count;
    auto* gone = engine::GameObject::Create("Gone");
    gone->transform().SetPosition(engine::Vec3(-5, 0, 0));
    rooms->destroyPoint = gone;
    // A room's End child stands 10 along x, matching roomSizeX, so rooms that join correctly lie
    // 10 apart.
    rooms->array_roomsBoss = {{"TestRoom", [](engine::GameObject& root) {
                                 engine::GameObject::Create("End", &root.transform())
                                     ->transform()
                                     .SetLocalPosition(engine::Vec3(10, 0, 0));
                               }}};
    // Each count gets its own pool, so the second pass does not reuse rooms of the first.
    rooms->levelsPoolRef = "IntroTest" + std::to_string(count);
    go->SetActive(true);
    RunFrames(1);
    ASSERT_EQ(static_cast<int>(rooms->list_createdRooms.size()), count);
    const float x0 = rooms->list_createdRooms.back()->transform().position().x;
    RunSeconds(1);
    EXPECT_NEAR(rooms->list_createdRooms.back()->transform().position().x, x0 - 2.5f, 0.1f)
        << "9 km/h is 2.5 m/s";
    RunSeconds(2.5);  // the first room passes x = -5 and joins again at the end
    ASSERT_EQ(static_cast<int>(rooms->list_createdRooms.size()), count);
    auto& chain = rooms->list_createdRooms;
    // The recycled room is now the last one; a distance of one room length to its neighbour shows
    // that it joined without a hole or an overlap.
    const float gap =
        chain.back()->transform().position().x - chain[chain.size() - 2]->transform().position().x;
    EXPECT_NEAR(gap, 10, 0.1f);
    engine::DestroyImmediate(go);
  }
}

TEST_F(IntroTest, StartButtonShowsAfterTheBarAndPressesOnce) {
  UManagerIntro* intro = Launch();
  ASSERT_NE(intro, nullptr);
  engine::Button* start = intro->buttonStart.get();
  ASSERT_NE(start, nullptr);
  EXPECT_FALSE(start->gameObject().activeInHierarchy());
  // The button appears only once the loading bar has run its time; the extra 0.2 s lets the change
  // happen.
  RunSeconds(intro->loadingDuration + 0.2);
  EXPECT_TRUE(start->gameObject().activeInHierarchy());
  EXPECT_FALSE(intro->loadingBar->activeSelf());
  // One press must switch the button off, so that a second cannot start the game again.
  intro->OnClickPlay();
  EXPECT_FALSE(start->interactable);
}

TEST_F(IntroTest, CameraKeepsItsViewOfTheChaseThroughTheBossAttacks) {
  UManagerIntro* intro = Launch();
  ASSERT_NE(intro, nullptr);
  engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  RunSeconds(3.6);  // the opening move has arrived
  int attacks = 0;
  intro->tweenBossAttack->onArrived.AddListener([&] { ++attacks; });
  float closest = 1e9f;
  for (int frame = 0; frame < 60 * 8; ++frame) {
    RunFrames(1);
    // The chase runs around the world's origin, so the length of the camera's position is its
    // distance from the action. The minimum over every frame also catches a short jump inwards.
    closest = std::min(closest, glm::length(camera->transform().position()));
  }
  EXPECT_GT(attacks, 0);
  // The attack jolts the view by centimetres; the camera stays beside the chase.
  EXPECT_GT(closest, 15.0f);
}

TEST_F(IntroTest, NoPropOfTheRoomsStandsBetweenTheCameraAndTheChase) {
  UManagerIntro* intro = Launch();
  ASSERT_NE(intro, nullptr);
  auto* rooms = engine::FindObjectOfType<UIntroLevelGenerator>(true);
  ASSERT_NE(rooms, nullptr);
  RunSeconds(3.6);  // the opening move has arrived
  engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  // Distance from p to the stretch between a and b. The clamp keeps the nearest point on that
  // stretch: for a at x = 0, b at x = 10 and p = (12, 3, 0), t is 1.2, becomes 1, and the distance
  // is about 3.6 instead of 3. The two ends must differ, or the division is by zero.
  auto distanceToSegment = [](const engine::Vec3& p, const engine::Vec3& a, const engine::Vec3& b) {
    const engine::Vec3 ab = b - a;
    const float t = glm::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
  };
  // The rooms scroll between these moments, so different props come past the camera.
  for (int moment = 0; moment < 8; ++moment) {
    RunSeconds(0.5);
    const engine::Vec3 eye = camera->transform().position();
    // The boss at its middle, and the track of the chase from behind the boss to ahead of
    // the runner, a metre up.
    std::vector<engine::Vec3> targets = {
        intro->auto_currentBoss->transform().Find("Lane")->position() + engine::Vec3(0, 1.5f, 0)};
    for (float x = -12; x <= 12; x += 3)
      targets.push_back(engine::Vec3(x, 1, 0));
    for (engine::GameObject* room : rooms->list_createdRooms)
      for (engine::BaseRenderer* r : room->GetComponentsInChildren<engine::BaseRenderer>()) {
        engine::Vec3 centre;
        float radius = 0;
        // A renderer without bounds is skipped as well. For the rest, a line of sight is clear
        // when it passes the centre of the bounding sphere by more than the radius.
        if (!r->WorldBounds(centre, radius) || radius > 4) continue;  // the ground, the track
        for (const engine::Vec3& at : targets)
          EXPECT_GT(distanceToSegment(centre, eye, at), radius)
              << r->gameObject().name() << " hides the chase at moment " << moment;
      }
  }
}

TEST_F(IntroTest, GroundFillsTheViewBelowTheHorizon) {
  // The camera looks across the track at a slant: wherever the lower view meets the ground
  // plane near the chase, a room's ground or its fields lie there, not the sky under an edge.
  for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{720, 1280}, std::pair{2560, 1080}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    // Set before the launch, so the intro sets up its camera for this window shape.
    engine::Screen::SetResolution(w, h, false);
    ASSERT_NE(Launch(), nullptr);
    auto* rooms = engine::FindObjectOfType<UIntroLevelGenerator>(true);
    ASSERT_NE(rooms, nullptr);
    RunSeconds(4);  // the opening move has arrived
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    // Takes the point into each mesh's own space and tests it against the bounding box there, so
    // turned and scaled ground is handled too. The small margins accept points on a seam between
    // meshes and ground lying slightly off the plane.
    auto onGround = [&](const engine::Vec3& p) {
      for (engine::GameObject* room : rooms->list_createdRooms)
        for (auto* r : room->GetComponentsInChildren<engine::MeshRenderer>()) {
          if (!r->mesh || r->transform().position().y > 0) continue;  // only what lies flat
          const engine::Vec3 local =
              glm::inverse(r->transform().localToWorldMatrix()) * engine::Vec4(p, 1);
          const engine::Vec3 d = glm::abs(local - r->mesh->boundsCenter());
          const engine::Vec3 e = r->mesh->boundsExtents() + engine::Vec3(1e-3f);
          if (d.x <= e.x && d.y <= e.y + 0.1f && d.z <= e.z) return true;
        }
      return false;
    };
    int looked = 0;
    // A grid of 9 columns by 5 rows, 45 rays over the lower half of the screen.
    for (float u = 0; u <= 1.001f; u += 0.125f)
      for (float v = 0; v <= 0.5f; v += 0.125f) {
        const engine::Ray ray = camera->ScreenPointToRay(engine::Vec2(u * w, v * h));
        // A level or rising ray never meets the ground, and the next line would divide by a value
        // near zero.
        if (ray.direction.y >= -1e-3f) continue;
        // Follows the ray down to y = 0: from a height of 12 with a direction y of -0.5 that is 24
        // units along it.
        const engine::Vec3 hit = ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
        if (glm::length(hit - ray.origin) > 60) continue;  // into the fog
        ++looked;
        EXPECT_TRUE(onGround(hit)) << "sky under the ground's edge at screen " << u << ", " << v;
      }
    // Enough rays must have reached the ground check for the result to mean anything.
    EXPECT_GT(looked, 10);
  }
  // The size outlives the loop, so the last, very wide shape is not left set.
  engine::Screen::SetResolution(1280, 720, false);
}

TEST_F(IntroTest, OpeningMoveNeverRollsOverOnAnyWindowShape) {
  for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{720, 1280}, std::pair{2560, 1080}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    engine::Screen::SetResolution(w, h, false);
    ASSERT_NE(Launch(), nullptr);
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    // Starts at 1, the largest y an upright unit vector can have. The limit of 0.7 allows a tilt
    // of about 45 degrees, and sampling every frame catches even a brief roll.
    float lowestUp = 1;
    for (int frame = 0; frame < 60 * 4; ++frame) {
      RunFrames(1);
      lowestUp = std::min(lowestUp, camera->transform().up().y);
    }
    EXPECT_GT(lowestUp, 0.7f) << "the camera tips over during the opening move";
  }
  engine::Screen::SetResolution(1280, 720, false);
}

}  // namespace
