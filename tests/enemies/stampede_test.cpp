#include <deque>
#include <set>
#include <vector>

#include "EnemiesFixture.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/pools/Pools.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/Image.h"
#include "game/run/UStampedeComponent.h"
#include "game/run/UStampedeSpawner.h"

using engine::GameObject;
using engine::Vec3;
using u_stampede_component::UStampedeComponent;
using u_stampede_spawner::UStampedeSpawner;
using Type = StampedeSO::StampedeDinoType;

namespace {

// Notes every spawned instance, in spawn order.
std::vector<GameObject*>& Spawned() {
  // One list serves all tests and holds plain pointers, so a test has to clear it before it spawns
  // what it wants to read.
  static std::vector<GameObject*> spawned;
  return spawned;
}
class SpawnNote : public engine::Component, public engine::IPoolable {
 public:
  // Called by the pool at each spawn, so an instance that is used again is noted again.
  void OnSpawned() override { Spawned().push_back(&gameObject()); }
};

class StampedeTest : public EnemiesTest {
 protected:
  StampedeTest() {
    galli = Asset("galli", Type::SoloOneLine);
    for (const char* id : {"special_a", "special_b"})
      specials.push_back(Asset(id, Type::SoloOneLine));
    ambar = Asset("ambar", Type::SoloOneLine);
    coin = Asset("coin", Type::SoloOneLine);
    auto* go = GameObject::Create("Spawner");
    // The object stays off while its fields are filled, so the spawner first wakes with its assets
    // and lanes in place.
    go->SetActive(false);
    sp = go->AddComponent<UStampedeSpawner>();
    sp->array_dificultyLevels = {{{1, 1, 10}, {0.8f, 0.8f, 12}, {0.5f, 0.5f, 14}}};
    sp->array_dinosGalliType = {galli};
    sp->array_specialDinosUnlockedSo = specials;
    sp->array_ambarsGo = {ambar};
    sp->array_coinsGo = {coin};
    sp->array_linesRefNormal = {Vec3(-30, 0, -1.3f), Vec3(-30, 0, 0), Vec3(-30, 0, 1.3f)};
    // The double line lies halfway between the first two lanes: (-1.3 + 0) / 2 = -0.65.
    sp->array_linesRefDouble = {Vec3(-30, 0, -0.65f)};
    go->SetActive(true);
    RunFrames(1);  // first start: the special list and the pickers
  }

  // Makes an asset together with its prefab. The instances take their name "T_" plus `id` from the
  // prefab, which is how a test tells a coin from a dinosaur.
  const StampedeSO* Asset(const std::string& id, Type type) {
    prefabs_.push_back({"T_" + id, [](GameObject& root) {
                          root.AddComponent<UStampedeComponent>();
                          root.AddComponent<SpawnNote>();
                        }});
    assets_.push_back({type, id, &prefabs_.back()});
    return &assets_.back();
  }

  // Deques, because adding at the end leaves the addresses of earlier elements valid. The assets
  // point to prefabs and the spawner points to assets; a growing vector would leave those pointers
  // dangling.
  std::deque<engine::Prefab> prefabs_;
  std::deque<StampedeSO> assets_;
  const StampedeSO* galli = nullptr;
  std::vector<const StampedeSO*> specials;
  const StampedeSO* ambar = nullptr;
  const StampedeSO* coin = nullptr;
  UStampedeSpawner* sp = nullptr;
};

bool IsSpecial(const StampedeSO* so, const std::vector<const StampedeSO*>& specials) {
  for (auto* s : specials)
    if (s == so) return true;
  return false;
}

}  // namespace

TEST_F(StampedeTest, LanesNeverRepeatAndSpecialsAndAmbarsWaitTheirCooldowns) {
  sp->dinosCooldown = 3;
  sp->ambarsCooldown = 5;
  for (uint64_t seed : {1u, 2u, 3u, 4u}) {
    engine::Random::Seed(seed);
    sp->gameObject().SetActive(false);
    sp->gameObject().SetActive(true);  // counters back to 0
    // Starting values that let the first checks pass: no lane is -1, and with -100 a first special
    // at spawn 5 has a gap of 5 + 100 - 1 = 104.
    int lastLane = -1, lastSpecial = -100, lastAmbar = -100;
    const StampedeSO* previousSpecial = nullptr;
    for (int spawn = 1; spawn <= 200; ++spawn) {
      sp->SpawnGo();
      EXPECT_NE(sp->auto_randomIntNoRepeat, lastLane) << "seed " << seed << " spawn " << spawn;
      lastLane = sp->auto_randomIntNoRepeat;
      const StampedeSO* taken = sp->auto_stampedeSoToSpawn;
      if (IsSpecial(taken, specials)) {
        EXPECT_GE(spawn, 5) << "the first special comes at the fifth spawn at the earliest";
        // The two spawns themselves do not count: after a special at spawn 5 the next may come at
        // 9, since 9 - 5 - 1 = 3.
        EXPECT_GE(spawn - lastSpecial - 1, 3) << "three other spawns between two specials";
        EXPECT_NE(taken, previousSpecial) << "never the same special twice in a row";
        lastSpecial = spawn;
        previousSpecial = taken;
      }
      if (taken == ambar) {
        // The start adds two spawns to the cooldown, as it does for specials: 3 + 2 = 5 there, 5 +
        // 2 = 7 here.
        EXPECT_GE(spawn, 7);
        EXPECT_GE(spawn - lastAmbar - 1, 5);
        lastAmbar = spawn;
      }
    }
    // Without these two checks a spawner that never picked a special or an ambar would pass the
    // loop above.
    EXPECT_GT(lastSpecial, 0) << "specials do come";
    EXPECT_GT(lastAmbar, 0) << "ambars do come";
    engine::Pools::DespawnAllPools();
  }
}

TEST_F(StampedeTest, SecondDinosaurAndCoinTakeTheFreeLanesInOrder) {
  // The picked lane, then the free lanes in the order the shuffle leaves them.
  const struct {
    int picked;
    // The free lanes follow the picked one in a circle: after lane 1 the second dinosaur takes 2
    // and the coin wraps round to 0.
    int second, coin;  // lane indexes
  } cases[] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}};
  sp->auto_stampedeSoToSpawn = galli;
  for (const auto& c : cases) {
    bool sawCoin = false;
    // The coin comes only by chance, so up to 39 seeds are tried until one shows it. The
    // dinosaurs' lanes are checked on every try, with or without a coin.
    for (uint64_t seed = 1; seed < 40 && !sawCoin; ++seed) {
      engine::Random::Seed(seed);
      engine::Pools::DespawnAllPools();
      Spawned().clear();
      // Set by hand, like the asset above, because the helper is called without `SpawnGo`, which
      // would otherwise choose both.
      sp->auto_randomIntNoRepeat = c.picked;
      sp->SpawnMultipleObstaclesHelper(true, true, true);
      std::set<int> dinos, coins;
      for (GameObject* m : Spawned()) {
        const float z = m->transform().position().z;
        // Cuts at -1 and 1 separate the lanes: z = -1.3 gives 0, z = 0 gives 1 and z = 1.3 gives
        // 2.
        const int lane = z < -1 ? 0 : z > 1 ? 2 : 1;
        (m->name() == "T_coin" ? coins : dinos).insert(lane);
      }
      EXPECT_EQ(dinos, (std::set<int>{c.picked, c.second})) << "picked " << c.picked;
      if (!coins.empty()) {
        sawCoin = true;
        EXPECT_EQ(coins, std::set<int>{c.coin}) << "picked " << c.picked;
      }
    }
    EXPECT_TRUE(sawCoin);
  }
}

TEST_F(StampedeTest, LaneChangerPicksItsMoveByZ) {
  const struct {
    float z;
    // On an outer lane the tween is fixed: index 1 at z = -1.3, index 0 at z = 1.3. From the
    // middle either may be drawn.
    int tween;  // -1: either
  } cases[] = {{-1.3f, 1}, {1.3f, 0}, {0, -1}};
  for (const auto& c : cases) {
    GameObject* m = GameObject::Create("Member");
    auto* comp = m->AddComponent<UStampedeComponent>();
    for (int i = 0; i < 2; ++i) {
      auto* t = m->AddComponent<engine::Tween>();
      t->SetDuration(1);
      comp->array_tweenChangeLine.push_back(t);
    }
    m->transform().SetPosition({-10, 0, c.z});  // already past -20: changes in its first frame
    comp->isChangeLines = true;
    // Without speed the member stays at x = -10, so the line change depends on its starting place
    // alone.
    comp->auto_speed = 0;
    RunFrames(1);
    EXPECT_TRUE(comp->auto_isLineChanged) << c.z;
    if (c.tween >= 0) {
      EXPECT_TRUE(comp->array_tweenChangeLine[c.tween]->isPlaying()) << c.z;
      EXPECT_FALSE(comp->array_tweenChangeLine[1 - c.tween]->isPlaying()) << c.z;
    } else {
      // Two unequal flags mean that exactly one of the tweens plays, whichever was drawn.
      EXPECT_NE(comp->array_tweenChangeLine[0]->isPlaying(),
                comp->array_tweenChangeLine[1]->isPlaying());
    }
    engine::DestroyImmediate(m);
  }
}

TEST_F(StampedeTest, DifficultyClampsAndForcedHardHolds) {
  const struct {
    StampedeDifficulty mode;
    // There are three rows of settings, so in `Auto` a stored 3 is cut to 2 and -1 is raised to 0.
    // A forced mode ignores the stored level: `ForceHard` turns 0 into 2.
    int stored, expected;
  } cases[] = {{StampedeDifficulty::Auto, 3, 2},      {StampedeDifficulty::Auto, 1, 1},
               {StampedeDifficulty::Auto, -1, 0},     {StampedeDifficulty::ForceHard, 0, 2},
               {StampedeDifficulty::ForceEasy, 2, 0}, {StampedeDifficulty::ForceNormal, 0, 1}};
  for (const auto& c : cases) {
    gm->stampedeDifficulty = c.mode;
    // The field is both input and result, as `SetStampedeDificulty` writes the final level back
    // into it, so each case has to store its own value first.
    sp->stampedeDificultyLevel = c.stored;
    sp->SetStampedeDificulty();
    EXPECT_EQ(sp->stampedeDificultyLevel, c.expected);
    EXPECT_FLOAT_EQ(sp->stampedeSpeed, sp->array_dificultyLevels[c.expected].stampedeDinosSpeed);
  }
}

TEST_F(StampedeTest, PauseHoldsTheLoopAndAFinishedLevelIsNotReArmed) {
  sp->StartStampedeEnemies();
  engine::Time::SetTimeScale(0);
  RunSeconds(3);
  EXPECT_EQ(sp->auto_spawnedCounter, 0) << "a paused game spawns nothing";
  engine::Time::SetTimeScale(1);
  RunSeconds(2.1);
  EXPECT_GE(sp->auto_spawnedCounter, 2);

  sp->StopStampedeEnemies();   // the level timer ran out
  // A stop marks the level as finished, so this start must not set the repeating call going again.
  // Otherwise a revive after the timer ran out would bring the herd back.
  sp->StartStampedeEnemies();  // a revive afterwards
  EXPECT_FALSE(sp->IsCalling("SpawnGo"));
  const int before = sp->auto_spawnedCounter;
  RunSeconds(3);
  EXPECT_EQ(sp->auto_spawnedCounter, before);

  // Only switching the object off and on lifts that mark; a further start call would not.
  sp->gameObject().SetActive(false);  // the next stampede level starts afresh
  sp->gameObject().SetActive(true);
  sp->StartStampedeEnemies();
  EXPECT_TRUE(sp->IsCalling("SpawnGo"));
}

TEST_F(StampedeTest, DangerIconsAreSpentInTheRowOfTheDifficulty) {
  std::vector<engine::Image*> rows[3];
  for (auto& row : rows)
    for (int i = 0; i < 2; ++i)
      row.push_back(GameObject::Create("Icon")->AddComponent<engine::Image>());
  sp->array_iconsUiLvl_1 = rows[0];
  sp->array_iconsUiLvl_2 = rows[1];
  sp->array_iconsUiLvl_3 = rows[2];
  // The level counts from 0 and the icon fields from 1, so level 1 uses `array_iconsUiLvl_2`,
  // which is `rows[1]`.
  sp->stampedeDificultyLevel = 1;
  sp->SetStampedeDificulty();
  for (int i = 0; i < 3; ++i)
    sp->DisableStampedeUiIcon();  // more calls than icons: harmless
  // The counter counts calls, not icons: it reaches 3 although the row has two, so it cannot serve
  // as an index without a range check.
  EXPECT_EQ(sp->auto_disabledIconsCounter, 3);
  for (engine::Image* icon : rows[1])
    EXPECT_EQ(icon->color, sp->iconColorDisabled);
  // The row of another difficulty has to keep its colour, which shows that the icons were taken
  // from the chosen row.
  for (engine::Image* icon : rows[0])
    EXPECT_NE(icon->color, sp->iconColorDisabled);
  sp->gameObject().SetActive(false);
  sp->gameObject().SetActive(true);
  EXPECT_EQ(sp->auto_disabledIconsCounter, 0) << "a new stampede level starts its row again";
}
