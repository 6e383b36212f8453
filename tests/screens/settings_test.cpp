// The weather menu and the settings tabs of the menu scene: at least one weather stays on, the
// volume texts and decibels, the quality and FPS settings, the header's texts.

#include <gtest/gtest.h>

#include <string>

#include "MenuFixture.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/storage/PlainSettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/foundation/CatalogueAssets.h"
#include "game/foundation/DevicePlatform.h"
#include "game/foundation/GameManager.h"
#include "game/foundation/MyObscuredPrefs.h"
#include "game/scenes/MenuScene.h"
#include "game/screens/SettingsTabs.h"
#include "game/screens/UiWeatherMenu.h"

namespace {

using engine::PlainSettings;

// Opens a menu component in each test, calls its handlers directly and checks where the choice
// lands: the component's own text or state, the stored PlainSettings key, or a live value such as
// the mixer level. Open activates the whole chain of parents, so a component nested in closed
// panels can be used. Where a screen has to pick up values prepared by the test, its object is
// switched off and on again, since it reads them on being enabled.
class MenuSettingsTest : public MenuFixture {
 protected:
  template <class T>
  T* Open() {
    T* c = engine::FindObjectOfType<T>(true);
    EXPECT_NE(c, nullptr);
    for (engine::Transform* t = &c->transform(); t; t = t->parent())
      t->gameObject().SetActive(true);
    return c;
  }
};

TEST_F(MenuSettingsTest, AtLeastOneWeatherStaysOn) {
  GameManager& gm = *GameManager::instance;
  gm.array_GlobalWeatherValue = {0, 0, 0};
  auto* w = Open<UiWeatherMenu>();
  // Off and on again makes the menu read the three zero flags even if it was already active before
  // Open.
  w->gameObject().SetActive(false);
  w->gameObject().SetActive(true);
  // Stored all off: day shows on; the flags change only at the next press.
  EXPECT_EQ(w->states, (std::vector<int>{1, 0, 0}));
  EXPECT_TRUE(w->weatherOptions[0].checkmark->activeSelf());
  EXPECT_EQ(gm.array_GlobalWeatherValue[0], 0);
  // From {1, 0, 0} this press gives {1, 0, 1}, and the next one {0, 0, 1}.
  w->OnWeatherClicked(2);
  w->OnWeatherClicked(0);  // night is on, so day may go off
  EXPECT_EQ(w->states, (std::vector<int>{0, 0, 1}));
  w->OnWeatherClicked(2);  // the last one stays on, and is saved unchanged
  EXPECT_EQ(w->states, (std::vector<int>{0, 0, 1}));
  EXPECT_EQ(PlainSettings::GetInt("myLOCAL_WeatherGlobal_Night", -1), 1);
  EXPECT_EQ(PlainSettings::GetInt("myLOCAL_WeatherGlobal_Day", -1), 0);
  w->OnWeatherClicked(0);
  EXPECT_EQ(w->states, (std::vector<int>{1, 0, 1}));
  // One entry per weather that is on: day and night make two.
  EXPECT_EQ(gm.list_timeSoToUse.size(), 2u);
}

TEST_F(MenuSettingsTest, VolumeTextsAndDecibels) {
  // The stored 2.0 lies above the slider's range and must show as 100%, not 200%.
  struct Case {
    float stored;
    const char* shown;
  } cases[] = {{0.5f, "50%"}, {2.0f, "100%"}, {0.0f, "0%"}};
  auto* a = Open<UMenuSettingsAudio>();
  for (const Case& c : cases) {
    PlainSettings::SetFloat("myLOCAL_Audio_Music", c.stored);
    a->LoadVolume();
    EXPECT_EQ(a->textPercentMusic->text, c.shown) << c.stored;
  }
  // Half a percent gives a bare "0" without the sign, unlike the "0%" label of a stored zero; 45.6
  // rounds up to 46%.
  EXPECT_EQ(UMenuSettingsAudio::SliderText(0.005f), "0");
  EXPECT_EQ(UMenuSettingsAudio::SliderText(0.456f), "46%");
  // A slider at 0 sends -80 dB, never minus infinity.
  a->sliderMaster->SetValue(0);
  // Called directly here; the later move to 0.5 reaches the mixer through the slider alone.
  a->SetMaster();
  float db = 1;
  ASSERT_TRUE(engine::AudioMixer::GetFloat("volumeMaster", db));
  EXPECT_FLOAT_EQ(db, -80);
  EXPECT_FLOAT_EQ(PlainSettings::GetFloat("myLOCAL_Audio_Master", 1), 0);
  a->sliderMaster->SetValue(0.5f);
  ASSERT_TRUE(engine::AudioMixer::GetFloat("volumeMaster", db));
  // Half amplitude is 20 * log10(0.5), about -6.02 dB.
  EXPECT_NEAR(db, -6.02f, 0.01f);
}

TEST_F(MenuSettingsTest, QualityDefaultAndTheFpsToggle) {
  // Without this key there is no measured default to name, so the label shows dashes.
  PlainSettings::DeleteKey("myLOCAL_Graphics_StartTest");
  auto* g = Open<u_ui_settings_graphics::UUiSettingsGraphics>();
  g->gameObject().SetActive(false);
  g->gameObject().SetActive(true);
  EXPECT_EQ(g->textDefaultGraphics->text, "---");
  g->SetGraphicsQuality(2);
  EXPECT_EQ(DevicePlatform::Current().GetQualityLevel(), 2);
  EXPECT_EQ(PlainSettings::GetInt("myLOCAL_Graphics_UserForced", -1), 2);
  // Reset applies level 1 but leaves the player's stored choice at 2.
  g->OnResetToDefault();
  EXPECT_EQ(DevicePlatform::Current().GetQualityLevel(), 1);
  EXPECT_EQ(PlainSettings::GetInt("myLOCAL_Graphics_UserForced", -1), 2);
  // Each call flips the stored flag; the -1 fallback would reveal a key that was never written.
  g->SetShowFPS();
  EXPECT_EQ(PlainSettings::GetInt("myLOCAL_Graphics_FpsShow", -1), 1);
  g->SetShowFPS();
  EXPECT_EQ(PlainSettings::GetInt("myLOCAL_Graphics_FpsShow", -1), 0);
}

TEST_F(MenuSettingsTest, HeaderShowsTheLifetimeDistance) {
  auto* store = GameManager::instance->obscuredPrefsRef.get();
  auto* top = Open<u_ui_settings_top::UUiSettingsTop>();
  for (auto [distance, text] : {std::pair{0, "0 m"}, std::pair{12345, "12,345 m"}}) {
    // The distance must be stored before the header is enabled again, as that is when its text is
    // built.
    store->SetTotalDistanceRunned(distance);
    top->gameObject().SetActive(false);
    top->gameObject().SetActive(true);
    EXPECT_EQ(top->textTotalRunned->text, text);
  }
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test.
  EXPECT_EQ(top->textVersion->text.rfind("v ", 0), 0u);
  EXPECT_TRUE(top->array_settingsMenusPanels[0]->activeSelf());
  EXPECT_FALSE(top->array_settingsMenusPanels[1]->activeSelf());
}

TEST_F(MenuSettingsTest, ControlsChoiceIsStored) {
  auto* c = Open<u_ui_settings_controls::UUiSettingsControls>();
  c->SetControlsTouch();
  EXPECT_EQ(PlainSettings::GetInt("myLOCAL_Controls", -1), 1);
  // The chosen button is fully opaque and the other fades to an alpha of 70/255, about 0.27.
  EXPECT_FLOAT_EQ(c->buttonTouch->color.w, 1);
  EXPECT_NEAR(c->buttonButtons->color.w, 70 / 255.0f, 1e-4);
  c->SetControlsButtons();
  EXPECT_EQ(PlainSettings::GetInt("myLOCAL_Controls", -1), 0);
}

}  // namespace
