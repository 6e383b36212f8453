/*
 * Builds the menu's service panels on a canvas of their own and hangs the buttons that open them,
 * or that call the game manager's pieces, on objects the caller passes in. Both panels are built
 * first because button handlers capture pointers to them; a null parent slot merely drops its
 * buttons. What belongs to the game manager is looked up again at each press, so a press does
 * nothing when the manager or the piece is not there.
 */
#include "game/scenes/MenuServiceButtons.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "game/devtools/MyTesters.h"
#include "game/foundation/GameManager.h"
#include "game/scenes/LeaderboardPanel.h"
#include "game/scenes/MenuWidgets.h"
#include "game/scenes/ServicesWidgets.h"
#include "game/scenes/TesterPanel.h"
#include "game/screens/UUiZoneUnlock.h"
#include "game/services/Brimo_GameServices.h"
#include "game/services/DeviceServices.h"
#include "game/services/UUiCustomLeaderboard.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Vec2;
using namespace menu_widgets;

// Over the menu's screens, under its pop-ups and fades.
constexpr int kMenuServicesSortOrder = 15;

template <class T>
T* PersistentPiece() {
  GameManager* gm = GameManager::instance.get();
  return gm ? gm->gameObject().GetComponentInChildren<T>(true) : nullptr;
}

}  // namespace

// The buttons live under the slots' objects but the panels under this canvas, so the raw pointers
// captured below need the canvas to last as long as the buttons do.
void AddMenuServices(const MenuServiceSlots& s) {
  GameObject* canvas = engine::ui::Canvas("MenuServices", kMenuServicesSortOrder);
  canvas->GetComponent<engine::Canvas>()->screenMatch = engine::ScreenMatch::Expand;

  // The in-game leaderboard: three boards, ten rows, the player's own row.
  u_ui_custom_leaderboard::UUiCustomLeaderboard* board = BuildLeaderboardPanel(canvas);
  GameObject* boardPanel = &board->gameObject();
  services_look::EscapeCloses(boardPanel, [boardPanel] { boardPanel->SetActive(false); });

  // The tester panel, opened only for the configured tester ids.
  MyTesters* testers = BuildTesterPanel(canvas);
  testers->fenceGo = s.fence;
  if (UUiZoneUnlock* zones = s.zones)
    testers->zoneManagerRef = [zones](const std::string& id) { zones->OnClickZone(id); };
  services_look::EscapeCloses(testers->panelTesters, [testers] { testers->OnTestersExit(); });

  if (s.leftButtons)
    Button("ButtonAchievements", s.leftButtons, kBottom, Vec2(0, 0), Vec2(104, 100), "", kBlue,
           "medal")
        ->onClick.AddListener([] {
          // The cast checks that the manager's field really holds a Brimo_GameServices; an empty
          // field or another type gives null, and the press is ignored.
          GameManager* gm = GameManager::instance.get();
          if (auto* services =
                  gm ? dynamic_cast<Brimo_GameServices*>(gm->brimoGameServices.get()) : nullptr)
            services->ShowAchievementsUI();
        });

  // The manager must already exist here for the share piece to learn which canvas to hide: unlike
  // the lookups in the press handlers, this one runs only once.
  if (s.zoneContent) {
    // Over the bottom right corner, clear of the free rewards under the top bar.
    GameObject* right =
        At("RightButtons", s.zoneContent, kBottomRight, Vec2(-16, 24), Vec2(110, 220));
    // The holder is 220 high and each button 100, so one at its top and one at its bottom leave a
    // gap of 20.
    Button("ButtonRanking", right, kTop, Vec2(0, 0), Vec2(104, 100), "", kBlue, "podium")
        ->onClick.AddListener([boardPanel] { boardPanel->SetActive(true); });
    // The share panel shows the capture; the menu's screens are left out of it.
    if (auto* shots = PersistentPiece<ScreenshotManager>()) shots->panelToDisable = s.menuCanvas;
    Button("ButtonShare", right, kBottom, Vec2(0, 0), Vec2(104, 100), "", kOrange, "camera")
        ->onClick.AddListener([] {
          if (auto* shots = PersistentPiece<ScreenshotManager>())
            shots->CaptureAndDisplayScreenshot();
        });
  }

  if (s.dataTab) {
    // Three buttons 290 wide with centres 310 apart leave gaps of 20 and span 910, from -455 to
    // 455 about the tab's centre.
    Button("ButtonCloudSave", s.dataTab, kCentre, Vec2(-310, -160), Vec2(290, 76), "CLOUD SAVE",
           kBlue, "cloud", 22)
        ->onClick.AddListener([] {
          GameManager* gm = GameManager::instance.get();
          if (GameObject* panel = gm ? gm->panelCloudSave.get() : nullptr) panel->SetActive(true);
        });
    Button("ButtonSupport", s.dataTab, kCentre, Vec2(0, -160), Vec2(290, 76), "SUPPORT", kBlue,
           "mail", 22)
        ->onClick.AddListener([] {
          if (auto* mail = PersistentPiece<Brimo_Mail>()) mail->SendMail();
        });
    Button("ButtonCopyEmail", s.dataTab, kCentre, Vec2(310, -160), Vec2(290, 76), "COPY E-MAIL",
           kGrey, "", 22)
        ->onClick.AddListener([] {
          if (auto* mail = PersistentPiece<Brimo_Mail>()) mail->CopyEmail();
        });
  }

  if (s.settingsCard)
    Button("ButtonTesters", s.settingsCard, kBottomRight, Vec2(-330, 6), Vec2(46, 38), "", kGrey,
           "wrench")
        ->onClick.AddListener([testers] { testers->OnClickTesters(); });
}

}  // namespace scenes
