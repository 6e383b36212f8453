// The device services on their local backends: the update prompt (offer, forced, progress
// texts, errors), the support mail, capture and share, and the no-internet panel.

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/DeviceServices.h"
#include "sdk/native/MailComposer.h"
#include "services/ServicesFixture.h"

namespace {

// Makes the components on loose objects, wires their fields by hand and steers the local backends
// through ServiceConfig. After a call the tests let simulated time pass, then read the active
// flags, texts and log lines. Some tests call the callbacks directly to feed in a status or error
// that would be awkward to provoke.
class DeviceServicesTest : public ServicesTest {
 protected:
  engine::GameObject* Obj(const char* name, bool active = true) {
    auto* o = engine::GameObject::Create(name);
    o->SetActive(active);
    return o;
  }
  // The panels and buttons are all created active, so a test that finds one hidden knows that the
  // updater hid it. The wiring is done before any frame runs.
  Brimo_AppUpdater* MakeUpdater(bool forced) {
    auto* u = Obj("Updater")->AddComponent<Brimo_AppUpdater>();
    u->isForceUpdate = forced;
    u->updatePanel = Obj("UpdatePanel");
    u->btnUpdateNow = Obj("Now");
    u->btnSkipUpdate = Obj("Skip");
    u->progressPanel = Obj("Progress");
    u->progressFill = u->progressPanel->AddComponent<engine::Image>();
    u->txtProgress = Obj("ProgressText")->AddComponent<engine::Text>();
    u->spinnerPanel = Obj("Spinner");
    u->txtSpinnerStatus = u->spinnerPanel->AddComponent<engine::Text>();
    return u;
  }
  // Runs for the whole time given, since the condition is never true.
  void Settle(double seconds = 1.0) {
    RunUntil([] { return false; }, seconds);
  }
};

// 0.125 gives exactly 12.5 and rounds to the even 12. 0.015f is slightly below 0.015, but
// multiplied by 100 in single precision it becomes exactly 1.5 and rounds to 2; in double
// precision it would stay below 1.5 and show 1%.
TEST(UpdaterTexts, PercentagesRoundHalvesToEvenInSinglePrecision) {
  struct Case {
    float progress;
    const char* text;
  } cases[] = {{0, "Downloading: 0%"},      {0.125f, "Downloading: 12%"},
               {0.015f, "Downloading: 2%"}, {0.135f, "Downloading: 14%"},
               {0.5f, "Downloading: 50%"},  {0.999f, "Downloading: 100%"}};
  for (const Case& c : cases)
    EXPECT_EQ(Brimo_AppUpdater::ProgressText(c.progress), c.text) << c.progress;
}

TEST_F(DeviceServicesTest, TheOfferShowsWithASkipButtonUnlessTheUpdateIsForced) {
  for (bool forced : {false, true}) {
    SCOPED_TRACE(forced);
    // Destroys the old engine before the new one is built. A plain assignment would construct the
    // second while the first still lives.
    engine.reset();
    engine = std::make_unique<engine::Engine>();
    sdk::ServiceConfig::Set("updater.available", true);
    Brimo_AppUpdater* u = MakeUpdater(forced);
    RunFrames(1);
    // The panel was created active, so after one frame this shows that the updater closes it at
    // start, before the answer to its check is in.
    EXPECT_FALSE(u->updatePanel->activeSelf());
    Settle();
    EXPECT_TRUE(u->updatePanel->activeSelf());
    EXPECT_EQ(u->btnSkipUpdate->activeSelf(), !forced);
    u->OnClick_UpdateNow();
    EXPECT_FALSE(u->btnUpdateNow->activeSelf());
    EXPECT_TRUE(u->progressPanel->activeSelf());
    EXPECT_EQ(u->txtProgress->text, "Downloading: 0%");
    Settle(1.2);
    // Searching from position 0 tests for the prefix. The percentage is left open, because it
    // depends on how far the download has come after 1.2 s.
    EXPECT_EQ(u->txtProgress->text.rfind("Downloading: ", 0), 0u);
    EXPECT_GT(u->progressFill->fillAmount(), 0);
    Settle(3);
    EXPECT_EQ(u->txtProgress->text, "Installing update...");
    EXPECT_EQ(u->state(), "installing");
  }
}

TEST_F(DeviceServicesTest, NoUpdateAFailedCheckAndAFailedDownload) {
  Brimo_AppUpdater* none = MakeUpdater(false);
  Settle();
  EXPECT_FALSE(none->updatePanel->activeSelf());
  engine.reset();
  engine = std::make_unique<engine::Engine>();
  // Clears the log of the first half, so the error line found below must come from the failed
  // check.
  engine::Log::ResetCounts();
  sdk::ServiceConfig::Set("updater.error", true);
  Brimo_AppUpdater* failed = MakeUpdater(false);
  Settle();
  EXPECT_FALSE(failed->updatePanel->activeSelf());
  EXPECT_TRUE(engine::Log::Contains("[Updater] Error checking update: "));
  // Called directly, with no download running. A null error means normal progress; with an error
  // the message wins, although 0.5 is passed along with it.
  failed->OnProgress(0.4f, nullptr);
  sdk::ServiceError error{9, "Disk full."};
  failed->OnProgress(0.5f, &error);
  EXPECT_EQ(failed->txtProgress->text, "Error downloading update.");
  EXPECT_TRUE(engine::Log::Contains("[Updater] Update failed: Disk full."));
  failed->ShowProgressUI_IOS();
  EXPECT_EQ(failed->txtSpinnerStatus->text, "Opening App Store...");
  EXPECT_TRUE(failed->spinnerPanel->activeSelf());
}

TEST_F(DeviceServicesTest, TheSupportMailLinkAndTheClipboard) {
  // Spaces have to appear as %20 in a mailto link, and the version gets a "v" in front: "1.2.0"
  // becomes "v1.2.0".
  EXPECT_EQ(Brimo_Mail::MailtoUrl("help@quelmar.example", "1.2.0"),
            "mailto:help@quelmar.example?subject=Quelmar%20v1.2.0&body=Your%20text%20here...");
  auto* mail = Obj("Mail")->AddComponent<Brimo_Mail>();
  mail->supportEmail = "help@quelmar.example";
  mail->CopyEmail();
  EXPECT_EQ(engine::Application::clipboard(), "help@quelmar.example");
  EXPECT_TRUE(engine::Log::Contains("Support email copied to clipboard."));
}

TEST_F(DeviceServicesTest, ShareNeedsACaptureAndOnlyTheDisplayCaptureHidesThePanel) {
  auto* shots = Obj("Shots")->AddComponent<ScreenshotManager>();
  shots->panelToDisable = Obj("Settings");
  RunFrames(1);
  // Nothing has been captured yet, so this must end in the log message and open no share sheet.
  shots->ShareScreenshot();
  EXPECT_TRUE(engine::Log::Contains("No screenshot to share. Capture one first!"));
  shots->CaptureAndShare();
  EXPECT_TRUE(shots->panelToDisable->activeSelf());
  Settle();
  ASSERT_TRUE(shots->currentScreenshot.has_value());
  // Three channels mean colour without alpha.
  EXPECT_EQ(shots->currentScreenshot->channels, 3);
  EXPECT_TRUE(engine::Log::Contains("Screenshot captured!"));
  EXPECT_TRUE(engine::Log::Contains("Share Sheet closed. Result: Done"));
  EXPECT_TRUE(engine::Log::Contains("Screenshot shared successfully!"));
  // Unlike the call above, this one hides the panel at once, before any frame runs, so that the
  // panel is not in the picture.
  shots->CaptureAndDisplayScreenshot();
  EXPECT_FALSE(shots->panelToDisable->activeSelf());
  Settle();
  EXPECT_FALSE(shots->panelToDisable->activeSelf());  // no final panel: it stays as it was
  // A device without mail.
  sdk::ServiceConfig::Set("mail.can_send", false);
  // A capture exists by now, so the missing mail support is what stops this call.
  shots->ShareScreenshotViaEmail();
  EXPECT_TRUE(engine::Log::Contains("Cannot send mail on this device"));
}

TEST_F(DeviceServicesTest, WithAFinalPanelTheCaptureShowsItAndTheScreensPanel) {
  // Created inactive so that the fields are wired before the component is switched on. Both panels
  // start in the opposite state to the one expected, so each check proves a change.
  auto* shots = Obj("Shots", false)->AddComponent<ScreenshotManager>();
  shots->panelToDisable = Obj("Settings", false);
  shots->finalSharePanel = Obj("Final");
  shots->shareText.clear();
  shots->gameObject().SetActive(true);  // switched on: its panel on, the final panel off
  RunFrames(1);
  EXPECT_TRUE(shots->panelToDisable->activeSelf());
  EXPECT_FALSE(shots->finalSharePanel->activeSelf());
  shots->CaptureAndDisplayScreenshot();
  Settle();
  EXPECT_TRUE(shots->finalSharePanel->activeSelf());
  EXPECT_TRUE(shots->panelToDisable->activeSelf());
  // Drops earlier lines, so the cancel message has to come from the share below.
  engine::Log::ResetCounts();
  sdk::ServiceConfig::Set("share.result", "Cancelled");
  shots->ShareScreenshot();  // the image alone
  Settle();
  EXPECT_TRUE(engine::Log::Contains("User cancelled sharing"));
}

TEST_F(DeviceServicesTest, TheNoInternetPanelFollowsOfflineAndVerifiedOnly) {
  auto* check = Obj("Net")->AddComponent<InternetCheck::InternetCheck>();
  check->panelNoInternet = Obj("NoInternet", false);
  Settle();
  EXPECT_FALSE(check->panelNoInternet->activeSelf());
  sdk::ServiceConfig::Set("net.online", false);
  Settle();
  EXPECT_TRUE(check->panelNoInternet->activeSelf());
  // The order matters, since an unclear status leaves the panel as it is: pending, error and
  // mismatch keep it shown after the offline spell, and pending comes again after the verified
  // status to show that it does not open a hidden panel.
  struct Step {
    sdk::NetStatus status;
    bool shown;
  } steps[] = {{sdk::NetStatus::PendingVerification, true},
               {sdk::NetStatus::Error, true},
               {sdk::NetStatus::Mismatch, true},
               {sdk::NetStatus::NetVerified, false},
               {sdk::NetStatus::PendingVerification, false}};
  for (const Step& s : steps) {
    // Called directly with no frame in between; the service is still set to offline here, and its
    // own polling would otherwise mix into the steps.
    check->OnStatus(s.status);
    EXPECT_EQ(check->panelNoInternet->activeSelf(), s.shown) << sdk::ToString(s.status);
  }
  // The steps ended with the panel hidden, so another offline spell runs first, to give the return
  // online something to close.
  sdk::ServiceConfig::Set("net.online", false);
  Settle();
  sdk::ServiceConfig::Set("net.online", true);
  Settle(2);
  EXPECT_FALSE(check->panelNoInternet->activeSelf());
}

}  // namespace
