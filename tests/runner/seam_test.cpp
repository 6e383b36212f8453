// The runner over the seam where two rooms' ground pieces meet: a jump, a fast fall at some
// moment of it, and a landing at some distance from the seam, while the rooms scroll under the
// runner as the room chain moves them. Whatever the phase and the distance, the runner lands
// on the track and stays on it.

#include <string>
#include <vector>

#include "RunnerScene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/content/RoomModels.h"
#include "game/scenes/LevelTemplates.h"

using engine::Vec3;

namespace {

// Moves its object toward -X at the chain's speed, on the game clock, as the chain does.
class Scroll : public engine::Component {
 public:
  float speed = 12;
  void OnUpdate() override {
    transform().Translate(Vec3(-speed * engine::Time::deltaTime(), 0, 0), /*local=*/true);
  }
};

}  // namespace

class SeamTest : public RunnerTest {
 protected:
  /// Two rooms of the valley, the second one starting where the first ends, both scrolling.
  /// `seamX` is where they meet now.
  void MakeRooms(float seamX, float speed) {
    const room_models::ZoneLook& look = room_models::ZoneLookOf("valley");
    for (int i = 0; i < 2; ++i) {
      engine::GameObject* room = engine::GameObject::Create("Room" + std::to_string(i));
      room->transform().SetPosition(
          Vec3(seamX + (i == 0 ? -room_models::kRoomLength : 0.0f), 0, 0));
      room_models::BuildRoomGround(*room, look, i);
      room->AddComponent<Scroll>()->speed = speed;
      rooms.push_back(room);
    }
  }
  void ClearRooms() {
    for (engine::GameObject* r : rooms)
      engine::DestroyImmediate(r);
    rooms.clear();
  }

  /// Jumps, falls fast `fallAfter` seconds later, and returns the time to the landing and the
  /// lowest height seen until 1 s after it.
  struct Landing {
    double seconds = -1;
    float lowest = 1e9f;
  };
  Landing JumpAndFall(double fallAfter) {
    Landing l;
    pc->OnJump();
    double t = 0;
    bool fell = false;
    for (int frame = 0; frame < 240; ++frame) {
      if (!fell && t >= fallAfter) {
        pc->OnSlide();
        fell = true;
      }
      RunFrames(1);
      t += 1.0 / 60.0;
      l.lowest = std::min(l.lowest, runnerGo->transform().position().y);
      if (l.seconds < 0 && fell && pc->auto_isGrounded) l.seconds = t;
      if (l.seconds >= 0 && t > l.seconds + 1) break;
    }
    return l;
  }

  std::vector<engine::GameObject*> rooms;
};

TEST_F(SeamTest, AJumpAndFastFallLandsOnTheTrackWhereverTheSeamPasses) {
  ASSERT_TRUE(catalogueLoaded);
  constexpr float kSpeed = 12;  // m/s, the quickest chain
  // The fast fall at several moments of the jump: on the way up, at the top, on the way down.
  const double phases[] = {0.05, 0.15, 0.25, 0.3, 0.35, 0.4, 0.45, 0.55};
  for (double phase : phases) {
    // Where the runner lands on a seamless floor tells when it lands.
    engine::GameObject* floor = engine::GameObject::Create("Floor");
    floor->SetLayer(room_models::kGroundLayer);
    floor->transform().SetPosition(Vec3(0, -0.5f, 0));
    floor->AddComponent<engine::BoxCollider>()->SetSize(Vec3(60, 1, 12));
    MakeRunner(3, true, /*withGround=*/false);
    const double landing = JumpAndFall(phase).seconds;
    ASSERT_GT(landing, 0) << phase;
    engine::DestroyImmediate(runnerGo);
    engine::DestroyImmediate(floor);

    // Then the seam passes under the runner at that moment, give or take a runner's width.
    for (float offset = -0.6f; offset <= 0.61f; offset += 0.05f) {
      const float seamNow = -5 + offset + kSpeed * static_cast<float>(landing);
      MakeRooms(seamNow + kSpeed * (20.0f / 60.0f), kSpeed);  // MakeRunner settles 20 frames
      MakeRunner(3, true, /*withGround=*/false);
      const Landing l = JumpAndFall(phase);
      EXPECT_GT(l.lowest, -0.05f) << "fall after " << phase << " s, seam " << offset << " m";
      EXPECT_TRUE(pc->auto_isGrounded) << "fall after " << phase << " s, seam " << offset << " m";
      engine::DestroyImmediate(runnerGo);
      ClearRooms();
    }
  }
}

// A runner that got under the ground of a room all the same meets the room's death line: the
// blow takes a life (the last one kills), and a living runner runs on from the track; a dead
// one is put back on it by the revive.
TEST_F(SeamTest, UnderTheGroundTheDeathLineTakesALifeAndTheRunnerRunsOnFromTheTrack) {
  ASSERT_TRUE(catalogueLoaded);
  const LevelsSO* valley = level_templates::BuildWorldTemplates().normalZones[0];
  ASSERT_NE(valley, nullptr);
  struct Case {
    int lives;
    bool dead;
  } cases[] = {{2, false}, {1, true}};
  for (const Case& c : cases) {
    engine::GameObject* room =
        engine::Instantiate(*valley->levelMidRooms[0], Vec3(-15, 0, 0), engine::QuatIdentity());
    MakeRunner(c.lives, false, /*withGround=*/false);
    runnerGo->transform().SetPosition(Vec3(-5, -1.6f, 0));  // just under the ground slab
    RunFrames(30);
    EXPECT_EQ(director->collectedLifes, c.lives - 1) << c.lives;
    EXPECT_EQ(pc->auto_isDead, c.dead) << c.lives;
    if (c.dead) {
      EXPECT_LT(runnerGo->transform().position().y, -2) << "a dead body stays where it fell";
      pc->OnResurrect();
      RunFrames(30);
    }
    EXPECT_NEAR(runnerGo->transform().position().y, 0, 0.05f) << c.lives;
    EXPECT_TRUE(pc->auto_isGrounded) << c.lives;
    engine::DestroyImmediate(runnerGo);
    engine::DestroyImmediate(room);
  }
}
