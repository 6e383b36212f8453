#pragma once
// The device's services, each a small component with its panels and buttons: the update prompt
// (Brimo_AppUpdater), the support mail (Brimo_Mail), screen capture and sharing
// (ScreenshotManager) and the no-internet panel (InternetCheck). Every answer of a service
// arrives in a later frame; every failure is a log line and nothing retries.

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "sdk/native/ServiceError.h"
#include "sdk/net/Connectivity.h"

namespace engine {
class GameObject;
class Image;
class RawImage;
class Sprite;
class Text;
}  // namespace engine

class Brimo_AppUpdater : public engine::Component {
 public:
  engine::GameObject* updatePanel = nullptr;
  engine::GameObject* btnUpdateNow = nullptr;
  engine::GameObject* btnSkipUpdate = nullptr;
  engine::GameObject* progressPanel = nullptr;
  engine::Image* progressFill = nullptr;
  engine::Text* txtProgress = nullptr;
  engine::GameObject* spinnerPanel = nullptr;
  engine::Text* txtSpinnerStatus = nullptr;
  bool isForceUpdate = false;  ///< The update cannot be skipped.

  /// Hides the panels, then asks whether an update is available.
  void OnStart() override;
  void CheckForUpdate();
  /// Starts the update and shows its progress.
  void OnClick_UpdateNow();
  void OnClick_SkipUpdate();
  void ShowProgressUI_IOS();
  /// Applies one progress report (0 to 1), or an error.
  void OnProgress(float progress, const sdk::ServiceError* error);

  /// "Downloading: N%" with N = p x 100 rounded half to even, in single precision.
  static std::string ProgressText(float progress);
  /// "hidden", "offered", "downloading", "installing" or "failed".
  const std::string& state() const { return state_; }
  nlohmann::json DumpState() const;

 private:
  std::string state_ = "hidden";
  float lastProgress_ = 0;
};

class Brimo_Mail : public engine::Component {
 public:
  std::string supportEmail;

  /// Puts the support address on the clipboard.
  void CopyEmail();
  /// Opens the mail link to the support address with the app version in the subject.
  void SendMail();
  /// "mailto:<address>?subject=<Quelmar v version>&body=<Your text here...>", encoded.
  static std::string MailtoUrl(const std::string& address, const std::string& version);
};

class ScreenshotManager : public engine::Component {
 public:
  engine::RawImage* screenshotDisplay = nullptr;
  engine::GameObject* finalSharePanel = nullptr;
  /// The screen's own panel; it may belong to a scene that goes while this component stays.
  engine::Ref<engine::GameObject> panelToDisable;
  std::string shareText = "Check out my High Score!";
  /// The last capture (RGB rows, top first); replaced by each capture.
  std::optional<sdk::Image> currentScreenshot;

  void OnEnable() override;
  /// Hides the screen's panel, then captures at the end of the frame.
  void CaptureAndDisplayScreenshot();
  /// Captures, then shares 0.1 s of game time later.
  void CaptureAndShare();
  /// Shares the last capture (and the text) through the share sheet.
  void ShareScreenshot();
  /// Shares a screenshot the share sheet takes itself.
  void ShareScreenshotDirectly();
  /// Mails a screenshot the mail composer takes itself.
  void ShareScreenshotViaEmail();

 private:
  engine::Routine Capture(bool thenShare);
  void ReadScreen();
  std::shared_ptr<engine::Sprite> shown_;
};

namespace InternetCheck {

class InternetCheck : public engine::Component {
 public:
  engine::GameObject* panelNoInternet = nullptr;

  /// Listens to the connectivity reports and waits for a verified network.
  void OnStart() override;
  void OnDestroy() override;
  /// Offline shows the panel, a verified network hides it, the rest leave it.
  void OnStatus(sdk::NetStatus status);
  /// The last status heard, for the dump.
  std::optional<sdk::NetStatus> lastStatus;

 private:
  engine::Routine WaitForNetwork();
  engine::ListenerToken token_ = 0;
  bool listening_ = false;
};

}  // namespace InternetCheck
