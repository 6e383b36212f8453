/*
 * Drives the settings screens: tabs, graphics, controls, volumes, user data and replaying the
 * tutorial. Choices are kept in PlainSettings, and the panels are redrawn from stored or current
 * values rather than from copies of their own. Widgets and services are tested before use, so a
 * layout may leave some out.
 */
#include "game/screens/SettingsTabs.h"

#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include "engine/core/Application.h"
#include "engine/core/Routine.h"
#include "engine/storage/PlainSettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/util/NumberFormat.h"
#include "game/foundation/DevicePlatform.h"
#include "game/foundation/GameManager.h"
#include "game/foundation/LoadingSceneManager.h"
#include "game/foundation/MyObscuredPrefs.h"
#include "game/foundation/WaitExtansion.h"
#include "game/screens/MenuServices.h"
#include "game/screens/MenuTutorial.h"
#include "game/screens/SmallPanels.h"
#include "game/services/Brimo_GameServices.h"
#include "game/services/MyAdsManager.h"

using engine::PlainSettings;

namespace u_ui_settings_top {

void UUiSettingsTop::OnEnable() {
  if (textVersion) textVersion->text = "v " + engine::Application::version();
  if (MyObscuredPrefs* store = MenuStore(); store && textTotalRunned) {
    // The formatted text is empty for a zero distance, hence the "0" put in its place.
    const std::string d = engine::FormatThousands(store->CheckTotalDistanceRunned());
    textTotalRunned->text = (d.empty() ? "0" : d) + " m";
  }
  GameManager* gm = GameManager::instance.get();
  auto* services = gm ? dynamic_cast<Brimo_GameServices*>(gm->brimoGameServices.get()) : nullptr;
  if (textPlayerId) textPlayerId->text = services ? services->playerId : "";
  SwitchSettingsMenuTo(0);
}

// Switches everything off first, then at most one tab on. A negative index leaves all tabs off,
// and so does one past the end. Images and panels are checked separately, so the two lists may
// differ in length.
void UUiSettingsTop::SwitchSettingsMenuTo(int menuToEnable) {
  for (auto& panel : array_settingsMenusPanels)
    if (panel) panel->SetActive(false);
  for (auto& image : array_buttonsImages)
    if (image) image->color = spriteButtonDeselected;
  if (menuToEnable < 0) return;
  const auto i = static_cast<size_t>(menuToEnable);
  if (i < array_buttonsImages.size() && array_buttonsImages[i])
    array_buttonsImages[i]->color = spriteButtonSelected;
  if (i < array_settingsMenusPanels.size() && array_settingsMenusPanels[i])
    array_settingsMenusPanels[i]->SetActive(true);
}

}  // namespace u_ui_settings_top

namespace u_ui_settings_graphics {
namespace {
constexpr const char* kStartTest = "myLOCAL_Graphics_StartTest";
constexpr const char* kUserForced = "myLOCAL_Graphics_UserForced";
constexpr const char* kFpsShow = "myLOCAL_Graphics_FpsShow";
}  // namespace

void UUiSettingsGraphics::OnEnable() {
  if (textDefaultGraphics) {
    // -1 stands for no stored start test and shows as "---". The names are shifted by one to fit:
    // a stored 1 reads names[2], "Mid". A value outside -1..2 leaves the text as it was.
    const int v = PlainSettings::HasKey(kStartTest) ? PlainSettings::GetInt(kStartTest) : -1;
    const char* names[4] = {"---", "Low", "Mid", "High"};
    if (v >= -1 && v <= 2) textDefaultGraphics->text = names[v + 1];
  }
  UpdatePanels();
}

void UUiSettingsGraphics::UpdatePanels() {
  for (auto& b : array_graphicsButtons)
    if (b) b->color = spriteButtonDisabeled;
  // A negative level would turn into a huge index here and simply highlight no button.
  const auto level = static_cast<size_t>(DevicePlatform::Current().GetQualityLevel());
  if (level < array_graphicsButtons.size() && array_graphicsButtons[level])
    array_graphicsButtons[level]->color = spriteButtonEnabled;
  if (!array_fpsButtons.empty() && array_fpsButtons[0])
    array_fpsButtons[0]->color =
        PlainSettings::GetInt(kFpsShow, 0) != 0 ? spriteButtonEnabled : spriteButtonDisabeled;
  DevicePlatform::Current().UpdateHeavyData();
}

void UUiSettingsGraphics::SetGraphicsQuality(int graphicsIndex) {
  DevicePlatform::Current().SetQualityLevel(graphicsIndex);
  // Kept under a key of its own, so the start test's result remains available to OnResetToDefault.
  PlainSettings::SetInt(kUserForced, graphicsIndex);
  PlainSettings::Save();
  // After the wait, the highlight follows the level the platform reports, not the index that was
  // asked for.
  WaitExtansion::Wait(this, 1, [this] { UpdatePanels(); });
}

void UUiSettingsGraphics::OnResetToDefault() {
  // Without a start test result, the default is 1, the level shown as "Mid".
  DevicePlatform::Current().SetQualityLevel(
      PlainSettings::HasKey(kStartTest) ? PlainSettings::GetInt(kStartTest) : 1);
  WaitExtansion::Wait(this, 1, [this] { UpdatePanels(); });
}

void UUiSettingsGraphics::SetShowFPS() {
  // Holds the state before the press: a stored 0 shows the counter and stores 1, while any other
  // value hides it and stores 0. The choice is stored even when there is no game manager.
  const int v = PlainSettings::GetInt(kFpsShow, 0);
  if (GameManager* gm = GameManager::instance.get()) gm->ShowFps(v == 0);
  PlainSettings::SetInt(kFpsShow, v == 0 ? 1 : 0);
  PlainSettings::Save();
  UpdatePanels();
}

}  // namespace u_ui_settings_graphics

namespace u_ui_settings_controls {
namespace {
constexpr const char* kControls = "myLOCAL_Controls";

// Keeps a reference to the object across the wait, so the routine must not outlive it.
engine::Routine HideAfter(engine::GameObject& self, float seconds) {
  co_await engine::Seconds(seconds);
  self.SetActive(false);
}
}  // namespace

void UUiSettingsControls::OnEnable() {
  UpdatePanels();
  if (deactivate) StartRoutine(HideAfter(gameObject(), secondsToDeactivate));
}

void UUiSettingsControls::OnDisable() {
  // Stops a pending HideAfter. Otherwise a panel closed early and opened again would be hidden by
  // the earlier timer.
  StopAllRoutines();
}

void UUiSettingsControls::UpdatePanels() {
  // 0 means buttons and 1 means touch; a missing setting counts as buttons.
  const int c = PlainSettings::GetInt(kControls, 0);
  const engine::Vec4 on{1, 196 / 255.0f, 39 / 255.0f, 1},
      off{1, 196 / 255.0f, 39 / 255.0f, 70 / 255.0f};
  const engine::Vec4 iconOn{0, 0, 0, 1}, iconOff{0, 0, 0, 100 / 255.0f};
  if (buttonButtons) buttonButtons->color = c == 0 ? on : off;
  if (buttonTouch) buttonTouch->color = c == 1 ? on : off;
  if (iconButtons) iconButtons->color = c == 0 ? iconOn : iconOff;
  if (iconTouch) iconTouch->color = c == 1 ? iconOn : iconOff;
  // The panels test only for zero, so an unexpected value such as 2 dims both choices but still
  // gives the swipe controls.
  if (activateControlPanels) {
    if (panelButtonsControls) panelButtonsControls->SetActive(c == 0);
    if (panelSwipeControls) panelSwipeControls->SetActive(c != 0);
  }
}

void UUiSettingsControls::SetControlsButtons() {
  PlainSettings::SetInt(kControls, 0);
  PlainSettings::Save();
  UpdatePanels();
}

void UUiSettingsControls::SetControlsTouch() {
  PlainSettings::SetInt(kControls, 1);
  PlainSettings::Save();
  UpdatePanels();
}

}  // namespace u_ui_settings_controls

namespace u_menu_settings_audio {

std::string UMenuSettingsAudio::SliderText(float value) {
  // Values under one percent show as a plain "0": 0.005 gives "0", while 0.5 is formatted as 50
  // percent.
  return value < 0.01f ? "0" : engine::FormatPercent(value * 100.0);
}

void UMenuSettingsAudio::LoadVolume() {
  struct Row {
    engine::Slider* slider;
    engine::Text* text;
    const char* key;
  } rows[3] = {{sliderMaster.get(), textPercentMaster.get(), "myLOCAL_Audio_Master"},
               {sliderMusic.get(), textPercentMusic.get(), "myLOCAL_Audio_Music"},
               {sliderSFX.get(), textPercentSFX.get(), "myLOCAL_Audio_SFX"}};
  for (const Row& r : rows) {
    // A missing volume reads as 0, and a stored value out of range is limited, so 1.4 becomes 1.
    const float v = std::clamp(PlainSettings::GetFloat(r.key, 0), 0.0f, 1.0f);
    // Set without notifying, so that filling in the sliders does not run their change handlers and
    // write the volumes back.
    if (r.slider) r.slider->SetValueWithoutNotify(v);
    if (r.text) r.text->text = engine::FormatPercent(v * 100.0);
  }
}

void UMenuSettingsAudio::Set(engine::Slider* slider, engine::Text* text, const char* parameter,
                             const char* key) {
  // The slider is the only source of the value, so without it the mixer and the stored volume stay
  // untouched. The text is optional.
  if (!slider) return;
  const float v = slider->value();
  // 0 reaches the mixer as -80 dB, as the start-up volumes do, never as minus infinity.
  engine::AudioMixer::SetFloat(parameter, LinearToDecibels(v, multiplier));
  if (text) text->text = SliderText(v);
  PlainSettings::SetFloat(key, v);
}

void UMenuSettingsAudio::SetMaster() {
  Set(sliderMaster.get(), textPercentMaster.get(), "volumeMaster", "myLOCAL_Audio_Master");
}

void UMenuSettingsAudio::SetMusic() {
  Set(sliderMusic.get(), textPercentMusic.get(), "volumeMusic", "myLOCAL_Audio_Music");
}

void UMenuSettingsAudio::SetSFX() {
  Set(sliderSFX.get(), textPercentSFX.get(), "volumeSFX", "myLOCAL_Audio_SFX");
}

}  // namespace u_menu_settings_audio

namespace u_menu_settings_userdata {

void USettingsUserData::OnEnable() {
  // A confirmation left open earlier must not greet the player when the page is opened again.
  if (panelAreYouSure) panelAreYouSure->SetActive(false);
}

void USettingsUserData::OnAdsSettings() {
  if (MyAdsManager* ads = MenuAds()) ads->OpenConsentWindow();
}

void USettingsUserData::OnPrivacyPolicy() {
  OpenURL::OpenWebAddress(privacyPolicyUrl);
}

void USettingsUserData::OnDeleteData() {
  if (panelAreYouSure) panelAreYouSure->SetActive(true);
}

void USettingsUserData::OnClickDelete() {
  // This wipes all plain settings, including the graphics, controls and volume choices and the
  // tutorial marks, not just the save store. The intro scene is loaded only after both are
  // cleared.
  PlainSettings::DeleteAll();
  if (MyObscuredPrefs* store = MenuStore()) store->DeleteAllData();
  LoadingSceneManager::LoadScene("0_QM_Intro");
}

}  // namespace u_menu_settings_userdata

void MenuSettingsTutorials::Open(int page) {
  GameManager* gm = GameManager::instance.get();
  auto* tutorial = gm ? dynamic_cast<MenuTutorial*>(gm->tutorialsScriptRef.get()) : nullptr;
  if (!tutorial) return;
  // The order matters: switching the overlay on runs OnEnable, which hides every page, so ShowPage
  // has to come last. Called earlier, its page would be hidden again and the game would stand
  // paused behind an empty overlay.
  tutorial->auto_currentPage = page;
  if (engine::GameObject* overlay = gm->tutorialsGo.get()) overlay->SetActive(true);
  tutorial->ShowPage();
}
