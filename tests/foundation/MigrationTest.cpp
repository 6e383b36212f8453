/*
 * Checks the one-time copy of a first-version save into the current store. Both sets of keys live
 * in the same file: the tests write old keys directly through file() and read the result through
 * the store's own Check methods. UpdateOldData decides by the two total distances whether to copy,
 * so each case sets these before calling it. The tests cover that decision, the mapping of each
 * kind of key and the fallback for selections that are not owned.
 */
#include "FoundationFixture.h"
#include "engine/storage/TypedStore.h"
#include "game/foundation/MyObscuredPrefs.h"

namespace {

class Migration : public FoundationTest {
 protected:
  MyObscuredPrefs* Store() {
    auto* s = Make<MyObscuredPrefs>("SaveStore");
    e->Tick(1.0 / 60);
    return s;
  }
  // A save of the first version with a little of everything.
  void WriteOldSave(MyObscuredPrefs* s, int oldDistance) {
    auto& f = s->file();
    f.SetInt("qm1glob_stats_total_distance_runned", oldDistance);
    f.SetInt("qm1glob_items_coins", 4321);
    f.SetInt("qm1glob_items_ambars", 17);
    f.SetInt("qm1glob_stats_record_score", 900);
    f.SetInt("qm1glob_stats_record_meters", 450);
    f.SetString("qm1glob_chars_play_with", "bull");
    f.SetBool("qm1glob_chars_goat_skin_2", true);
    f.SetBool("qm1glob_chars_bull_owned", true);
    f.SetBool("qm1glob_chars_bull_skin_1", true);
    f.SetBool("qm1glob_chars_mira_owned", true);
    f.SetBool("qm1glob_chars_mira_skin_2", true);
    f.SetBool("qm1glob_zone_qz1_dilo_owned", true);
    f.SetInt("qm1glob_zone_qz1_dilo_l", 2);
    f.SetInt("qm1glob_zone_qz1_dilo", 3);
    f.SetInt("qm1glob_zone_qz1_dilo_r", 1);
  }
};

TEST_F(Migration, CopiesOnceWhenOnlyTheOldSaveHasRun) {
  const struct {
    int oldDistance, currentDistance;
    // A copy needs an old distance above 0 and a current distance of 0 or less. So 1200 with -4
    // copies, while 1200 with 50 does not, because the new save has already been played.
    bool copied;
  } cases[] = {{1200, 0, true}, {1200, -4, true}, {1200, 50, false}, {0, 0, false}, {-1, 0, false}};
  for (const auto& c : cases) {
    Restart();
    auto* s = Store();
    // Restart keeps the data folder, so the file is emptied to stop one case from leaking into the
    // next.
    s->file().DeleteAll();
    s->SetGameStartValues();
    WriteOldSave(s, c.oldDistance);
    // A current distance of 0 means leaving the value that the game start set.
    if (c.currentDistance != 0) s->SetTotalDistanceRunned(c.currentDistance);
    s->UpdateOldData();
    EXPECT_EQ(s->CheckItemsCoins(), c.copied ? 4321 : 0)
        << c.oldDistance << "/" << c.currentDistance;
    EXPECT_EQ(s->CheckTotalDistanceRunned(), c.copied ? 1200 : c.currentDistance);
    EXPECT_EQ(s->CheckPlayerOwned("bull"), c.copied);
    // The old keys are read, never changed.
    EXPECT_EQ(s->file().GetInt("qm1glob_items_coins"), 4321);
  }
}

TEST_F(Migration, MapsEveryKindOfOldKey) {
  auto* s = Store();
  WriteOldSave(s, 1200);
  s->UpdateOldData();
  EXPECT_EQ(s->CheckItemsAmbars(), 17);
  EXPECT_EQ(s->CheckRecordScore(), 900);
  EXPECT_EQ(s->CheckRecordMeters(), 450);
  EXPECT_EQ(s->CheckCharPlayWith(), "bull");
  EXPECT_EQ(s->CheckZonePlayWith(), "qz1_valley");  // no old zone: the selection stays
  // Old skin numbers start at 1 and the new indices at 0, so goat skin 2 becomes index 1 and bull
  // skin 1 becomes index 0.
  EXPECT_TRUE(s->CheckPlayerOwnedSkin(1, "goat"));
  EXPECT_TRUE(s->CheckPlayerOwnedSkin(0, "bull"));
  EXPECT_TRUE(s->CheckPlayerOwned("mira"));
  EXPECT_TRUE(s->CheckPlayerOwnedGear(1, "mira"));  // an old human "skin" is gear
  EXPECT_FALSE(s->CheckPlayerOwnedSkin(1, "mira"));
  EXPECT_TRUE(s->CheckOwnedZone("qz1_dilo"));
  EXPECT_EQ(s->CheckZoneLevelLeft("qz1_dilo"), 2);
  EXPECT_EQ(s->CheckZoneLevelMid("qz1_dilo"), 3);
  EXPECT_EQ(s->CheckZoneLevelRight("qz1_dilo"), 1);
  // Runs once: the copied distance stops the next intro.
  s->SetTheCs(5);
  // Coins were changed to 5 first, so a second copy would show up as 4321 again.
  s->UpdateOldData();
  EXPECT_EQ(s->CheckItemsCoins(), 5);
}

TEST_F(Migration, AnOldSelectionThatIsNotOwnedFallsBackToTheDefaults) {
  const struct {
    const char *oldChar, *oldZone;
    // One flag drives the ownership of both the bull and the zone. With the same selection, true
    // keeps bull and qz1_dilo, while false falls back to goat and qz1_valley.
    bool ownedInOldSave;
    const char *character, *zone;
  } cases[] = {
      {"bull", "qz1_dilo", true, "bull", "qz1_dilo"},
      {"bull", "qz1_dilo", false, "goat", "qz1_valley"},
      // The first version's dinosaurs are not carried over, so they are never owned here.
      {"compi", "qz1_rex", false, "goat", "qz1_valley"},
      {"goat", "qz1_valley", false, "goat", "qz1_valley"},
  };
  for (const auto& c : cases) {
    Restart();
    auto* s = Store();
    s->file().DeleteAll();
    auto& f = s->file();
    f.SetInt("qm1glob_stats_total_distance_runned", 500);
    f.SetString("qm1glob_chars_play_with", c.oldChar);
    f.SetString("qm1glob_zone_play_with", c.oldZone);
    f.SetBool("qm1glob_chars_bull_owned", c.ownedInOldSave);
    f.SetBool("qm1glob_zone_qz1_dilo_owned", c.ownedInOldSave);
    // The selection has to be judged against the ownership copied in this same call, since the
    // emptied file holds no other record of owning the bull or the zone.
    s->UpdateOldData();
    EXPECT_EQ(s->CheckCharPlayWith(), c.character) << c.oldChar << " " << c.ownedInOldSave;
    EXPECT_EQ(s->CheckZonePlayWith(), c.zone) << c.oldZone << " " << c.ownedInOldSave;
  }
}

}  // namespace
