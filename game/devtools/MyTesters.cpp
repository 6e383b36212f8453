/*
 * Runs a panel of test controls that opens only for players whose id is in a list. Opening it
 * selects the first tab, and each switch stops the running probe before filling the new tab. The
 * level and player tabs copy dropdown choices into GameManager fields and then redraw from those
 * fields. The cloud and game services tabs instead poll status strings on a repeating call, so
 * requests made here show their outcome when a later probe copies it. Managers are looked up at
 * each use, and widgets may be unset.
 */
#include "game/devtools/MyTesters.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/devtools/TesterDropdown.h"
#include "game/foundation/GameManager.h"
#include "game/foundation/LoadingSceneManager.h"
#include "game/foundation/MyObscuredPrefs.h"
#include "game/services/Brimo_GameServices.h"

namespace {

// Shared by both probes, so a shown status can trail the real one by about this long.
constexpr float kProbePeriod = 2.0f;  // game seconds

GameManager* Gm() {
  return GameManager::instance.get();
}
// Null when either the manager or its prefs are absent, so callers need a single check.
MyObscuredPrefs* Prefs() {
  GameManager* gm = Gm();
  return gm ? gm->obscuredPrefsRef.get() : nullptr;
}
void SetText(engine::Text* text, const std::string& value) {
  if (text) text->text = value;
}
void Show(engine::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}
// A mode row: the dropdown shows the mode; the forced-choice row shows only for mode 1.
void RefreshModeRow(TesterDropdown* dropdown, engine::GameObject* forceRow, int mode) {
  if (dropdown) dropdown->SetValueWithoutNotify(mode);
  if (mode == 1) Show(forceRow, true);
  // A mode outside 0 to 2 leaves the row as it was.
  if (mode == 0 || mode == 2) Show(forceRow, false);
}
int ValueOf(const TesterDropdown* dropdown) {
  // The mode setters accept only values from 0 up, so -1 makes a missing dropdown store nothing.
  return dropdown ? dropdown->value() : -1;
}

}  // namespace

bool MyTesters::IsTester(const std::string& id) const {
  // A player without an id is refused before the search, even if the list holds an empty entry.
  return !id.empty() &&
         std::find(testerPlayerIds.begin(), testerPlayerIds.end(), id) != testerPlayerIds.end();
}

bool MyTesters::CurrentPlayerIsTester() const {
  // Asks the services afresh instead of using the playerId field, which is only a copy taken when
  // the panel was last requested. A change of player since then is therefore noticed.
  Brimo_GameServices* services = GameServicesOf();
  return services && IsTester(services->playerId);
}

void MyTesters::OnClickTesters() {
  Brimo_GameServices* services = GameServicesOf();
  playerId = services ? services->playerId : std::string();
  // Hidden before the check, so a panel left open by an earlier tester closes for a player who is
  // not one.
  Show(panelTesters, false);
  currentTab_ = -1;
  if (!IsTester(playerId)) return;
  Show(panelTesters, true);
  SwitchTestersMenuTo(0);
}

void MyTesters::SwitchTestersMenuTo(int tab) {
  for (engine::GameObject* panel : array_settingsMenusPanels)
    Show(panel, false);
  for (engine::Image* image : array_buttonsImages)
    if (image) image->sprite = spriteButtonDeselected;
  // Buttons and panels are bounds-checked separately because the two arrays may differ in length.
  // A tab outside both leaves every button deselected and every panel hidden.
  if (tab >= 0 && tab < int(array_buttonsImages.size()) && array_buttonsImages[tab])
    array_buttonsImages[tab]->sprite = spriteButtonSelected;
  if (tab >= 0 && tab < int(array_settingsMenusPanels.size()))
    Show(array_settingsMenusPanels[tab], true);
  // Has to come before the switch below, or it would cancel the probe that the new tab has just
  // started.
  CancelCalls();  // the probe of another tab stops
  currentTab_ = tab;
  switch (tab) {
    case 1:
      RefreshLevelRows();
      break;
    case 2:
      RefreshPlayerRow();
      if (GameManager* gm = Gm(); gm && playerForceDd)
        playerForceDd->SetValueWithoutNotify(gm->playerToForce);
      break;
    case 3:
      CallRepeating("CheckForCloud", 0, kProbePeriod, [this] { CheckForCloud(); });
      // Requests the data once on entry; the probe above only reads what has arrived and never
      // asks for a load itself.
      GetCloudData();
      break;
    case 4:
      CallRepeating("CheckForGameServices", 0, kProbePeriod, [this] { CheckForGameServices(); });
      break;
    default:
      break;
  }
}

void MyTesters::OnTestersExit() {
  Show(panelTesters, false);
  // Without this the probe would go on updating labels of a closed panel.
  CancelCalls();
  currentTab_ = -1;
}

void MyTesters::RefreshLevelRows() {
  GameManager* gm = Gm();
  if (!gm) return;
  if (gameModeDd) gameModeDd->SetValueWithoutNotify(int(gm->gameplayMode));
  // Redrawing from the manager's stored modes also sets whether each forced-choice row is visible.
  RefreshModeRow(normalModeDd, normalForceGo, int(gm->normalMode));
  RefreshModeRow(stampedeModeDd, stampedeForceGo, int(gm->stampedeMode));
  RefreshModeRow(bossModeDd, bossForceGo, int(gm->bossMode));
}

void MyTesters::RefreshPlayerRow() {
  if (GameManager* gm = Gm()) RefreshModeRow(playerModeDd, playerForceGo, int(gm->playerMode));
}

void MyTesters::SetGameMode() {
  GameManager* gm = Gm();
  const int v = ValueOf(gameModeDd);
  // The range check guards the cast to the enum. A value such as 4 is not stored, and the refresh
  // below then puts the dropdown back to the mode still in force.
  if (gm && v >= 0 && v <= 3) gm->gameplayMode = GameplayMode(v);
  RefreshLevelRows();
}

void MyTesters::SetNormalMode() {
  GameManager* gm = Gm();
  const int v = ValueOf(normalModeDd);
  // Storing 1 makes the refresh reveal normalForceGo, while 0 or 2 hides it.
  if (gm && v >= 0 && v <= 2) gm->normalMode = NormalMode(v);
  RefreshLevelRows();
}

void MyTesters::SetForceNormalLevel() {
  // The dropdown's value is stored as it stands; no row's visibility depends on it, so no refresh
  // follows.
  if (GameManager* gm = Gm(); gm && normalForceLevelDd)
    gm->normalLevelToForce = normalForceLevelDd->value();
}

void MyTesters::SetStampedeMode() {
  GameManager* gm = Gm();
  const int v = ValueOf(stampedeModeDd);
  if (gm && v >= 0 && v <= 2) gm->stampedeMode = StampedeMode(v);
  RefreshLevelRows();
}

void MyTesters::SetForceStampedeDino() {
  if (GameManager* gm = Gm(); gm && stampedeForceDinoDd)
    gm->stampedeDinoToForce = stampedeForceDinoDd->value();
}

void MyTesters::SetBossMode() {
  GameManager* gm = Gm();
  const int v = ValueOf(bossModeDd);
  if (gm && v >= 0 && v <= 2) gm->bossMode = BossMode(v);
  RefreshLevelRows();
}

void MyTesters::SetForceBossDino() {
  if (GameManager* gm = Gm(); gm && bossForceDinoDd) gm->bossDinoToForce = bossForceDinoDd->value();
  RefreshLevelRows();
}

void MyTesters::SetPlayerMode() {
  GameManager* gm = Gm();
  const int v = ValueOf(playerModeDd);
  if (gm && v >= 0 && v <= 2) gm->playerMode = PlayerMode(v);
  // The level rows do not depend on the player mode, so only this row is redrawn.
  RefreshPlayerRow();
}

void MyTesters::SetForcePlayer() {
  if (GameManager* gm = Gm(); gm && playerForceDd) gm->playerToForce = playerForceDd->value();
  RefreshPlayerRow();
}

void MyTesters::MenuQuitarValla() {
  Show(fenceGo, false);
}

void MyTesters::GoToZone(const std::string& zoneId) {
  // A zone handler, when set, takes over completely, and nothing is stored from here.
  if (zoneManagerRef) {
    zoneManagerRef(zoneId);
    return;
  }
  // Without a zone screen: the zone to play is stored and saved all the same.
  if (MyObscuredPrefs* prefs = Prefs()) {
    // Set before saving, so that the save includes the new zone.
    prefs->SetZonePlayWith(zoneId);
    prefs->SaveData();
  }
}

void MyTesters::GoToVelo() {
  GoToZone("qz1_velo");
}

void MyTesters::GoToRex() {
  GoToZone("qz1_rex");
}

void MyTesters::GoToTestScene() {
  if (!testSceneName.empty()) LoadingSceneManager::LoadScene(testSceneName);
}

void MyTesters::CheckForCloud() {
  MyObscuredPrefs* prefs = Prefs();
  if (!prefs) return;
  // Each probe overwrites all three texts, which is how the placeholders written by the cloud
  // buttons get replaced.
  SetText(textCloudStatus, prefs->CheckCloudAvailability() ? "Yes" : "No");
  SetText(textCloudDataSection, prefs->cloudStringData);
  SetText(textCloudDataConsole, prefs->cloudConsole);
}

void MyTesters::GetCloudData() {
  SetText(textCloudDataType, "Datos en la nube: ");
  SetText(textCloudDataSection, " ");
  SetText(textCloudDataConsole, "Consola: ");
  // Placeholders go in before the load starts, so the previous answer is not taken for the new
  // one.
  if (MyObscuredPrefs* prefs = Prefs()) prefs->LoadFromCloud();
}

void MyTesters::SetCloudData() {
  // The cloud copy is the player's progress: only a tester may overwrite it from here.
  if (!CurrentPlayerIsTester()) {
    engine::LogWarning("Testers: cloud write refused for a player not in the tester list");
    return;
  }
  SetText(textCloudDataType, "Datos en el dispositivo: ");
  SetText(textCloudDataSection, " ");
  SetText(textCloudDataConsole, "Consola: ");
  if (MyObscuredPrefs* prefs = Prefs()) prefs->SaveToCloud();
}

void MyTesters::DeleteCloudData() {
  // Removal needs the same fresh check as writing, made before any label changes, so a refused
  // request leaves the texts as they were.
  if (!CurrentPlayerIsTester()) {
    engine::LogWarning("Testers: cloud removal refused for a player not in the tester list");
    return;
  }
  SetText(textCloudDataType, "Datos borrados: ");
  SetText(textCloudDataSection, " ");
  SetText(textCloudDataConsole, "Consola: ");
  if (MyObscuredPrefs* prefs = Prefs()) prefs->DeleteOnlyCloudData();
}

void MyTesters::CheckForGameServices() {
  Brimo_GameServices* services = GameServicesOf();
  if (!services) return;
  SetText(textGameServicesStatus, services->CheckGameServicesAvailability() ? "Yes" : "No");
  SetText(textLeaderboardData, services->gameServicesStringData);
  // Replaces the whole label, including the "Rank: " placeholder, so any prefix must be part of
  // the services' string.
  SetText(textLeaderboardPlayerRank, services->gameServicesStringPlayerRank);
  SetText(textLeaderboardConsole, services->gameServicesConsole);
}

void MyTesters::TestersLoadAllLeaderboards() {
  SetText(textLeaderboardName, "Leaderboard name: ");
  SetText(textLeaderboardPlayerRank, "Rank: ");
  SetText(textLeaderboardData, " ");
  SetText(textLeaderboardConsole, "Console: ");
}

void MyTesters::TestersLoadLeaderData(int /*board*/) {
  // CheckForGameServices does not write this label, so the heading stays while the rank, data and
  // console texts below last only until the next probe that finds the services.
  SetText(textLeaderboardName, "Leaderboard name: TopScores");
  SetText(textLeaderboardPlayerRank, "Rank: ");
  SetText(textLeaderboardData, " ");
  SetText(textLeaderboardConsole, "Console: ");
}
