// The cloud-save choice screen: its labels, the reset at each opening, the cloud unavailable,
// and "use cloud" acting only on a record read in this opening.

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/foundation/CloudKeyValueStore.h"
#include "game/foundation/MyObscuredPrefs.h"
#include "game/services/UUiCloudSave.h"
#include "services/ServicesFixture.h"

namespace {

using u_ui_cloudsave::UUiCloudSave;

// Puts an in-memory cloud store in place of the real one, then picks the screen out of the game
// manager's cloud save panel. The tests write a record into the store, reopen the panel and
// compare the label texts with the values in the prefs.
class CloudSaveScreenTest : public ServicesTest {
 protected:
  void SetUp() override {
    cloud = std::make_shared<MemoryCloudKeyValueStore>();
    // Installed before the game manager is made, so whatever start-up reads from the cloud already
    // meets this empty store.
    CloudKeyValue::Install(cloud);
    gm = MakeGameManager();
    prefs = gm->obscuredPrefsRef.get();
    panel = gm->panelCloudSave.get();
    ASSERT_NE(panel, nullptr);
    screen = panel->GetComponent<UUiCloudSave>();
    ASSERT_NE(screen, nullptr);
  }
  // The installed store is shared by the whole process; without this the next test would inherit
  // this one's record and availability.
  void TearDown() override { CloudKeyValue::Install(nullptr); }
  /// A cloud record of another device: 12,345 coins, 0 ambers, three characters, two zones.
  void PutCloudRecord() {
    PlayerData record;
    record.coins = 12345;
    record.distanceRunned = 900;
    // Two characters set here read as "3" on the screen, because one counts without being set: the
    // untouched local side shows "1". Zones work the same way, one set and "2" shown.
    record.bullOwned = record.pigOwned = true;
    record.diloZoneOwned = true;
    cloud->SetString(MyObscuredPrefs::cloudKey, record.ToJson());
  }
  std::vector<std::string> Cloud() const {
    return {screen->textCloudCoins->text, screen->textCloudAmbars->text,
            screen->textCloudPlayers->text, screen->textCloudZones->text};
  }
  std::vector<std::string> Local() const {
    return {screen->textLocalCoins->text, screen->textLocalAmbars->text,
            screen->textLocalPlayers->text, screen->textLocalZones->text};
  }
  void Open() {
    // Switching off first makes the next line a real activation even when the panel is already
    // open; a second opening would otherwise reset nothing.
    panel->SetActive(false);
    panel->SetActive(true);
    RunFrames(1);
  }
  std::shared_ptr<MemoryCloudKeyValueStore> cloud;
  GameManager* gm = nullptr;
  MyObscuredPrefs* prefs = nullptr;
  engine::GameObject* panel = nullptr;
  UUiCloudSave* screen = nullptr;
};

TEST_F(CloudSaveScreenTest, ShowsBothSidesAndAZeroKeepsItsZero) {
  PutCloudRecord();
  prefs->SetTheCs(1500000);
  Open();
  EXPECT_EQ(Cloud(), (std::vector<std::string>{"12,345", "0", "3", "2"}));
  EXPECT_EQ(Local(), (std::vector<std::string>{"1,500,000", "0", "1", "1"}));
  // The ambers text itself is empty for a zero, yet the label above reads "0": an empty text must
  // not overwrite the reset value.
  EXPECT_EQ(screen->auto_cloudAmbars, "");
  EXPECT_TRUE(screen->hasFetchedRecord());
}

TEST_F(CloudSaveScreenTest, EachOpeningStartsFromZeroAndAnUnavailableCloudKeepsIt) {
  PutCloudRecord();
  Open();
  ASSERT_EQ(Cloud()[0], "12,345");
  // The record stays in the store and just the access fails, so zeros below can come from nothing
  // but the reset.
  cloud->SetAvailable(false);
  Open();
  EXPECT_EQ(Cloud(), (std::vector<std::string>(4, "0")));
  EXPECT_EQ(Local(), (std::vector<std::string>(4, "0")));
  EXPECT_EQ(prefs->cloudConsole, "Not connected to cloud");
  EXPECT_FALSE(screen->hasFetchedRecord());
}

TEST_F(CloudSaveScreenTest, UseCloudTakesOnlyARecordReadInThisOpening) {
  PutCloudRecord();
  Open();  // the record is read
  cloud->SetAvailable(false);
  Open();  // this opening's read fails
  // 40 differs from both the record's 12,345 and a fresh 0, so the check shows that neither was
  // written.
  prefs->SetTheCs(40);
  screen->OnClickUseCloudData();
  EXPECT_EQ(prefs->CheckItemsCoins(), 40);  // the older record is not taken
  cloud->SetAvailable(true);
  Open();
  screen->OnClickUseCloudData();
  EXPECT_EQ(prefs->CheckItemsCoins(), 12345);
  EXPECT_TRUE(prefs->CheckPlayerOwned("pig"));
}

TEST_F(CloudSaveScreenTest, UseCloudWithoutARecordAndUseLocalChangeNothing) {
  Open();  // the cloud holds no record
  prefs->SetTheCs(77);
  screen->OnClickUseCloudData();
  EXPECT_EQ(prefs->CheckItemsCoins(), 77);
  PutCloudRecord();
  Open();
  screen->OnClickUseLocalData();
  EXPECT_EQ(prefs->CheckItemsCoins(), 77);
}

TEST_F(CloudSaveScreenTest, KeepingTheDeviceDataLetsTheNextSaveReplaceAFartherCloudRecord) {
  PutCloudRecord();  // ran 900 m; this device none
  Open();
  prefs->SetTheCs(77);
  // The cloud record ran 900 m and this device none, so while the choice is open this save must
  // leave the 12,345 coins in place.
  prefs->SaveToCloud();
  EXPECT_EQ(PlayerData::FromJson(cloud->GetString(MyObscuredPrefs::cloudKey))->coins, 12345)
      << "undecided, the farther record stays";
  // Pressing the real button also tests its wiring: the click has to close the panel and end the
  // pending restore, which is what lets the same save go through below.
  panel->transform()
      .Find("Window/UseLocal")
      ->gameObject()
      .GetComponent<engine::Button>()
      ->onClick.Invoke();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(prefs->IsCloudRestorePending());
  prefs->SaveToCloud();
  EXPECT_EQ(PlayerData::FromJson(cloud->GetString(MyObscuredPrefs::cloudKey))->coins, 77);
}

TEST_F(CloudSaveScreenTest, AReadWhileHiddenFillsTheLabels) {
  PutCloudRecord();
  // The panel has not been opened yet, so the labels must be filled by the read itself and not by
  // the activation.
  prefs->LoadFromCloud();  // the intro's poll
  EXPECT_EQ(screen->textCloudCoins->text, "12,345");
  Open();
  EXPECT_EQ(screen->textCloudCoins->text, "12,345");  // reset to "0", then read again
}

}  // namespace
