#pragma once
// The small panels the scenes place: the not-enough pop-up, the exit confirmation, the pause
// helper, the simple consent notice and the web-link opener.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/i18n/Localization.h"

namespace engine {
class Image;
class LocalizedText;
class Sprite;
class Text;
}  // namespace engine

/// The not-enough pop-up: the message and the icon of the currency that is missing.
class UiMoreCoins : public engine::Component {
 public:
  enum class ItemType { Coins = 0, Ambars = 1 };

  engine::Ref<engine::Text> textMain;  ///< Not written by code.
  engine::Ref<engine::LocalizedText> localizedNoCoinsComponent;
  engine::Ref<engine::Image> image;
  std::shared_ptr<engine::Sprite> spriteCoins, spriteAmbars;
  engine::LocalizedString noCoinsLocalizedName, noAmbarsLocalizedName;

  /// Shows the message and icon of the missing currency; the caller switches the panel on.
  void SetMoreCoinsInfo(ItemType type);
  /// The currency last set (Coins until told otherwise).
  ItemType auto_itemType = ItemType::Coins;
};

/// The exit confirmation opened by the back key; pauses the game; saves and quits.
class MyPanelExit : public engine::Component {
 public:
  engine::Ref<engine::GameObject> panelExit;

  /// Opens the panel, stops game time and pauses all audio (again when already open).
  void EnableExitPanel();
  /// Closes it: time scale 1, audio resumed.
  void OnClose();
  /// Saves the progress (file and cloud record), then quits.
  void ExitGame();
};

/// Pauses the game while its object is switched on.
class MyPauseHelper : public engine::Component {
 public:
  void OnEnable() override { Pause(); }
  void OnDisable() override { Play(); }
  /// Time scale 0, all audio paused.
  void Pause();
  /// Time scale 1, audio resumed.
  void Play();
};

/// A simple consent notice: accept and close hide it (nothing is stored), the link opens the
/// privacy policy.
class script_panelConsent : public engine::Component {
 public:
  std::string privacyPolicyUrl = "https://quelmar.example/privacy";
  void OnAccept();
  void OnClose();
  void OnLink();
};

/// Opens a web address given by the scene in the system browser.
class OpenURL : public engine::Component {
 public:
  /// Opens `link` when it is an http or https address; anything else is refused and logged.
  void OpenWeb(const std::string& link) { OpenWebAddress(link); }
  static void OpenWebAddress(const std::string& link);
  /// True for the addresses OpenWeb opens.
  static bool IsWebAddress(const std::string& link);
};
