// The save store and the cloud record agree on every save key.

#include <set>
#include <string>
#include <vector>

#include "FoundationFixture.h"
#include "engine/storage/TypedStore.h"
#include "game/foundation/MyObscuredPrefs.h"
#include "game/foundation/SaveKeys.h"

namespace {

class SaveKeys : public FoundationTest {};

// The keys found in the file after the setters ran form a set, and each keyed field of the cloud
// record is looked up in it. A new keyed field therefore also needs its setter called here.
TEST_F(SaveKeys, EveryCloudMemberIsAKeyTheSaveStoreWrites) {
  auto* s = Make<MyObscuredPrefs>("SaveStore");
  e->Tick(1.0 / 60);
  // Write every value through the store's own setters.
  s->SetTheCs(1);
  s->SetTheAs(1);
  s->SetRecordScore(1);
  s->SetRecordMeters(1);
  s->SetRecordLevels(1);
  s->SetTotalDistanceRunned(1);
  for (const char* id :
       {"goat", "bull", "pig", "deer", "ranger", "mira", "oren", "compi", "dilo", "velo"}) {
    s->SetPlayerOwned(id, true);
    s->SetPlayerEquippedSkin(id, 1);
    // Slots count from 0 but stored keys count from 1, so slot 2 of the goat's skins lands under
    // pl_sk3_ow_goat.
    for (int slot = 0; slot < 4; ++slot) {
      s->SetPlayerOwnedSkin(slot, id, true);
      s->SetPlayerOwnedGear(slot, id, true);
      s->SetPlayerEquippedGear(slot, id, true);
    }
  }
  for (const char* zone : {"qz1_brachi", "qz1_dilo", "qz1_velo", "qz1_rex"}) {
    s->SetOwnedZone(zone, true);
    s->SetZoneLevelLeft(zone, 1);
    s->SetZoneLevelMid(zone, 1);
    s->SetZoneLevelRight(zone, 1);
  }
  const std::vector<std::string> written = s->file().Keys();
  const std::set<std::string> storeKeys(written.begin(), written.end());

  PlayerData d;
  int keyed = 0;
  PlayerData::ForEachField(d, [&](const char* name, auto&, const char* key) {
    if (!*key) return;  // the two selections
    ++keyed;
    EXPECT_TRUE(storeKeys.count(key))
        << name << " is stored under \"" << key << "\", a key the save store never writes";
  });
  // Fields with an empty key are skipped above without a check, so this count catches a third
  // field that has none.
  EXPECT_EQ(keyed, PlayerData::kFieldCount - 2);
}

// Pins the literal key strings, because progress already saved under a key is found again only
// while its spelling stays the same.
TEST(SaveKey, PrefixesAndOwnersMakeTheStoredKeys) {
  struct Case {
    SaveValue value;
    const char* owner;
    const char* key;
  } cases[] = {{SaveValue::Coins, "", "it_c"},
               {SaveValue::TotalDistanceRunned, "", "st_tdr"},
               {SaveValue::PlayWithZone, "", "pw_z"},
               {SaveValue::SkinOwned3, "goat", "pl_sk3_ow_goat"},
               {SaveValue::GearEquipped4, "oren", "pl_gr4_eq_oren"},
               {SaveValue::ZoneLevelMid, "qz1_rex", "zn_lvl_m_qz1_rex"}};
  for (const auto& c : cases)
    EXPECT_EQ(SaveKey(c.value, c.owner), c.key);
  // Left unset on purpose: it is read only after a call that returned true.
  SaveValue v;
  EXPECT_TRUE(GearOwnedValue(3, v));
  EXPECT_EQ(v, SaveValue::GearOwned4);
  // Valid slots are 0 to 3, so 4 and -1 are the nearest values outside on either side.
  EXPECT_FALSE(SkinOwnedValue(4, v));
  EXPECT_FALSE(GearEquippedValue(-1, v));
}

}  // namespace
