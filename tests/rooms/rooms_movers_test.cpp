/*
 * Checks how far the scrolling components carry their objects along negative x, and when they stop
 * or switch off. Each test puts movers on fresh objects, sets the speed and state on the game
 * manager or an intro callback, then runs frames and compares positions. Baselines are taken after
 * a first frame where exact distances matter.
 */
#include "game/run/MyStartRoomsDisabler.h"
#include "game/run/StartDinosMoveDisable.h"
#include "game/run/UMoveComp.h"
#include "rooms/RoomsFixture.h"

namespace {

class MoversTest : public RoomsTest {
 protected:
  template <class T>
  T* Mover(float x = 0) {
    auto* go = engine::GameObject::Create("Decor");
    go->transform().SetPosition({x, 0, 0});
    return go->AddComponent<T>();
  }
  static float X(engine::Component* c) { return c->transform().position().x; }
};

TEST_F(MoversTest, SpeedsFollowTheGameManagerWhilePlaying) {
  gm->scrollSpeed = 36;
  gm->estadoActual = EstadosDelJuego::Jugando;
  auto* move = Mover<u_move_comp::UMoveComp>();
  auto* halved = Mover<u_move_comp::UMoveComp>();
  halved->speedDivider = 2;
  auto* start = Mover<MyStartRoomsDisabler>();
  auto* dinos = Mover<StartDinosMoveDisable>();
  // Far enough away that the dinosaurs do not switch off during this test.
  dinos->finalPosX = -1000;
  RunFrames(1);  // the first frame starts them
  const float m0 = X(move), h0 = X(halved), s0 = X(start), d0 = X(dinos);
  RunSeconds(1);
  EXPECT_NEAR(X(move) - m0, -36, 0.7f);
  EXPECT_NEAR(X(halved) - h0, -18, 0.4f);
  EXPECT_NEAR(X(start) - s0, -10, 0.2f);  // km/h: 36 / 3.6
  EXPECT_NEAR(X(dinos) - d0, -36, 0.7f);

  // Not playing: only the start dinosaurs go on, and only while something still scrolls.
  gm->estadoActual = EstadosDelJuego::GameOver;
  const float m1 = X(move), s1 = X(start), d1 = X(dinos);
  RunFrames(10);
  EXPECT_FLOAT_EQ(X(move), m1);
  EXPECT_FLOAT_EQ(X(start), s1);
  EXPECT_LT(X(dinos), d1);
  // Still above zero, yet the dinosaurs must already stand still.
  gm->scrollSpeed = 0.05f;
  const float d2 = X(dinos);
  RunFrames(10);
  EXPECT_FLOAT_EQ(X(dinos), d2);
}

TEST_F(MoversTest, StartDecorSwitchesOffPastItsPoint) {
  gm->scrollSpeed = 36;
  gm->estadoActual = EstadosDelJuego::Jugando;
  auto* start = Mover<MyStartRoomsDisabler>(0);
  auto* point = engine::GameObject::Create("DestroyPoint");
  point->transform().SetPosition({-5, 0, 0});
  start->destroyPoint = point;
  auto* dinos = Mover<StartDinosMoveDisable>(0);
  dinos->finalPosX = -40;
  // At 10 units a second the start decor is at -3 now and at -7 after 0.7 s, past -5. The
  // dinosaurs do 36 a second: -25.2 at 0.7 s, then -43.2 at 1.2 s, past -40.
  RunSeconds(0.3);
  EXPECT_TRUE(start->gameObject().activeSelf());
  RunSeconds(0.4);
  EXPECT_FALSE(start->gameObject().activeSelf());
  EXPECT_TRUE(dinos->gameObject().activeSelf());
  RunSeconds(0.5);
  EXPECT_FALSE(dinos->gameObject().activeSelf());
}

// Carries no data; the test uses just its enabled state.
struct IntroChain : engine::Component {};

TEST_F(MoversTest, IntroDecorMovesOnlyWithTheIntroChain) {
  auto* start = Mover<MyStartRoomsDisabler>();
  start->isIntro = true;
  auto* chain = engine::GameObject::Create("IntroGen")->AddComponent<IntroChain>();
  start->isIntroLevelGenRef = chain;
  // Again 36 km/h, so 10 units a second, this time without putting the game manager into its
  // playing state.
  start->introScrollSpeedKmh = [] { return 36.0f; };
  RunFrames(1);
  const float x0 = X(start);
  RunSeconds(1);
  EXPECT_NEAR(X(start) - x0, -10, 0.2f);
  chain->SetEnabled(false);
  const float x1 = X(start);
  RunFrames(10);
  EXPECT_FLOAT_EQ(X(start), x1);
}

}  // namespace
