/*
 * Checks the save record that the store exchanges with the cloud: its JSON form, when it may be
 * restored or replaced, and how a restore keeps local values in bounds. SaveData builds a
 * PlayerData from the local keys and sends it as text; LoadFromCloud fetches and parses it, and
 * Overwrite writes it over the local keys. The intro helper drives that second path on a timer,
 * polling until the cloud answers and restoring if the cloud's record ran farther. Local store and
 * test cloud are separate, so a case can damage, empty or disconnect one while the other keeps its
 * data. Restarting the engine also ends the store, which must then be made again.
 */
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "FoundationFixture.h"
#include "engine/storage/PlainSettings.h"
#include "engine/storage/TypedStore.h"
#include "game/foundation/IntroCloudDataHelper.h"
#include "game/foundation/MyObscuredPrefs.h"

namespace {

// A record whose every member differs from its default, so a lost or swapped member shows.
PlayerData DistinctRecord() {
  PlayerData d;
  int next = 1;
  // The position sets the value: the first member, coins, gets 7, and bools are true at even
  // positions, which makes bullOwned (14th) true. The damage cases below search for exactly these
  // texts.
  PlayerData::ForEachField(d, [&](const char* name, auto& member, const char*) {
    using T = std::decay_t<decltype(member)>;
    if constexpr (std::is_same_v<T, int>) member = next * 7;
    if constexpr (std::is_same_v<T, bool>) member = next % 2 == 0;
    // The text contains the member's own name, so two swapped strings cannot look alike.
    if constexpr (std::is_same_v<T, std::string>) member = std::string("s_") + name;
    ++next;
  });
  return d;
}

// Takes the names from the same walk that writes the record, so the order in the text can be
// compared with the order of the members.
std::vector<std::string> FieldNames() {
  std::vector<std::string> names;
  PlayerData d;
  PlayerData::ForEachField(d, [&](const char* name, auto&, const char*) { names.push_back(name); });
  return names;
}

class CloudRecord : public FoundationTest {
 protected:
  MyObscuredPrefs* Store() {
    auto* s = Make<MyObscuredPrefs>("SaveStore");
    // One frame lets the new component start before a test uses it.
    e->Tick(1.0 / 60);
    return s;
  }
  void PutCloudRecord(const PlayerData& d) {
    // Writes straight to the cloud, past the store's own check for a richer record.
    cloud->SetString(MyObscuredPrefs::cloudKey, d.ToJson());
  }
  std::optional<PlayerData> CloudRecordNow() {
    // Gives nothing when the text is not a complete record, so callers assert on it before reading
    // members.
    return PlayerData::FromJson(cloud->GetString(MyObscuredPrefs::cloudKey));
  }
};

TEST(PlayerDataJson, RoundTripKeepsAll92MembersInOrderOnOneLine) {
  const PlayerData d = DistinctRecord();
  const std::string text = d.ToJson();
  EXPECT_EQ(text.find('\n'), std::string::npos);
  // An ordered parse is needed here: the plain json type sorts keys by name and would hide a wrong
  // order.
  auto ordered = nlohmann::ordered_json::parse(text);
  ASSERT_EQ(ordered.size(), 92u);
  std::vector<std::string> order;
  for (auto& [key, value] : ordered.items())
    order.push_back(key);
  EXPECT_EQ(order, FieldNames());
  // Fixed names at fixed places catch a member inserted or moved in the list, which the comparison
  // with FieldNames would accept.
  EXPECT_EQ(order.front(), "coins");
  EXPECT_EQ(order[6], "playWithChar");
  EXPECT_EQ(order[13], "bullOwned");
  EXPECT_EQ(order[31], "rangerOwned");
  EXPECT_EQ(order[76], "brachiZoneOwned");
  EXPECT_EQ(order.back(), "rexZoneRight");
  auto back = PlayerData::FromJson(text);
  ASSERT_TRUE(back);
  // Comparing the texts covers the 92 members at once, without naming them.
  EXPECT_EQ(back->ToJson(), text);
}

TEST(PlayerDataJson, DamagedTextGivesNoRecord) {
  const std::string good = DistinctRecord().ToJson();
  // If the text to replace is not found, string::replace throws, so a case whose pattern no longer
  // matches fails instead of testing the undamaged record.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string t = good;
    t.replace(t.find(from), from.size(), to);
    return t;
  };
  // A record is taken whole or not at all: one wrong type, one number too large for an int or one
  // missing member rejects it, with no default filled in.
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"not json", "hello"},
      {"truncated", good.substr(0, good.size() / 2)},
      {"last brace missing", good.substr(0, good.size() - 1)},
      {"array", "[1,2,3]"},
      {"empty object", "{}"},
      {"int as string", replaced("\"coins\":7", "\"coins\":\"7\"")},
      {"bool as int", replaced("\"bullOwned\":true", "\"bullOwned\":1")},
      {"string as null", replaced("\"playWithChar\":\"s_playWithChar\"", "\"playWithChar\":null")},
      {"int too large", replaced("\"coins\":7", "\"coins\":99999999999")},
      {"float", replaced("\"coins\":7", "\"coins\":7.5")},
      {"member missing", replaced("\"coins\":7,", "")},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(PlayerData::FromJson(c.text, &error)) << c.what;
    // The reason must be given too, since callers can report nothing else about the failure.
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

TEST_F(CloudRecord, FreshSaveRecordHoldsZerosAndEmptySelections) {
  auto* s = Store();
  s->SaveData();
  const std::string text = cloud->GetString(MyObscuredPrefs::cloudKey);
  // The store keeps a copy of the text it sent, and the two must be identical.
  EXPECT_EQ(text, s->cloudStringData);
  auto j = nlohmann::json::parse(text);
  EXPECT_EQ(j["coins"], 0);
  EXPECT_EQ(j["playWithChar"], "");
  EXPECT_EQ(j["playWithZone"], "");
  for (auto& [key, value] : j.items()) {
    if (value.is_boolean()) {
      EXPECT_FALSE(value.get<bool>()) << key;
    }
  }
  // The goat is owned from the start, so the record has no member for it; the count of one player
  // below is the goat, and the one zone is likewise the starting zone.
  EXPECT_FALSE(j.contains("goatOwned"));
  s->CalculateRestoreDataUi();
  EXPECT_EQ(s->localPlayers, 1);
  EXPECT_EQ(s->localZones, 1);
}

TEST_F(CloudRecord, SaveToCloudMirrorsTheSaveKeysAndOverwriteIsItsInverse) {
  auto* s = Store();
  s->SetTheCs(1200);
  s->SetTotalDistanceRunned(3000);
  s->SetPlayerOwned("mira", true);
  // Gear and skin slots count from 0 in the calls but from 1 in the record, so slot 3 becomes
  // orenGearEquipped_4.
  s->SetPlayerOwnedGear(3, "oren", true);
  s->SetPlayerEquippedGear(3, "oren", true);
  s->SetPlayerOwnedSkin(2, "velo", true);
  s->SetPlayerEquippedSkin("velo", 2);
  s->SetZoneLevelMid("qz1_rex", 9);  // the record carries the raw value
  s->SaveData();
  auto sent = CloudRecordNow();
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->coins, 1200);
  EXPECT_TRUE(sent->miraOwned);
  EXPECT_TRUE(sent->orenGearEquipped_4);
  // The equipped skin is stored as the 0-based slot itself, unlike the numbered owned members.
  EXPECT_EQ(sent->veloSkinEquipped, 2);
  EXPECT_EQ(sent->rexZoneMid, 9);

  // Empties the local file, so whatever is read afterwards must come from the cloud's record.
  s->file().DeleteAll();
  ASSERT_TRUE(s->LoadFromCloud());
  s->Overwrite();
  // Building the record again after the restore must give the same text, which shows that no
  // member is dropped in either direction.
  EXPECT_EQ(s->BuildPlayerData().ToJson(), sent->ToJson());
  // The raw 9 went through the cloud unchanged, and the read limits it to the 4 middle parts.
  EXPECT_EQ(s->CheckZoneLevelMid("qz1_rex"), 4);
}

// The cloud's distance must be strictly greater: 4999 against 5000 restores, 5000 against 5000
// does not. Zero, a negative distance and a missing record leave the device as it is.
TEST_F(CloudRecord, IntroRestoresOnlyARecordThatRanFarther) {
  const struct {
    int local;
    std::optional<int> cloudDistance;  // none: no record in the cloud
    bool restored;
  } cases[] = {{0, 5000, true}, {4999, 5000, true}, {5000, 5000, false},     {6000, 5000, false},
               {0, 0, false},   {0, -3, false},     {0, std::nullopt, false}};
  for (const auto& c : cases) {
    Restart();
    // Clears the cloud so that the case without a record does not find the one from an earlier
    // case.
    for (const auto& key : cloud->Keys())
      cloud->Remove(key);
    auto* s = Store();
    s->file().DeleteAll();
    // The file was just emptied, so the starting values have to be put back before the distance is
    // set.
    s->SetGameStartValues();
    s->SetTotalDistanceRunned(c.local);
    if (c.cloudDistance) {
      PlayerData d;
      d.distanceRunned = *c.cloudDistance;
      d.coins = 321;
      d.pigOwned = true;
      PutCloudRecord(d);
    }
    auto* helper = Make<IntroCloudDataHelper>("IntroCloud");
    helper->prefs = s;
    auto* icon = engine::GameObject::Create("CloudIcon");
    icon->SetActive(false);
    helper->cloudIcon = icon;
    helper->StartCloudDataChecking();
    // Means that the cloud answered, not that it had a record, so it holds for the empty cloud
    // too.
    EXPECT_TRUE(helper->cloudDataLoaded);
    // The decision comes about two seconds after the answer. At 1.9 s the coins are still 0, and
    // at 2.1 s the record has been applied or turned down.
    e->RunSeconds(1.9);
    EXPECT_EQ(s->CheckItemsCoins(), 0) << c.local;
    e->RunSeconds(0.2);
    EXPECT_EQ(helper->cloudDataSetted, c.restored) << c.local;
    EXPECT_EQ(icon->activeSelf(), c.restored) << c.local;
    EXPECT_EQ(s->CheckItemsCoins(), c.restored ? 321 : 0) << c.local;
    EXPECT_EQ(s->CheckPlayerOwned("pig"), c.restored) << c.local;
  }
}

TEST_F(CloudRecord, IntroPollsEveryTwoSecondsUntilTheCloudAnswers) {
  auto* s = Store();
  PlayerData d;
  d.distanceRunned = 800;
  PutCloudRecord(d);
  cloud->SetAvailable(false);
  auto* helper = Make<IntroCloudDataHelper>("IntroCloud");
  helper->prefs = s;
  helper->StartCloudDataChecking();
  // Polls at 0, 2 and 4 seconds find no cloud, and the helper has to go on trying after each.
  e->RunSeconds(5);
  EXPECT_FALSE(helper->cloudDataLoaded);
  EXPECT_EQ(s->cloudConsole, "Not connected to cloud");
  cloud->SetAvailable(true);
  // The next poll is due at 6 s, inside this wait that ends at 7.1 s. The decision follows two
  // seconds later, so a second wait is needed before the restored distance can be read.
  e->RunSeconds(2.1);
  EXPECT_TRUE(helper->cloudDataLoaded);
  e->RunSeconds(2.1);
  EXPECT_TRUE(helper->cloudDataSetted);
  EXPECT_EQ(s->CheckTotalDistanceRunned(), 800);
}

TEST_F(CloudRecord, IntroEndingBeforeTheDecisionRestoresNothing) {
  auto* s = Store();
  PlayerData d;
  d.distanceRunned = 800;
  PutCloudRecord(d);
  auto* helper = Make<IntroCloudDataHelper>("IntroCloud");
  helper->prefs = s;
  helper->StartCloudDataChecking();
  e->RunSeconds(1);
  // One second in, the record is loaded but not applied. Switching the helper off must drop the
  // waiting decision, and the three seconds after it would have been enough for it to run.
  helper->gameObject().SetActive(false);
  e->RunSeconds(3);
  EXPECT_FALSE(helper->cloudDataSetted);
  EXPECT_EQ(s->CheckTotalDistanceRunned(), 0);
}

// The restore choice is still open in these cases, so the guard is active. Equal distance counts
// as good enough to save, while the intro asks for more to restore, so a tie goes to the device.
TEST_F(CloudRecord, SaveNeverReplacesARicherCloudRecord) {
  const struct {
    int local, cloud;
    bool replaced;
  } cases[] = {{100, 5000, false}, {4999, 5000, false}, {5000, 5000, true}, {7000, 5000, true}};
  for (const auto& c : cases) {
    Restart();
    auto* s = Store();
    PlayerData d;
    d.distanceRunned = c.cloud;
    d.coins = 99;
    PutCloudRecord(d);
    // Clears the log, so that a message from an earlier case cannot satisfy the check below.
    engine::Log::ResetCounts();
    s->SetTotalDistanceRunned(c.local);
    // Fewer coins than the cloud's 99, which shows that distance alone decides: at 5000 against
    // 5000 the 5 coins still replace them.
    s->SetTheCs(5);
    s->SaveData();
    auto now = CloudRecordNow();
    ASSERT_TRUE(now);
    EXPECT_EQ(now->distanceRunned, c.replaced ? c.local : c.cloud) << c.local;
    EXPECT_EQ(now->coins, c.replaced ? 5 : 99) << c.local;
    EXPECT_EQ(engine::Log::Contains("Cloud save skipped"), !c.replaced) << c.local;
  }
}

TEST_F(CloudRecord, SaveReplacesADamagedCloudRecord) {
  auto* s = Store();
  // Text that does not parse has no distance to compare with, so it must not block saving.
  cloud->SetString(MyObscuredPrefs::cloudKey, "{\"coins\":");
  s->SetTotalDistanceRunned(10);
  s->SaveData();
  ASSERT_TRUE(CloudRecordNow());
  EXPECT_EQ(CloudRecordNow()->distanceRunned, 10);
}

TEST_F(CloudRecord, FailedFetchForgetsTheEarlierRecord) {
  auto* s = Store();
  PlayerData d;
  d.distanceRunned = 5000;
  d.coins = 40;
  PutCloudRecord(d);
  ASSERT_TRUE(s->LoadFromCloud());
  EXPECT_EQ(s->GetCloudDistanceRunned(), 5000);
  cloud->SetAvailable(false);
  EXPECT_FALSE(s->LoadFromCloud());
  // The value -2 stands for no record held. It is below any real distance, so a comparison with it
  // cannot lead to a restore.
  EXPECT_EQ(s->GetCloudDistanceRunned(), -2);
  // Must do nothing now: had the first fetch been kept, the coins would become 40.
  s->Overwrite();
  EXPECT_EQ(s->CheckItemsCoins(), 0);
}

TEST_F(CloudRecord, DamagedCloudTextGivesNoRecordAndOverwriteChangesNothing) {
  auto* s = Store();
  PlayerData d;
  d.distanceRunned = 5000;
  PutCloudRecord(d);
  ASSERT_TRUE(s->LoadFromCloud());
  cloud->SetString(MyObscuredPrefs::cloudKey, "{\"coins\":5,\"ambars\":");
  s->SetTheCs(77);
  engine::Log::ResetCounts();
  // The result tells whether the cloud answered, not whether the text was usable. Callers have to
  // look at downloadedPlayerData for that, and it must be empty even though the fetch before it
  // succeeded.
  EXPECT_TRUE(s->LoadFromCloud());
  EXPECT_FALSE(s->downloadedPlayerData);
  EXPECT_TRUE(engine::Log::Contains("ignored"));
  s->Overwrite();
  EXPECT_EQ(s->CheckItemsCoins(), 77);
}

TEST_F(CloudRecord, OverwriteHoldsCountsAndSlotsWithinTheirBounds) {
  constexpr int kMax = MyObscuredPrefs::maxCount;
  constexpr int kHuge = 2147483647;
  auto* s = Store();
  PlayerData d;
  d.coins = -50;
  d.ambars = kHuge;
  d.recordScore = -7;
  d.recordMeters = kHuge;
  d.recordLevels = -9;
  d.distanceRunned = kHuge;
  // Slot 3 is marked as owned on purpose. The 7 is first held to the last slot, 3, and without
  // this mark the ownership rule would then turn it into 0 and hide the limit.
  d.goatSkinOwned_4 = true;
  d.goatSkinEquipped = 7;
  d.bullSkinEquipped = -2;
  d.veloSkinOwned_4 = true;
  // The highest valid slot, owned, so it must come through unchanged.
  d.veloSkinEquipped = 3;
  // The left side has 3 parts and the middle 4, so a huge left level reads as 3, the middle level
  // of 99 as 4 and the -3 as 0.
  d.brachiZoneLeft = kHuge;
  d.brachiZoneMid = -3;
  d.rexZoneMid = 99;
  PutCloudRecord(d);
  ASSERT_TRUE(s->LoadFromCloud());
  s->Overwrite();
  // These reads run after Overwrite, when the table is built, so they see the restored values.
  const struct {
    const char* what;
    int read, expected;
  } cases[] = {
      {"coins", s->CheckItemsCoins(), 0},
      {"ambars", s->CheckItemsAmbars(), kMax},
      {"record score", s->CheckRecordScore(), 0},
      {"record meters", s->CheckRecordMeters(), kMax},
      {"record levels", s->CheckRecordLevels(), 0},
      {"distance", s->CheckTotalDistanceRunned(), kMax},
      {"goat skin", s->CheckPlayerEquippedSkin("goat"), 3},
      {"bull skin", s->CheckPlayerEquippedSkin("bull"), 0},
      {"velo skin", s->CheckPlayerEquippedSkin("velo"), 3},
      // Fence levels stay raw in the file; their reads hold them to the fence's parts.
      {"brachi left", s->CheckZoneLevelLeft("qz1_brachi"), 3},
      {"brachi mid", s->CheckZoneLevelMid("qz1_brachi"), 0},
      {"rex mid", s->CheckZoneLevelMid("qz1_rex"), 4},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.read, c.expected) << c.what;
}

TEST_F(CloudRecord, BankingOnARestoredRecordNearTheLargestIntegerSaturates) {
  // A record near the largest integer once overflowed the game-over sums into negative totals.
  const struct {
    int total, amount, expected;
  } cases[] = {
      {0, 15, 15},
      {MyObscuredPrefs::maxCount - 10, 15, MyObscuredPrefs::maxCount},
      {MyObscuredPrefs::maxCount, 2147483647, MyObscuredPrefs::maxCount},
      {2147483647, 1, MyObscuredPrefs::maxCount},
      {5, -8, 0},
      {-2147483647 - 1, -1, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MyObscuredPrefs::AddToCount(c.total, c.amount), c.expected)
        << c.total << " + " << c.amount;
  auto* s = Store();
  PlayerData d;
  // Adding 5000 to this gives 2147488000, which is 4353 above the largest int.
  d.coins = 2147483000;
  d.distanceRunned = 2147483000;
  PutCloudRecord(d);
  ASSERT_TRUE(s->LoadFromCloud());
  s->Overwrite();
  // The same steps as banking a run: read the restored total, add with the limit, store it, then
  // send it to the cloud.
  s->SetTheCs(MyObscuredPrefs::AddToCount(s->CheckItemsCoins(), 5000));
  s->SetTotalDistanceRunned(MyObscuredPrefs::AddToCount(s->CheckTotalDistanceRunned(), 5000));
  s->SaveData();
  auto pushed = CloudRecordNow();
  ASSERT_TRUE(pushed);
  EXPECT_EQ(pushed->coins, MyObscuredPrefs::maxCount);
  EXPECT_EQ(pushed->distanceRunned, MyObscuredPrefs::maxCount);
}

TEST_F(CloudRecord, RestoredSkinsAndGearTheRecordDoesNotOwnFallBack) {
  const struct {
    const char* what;
    bool owned;
  } cases[] = {{"not owned", false}, {"owned", true}};
  for (const auto& c : cases) {
    Restart();
    auto* s = Store();
    // The owned marks follow c.owned while the equipped values stay the same, so ownership is the
    // one difference between the two rounds.
    PlayerData d;
    d.distanceRunned = 9000;
    d.bullOwned = true;
    // The skin marked _3 is slot 2, the one equipped on the next line; the other pairs are matched
    // in the same way.
    d.bullSkinOwned_3 = c.owned;
    d.bullSkinEquipped = 2;
    d.diloSkinOwned_2 = c.owned;
    d.diloSkinEquipped = 1;
    d.miraOwned = true;
    d.miraGearOwned_2 = c.owned;
    d.miraGearEquipped_2 = true;
    d.orenGearOwned_4 = c.owned;
    d.orenGearEquipped_4 = true;
    d.goatSkinEquipped = 0;  // the default skin needs no owned mark
    PutCloudRecord(d);
    ASSERT_TRUE(s->LoadFromCloud());
    s->Overwrite();
    // A skin falls back to slot 0, the default, while gear has no default and is simply taken off.
    EXPECT_EQ(s->CheckPlayerEquippedSkin("bull"), c.owned ? 2 : 0) << c.what;
    EXPECT_EQ(s->CheckPlayerEquippedSkin("dilo"), c.owned ? 1 : 0) << c.what;
    EXPECT_EQ(s->CheckPlayerEquippedGear(1, "mira"), c.owned) << c.what;
    EXPECT_EQ(s->CheckPlayerEquippedGear(3, "oren"), c.owned) << c.what;
    EXPECT_EQ(s->CheckPlayerEquippedSkin("goat"), 0) << c.what;
  }
}

TEST_F(CloudRecord, SelectionNotOwnedByTheRestoredRecordFallsBack) {
  const struct {
    bool recordOwnsThem;
    const char *character, *zone;
  } cases[] = {{false, "goat", "qz1_valley"}, {true, "dilo", "qz1_velo"}};
  for (const auto& c : cases) {
    Restart();
    auto* s = Store();
    // The device owns and has selected both before the restore. Ownership is then taken from the
    // record, so a selection that was valid can end up pointing at something no longer owned.
    s->SetPlayerOwned("dilo", true);
    s->SetOwnedZone("qz1_velo", true);
    s->SetCharPlayWith("dilo");
    s->SetZonePlayWith("qz1_velo");
    PlayerData d;
    d.distanceRunned = 9000;
    d.diloOwned = c.recordOwnsThem;
    d.veloZoneOwned = c.recordOwnsThem;
    PutCloudRecord(d);
    ASSERT_TRUE(s->LoadFromCloud());
    s->Overwrite();
    EXPECT_EQ(s->CheckCharPlayWith(), c.character);
    EXPECT_EQ(s->CheckZonePlayWith(), c.zone);
    // The fallback needs these two, so they must be owned whatever the record says.
    EXPECT_TRUE(s->CheckPlayerOwned("goat"));
    EXPECT_TRUE(s->CheckOwnedZone("qz1_valley"));
  }
}

TEST_F(CloudRecord, WipeWithTheCloudAvailableLeavesOnlyStartValues) {
  auto* s = Store();
  s->SetTheCs(500);
  s->SetPlayerOwned("bull", true);
  s->SaveData();
  // A key the store did not write goes as well: the wipe empties the cloud instead of removing its
  // own record.
  cloud->SetString("another_key", "x");
  engine::PlainSettings::SetInt("myLOCAL_Controls", 1);
  s->DeleteAllData();
  EXPECT_TRUE(cloud->Keys().empty());
  EXPECT_TRUE(engine::PlainSettings::Keys().empty());
  // The exact list matters: the two starting marks are written back after the wipe, and nothing
  // else may be left, not even a pending mark.
  EXPECT_EQ(s->file().Keys(), (std::vector<std::string>{"pl_ow_goat", "zn_ow_qz1_valley"}));
  EXPECT_FALSE(s->IsCloudWipePending());
}

TEST_F(CloudRecord, WipeWhileOfflineReachesTheCloudLaterAndNeverRestores) {
  auto* s = Store();
  s->SetTotalDistanceRunned(5000);
  s->SetTheCs(900);
  s->SaveData();
  ASSERT_TRUE(CloudRecordNow());
  cloud->SetAvailable(false);
  s->DeleteAllData();
  EXPECT_TRUE(s->IsCloudWipePending());
  // The cloud cannot be reached, so the old record is still in it. The pending mark is what stops
  // that record from coming back later.
  EXPECT_FALSE(cloud->Keys().empty());

  // A restart before the cloud returns keeps the mark.
  Restart();
  s = Store();
  EXPECT_TRUE(s->IsCloudWipePending());
  // Zero distance against the 5000 in the cloud would normally lead to a restore, which makes this
  // the case where the mark is needed.
  EXPECT_EQ(s->CheckTotalDistanceRunned(), 0);
  auto* helper = Make<IntroCloudDataHelper>("IntroCloud");
  helper->prefs = s;
  helper->StartCloudDataChecking();
  e->RunSeconds(1);
  cloud->SetAvailable(true);  // the wipe is carried out at once
  EXPECT_TRUE(cloud->Keys().empty());
  EXPECT_FALSE(s->IsCloudWipePending());
  // Long enough for the next poll and the two-second decision. The helper gets its answer, but the
  // cloud is empty by then and there is nothing to restore.
  e->RunSeconds(6);
  EXPECT_TRUE(helper->cloudDataLoaded);
  EXPECT_FALSE(helper->cloudDataSetted);
  EXPECT_EQ(s->CheckItemsCoins(), 0);
  {
    // Opens the file a second time to see what is on disk: a mark cleared only in memory would
    // wipe the cloud again after the next start.
    engine::TypedStore disc(engine::Paths::DataFile("progress.db"));
    EXPECT_FALSE(disc.HasKey(MyObscuredPrefs::cloudWipePendingKey));
  }
}

TEST_F(CloudRecord, PendingWipeIsDoneAtStartWhenTheCloudIsAlreadyThere) {
  auto* s = Store();
  s->SetTotalDistanceRunned(5000);
  s->SaveData();
  cloud->SetAvailable(false);
  s->DeleteAllData();
  cloud->SetAvailable(true);  // comes back while nobody listens
  e.reset();
  StartEngine();
  // The earlier store went with the old engine, so the pointer has to be set to a new one.
  s = Store();
  EXPECT_FALSE(s->IsCloudWipePending());
  EXPECT_TRUE(cloud->Keys().empty());
}

TEST_F(CloudRecord, SummariesCountOwnedCharactersAndZones) {
  auto* s = Store();
  s->SetTheCs(10);
  s->SetPlayerOwned("velo", true);
  s->SetPlayerOwned("ranger", true);
  s->SetOwnedZone("qz1_rex", true);
  // This record goes only to the cloud, so the local and cloud counts differ and a mix-up between
  // them shows.
  PlayerData d;
  d.coins = 3;
  d.ambars = 4;
  d.bullOwned = d.pigOwned = d.deerOwned = true;
  d.brachiZoneOwned = true;
  PutCloudRecord(d);
  int refreshes = 0;
  s->cloudSaveUiRefresh.AddListener([&] { ++refreshes; });
  ASSERT_TRUE(s->LoadFromCloud());
  // One load must refresh the screen once, after both summaries are ready to read.
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(s->localCoins, 10);
  // The goat is counted without a mark: goat, velo and ranger make 3, and the cloud's goat, bull,
  // pig and deer make 4. Zones work the same way, with the starting zone plus one on either side.
  EXPECT_EQ(s->localPlayers, 3);
  EXPECT_EQ(s->localZones, 2);
  EXPECT_EQ(s->cloudCoins, 3);
  EXPECT_EQ(s->cloudAmbars, 4);
  EXPECT_EQ(s->cloudPlayers, 4);
  EXPECT_EQ(s->cloudZones, 2);
}

TEST_F(CloudRecord, DeleteOnlyCloudDataListsTheRemovedKeys) {
  auto* s = Store();
  cloud->SetString("a", "1");
  cloud->SetString("b", "2");
  s->DeleteOnlyCloudData();
  // The text is a space followed by the removed keys, with nothing between them.
  EXPECT_EQ(s->cloudStringData, " ab");
  EXPECT_TRUE(cloud->Keys().empty());
}

}  // namespace

namespace {

// A cloud that answers 1.5 s after the intro starts: the intro's restore rule still runs on
// that first answer, and once the device has chosen, its saves replace the cloud's record.
TEST_F(CloudRecord, ALateCloudAnswerIsDecidedAndThenTheDeviceSavesOverTheCloud) {
  auto* s = Store();
  PlayerData d;
  d.distanceRunned = 5000;
  d.coins = 40;
  PutCloudRecord(d);
  cloud->SetAvailable(false);
  auto* helper = Make<IntroCloudDataHelper>("IntroCloud");
  helper->prefs = s;
  helper->StartCloudDataChecking();
  e->RunSeconds(1.5);
  cloud->SetAvailable(true);
  // The cloud is back but the next poll has not run, so helper and store must both still report an
  // open choice, which keeps the save guard on.
  EXPECT_TRUE(helper->IsRestorePending());
  EXPECT_TRUE(s->IsCloudRestorePending());
  // The poll at 2 s gets the answer and the decision follows at 4 s, inside this wait that ends at
  // 4.5 s. The device has distance 0, so the record is restored.
  e->RunSeconds(3);
  EXPECT_FALSE(helper->IsRestorePending());
  EXPECT_FALSE(s->IsCloudRestorePending());
  EXPECT_EQ(s->CheckItemsCoins(), 40);
  // Progress made on the device after the choice reaches the cloud.
  s->SetTheCs(75);
  s->SaveData();
  ASSERT_TRUE(CloudRecordNow());
  EXPECT_EQ(CloudRecordNow()->coins, 75);
}

// The device has run 100 against the cloud's 5000, so the guard would refuse the save. After the
// decision the same save must go through, or a player who kept the device's data could not back it
// up until passing the old distance.
TEST_F(CloudRecord, TheGuardHoldsOnlyWhileTheRestoreChoiceIsPending) {
  for (bool decided : {false, true}) {
    Restart();
    auto* s = Store();
    PlayerData d;
    d.distanceRunned = 5000;
    PutCloudRecord(d);
    s->SetTotalDistanceRunned(100);  // the player kept the device's data
    // The intro is not run here; the store is told directly that the choice has been made.
    if (decided) s->SetCloudRestoreDecided();
    s->SaveData();
    ASSERT_TRUE(CloudRecordNow());
    EXPECT_EQ(CloudRecordNow()->distanceRunned, decided ? 100 : 5000) << decided;
  }
}

}  // namespace
