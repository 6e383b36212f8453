// The menu scene as built: the zone screen's fence purchases and travel locks, the character
// shop and its powers, the free rewards, the pop-ups, the exit panel and the keys, each on the
// real save store.

#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "MenuFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/i18n/Localization.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/storage/PlainSettings.h"
#include "engine/storage/TypedStore.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"
#include "game/foundation/CatalogueAssets.h"
#include "game/foundation/GameManager.h"
#include "game/foundation/MyObscuredPrefs.h"
#include "game/foundation/Timer.h"
#include "game/scenes/MenuScene.h"
#include "game/screens/MenuServices.h"
#include "game/screens/SmallPanels.h"
#include "game/screens/TopBannerStrip.h"
#include "game/screens/UMenuManager.h"
#include "game/screens/UUiCharacters.h"
#include "game/screens/UUiTop.h"
#include "game/screens/UUiZoneUnlock.h"
#include "game/screens/UiWeatherMenu.h"
#include "game/services/MyAdsManager.h"

namespace {

using u_menu_manager::UMenuManager;
using u_ui_characters::UUiCharacters;

// Loading the scene again makes new screens, so the pointers below are fetched afresh after each
// load. A test that calls Open() must go on with these and not with pointers it took earlier.
class MenuSceneTest : public MenuFixture {
 protected:
  void Open() { OpenMenu(); }
  void OpenMenu() override {
    MenuFixture::OpenMenu();
    menu = engine::FindObjectOfType<UMenuManager>(true);
    // A fatal assertion returns from the function it stands in, which therefore has to be void; it
    // guards the two reads below.
    ASSERT_NE(menu, nullptr);
    zones = menu->zonesRef.get();
    chars = menu->charactersRef.get();
  }
  // The live store that the screens themselves use, looked up through the game manager on each
  // call.
  MyObscuredPrefs& Store() { return *GameManager::instance->obscuredPrefsRef; }
  // Checks before each frame and once more after the last, so a condition met by the final frame
  // still counts. The limit is in frames at 60 a second: 6 s allows 360 of them. Returns false
  // when the time runs out.
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < seconds * 60; ++i) {
      if (done()) return true;
      RunFrames(1);
    }
    return done();
  }
  // What a save wrote: the file read afresh.
  int Saved(const std::string& key) {
    // A second store opened on the same file sees only what has been written out, not what the
    // live store still holds in memory. A missing key gives -1, which tells it apart from a saved
    // 0.
    engine::TypedStore file(dataDir.File("progress.db"));
    return file.GetInt(key, -1);
  }
  UMenuManager* menu = nullptr;
  UUiZoneUnlock* zones = nullptr;
  UUiCharacters* chars = nullptr;
};

const char* const kMoreCoins = "MenuOverlay/PanelMoreCoins";

TEST_F(MenuSceneTest, StartsOnTheStoredZoneWithTheWhatsNewNoticeOnce) {
  EXPECT_EQ(zones->auto_currentZonesInfo->zoneID, "qz1_valley");
  EXPECT_TRUE(Shown("MenuOverlay/PanelWhatsNew/Content/Card/Fill/ButtonOk"));
  // The mark is set by showing the notice, not by its button: nothing has been pressed yet.
  EXPECT_EQ(engine::PlainSettings::GetInt("myLOCAL_WhatsNew_4", 0), 1);
  Open();
  RunFrames(2);
  EXPECT_FALSE(Shown("MenuOverlay/PanelWhatsNew/Content/Card/Fill/ButtonOk"));
}

// One press on a fence part, with what the player holds before it and what should come of it. The
// level counts the steps already bought, so it also picks the next price: the middle part at level
// 2 asks for its third price, 10 ambars.
struct FenceCase {
  const char* name;
  const char* part;
  int coins, ambars;
  int levelBefore;  // of that part
  bool paid;
  const char* popupCurrency;  // when refused
};

TEST_F(MenuSceneTest, FenceStepsAreBoughtWithTheirCurrencyOrRefused) {
  // Brachi: left 500, 1000, 1500 coins; middle 750, 1500 coins, 10 ambars, 2500 coins.
  const FenceCase cases[] = {
      {"exact coins", "left", 500, 0, 0, true, ""},
      {"one coin short", "left", 499, 100, 0, false, "coins"},
      {"ambar step with coins only", "mid", 100000, 9, 2, false, "ambars"},
      {"ambar step paid", "mid", 0, 10, 2, true, ""},
      {"finished part", "left", 100000, 100, 3, false, ""},
  };
  for (const FenceCase& c : cases) {
    SCOPED_TRACE(c.name);
    Store().SetTheCs(c.coins);
    Store().SetTheAs(c.ambars);
    const bool left = std::string(c.part) == "left";
    left ? Store().SetZoneLevelLeft("qz1_brachi", c.levelBefore)
         : Store().SetZoneLevelMid("qz1_brachi", c.levelBefore);
    // Puts the starting amounts in the file, so that a refused purchase can be compared with them
    // later.
    Store().SaveData();
    zones->OnClickZone("qz1_brachi");
    auto* popup = engine::FindObjectOfType<UiMoreCoins>(true);
    // Hidden and set to coins beforehand, so the pop-up's state after the press comes from the
    // press, and the ambar case has to change the currency itself.
    popup->gameObject().SetActive(false);
    popup->SetMoreCoinsInfo(UiMoreCoins::ItemType::Coins);
    const int levelBefore = c.levelBefore;
    zones->OnClickUnlockZone(c.part);
    const int level =
        left ? Store().CheckZoneLevelLeft("qz1_brachi") : Store().CheckZoneLevelMid("qz1_brachi");
    if (c.paid) {
      // Written and saved at payment, before the animation plays.
      EXPECT_EQ(level, levelBefore + 1);
      EXPECT_EQ(Saved(left ? "zn_lvl_l_qz1_brachi" : "zn_lvl_m_qz1_brachi"), levelBefore + 1);
      // The paid cases hold exactly the price in one currency and nothing in the other, so both
      // must end at zero.
      EXPECT_EQ(Store().CheckItemsCoins() + Store().CheckItemsAmbars(), 0);
      EXPECT_TRUE(zones->panelTouchProtector->activeSelf());
      // The protector stays up while the purchase is animated; waiting for it to go gives the next
      // case an idle screen.
      EXPECT_TRUE(RunUntil([&] { return !zones->panelTouchProtector->activeSelf(); }, 6));
    } else {
      EXPECT_EQ(level, levelBefore);
      EXPECT_EQ(Store().CheckItemsCoins(), c.coins);
      EXPECT_EQ(Store().CheckItemsAmbars(), c.ambars);
      EXPECT_EQ(Saved("it_c"), c.coins);  // nothing saved beyond what the test saved
      const bool popped = std::string(c.popupCurrency) != "";
      EXPECT_EQ(popup->gameObject().activeSelf(), popped);
      if (popped) {
        EXPECT_EQ(popup->auto_itemType, std::string(c.popupCurrency) == "coins"
                                            ? UiMoreCoins::ItemType::Coins
                                            : UiMoreCoins::ItemType::Ambars);
      }
    }
  }
}

TEST_F(MenuSceneTest, TheLastStepOpensTheZoneAndRaisesTheLevelAtTheLevelUpStep) {
  // Left and middle are complete and the right part has one step to go, so the single purchase
  // below finishes the whole fence.
  Store().SetZoneLevelLeft("qz1_brachi", 3);
  Store().SetZoneLevelMid("qz1_brachi", 4);
  Store().SetZoneLevelRight("qz1_brachi", 2);
  Store().SetTheAs(15);
  Store().SaveData();
  zones->OnClickZone("qz1_brachi");
  auto* top = engine::FindObjectOfType<UUiTop>(true);
  // Brings the text up to date first, so that the copy taken next is the multiplier before the
  // purchase.
  top->UpdateMultiplier();
  const std::string before = top->textMultiplier->text;
  EXPECT_FALSE(zones->buttonPlay->activeSelf());
  zones->OnClickUnlockZone("right");
  // Ownership is set in memory and in the file within the press itself, while the screen catches
  // up later in the animation. Leaving the menu halfway therefore does not lose the zone.
  EXPECT_TRUE(Store().CheckOwnedZone("qz1_brachi"));
  EXPECT_TRUE(engine::TypedStore(dataDir.File("progress.db")).GetBool("zn_ow_qz1_brachi"));
  EXPECT_EQ(top->textMultiplier->text, before);  // shown at the level-up step
  EXPECT_TRUE(RunUntil([&] { return !zones->panelTouchProtector->activeSelf(); }, 8));
  // By the time the protector goes, the text has caught up with the store, the fence is gone and
  // play is offered.
  EXPECT_EQ(top->textMultiplier->text, std::to_string(Store().CheckMultiplier()));
  EXPECT_TRUE(zones->buttonPlay->activeSelf());
  EXPECT_FALSE(zones->panelFence->activeSelf());
}

TEST_F(MenuSceneTest, AnUnknownZoneKeepsTheShownOne) {
  zones->OnClickZone("qz1_dilo");
  // An id the catalogue lacks changes neither the zone on show nor the stored one, so both stay on
  // the last good press.
  zones->OnClickZone("qz9_nowhere");
  ASSERT_NE(zones->auto_currentZonesInfo, nullptr);
  EXPECT_EQ(zones->auto_currentZonesInfo->zoneID, "qz1_dilo");
  EXPECT_EQ(Store().CheckZonePlayWith(), "qz1_dilo");
  zones->OnClickUnlockZone("left");  // still works on the shown zone
}

TEST_F(MenuSceneTest, TravelLocksAndBadgesFollowTheOwnedZones) {
  // Enough coins that the price does not hold back the badges checked below; what differs between
  // them is which zones are owned.
  Store().SetTheCs(100000);
  Store().SetOwnedZone("qz1_brachi", true);
  menu->CheckAllLevelUpIcons();
  auto* badges = menu->lowLevelUpCheckerRef.get();
  // Ownership works as a chain: with only Brachi owned, Dilo can be worked on, while Velo waits
  // for Dilo.
  EXPECT_FALSE(badges->zoneVelo.levelUpIcon->activeSelf());  // dilo not owned
  EXPECT_TRUE(badges->zoneDilo.levelUpIcon->activeSelf());
  menu->OnClickQz1Velo();
  EXPECT_EQ(menu->auto_lastMessage, "Own the Brachi and Dilo zones to travel to Velo!");
  // A refused press leaves no destination behind, so no journey can start from it.
  EXPECT_TRUE(menu->auto_levelToTravel.empty());
  // The message is put together at the press, so the next one already comes in the new language.
  engine::Localization::SetSelectedLocale("es");
  menu->OnClickQz1Rex();
  EXPECT_EQ(menu->auto_lastMessage, "¡Consigue la zona Velo para viajar a Rex!");
  // The last part of the test goes on in English.
  engine::Localization::SetSelectedLocale("en");

  Store().SetOwnedZone("qz1_dilo", true);
  menu->CheckAllLevelUpIcons();
  EXPECT_TRUE(badges->zoneVelo.levelUpIcon->activeSelf());
  EXPECT_FALSE(badges->zoneRex.levelUpIcon->activeSelf());  // velo not owned
  menu->OnClickQz1Velo();
  // The destination is set at once, but the zone changes only during the journey, hence the wait
  // on the next line.
  EXPECT_EQ(menu->auto_levelToTravel, "qz1_velo");
  EXPECT_TRUE(RunUntil([&] { return zones->auto_currentZonesInfo->zoneID == "qz1_velo"; }, 5));
  EXPECT_EQ(Store().CheckZonePlayWith(), "qz1_velo");  // stored though it is locked
  EXPECT_TRUE(RunUntil([&] { return !menu->panel_TouchProtector->activeSelf(); }, 2));
}

TEST_F(MenuSceneTest, TheToastOfALockedZoneLetsTheNextZonePressThrough) {
  const std::string strip = "MenuCanvas/ZoneScreen/Content/ZoneStrip/";
  RunSeconds(1.5);  // the menu's fade-in
  Tap("MenuOverlay/PanelWhatsNew/Content/Card/Fill/ButtonOk");
  // Without a banner (no ad to show) the strip lies at the top of the screen, where the toast
  // once lay over it and took its presses.
  auto* banner = menu->panel_topWithAds->GetComponent<TopBannerStrip>();
  // The banner has to come up before it can be hidden; hiding it earlier would not prove that the
  // strip moved back up.
  ASSERT_TRUE(RunUntil([&] { return banner->height() > 0; }, 3));
  MenuAds()->HideBanner();
  RunSeconds(0.5);
  ASSERT_EQ(banner->height(), 0);
  // Velo is locked on a fresh save, so this press is refused and brings up the toast.
  Tap(strip + "ButtonZone_qz1_velo");
  engine::GameObject* toast = GameManager::instance->panelMessageInfo.get();
  ASSERT_NE(toast, nullptr);
  ASSERT_TRUE(toast->activeInHierarchy());
  // Lists the buttons that would really receive a press, so a zone button covered by the toast
  // would be missing from it.
  const auto pressable = engine::UiSystem::Get().PressableButtonPaths();
  for (const char* zone : {"valley", "brachi", "dilo", "velo", "rex"})
    EXPECT_NE(std::find(pressable.begin(), pressable.end(), strip + "ButtonZone_qz1_" + zone),
              pressable.end())
        << zone;
  Tap(strip + "ButtonZone_qz1_brachi");
  // The toast is still up after the second press, so that press did reach the button while the
  // message was showing.
  EXPECT_TRUE(toast->activeInHierarchy());
  EXPECT_TRUE(RunUntil([&] { return zones->auto_currentZonesInfo->zoneID == "qz1_brachi"; }, 5));
}

TEST_F(MenuSceneTest, BuyingACharacterSelectsItButASkinSelectKeepsTheOnePlayedWith) {
  Store().SetTheCs(2500);
  Store().SetTheCs(2500);
  for (int i = 0; i < 6; ++i)
    Store().SetZoneLevelLeft("qz1_brachi", 1);  // level 2: the bull's level
  chars->OnEnterExit();
  chars->OnClickLeft();  // on the first: nothing
  EXPECT_EQ(chars->auto_charCounter, 0);
  chars->OnClickRight();
  ASSERT_EQ(chars->auto_currentPlayerSO->playerID, "bull");
  EXPECT_TRUE(chars->button_Buy->activeSelf());  // its level equals the player's
  chars->OnClickBuy();
  // 2500 coins are exactly the bull's price, so nothing is left over.
  EXPECT_EQ(Store().CheckItemsCoins(), 0);
  EXPECT_TRUE(Store().CheckPlayerOwned("bull"));
  EXPECT_EQ(Saved("it_c"), 0);
  EXPECT_EQ(Store().CheckCharPlayWith(), "bull");
  EXPECT_TRUE(chars->panel_Selected->activeSelf());

  // A skin of another owned character: equipped, but the run still uses the bull.
  chars->OnClickLeft();
  ASSERT_EQ(chars->auto_currentPlayerSO->playerID, "goat");
  // The skin is granted directly in the store, so the test does not depend on its price.
  Store().SetPlayerOwnedSkin(1, "goat", true);
  chars->OnClickSkin(1);
  chars->OnClickSelect();
  EXPECT_EQ(Store().CheckPlayerEquippedSkin("goat"), 1);
  EXPECT_EQ(Store().CheckCharPlayWith(), "bull");
  // The goat is not marked as selected, because the run still uses the bull, and the select button
  // stays so that the player can choose the goat next.
  EXPECT_FALSE(chars->panel_Selected->activeSelf());
  EXPECT_TRUE(chars->button_Select->activeSelf());

  // Twelve presses are more than the list is long; the counter stops at index 9, the last of ten
  // characters.
  for (int i = 0; i < 12; ++i)
    chars->OnClickRight();
  EXPECT_EQ(chars->auto_charCounter, 9);  // no wrap past the last
}

TEST_F(MenuSceneTest, AStoredCharacterTheCatalogueLacksShowsTheGoat) {
  // The id is stored as given; it is only on entering the screen that it is found to be missing
  // and the goat is shown.
  Store().SetCharPlayWith("unicorn");
  chars->OnEnterExit();
  EXPECT_EQ(chars->auto_currentPlayerSO->playerID, "goat");
}

TEST_F(MenuSceneTest, PowersCostTheirLevelsPriceAndStopAtFive) {
  auto* powers = engine::FindObjectOfType<UPowers>(true);
  chars->OnEnterExit();
  engine::GameObject* screen = &powers->gameObject();
  screen->SetActive(true);
  // An object counts as active in the scene only if its parents are too, so the whole chain above
  // the screen is switched on.
  for (engine::Transform* t = screen->transform().parent(); t; t = t->parent())
    t->gameObject().SetActive(true);
  engine::TypedStore& file = Store().file();
  // The goat's magnet starts at level 4, one step from the top, written straight into the store's
  // file object.
  file.SetInt("po_ma_goat", 4);
  // One coin less than the first step costs. The double power is still at level 0 and so asks for
  // this price.
  Store().SetTheCs(powers->array_prices[0] - 1);
  powers->UpdatePowers();
  // Index 1 is the magnet: at level 4 its next step costs the fifth price, shown with a thousands
  // separator.
  EXPECT_EQ(powers->textPrices[1]->text, "10,000");
  // The pop-up was last set to ambers by another screen; a refused upgrade names coins.
  auto* popup = engine::FindObjectOfType<UiMoreCoins>(true);
  popup->SetMoreCoinsInfo(UiMoreCoins::ItemType::Ambars);
  powers->OnClickUpgradePower("double");
  EXPECT_EQ(popup->auto_itemType, UiMoreCoins::ItemType::Coins);
  EXPECT_EQ(file.GetInt("po_dc_goat", 0), 0);
  // Exactly the price of the step from 4 to 5, so the purchase leaves no coins and the other power
  // stays untouched.
  Store().SetTheCs(powers->array_prices[4]);
  powers->OnClickUpgradePower("magnet");
  EXPECT_EQ(file.GetInt("po_ma_goat", 0), 5);
  EXPECT_EQ(file.GetInt("po_dc_goat", 0), 0);
  EXPECT_EQ(Store().CheckItemsCoins(), 0);
  // At level 5 there is nothing more to buy, so the button gives way to the text that marks the
  // power as complete.
  EXPECT_FALSE(powers->buttons[1]->activeSelf());
  EXPECT_TRUE(powers->array_textsComplete[1]->activeSelf());
}

TEST_F(MenuSceneTest, FreeRewardsShowTheSharedCooldownAndNeedALoadedVideo) {
  // Fractions of a second are dropped, not rounded: 75.5 s is one minute and 15 s, and 9.2 s shows
  // as nine.
  EXPECT_EQ(UUiFreeRewards::CountdownText(75.5f), "01:15");
  EXPECT_EQ(UUiFreeRewards::CountdownText(60), "01:00");
  EXPECT_EQ(UUiFreeRewards::CountdownText(9.2f), "00:09");
  auto* rewards = engine::FindObjectOfType<UUiFreeRewards>(true);
  rewards->TimerCheck();
  // No video loaded: disabled, not dimmed.
  EXPECT_FALSE(rewards->buttonCoins->interactable);
  // Full opacity tells a missing video apart from the cooldown, which dims the group to a half
  // further down.
  EXPECT_FLOAT_EQ(rewards->buttonsCanvasGroup->alpha(), 1);
  GameManager::instance->timerRef->ResetTimer();
  RunSeconds(1.1);
  EXPECT_TRUE(rewards->timeHolderCoins->activeSelf());
  EXPECT_TRUE(rewards->timeHolderAmbars->activeSelf());
  // Both rewards wait on the same timer, so their texts have to agree.
  EXPECT_EQ(rewards->textAmbars->text, rewards->textCoins->text);
  EXPECT_FLOAT_EQ(rewards->buttonsCanvasGroup->alpha(), 0.5f);
}

TEST_F(MenuSceneTest, EscapeIsBackOnAScreenAndOpensOneExitPanelAtHome) {
  RunSeconds(1);  // the fade-in
  Tap("MenuOverlay/PanelWhatsNew/Content/Card/Fill/ButtonOk");
  RunSeconds(0.5);
  Tap("MenuCanvas/ZoneScreen/Content/LeftButtons/ButtonCharacters");
  RunSeconds(0.5);
  EXPECT_TRUE(Shown("MenuCanvas/CharactersScreen/Content/ButtonBack"));
  Key(engine::Key::Escape);
  RunSeconds(0.5);
  EXPECT_FALSE(Shown("MenuCanvas/CharactersScreen/Content/ButtonBack"));
  EXPECT_TRUE(Shown("MenuCanvas/ZoneScreen/Content/ButtonPlay"));
  // Two presses in a row must still leave the exit panel showing.
  Key(engine::Key::Escape);
  Key(engine::Key::Escape);
  RunSeconds(0.5);
  EXPECT_TRUE(Shown("MenuOverlay/PanelExit/Content/Card/Fill/ButtonNo"));
  // The open panel holds the game clock at 0; closing it has to set the clock going again, as
  // checked at the end.
  EXPECT_EQ(engine::Time::timeScale(), 0);
  Key(engine::Key::Enter);  // the default answer: stay
  EXPECT_FALSE(Shown("MenuOverlay/PanelExit/Content/Card/Fill/ButtonNo"));
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(MenuSceneTest, TheBannerComesASecondAfterTheStartUnlessPlayWasPressed) {
  RunSeconds(1.2);
  EXPECT_TRUE(menu->panel_topWithAds->activeSelf());
  // A fresh load starts the wait for the banner anew, this time with play pressed before the
  // second is over.
  Open();
  menu->OnClickPlayButton();
  menu->tweenLevelOut->Sample(0);  // stay in the menu to watch the banner's moment pass
  // Well past the moment at which the banner came in the first half.
  RunSeconds(1.5);
  EXPECT_FALSE(menu->panel_topWithAds->activeSelf());
  EXPECT_TRUE(menu->auto_isLeaving);
}

TEST_F(MenuSceneTest, AStoredZoneTheCatalogueLacksShowsTheValley) {
  // Dilo is not owned on a fresh save and is shown all the same: the zone only has to be in the
  // catalogue, not unlocked.
  const struct {
    const char* stored;
    const char* shown;
  } cases[] = {{"qz1_dilo", "qz1_dilo"}, {"qz7_atlantis", "qz1_valley"}, {"", "qz1_valley"}};
  for (const auto& c : cases) {
    Store().SetZonePlayWith(c.stored);
    // The stored zone is read when the menu opens, so each case needs a fresh load.
    Open();
    ASSERT_NE(zones->auto_currentZonesInfo, nullptr) << c.stored;
    EXPECT_EQ(zones->auto_currentZonesInfo->zoneID, c.shown) << c.stored;
  }
}

TEST_F(MenuSceneTest, TheTravelMapReadsTheOwnedZonesAfreshOnEachCall) {
  // A bare map built by hand with seven plain icons, so each index in the lists below is known
  // without the menu's own layout.
  engine::GameObject* canvas = engine::ui::Canvas("MapCanvas");
  auto* maps = canvas->AddComponent<UiMapUpdater>();
  maps->array_maps.push_back(engine::ui::FullRect("Map", canvas));
  for (int i = 0; i < 7; ++i) {
    engine::GameObject* icon = engine::ui::FullRect("Icon" + std::to_string(i), canvas);
    engine::ui::ImageOn(icon, engine::Vec4(1));
    maps->array_iconsMapQz1.push_back(icon);
  }
  auto alpha = [&](int i) {
    // The fourth colour component is the opacity: 1 for an owned zone, 0.5 for a locked one.
    return maps->array_iconsMapQz1[i]->GetComponent<engine::Image>()->color.w;
  };
  maps->MapUpdate(0, "qz1_valley");
  // On a fresh save the first three entries are already true; index 3 is Brachi and index 4 is
  // Dilo.
  EXPECT_EQ(maps->array_Qz1AutoBools,
            (std::vector<bool>{true, true, true, false, false, false, false}));
  EXPECT_EQ(alpha(3), 0.5f);
  // Brachi bought: the next call starts from an empty list and reads it owned.
  Store().SetOwnedZone("qz1_brachi", true);
  maps->MapUpdate(0, "qz1_valley");
  EXPECT_EQ(maps->array_Qz1AutoBools,
            (std::vector<bool>{true, true, true, true, false, false, false}));
  EXPECT_EQ(alpha(3), 1.0f);
  EXPECT_EQ(alpha(4), 0.5f);
  // Another zone shows its own icon only.
  maps->MapUpdate(0, "qz1_dilo");
  EXPECT_TRUE(maps->array_iconsMapQz1[4]->activeSelf());
  EXPECT_FALSE(maps->array_iconsMapQz1[3]->activeSelf());
  // Still seven entries after three calls; a list that was not emptied first would have grown to
  // 21.
  EXPECT_EQ(maps->array_Qz1AutoBools.size(), 7u);
}

TEST_F(MenuSceneTest, DeleteAllDataWipesTheSaveAndTheSettingsOnlyOnceConfirmed) {
  Store().SetTheCs(1234);
  Store().SetOwnedZone("qz1_brachi", true);
  // A plain setting next to the save data: the two are kept in different stores, and the wipe has
  // to reach both.
  engine::PlainSettings::SetInt("myLOCAL_TutorialBoss", 1);
  RunSeconds(1.5);
  Tap("MenuOverlay/PanelWhatsNew/Content/Card/Fill/ButtonOk");
  RunSeconds(0.5);
  const std::string card = "MenuCanvas/SettingsScreen/Content/Card/Fill/";
  const std::string sure = card + "PanelDATA/PanelAreYouSure/Content/Card/Fill/";
  Tap("MenuCanvas/ZoneScreen/Content/ButtonSettings");
  RunSeconds(0.5);
  Tap(card + "TabDATA");
  Tap(card + "PanelDATA/ButtonDeleteData");
  // Stops the test if the question did not appear, since the taps below are meant for its buttons.
  ASSERT_TRUE(Shown(sure + "ButtonYes"));
  Tap(sure + "ButtonNo");  // kept
  EXPECT_FALSE(Shown(sure + "ButtonYes"));
  // The answer no leaves both the save and the settings as they were, so the wipe below can only
  // come from the second answer.
  EXPECT_EQ(Store().CheckItemsCoins(), 1234);
  EXPECT_TRUE(engine::PlainSettings::HasKey("myLOCAL_TutorialBoss"));

  Tap(card + "PanelDATA/ButtonDeleteData");
  Tap(sure + "ButtonYes");
  EXPECT_EQ(Store().CheckItemsCoins(), 0);
  EXPECT_FALSE(Store().CheckOwnedZone("qz1_brachi"));
  // A wiped amount may be gone from the file, which reads as -1, or be written as 0; both pass.
  EXPECT_LE(Saved("it_c"), 0);
  engine::TypedStore file(dataDir.File("progress.db"));
  EXPECT_FALSE(file.GetBool("zn_ow_qz1_brachi", false));
  EXPECT_FALSE(engine::PlainSettings::HasKey("myLOCAL_TutorialBoss"));
  // The mark of the notice goes with the other settings, so the next opening of the menu would
  // show it again.
  EXPECT_FALSE(engine::PlainSettings::HasKey("myLOCAL_WhatsNew_4"));
}

TEST_F(MenuSceneTest, TheTopBarLiesUnderTheTopBannerWhileItShows) {
  auto* strip = menu->panel_topWithAds->GetComponent<TopBannerStrip>();
  ASSERT_NE(strip, nullptr);
  const std::string name = "MenuCanvas/PanelTopMenu/Player/Fill/Name";
  engine::Vec2 before, under, after;
  ASSERT_TRUE(engine::UiSystem::ScreenPointOf(name, before));
  // The fixture has run only a few frames, so the first position is taken before any banner.
  EXPECT_EQ(strip->height(), 0);
  // The full-width banner, 90 units of the ads overlay, comes a second after the start.
  ASSERT_TRUE(RunUntil([&] { return strip->height() > 0; }, 3));
  EXPECT_EQ(strip->height(), 90);
  ASSERT_TRUE(engine::UiSystem::ScreenPointOf(name, under));
  // Screen heights grow upward, so a bar pushed down by the banner has the smaller y.
  EXPECT_FLOAT_EQ(before.y - under.y, 90);  // a 1280 x 720 screen: one pixel a unit
  // Play hides the banner: the bar goes back up.
  menu->OnClickPlayButton();
  RunFrames(2);
  EXPECT_EQ(strip->height(), 0);
  ASSERT_TRUE(engine::UiSystem::ScreenPointOf(name, after));
  // The bar returns to exactly its old place, so no offset is left over from the banner.
  EXPECT_FLOAT_EQ(after.y, before.y);
}

TEST_F(MenuSceneTest, EveryScreensBackButtonTakesItsPressUnderTheTopBanner) {
  auto* strip = menu->panel_topWithAds->GetComponent<TopBannerStrip>();
  // The buttons are tested in the layout pushed down by the banner, so it has to be up before the
  // first screen opens.
  ASSERT_TRUE(RunUntil([&] { return strip->height() > 0; }, 3));  // the banner shows
  Tap("MenuOverlay/PanelWhatsNew/Content/Card/Fill/ButtonOk");
  RunSeconds(0.5);
  const struct {
    const char* open;
    const char* back;
  } screens[] = {
      {"MenuCanvas/ZoneScreen/Content/ButtonSettings",
       "MenuCanvas/SettingsScreen/Content/Card/Fill/ButtonBack"},
      {"MenuCanvas/ZoneScreen/Content/ButtonWeather",
       "MenuCanvas/WeatherScreen/Content/Card/Fill/ButtonBack"},
      {"MenuCanvas/ZoneScreen/Content/LeftButtons/ButtonCharacters",
       "MenuCanvas/CharactersScreen/Content/ButtonBack"},
  };
  for (const auto& s : screens) {
    Tap(s.open);
    RunSeconds(0.5);
    // Nothing lies over the back button: its press goes to it (the free rewards' video
    // buttons once covered the settings' one).
    engine::Vec2 p;
    ASSERT_TRUE(engine::UiSystem::ScreenPointOf(s.back, p)) << s.back;
    // Asks which widget would take a press at that point; something lying over the button would be
    // returned instead of it.
    engine::Selectable* target = engine::UiSystem::Get().PressTargetAt(p);
    ASSERT_NE(target, nullptr) << s.back;
    EXPECT_EQ(target->gameObject().name(), "ButtonBack");
    Tap(s.back);
    RunSeconds(0.5);
    // Each pass has to end on the zone screen, because the next screen's button is found there.
    EXPECT_TRUE(Shown("MenuCanvas/ZoneScreen/Content/ButtonPlay")) << s.back;
  }
}

// The character, the torches of a locked zone's fence and the raptors on the meadow all stand
// in the camera's view on every window shape: a portrait window once showed the character
// alone, with the torches and creatures beside the screen.
TEST_F(MenuSceneTest, TheCameraKeepsTheCharacterTorchesAndRaptorsInViewOnEveryShape) {
  for (const auto& [width, height] :
       {std::pair{1280, 720}, {1024, 768}, {2560, 1080}, {720, 1280}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    // The shape is set before the menu is loaded, so the scene is built for this window and not
    // for the previous one.
    engine::Screen::SetResolution(width, height, false);
    Open();
    RunFrames(1);
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    engine::Scene& scene = engine->activeScene();
    std::vector<std::pair<std::string, engine::Vec3>> points;
    for (const char* name : {"MenuRunner/PlayerSpawnPoint", "MenuVeloL", "MenuVeloR"})
      if (engine::GameObject* o = scene.FindPath(name)) {
        points.emplace_back(name, o->transform().position());
        // A second point above the object's own position, so that the figure's height has to fit
        // in the view and not only its base.
        points.emplace_back(std::string(name) + " +1.2 m",
                            o->transform().position() + engine::Vec3(0, 1.2f, 0));
      }
    if (engine::GameObject* torches = scene.FindPath("Torches"))
      for (int i = 0; i < torches->transform().childCount(); ++i) {
        const engine::Transform* torch = torches->transform().GetChild(i);
        // The torch's position lies between the two points: 0.9 below it and 1.1 above, 2 m from
        // foot to flame.
        points.emplace_back("torch", torch->position() - engine::Vec3(0, 0.9f, 0));
        points.emplace_back("flame", torch->position() + engine::Vec3(0, 1.1f, 0));
      }
    // Objects that are not found are skipped above, so the count proves that none was: three
    // figures and two torches with two points each make 6 + 4 = 10.
    ASSERT_EQ(points.size(), 10u);
    for (const auto& [name, at] : points) {
      const engine::Vec3 v = camera->WorldToViewportPoint(at);
      // A point behind the camera can still give x and y inside the view, so the depth is checked
      // as well.
      EXPECT_GT(v.z, 0) << name;
      // The view runs from 0 to 1 each way; the 0.02 keeps a margin, about 26 pixels on a width of
      // 1280.
      EXPECT_TRUE(v.x > 0.02f && v.x < 0.98f && v.y > 0.02f && v.y < 0.98f)
          << name << " at " << v.x << ", " << v.y;
    }
  }
  // Back to the 1280 x 720 size that the pixel figures in the other tests count on.
  engine::Screen::SetResolution(1280, 720, false);
}

}  // namespace
