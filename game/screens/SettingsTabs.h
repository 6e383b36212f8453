#pragma once
// The settings screen: a header with its tab buttons over the tab panels (graphics, controls,
// audio, user data; the language buttons and the tutorial buttons sit in their own tabs).
// Settings live in the plain settings; only deleting the data touches the save store.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine

namespace u_ui_settings_top {
/// The header: version, lifetime distance, player id; switches the tabs.
class UUiSettingsTop : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> array_settingsMenusPanels;
  std::vector<engine::Ref<engine::Image>> array_buttonsImages;
  engine::Ref<engine::Text> textVersion, textTotalRunned, textPlayerId;
  engine::Vec4 spriteButtonSelected{1, 0.77f, 0.15f, 1};
  engine::Vec4 spriteButtonDeselected{0.3f, 0.34f, 0.42f, 1};
  void OnEnable() override;
  void SwitchSettingsMenuTo(int menuToEnable);
};
}  // namespace u_ui_settings_top

namespace u_ui_settings_graphics {
/// Quality buttons, the reset to the measured level, the FPS overlay toggle.
class UUiSettingsGraphics : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Image>> array_graphicsButtons;  ///< Index = quality level.
  std::vector<engine::Ref<engine::Image>> array_fpsButtons;       ///< Only the first is used.
  engine::Ref<engine::Text> textResolutionCurrent, textResolutionOriginal, textDefaultGraphics;
  engine::Vec4 spriteButtonEnabled{1, 0.77f, 0.15f, 1};
  engine::Vec4 spriteButtonDisabeled{0.3f, 0.34f, 0.42f, 1};
  void OnEnable() override;
  void UpdatePanels();
  /// Sets and stores the player's quality level; the buttons follow 1 s of real time later.
  void SetGraphicsQuality(int graphicsIndex);
  /// Goes back to the level the start-up benchmark chose (1 without one); the choice stays.
  void OnResetToDefault();
  void SetShowFPS();
};
}  // namespace u_ui_settings_graphics

namespace u_ui_settings_controls {
/// On-screen buttons or swipes; also a panel that hides itself some seconds after showing.
class UUiSettingsControls : public engine::Component {
 public:
  engine::Ref<engine::Image> buttonButtons, buttonTouch, iconButtons, iconTouch;
  bool activateControlPanels = false;
  engine::Ref<engine::GameObject> panelButtonsControls, panelSwipeControls;
  bool deactivate = false;
  float secondsToDeactivate = 3;  ///< Game seconds.
  void OnEnable() override;
  void OnDisable() override;
  void UpdatePanels();
  void SetControlsButtons();
  void SetControlsTouch();
};
}  // namespace u_ui_settings_controls

namespace u_menu_settings_audio {
/// Master, music and effects volume sliders.
class UMenuSettingsAudio : public engine::Component {
 public:
  engine::Ref<engine::Slider> sliderMaster, sliderMusic, sliderSFX;
  engine::Ref<engine::Text> textPercentMaster, textPercentMusic, textPercentSFX;
  float multiplier = 20;  ///< Decibels per decade.

  void OnEnable() override { LoadVolume(); }
  void LoadVolume();
  void SetMaster();
  void SetMusic();
  void SetSFX();
  /// The percent text of a slider value: "0" below 0.01, else the rounded percent and "%".
  static std::string SliderText(float value);

 private:
  void Set(engine::Slider* slider, engine::Text* text, const char* parameter, const char* key);
};
}  // namespace u_menu_settings_audio
using u_menu_settings_audio::UMenuSettingsAudio;

namespace u_menu_settings_userdata {
/// Privacy options, privacy policy, and the deletion of all the player's data.
class USettingsUserData : public engine::Component {
 public:
  engine::Ref<engine::GameObject> panelAreYouSure;
  std::string privacyPolicyUrl = "https://quelmar.example/privacy";
  void OnEnable() override;
  void OnAdsSettings();
  void OnPrivacyPolicy();
  void OnDeleteData();
  /// Deletes every plain setting and the save (file and cloud), then starts over at the intro.
  void OnClickDelete();
};
}  // namespace u_menu_settings_userdata

/// The settings' tutorial buttons: open the overlay on a chosen page.
class MenuSettingsTutorials : public engine::Component {
 public:
  void OnClickMenuTutoNormal() { Open(0); }
  void OnClickMenuTutoStampede() { Open(1); }
  void OnClickMenuTutoBoss() { Open(2); }

 private:
  void Open(int page);
};
