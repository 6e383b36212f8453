/*
 * Connects panels, buttons and log lines to the native SDK calls. The updater moves state_ along
 * as the update check and the progress reports come in. Both capture entry points run the Capture
 * routine, which waits for the frame to finish, has ReadScreen copy it, and then shows or shares
 * the copy; the direct share and the mail path bypass that copy. The connectivity component
 * subscribes before it starts the service and unsubscribes when destroyed. Scene references may be
 * left unset, since they are tested before use.
 */
#include "game/services/DeviceServices.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "sdk/native/AppUpdater.h"
#include "sdk/native/MailComposer.h"
#include "sdk/native/ShareSheet.h"

namespace {
// Accepts null, so callers can pass optional scene references without testing them first.
void Show(engine::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}
void SetText(engine::Text* t, const std::string& text) {
  if (t) t->text = text;
}
std::string Describe(const sdk::ServiceError* error) {
  return error ? error->description : std::string();
}
}  // namespace

// ---- Update prompt ----------------------------------------------------------------------

void Brimo_AppUpdater::OnStart() {
  Show(updatePanel, false);
  Show(progressPanel, false);
  Show(spinnerPanel, false);
  CheckForUpdate();
}

void Brimo_AppUpdater::CheckForUpdate() {
  // The reply can come after the component is destroyed; the Ref turns null then and the reply is
  // dropped.
  engine::Ref<Brimo_AppUpdater> self(this);
  sdk::AppUpdater::RequestUpdateInfo([self](sdk::UpdateInfo info, const sdk::ServiceError* error) {
    if (!self) return;
    // The error is tested before info is read. On an error the panel stays hidden and state_ keeps
    // its value.
    if (error) {
      engine::LogWarning("[Updater] Error checking update: {}", error->description);
      return;
    }
    if (info.status != sdk::UpdateStatus::Available) return;
    Show(self->updatePanel, true);
    Show(self->btnUpdateNow, true);
    // A forced update hides the skip button, which leaves updating as the only choice on the
    // panel.
    Show(self->btnSkipUpdate, !self->isForceUpdate);
    self->state_ = "offered";
  });
}

std::string Brimo_AppUpdater::ProgressText(float progress) {
  const float percent = progress * 100.0f;  // single precision, as the prompt reports it
  // nearbyint sends ties to the even number in the default rounding mode: 0.125 gives 12.5 and
  // shows 12%, 0.375 gives 37.5 and shows 38%. A progress of 0.996 already shows 100%, although
  // OnProgress switches to the installing text only at 1.
  return "Downloading: " + std::to_string(int(std::nearbyint(percent))) + "%";
}

void Brimo_AppUpdater::OnClick_UpdateNow() {
  Show(btnUpdateNow, false);
  Show(progressPanel, true);
  Show(spinnerPanel, false);
  if (progressFill) progressFill->SetFillAmount(0);
  SetText(txtProgress, "Downloading: 0%");
  state_ = "downloading";
  sdk::PromptUpdateOptions options;
  options.title = "Updating...";
  options.message = "Please wait while the update downloads.";
  options.isForceUpdate = isForceUpdate;
  options.allowInstallationIfDownloaded = true;
  engine::Ref<Brimo_AppUpdater> self(this);
  sdk::AppUpdater::PromptUpdate(options, [self](float p, const sdk::ServiceError* error) {
    if (self) self->OnProgress(p, error);
  });
}

void Brimo_AppUpdater::OnProgress(float progress, const sdk::ServiceError* error) {
  // A failure returns before the progress is stored, so the bar and lastProgress_ keep the last
  // good report.
  if (error) {
    engine::LogError("[Updater] Update failed: {}", error->description);
    SetText(txtProgress, "Error downloading update.");
    state_ = "failed";
    return;
  }
  lastProgress_ = progress;
  if (progressFill) progressFill->SetFillAmount(progress);
  if (progress >= 1) {
    SetText(txtProgress, "Installing update...");
    state_ = "installing";
  } else {
    SetText(txtProgress, ProgressText(progress));
  }
}

void Brimo_AppUpdater::OnClick_SkipUpdate() {
  Show(updatePanel, false);
  state_ = "hidden";
}

void Brimo_AppUpdater::ShowProgressUI_IOS() {
  Show(progressPanel, false);
  Show(spinnerPanel, true);
  SetText(txtSpinnerStatus, "Opening App Store...");
}

nlohmann::json Brimo_AppUpdater::DumpState() const {
  return {{"state", state_},
          {"forced", isForceUpdate},
          {"progress", lastProgress_},
          {"text", txtProgress ? txtProgress->text : std::string()}};
}

// ---- Support mail -----------------------------------------------------------------------

void Brimo_Mail::CopyEmail() {
  engine::Application::SetClipboard(supportEmail);
  engine::LogInfo("Support email copied to clipboard.");
}

std::string Brimo_Mail::MailtoUrl(const std::string& address, const std::string& version) {
  // Subject and body are encoded so that spaces or reserved characters in them cannot break the
  // query; the address goes in unchanged.
  return "mailto:" + address + "?subject=" + sdk::PercentEncode("Quelmar v" + version) +
         "&body=" + sdk::PercentEncode("Your text here...");
}

void Brimo_Mail::SendMail() {
  engine::Application::OpenURL(MailtoUrl(supportEmail, engine::Application::version()));
}

// ---- Screen capture and sharing ---------------------------------------------------------

void ScreenshotManager::OnEnable() {
  Show(panelToDisable.get(), true);
  if (finalSharePanel) finalSharePanel->SetActive(false);
}

void ScreenshotManager::CaptureAndDisplayScreenshot() {
  // The panel is hidden before the routine starts. Capture reads the screen only at the end of the
  // frame, so the picture is taken without it.
  Show(panelToDisable.get(), false);
  StartRoutine(Capture(false));
}

void ScreenshotManager::CaptureAndShare() {
  // Unlike the display path, this one leaves panelToDisable as it is.
  StartRoutine(Capture(true));
}

engine::Routine ScreenshotManager::Capture(bool thenShare) {
  // Reading has to wait until the frame is fully drawn; earlier the buffer would not hold the
  // finished picture.
  co_await engine::EndOfFrame();
  ReadScreen();
  if (screenshotDisplay) {
    screenshotDisplay->texture = shown_;
    screenshotDisplay->gameObject().SetActive(true);
  }
  // The panel hidden for the capture comes back together with the share panel, after the pixels
  // have been read.
  if (finalSharePanel) {
    Show(panelToDisable.get(), true);
    finalSharePanel->SetActive(true);
  }
  engine::LogInfo("Screenshot captured!");
  if (!thenShare) co_return;
  co_await engine::Seconds(0.1f);
  ShareScreenshot();
}

void ScreenshotManager::ReadScreen() {
  currentScreenshot.reset();
  shown_.reset();
  sdk::Image image;
  // The fallback is a black image of the screen's size, at least 1 x 1, so currentScreenshot holds
  // a valid image even when no frame can be read.
  image.width = std::max(1, engine::Screen::width());
  image.height = std::max(1, engine::Screen::height());
  image.channels = 3;
  image.pixels.assign(size_t(image.width) * size_t(image.height) * 3, 0);
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  auto* renderer = engine::Engine::Current().FindService<engine::Renderer>();
  // The order of the tests matters: the renderer may be null, and w and h mean something only
  // after ReadFrame has filled them.
  if (renderer && renderer->hasGpu() && renderer->ReadFrame(rgba, w, h) && w > 0 && h > 0) {
    image.width = w;
    image.height = h;
    image.pixels.assign(size_t(w) * size_t(h) * 3, 0);
    // Flips the rows and drops alpha. For a 2 x 3 frame, the pixel at x = 1, y = 0 is written at
    // offset (0 * 2 + 1) * 3 = 3 and read from (2 * 2 + 1) * 4 = 20, in the last source row.
    for (int y = 0; y < h; ++y)  // the frame's first row is its bottom
      for (int x = 0; x < w; ++x)
        for (int c = 0; c < 3; ++c)
          image.pixels[(size_t(y) * w + x) * 3 + c] = rgba[(size_t(h - 1 - y) * w + x) * 4 + c];
  } else {
    engine::LogWarning("Screenshot: no frame to read; the capture is blank");
  }
  // Filled with 255 so that alpha is already opaque; the loop below writes just the three colour
  // channels.
  std::vector<uint8_t> display(size_t(image.width) * size_t(image.height) * 4, 255);
  for (size_t i = 0; i < size_t(image.width) * size_t(image.height); ++i)
    for (int c = 0; c < 3; ++c)
      display[i * 4 + c] = image.pixels[i * 3 + c];
  // The sprite is built before image is moved into currentScreenshot, because its width and height
  // are still needed here.
  shown_ = engine::Sprite::FromPixels("Screenshot", image.width, image.height, std::move(display));
  currentScreenshot = std::move(image);
}

void ScreenshotManager::ShareScreenshot() {
  if (!currentScreenshot) {
    engine::LogWarning("No screenshot to share. Capture one first!");
    return;
  }
  sdk::ShareSheet sheet;
  sheet.AddImage(*currentScreenshot, sdk::ImageEncoding::Jpg);
  if (!shareText.empty()) sheet.AddText(shareText);
  // The callback captures nothing, so it can run after this component has been destroyed.
  sheet.Show([](sdk::ShareResult result, const sdk::ServiceError* error) {
    if (error) {
      engine::LogError("Share error: {}", Describe(error));
      return;
    }
    engine::LogInfo("Share Sheet closed. Result: {}", sdk::ToString(result));
    if (result == sdk::ShareResult::Cancelled) engine::LogInfo("User cancelled sharing");
    if (result == sdk::ShareResult::Done) engine::LogInfo("Screenshot shared successfully!");
  });
}

void ScreenshotManager::ShareScreenshotDirectly() {
  sdk::ShareSheet sheet;
  sheet.AddScreenshot();
  if (!shareText.empty()) sheet.AddText(shareText);
  sheet.Show([](sdk::ShareResult result, const sdk::ServiceError* error) {
    if (error)
      engine::LogError("Share error: {}", Describe(error));
    else
      engine::LogInfo("Share completed with result: {}", sdk::ToString(result));
  });
}

void ScreenshotManager::ShareScreenshotViaEmail() {
  if (!sdk::MailComposer::CanSendMail()) {
    engine::LogWarning("Cannot send mail on this device");
    return;
  }
  sdk::MailComposer composer;
  composer.SetSubject("Check out my gameplay!");
  composer.SetBody("Here's a screenshot from my game session!", false);
  composer.AddScreenshot("gameplay_screenshot.png");
  composer.Show([](sdk::MailResult result, const sdk::ServiceError* error) {
    if (error)
      engine::LogError("Mail composer error: {}", Describe(error));
    else
      engine::LogInfo("Mail composer closed. Result: {}", sdk::ToString(result));
  });
}

// ---- Connectivity -----------------------------------------------------------------------

namespace InternetCheck {

void InternetCheck::OnStart() {
  // Listening before Start means a report sent during the start is not missed. The listener holds
  // a plain this, so OnDestroy has to remove it.
  token_ = sdk::Connectivity::onStatusChanged().AddListener(
      [this](sdk::NetStatus status) { OnStatus(status); });
  listening_ = true;
  sdk::Connectivity::Start();
  StartRoutine(WaitForNetwork());
}

void InternetCheck::OnDestroy() {
  // listening_ is false when OnStart never ran, and then there is no token to remove. The engine
  // test skips the removal once the engine itself is gone.
  if (listening_ && engine::Engine::Exists())
    sdk::Connectivity::onStatusChanged().RemoveListener(token_);
}

engine::Routine InternetCheck::WaitForNetwork() {
  co_await engine::EndOfFrame();
  // The result of the wait is not used; the panel follows the reports that reach OnStatus.
  co_await sdk::Connectivity::WaitUntilVerified();
}

void InternetCheck::OnStatus(sdk::NetStatus status) {
  lastStatus = status;
  if (status == sdk::NetStatus::Offline) Show(panelNoInternet, true);
  if (status == sdk::NetStatus::NetVerified) Show(panelNoInternet, false);
}

}  // namespace InternetCheck
