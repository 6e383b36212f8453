/*
 * Checks what the save store reads back after its setters run, and what it leaves in the key file
 * and on disc. Each test takes its store from one helper that also runs a frame, then writes
 * through the setters. Results are read either through the Check methods, which clamp and
 * validate, or straight from the file by key, which shows the raw value.
 */
#include <tuple>

#include "FoundationFixture.h"
#include "engine/storage/TypedStore.h"
#include "game/foundation/MyObscuredPrefs.h"

namespace {

class SaveStore : public FoundationTest {
 protected:
  // Call it again after a restart: it makes a new store, and the frame must run before the start
  // values can be relied on.
  MyObscuredPrefs* Store() {
    auto* s = Make<MyObscuredPrefs>("SaveStore");
    e->Tick(1.0 / 60);  // its start values
    return s;
  }
};

TEST_F(SaveStore, FreshInstallHoldsOnlyTheStartValues) {
  auto* s = Store();
  EXPECT_TRUE(s->CheckPlayerOwned("goat"));
  EXPECT_TRUE(s->CheckOwnedZone("qz1_valley"));
  EXPECT_FALSE(s->CheckPlayerOwned("bull"));
  EXPECT_EQ(s->CheckCharPlayWith(), "goat");
  EXPECT_EQ(s->CheckZonePlayWith(), "qz1_valley");
  EXPECT_EQ(s->CheckItemsCoins(), 0);
  EXPECT_EQ(s->CheckItemsAmbars(), 0);
  EXPECT_EQ(s->CheckMultiplier(), 1);
}

TEST_F(SaveStore, FenceLevelsReadClampedAndWriteRaw) {
  auto* s = Store();
  // The side fences stop at 3 and the middle one at 4, so a stored 9 reads as 3, 4, 3 and a stored
  // -3 reads as 0.
  struct Case {
    int stored, left, mid, right;
  } cases[] = {{-3, 0, 0, 0}, {0, 0, 0, 0}, {2, 2, 2, 2}, {3, 3, 3, 3}, {4, 3, 4, 3}, {9, 3, 4, 3}};
  for (const auto& c : cases) {
    s->SetZoneLevelLeft("qz1_dilo", c.stored);
    s->SetZoneLevelMid("qz1_dilo", c.stored);
    s->SetZoneLevelRight("qz1_dilo", c.stored);
    EXPECT_EQ(s->CheckZoneLevelLeft("qz1_dilo"), c.left) << c.stored;
    EXPECT_EQ(s->CheckZoneLevelMid("qz1_dilo"), c.mid) << c.stored;
    EXPECT_EQ(s->CheckZoneLevelRight("qz1_dilo"), c.right) << c.stored;
    // Clamping happens on reading only; the file still holds the number as it was set.
    EXPECT_EQ(s->file().GetInt("zn_lvl_m_qz1_dilo"), c.stored);
  }
}

// The multiplier is 1 plus the clamped levels of all three fences in the four zones.
TEST_F(SaveStore, MultiplierCountsTheFourBuyableZones) {
  auto* s = Store();
  const char* zones[] = {"qz1_brachi", "qz1_dilo", "qz1_velo", "qz1_rex"};
  // The first zone never counts.
  s->SetZoneLevelLeft("qz1_valley", 3);
  s->SetZoneLevelMid("qz1_valley", 4);
  EXPECT_EQ(s->CheckMultiplier(), 1);
  s->SetZoneLevelLeft("qz1_rex", 2);
  // 1 + 2 for the single raised fence.
  EXPECT_EQ(s->CheckMultiplier(), 3);
  for (const char* z : zones) {
    s->SetZoneLevelLeft(z, 3);
    s->SetZoneLevelMid(z, 4);
    s->SetZoneLevelRight(z, 3);
  }
  // Each zone gives 3 + 4 + 3 = 10, so four zones give 40, plus 1.
  EXPECT_EQ(s->CheckMultiplier(), 41);
  s->SetZoneLevelMid("qz1_brachi", 9);  // counts as 4
  EXPECT_EQ(s->CheckMultiplier(), 41);
  s->SetZoneLevelRight("qz1_velo", -5);  // counts as 0
  // The right fence drops from 3 to 0, so 41 becomes 38.
  EXPECT_EQ(s->CheckMultiplier(), 38);
}

TEST_F(SaveStore, SlotsOutsideZeroToThreeAreNeverRead) {
  auto* s = Store();
  // Taken after the start values are in, so a key added by a bad slot is the only thing that could
  // change the list.
  const auto keysBefore = s->file().Keys();
  for (int slot : {-1, 4, 7}) {
    s->SetPlayerOwnedSkin(slot, "bull", true);
    s->SetPlayerOwnedGear(slot, "mira", true);
    s->SetPlayerEquippedGear(slot, "mira", true);
    EXPECT_FALSE(s->CheckPlayerOwnedSkin(slot, "bull"));
    EXPECT_FALSE(s->CheckPlayerOwnedGear(slot, "mira"));
    EXPECT_FALSE(s->CheckPlayerEquippedGear(slot, "mira"));
  }
  EXPECT_EQ(s->file().Keys(), keysBefore);
  const std::tuple<int, const char*> slots[] = {
      {0, "pl_sk1_ow_deer"}, {1, "pl_sk2_ow_deer"}, {2, "pl_sk3_ow_deer"}, {3, "pl_sk4_ow_deer"}};
  for (const auto& [slot, key] : slots) {
    s->SetPlayerOwnedSkin(slot, "deer", true);
    EXPECT_TRUE(s->file().GetBool(key)) << key;
  }
}

// Each gear slot has its own flag, so equipping one leaves the others as they were, and one
// character's gear does not show on another.
TEST_F(SaveStore, SeveralGearSlotsAreWornAtOnce) {
  auto* s = Store();
  s->SetPlayerEquippedGear(0, "ranger", true);
  s->SetPlayerEquippedGear(2, "ranger", true);
  s->SetPlayerEquippedGear(3, "ranger", true);
  EXPECT_TRUE(s->CheckPlayerEquippedGear(0, "ranger"));
  EXPECT_FALSE(s->CheckPlayerEquippedGear(1, "ranger"));
  EXPECT_TRUE(s->CheckPlayerEquippedGear(2, "ranger"));
  EXPECT_TRUE(s->file().GetBool("pl_gr4_eq_ranger"));
  EXPECT_FALSE(s->CheckPlayerEquippedGear(0, "mira"));
}

TEST_F(SaveStore, SaveDataReachesTheDiscAndOtherWritesWait) {
  auto* s = Store();
  s->SetTheCs(750);
  s->SaveData();
  s->SetTheAs(12);  // no save of its own: a crash now loses it
  {
    // A second store opened on the same file sees what was really written, not what the first one
    // holds in memory. The block closes it before the restart.
    engine::TypedStore disc(engine::Paths::DataFile("progress.db"));
    EXPECT_EQ(disc.GetInt("it_c"), 750);
    EXPECT_FALSE(disc.HasKey("it_a"));
  }
  Restart();
  EXPECT_EQ(Store()->CheckItemsCoins(), 750);
}

}  // namespace
