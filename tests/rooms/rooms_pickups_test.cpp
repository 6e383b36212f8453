// Obstacles and pickups against a stand-in runner: a dynamic body with a box, registered as
// the game manager's runner, whose calls record what the track asked of it.
#include <set>
#include <string>
#include <vector>

#include "engine/anim/HeadLook.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/run/AmbarsBurst.h"
#include "game/run/ExplosiveBarrel.h"
#include "game/run/MyObjectEnablerDisabler.h"
#include "game/run/MyOnTriggerEnter.h"
#include "game/run/MySidesItemSpawner.h"
#include "game/run/ObstacleLookAt.h"
#include "game/run/ObstacleMoverComponent.h"
#include "game/run/ObstacleTriggerAnimation.h"
#include "game/run/RunnerContact.h"
#include "game/run/UCoin.h"
#include "game/run/UCoinReactivator.h"
#include "game/run/UObstacleLibelula.h"
#include "game/run/UObstacleOnTriggerEnter.h"
#include "game/run/USpriteChangeComp.h"
#include "game/run/myDeathLine.h"
#include "rooms/RoomsFixture.h"

namespace {

// Identifies the runner by its presence and logs the requests as text, in order: "coin", "ambar",
// or "knock" followed by the knock type and the help type.
struct RunnerMark : engine::Component {
  bool dead = false;
  std::vector<std::string> calls;
};

class PickupsTest : public RoomsTest {
 protected:
  PickupsTest() {
    runner = engine::GameObject::Create("Runner");
    runner->SetTag("Player");
    mark = runner->AddComponent<RunnerMark>();
    auto* body = runner->AddComponent<engine::Rigidbody>();
    // Without gravity the runner stays at the origin, where the pickups are placed.
    body->SetUseGravity(false);
    runnerBox = runner->AddComponent<engine::BoxCollider>();
    gm->auto_playerGO = runner;
    RunnerContact calls;
    // The other callbacks use the mark without a null check, so they may be called only for
    // objects this one accepts.
    calls.isRunner = [](engine::GameObject& go) {
      return go.GetComponent<RunnerMark>() != nullptr;
    };
    calls.isDead = [](engine::GameObject& go) { return go.GetComponent<RunnerMark>()->dead; };
    calls.knockBack = [](engine::GameObject& go, const std::string& knock,
                         const std::string& help) {
      // An empty help type still leaves the separating space, so the logged text can end in a
      // blank.
      go.GetComponent<RunnerMark>()->calls.push_back("knock " + knock + " " + help);
    };
    calls.spawnCollectedCoin = [](engine::GameObject& go) {
      go.GetComponent<RunnerMark>()->calls.push_back("coin");
    };
    calls.spawnCollectedAmbar = [](engine::GameObject& go) {
      go.GetComponent<RunnerMark>()->calls.push_back("ambar");
    };
    RunnerContact::Install(calls);
  }
  // The installed calls outlive the fixture, so they are replaced with an empty set before the
  // next test runs.
  ~PickupsTest() override { RunnerContact::Install({}); }

  // Builds a coin with its collider as a trigger. The effect does not start by itself, so a
  // playing effect proves that the coin was taken.
  u_coin::UCoin* MakeCoin(engine::Vec3 at) {
    auto* go = engine::GameObject::Create("Coin");
    go->transform().SetPosition(at);
    auto* coin = go->AddComponent<u_coin::UCoin>();
    coin->coinCollider = go->AddComponent<engine::BoxCollider>();
    coin->coinCollider->SetTrigger(true);
    coin->coinMeshRenderer = go->AddComponent<engine::MeshRenderer>();
    coin->psEffect = go->AddComponent<engine::ParticleSystem>();
    coin->psEffect->playOnEnable = false;
    return coin;
  }

  engine::GameObject* runner = nullptr;
  RunnerMark* mark = nullptr;
  engine::BoxCollider* runnerBox = nullptr;
};

TEST_F(PickupsTest, CoinTakenOnceHidesThenSwitchesOffAfterHalfASecond) {
  auto* coin = MakeCoin({0, 0, 0});
  RunFrames(2);  // the runner overlaps the coin from the first step
  EXPECT_EQ(mark->calls, std::vector<std::string>{"coin"});
  EXPECT_FALSE(coin->coinCollider->enabled());
  EXPECT_FALSE(coin->coinMeshRenderer->enabled());
  EXPECT_TRUE(coin->psEffect->isPlaying());
  // These frames still fall within the half second: the coin is hidden and its collider is off,
  // but the object stays active so that the effect can play out. The 0.3 s that follow carry it
  // past the delay.
  RunFrames(20);
  EXPECT_EQ(mark->calls.size(), 1u);
  EXPECT_TRUE(coin->gameObject().activeSelf());
  RunSeconds(0.3);
  EXPECT_FALSE(coin->gameObject().activeSelf());
}

TEST_F(PickupsTest, CoinEnteredByADeadRunnerStaysInPlace) {
  // Set before the coin exists, so the very first contact already meets a dead runner.
  mark->dead = true;
  auto* coin = MakeCoin({0, 0, 0});
  RunFrames(3);
  EXPECT_TRUE(mark->calls.empty());
  EXPECT_TRUE(coin->coinCollider->enabled());
  EXPECT_TRUE(coin->coinMeshRenderer->enabled());
}

TEST_F(PickupsTest, PickupSwitchedOffEarlyComesBackWhole) {
  auto* go = engine::GameObject::Create("Ambar");
  auto* ambar = go->AddComponent<u_ambar::UAmbar>();
  ambar->ambarCollider = go->AddComponent<engine::BoxCollider>();
  ambar->ambarCollider->SetTrigger(true);
  ambar->ambarMeshRenderer = go->AddComponent<engine::MeshRenderer>();
  ambar->psAmbar = go->AddComponent<engine::ParticleSystem>();
  ambar->psAmbar->playOnEnable = false;
  RunFrames(2);
  ASSERT_EQ(mark->calls, std::vector<std::string>{"ambar"});
  runner->transform().SetPosition({0, 50, 0});  // step away, so it is not taken again
  // Switched off while the delay after the pickup is still running. Switching it on again must
  // restore the collider and mesh and leave the effect stopped.
  go->SetActive(false);
  RunSeconds(1);
  go->SetActive(true);
  EXPECT_TRUE(ambar->ambarCollider->enabled());
  EXPECT_TRUE(ambar->ambarMeshRenderer->enabled());
  EXPECT_FALSE(ambar->psAmbar->isPlaying());
  RunSeconds(1);  // the lapsed delay does not switch it off
  EXPECT_TRUE(go->activeSelf());
}

TEST_F(PickupsTest, ObstaclesKnockWithTheirTypeEveryContact) {
  struct Case {
    std::string knock, help;
  };
  for (const Case& c :
       {Case{"back", ""}, Case{"middle", "help_slide"}, Case{"front", "help_jump"}}) {
    // The same runner serves all three cases, so the log has to start empty each time.
    mark->calls.clear();
    auto* go = engine::GameObject::Create("Obstacle");
    auto* ob = go->AddComponent<u_obstacle_ontriggerenter::UObstacleOnTriggerEnter>();
    ob->knockbackType = c.knock;
    ob->helpType = c.help;
    // Called directly, without physics, and twice in a row: unlike a coin, an obstacle does not
    // disarm itself after the first contact.
    ob->OnTriggerEnter(*runnerBox);
    ob->OnTriggerEnter(*runnerBox);
    // The count constructor gives two equal entries, one per contact.
    EXPECT_EQ(mark->calls, (std::vector<std::string>(2, "knock " + c.knock + " " + c.help)));
  }
}

TEST_F(PickupsTest, DeathLineKnocksOnlyALivingRunner) {
  auto* line = engine::GameObject::Create("DeathLine")->AddComponent<myDeathLine>();
  auto* other = engine::GameObject::Create("Rock")->AddComponent<engine::BoxCollider>();
  line->OnTriggerEnter(*other);
  EXPECT_TRUE(mark->calls.empty());
  line->OnTriggerEnter(*runnerBox);
  // The blank at the end is the empty help type; the death line knocks with the type "middle".
  EXPECT_EQ(mark->calls, std::vector<std::string>{"knock middle "});
  mark->dead = true;
  line->OnTriggerEnter(*runnerBox);
  EXPECT_EQ(mark->calls.size(), 1u);
}

TEST_F(PickupsTest, TagRelayAndSwitchBoardReactToTheirColliders) {
  auto* relay = engine::GameObject::Create("Relay")->AddComponent<MyOnTriggerEnter>();
  int sent = 0;
  relay->OnTriggerEnterEvent.AddListener([&] { ++sent; });
  auto* rock = engine::GameObject::Create("Rock")->AddComponent<engine::BoxCollider>();
  relay->OnTriggerEnter(*rock);
  relay->OnTriggerEnter(*runnerBox);
  // Two contacts but one event, since the rock does not carry the runner's tag.
  EXPECT_EQ(sent, 1);

  auto* board = engine::GameObject::Create("Board")->AddComponent<MyObjectEnablerDisabler>();
  auto* a = engine::GameObject::Create("A");
  auto* b = engine::GameObject::Create("B");
  b->SetActive(false);
  board->objects = {a, b};
  // Paired with the objects by index: the first is to be switched off, the second on. The starting
  // states are the opposite, so both changes can be seen.
  board->array_bools = {false, true};
  board->OnTriggerEnter(*rock);
  EXPECT_TRUE(a->activeSelf());
  board->OnTriggerEnter(*runnerBox);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_TRUE(b->activeSelf());
}

// Shares of the random set pieces over many switch-ons.
TEST_F(PickupsTest, RandomSetPiecesHitTheirShares) {
  // Each switch-on makes a new draw, so 3000 rounds turn the odds into counts. The tolerance of 4
  // percent is 120 rounds, more than four standard deviations for these shares, so chance failures
  // are rare.
  const int kRuns = 3000;
  auto* moverGo = engine::GameObject::Create("Mover");
  moverGo->SetActive(false);
  auto* mover = moverGo->AddComponent<ObstacleMoverComponent>();
  mover->goToMove = engine::GameObject::Create("Rock", &moverGo->transform());
  int lanes[3] = {0, 0, 0};

  auto* burstGo = engine::GameObject::Create("Burst");
  burstGo->SetActive(false);
  auto* burst = burstGo->AddComponent<AmbarsBurst>();
  for (int i = 0; i < 3; ++i)
    burst->array_ambars.push_back(engine::GameObject::Create("Ambar", &burstGo->transform()));
  int shown[3] = {0, 0, 0};

  for (int i = 0; i < kRuns; ++i) {
    moverGo->SetActive(true);
    const float x = mover->goToMove->transform().localPosition().x;
    // Sorts the rock's local x into left, middle and right, with the middle reaching from -1 to 1.
    lanes[x < -1 ? 0 : x > 1 ? 2 : 1]++;
    moverGo->SetActive(false);
    burstGo->SetActive(true);
    for (int k = 0; k < 3; ++k)
      shown[k] += burst->array_ambars[k]->activeSelf() ? 1 : 0;
    burstGo->SetActive(false);
  }
  for (int lane : lanes)
    EXPECT_NEAR(lane, kRuns / 3.0, kRuns * 0.04);
  EXPECT_EQ(shown[0], kRuns);
  // Expected counts are 2000 for the second ambar and about 667 for the third, whose share of 2/9
  // is a third of the second's 2/3. The first must show in all 3000 rounds.
  EXPECT_NEAR(shown[1], kRuns * 2.0 / 3, kRuns * 0.04);
  EXPECT_NEAR(shown[2], kRuns * 2.0 / 9, kRuns * 0.04);

  // One ambar: always exactly that one.
  burst->array_ambars.resize(1);
  // The loop left the burst inactive, so this really switches it on and draws again, now from a
  // list of one.
  burstGo->SetActive(true);
  EXPECT_TRUE(burst->array_ambars[0]->activeSelf());
}

TEST_F(PickupsTest, SpriteChangeWaitsForThePlayingState) {
  auto* go = engine::GameObject::Create("Sign");
  go->SetActive(false);
  auto* sprite = go->AddComponent<u_sprite_change_comp::USpriteChangeComp>();
  sprite->waitForThis = true;
  auto* off = engine::GameObject::Create("Off");
  auto* on = engine::GameObject::Create("On");
  on->SetActive(false);
  sprite->array_disable = {off};
  sprite->array_enable = {on};
  // Outside the playing state the disable list is applied at once but the enable list is held
  // back.
  gm->estadoActual = EstadosDelJuego::Inicio;
  go->SetActive(true);
  EXPECT_FALSE(off->activeSelf());
  EXPECT_FALSE(on->activeSelf());
  // The component acts when it is switched on, so it has to go off and on again to see the new
  // state.
  go->SetActive(false);
  gm->estadoActual = EstadosDelJuego::Jugando;
  go->SetActive(true);
  EXPECT_TRUE(on->activeSelf());
}

TEST_F(PickupsTest, TriggerAnimationReactsToTheRunnerUnlessItsDrawSaysNo) {
  auto* go = engine::GameObject::Create("Trap");
  auto* trap = go->AddComponent<ObstacleTriggerAnimation>();
  auto* shown = engine::GameObject::Create("Shown");
  shown->SetActive(false);
  trap->opt_objectToEnable = shown;
  int events = 0;
  trap->opt_sendEvent.AddListener([&] { ++events; });
  auto* rock = engine::GameObject::Create("Rock")->AddComponent<engine::BoxCollider>();
  trap->OnTriggerEnter(*rock);
  EXPECT_EQ(events, 0);
  // The draw is overwritten by hand to make the outcome certain: 1 blocks the reaction and 0 lets
  // it through.
  trap->auto_randomInt = 1;
  trap->OnTriggerEnter(*runnerBox);
  EXPECT_EQ(events, 0);
  trap->auto_randomInt = 0;
  trap->OnTriggerEnter(*runnerBox);
  EXPECT_EQ(events, 1);
  EXPECT_TRUE(shown->activeSelf());
}

TEST_F(PickupsTest, LookBlendReachesItsTargetOverTheGivenTime) {
  auto* go = engine::GameObject::Create("Creature");
  auto* look = go->AddComponent<ObstacleLookAt>();
  look->lookAnimatoRef = go->AddComponent<engine::HeadLook>();
  look->lookAnimatoRef->weight = 0;
  gm->auto_playerLookAtPoint = engine::GameObject::Create("LookAtPoint");
  look->StartLookProgressively(0.5f);
  EXPECT_TRUE(look->lookAnimatoRef->enabled());
  EXPECT_EQ(look->lookAnimatoRef->target(), gm->auto_playerLookAtPoint.get());
  // Half of the 0.5 s has gone, so the weight should be somewhere near the middle; the wide bounds
  // leave room for frame steps.
  RunSeconds(0.25);
  EXPECT_GT(look->lookAnimatoRef->weight, 0.3f);
  EXPECT_LT(look->lookAnimatoRef->weight, 0.8f);
  RunSeconds(0.4);
  // By 0.65 s the blend is over, and the weight must have stopped exactly at 1 rather than
  // overshot.
  EXPECT_FLOAT_EQ(look->lookAnimatoRef->weight, 1.0f);
  look->StopLookProgressively(0.2f);
  RunSeconds(0.3);
  EXPECT_FLOAT_EQ(look->lookAnimatoRef->weight, 0.0f);
  // Blending out lowers the weight but leaves the target set.
  EXPECT_EQ(look->lookAnimatoRef->target(), gm->auto_playerLookAtPoint.get());
}

TEST_F(PickupsTest, SideItemsTakeTheOffsetOfTheirLane) {
  struct Case {
    float worldZ;
    std::set<float> offsets;
  };
  // The item's world z decides: -3 allows the offset -0.7 alone, 3 allows 0.7 alone, and 0 allows
  // all three.
  for (const Case& c : {Case{-3, {-0.7f}}, Case{3, {0.7f}}, Case{0, {-0.7f, 0.7f, 0.0f}}}) {
    auto* go = engine::GameObject::Create("Side");
    go->SetActive(false);
    go->transform().SetPosition({0, 0, c.worldZ});
    auto* side = go->AddComponent<MySidesItemSpawner>();
    side->isSpawnOnEnable = true;
    side->isRandom = false;
    side->array_linesToSelect = {-0.7f, 0.7f, 0.0f};
    side->coinsGo = engine::GameObject::Create("Coins", &go->transform());
    // Odd starting values show what the spawner changes: x goes from 3 to 0, y stays at 0.5, and z
    // is replaced by the chosen offset.
    side->coinsGo->transform().SetLocalPosition({3, 0.5f, 9});
    std::set<float> seen;
    // Sixty draws give the middle lane ample chance to show all three offsets, and a side lane
    // ample chance to show a wrong one.
    for (int i = 0; i < 60; ++i) {
      go->SetActive(true);
      EXPECT_TRUE(side->coinsGo->activeSelf());
      const engine::Vec3 p = side->coinsGo->transform().localPosition();
      EXPECT_FLOAT_EQ(p.x, 0);
      EXPECT_FLOAT_EQ(p.y, 0.5f);
      seen.insert(p.z);
      go->SetActive(false);
    }
    // Sets of floats compare exactly, so the offsets must arrive unchanged from the array.
    EXPECT_EQ(seen, c.offsets) << c.worldZ;
  }
}

TEST_F(PickupsTest, CoinRowComesBackWholeAndBarrelSwapsForItsExplosion) {
  auto* row = engine::GameObject::Create("Row");
  row->AddComponent<u_coin_reactivator::UCoinReactivator>();
  for (int i = 0; i < 3; ++i)
    engine::GameObject::Create("Coin", &row->transform());
  RunFrames(1);
  // Switches the middle coin off as if it had been taken; turning the whole row off and on must
  // bring it back.
  row->transform().GetChild(1)->gameObject().SetActive(false);
  row->SetActive(false);
  row->SetActive(true);
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(row->transform().GetChild(i)->gameObject().activeSelf());

  auto* go = engine::GameObject::Create("Barrel");
  go->SetActive(false);
  auto* barrel = go->AddComponent<ExplosiveBarrel>();
  barrel->barrelGo = engine::GameObject::Create("Body", &go->transform());
  barrel->explosionGo = engine::GameObject::Create("Boom", &go->transform());
  // Switching on sets the starting state, body shown and explosion hidden, which Explode() then
  // reverses.
  go->SetActive(true);
  EXPECT_TRUE(barrel->barrelGo->activeSelf());
  EXPECT_FALSE(barrel->explosionGo->activeSelf());
  barrel->Explode();
  EXPECT_FALSE(barrel->barrelGo->activeSelf());
  EXPECT_TRUE(barrel->explosionGo->activeSelf());
}

TEST_F(PickupsTest, DragonflyHopsInGameTimeUntilSwitchedOff) {
  auto* go = engine::GameObject::Create("Libelula");
  go->SetActive(false);
  auto* fly = go->AddComponent<u_obstacle_libelula::UObstacleLibelula>();
  fly->enableMovement = true;
  fly->dragonGO = engine::GameObject::Create("Dragon");
  for (float x : {1.0f, 2.0f, 3.0f}) {
    auto* p = engine::GameObject::Create("Point");
    p->transform().SetPosition({x, 0, 0});
    fly->arrayMovePoints.push_back(p);
  }
  go->SetActive(true);
  // The dragonfly is created at the origin and the points start at x = 1, so it must have moved
  // already, before a frame has run.
  EXPECT_GE(fly->dragonGO->transform().position().x, 1.0f);  // the first hop is at once
  std::set<float> visited;
  for (int i = 0; i < 40; ++i) {
    RunSeconds(0.5);
    visited.insert(fly->dragonGO->transform().position().x);
  }
  // Forty samples over 20 s find exactly the three point positions, so it jumps from point to
  // point and is not seen in between.
  EXPECT_EQ(visited.size(), 3u);
  go->SetActive(false);
  // No point lies at x = 9, so any hop still pending after the switch-off would show as a change
  // of position.
  fly->dragonGO->transform().SetPosition({9, 0, 0});
  RunSeconds(3);
  EXPECT_FLOAT_EQ(fly->dragonGO->transform().position().x, 9);
}

}  // namespace
