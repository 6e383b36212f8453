/*
 * Gathers one JSON snapshot of the platform services by asking each live component for its own
 * state. Sections whose component is not found are left out, so a reader must allow for absent
 * keys.
 */
#include "game/services/ServicesState.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/foundation/GameManager.h"
#include "game/services/AnalyticsStarters.h"
#include "game/services/Brimo_GameServices.h"
#include "game/services/DeviceServices.h"
#include "game/services/UUiCloudSave.h"
#include "game/services/UUiCustomLeaderboard.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/net/Connectivity.h"

nlohmann::json DumpServicesState() {
  nlohmann::json state = nlohmann::json::object();
  // This replaces the whole object, so it has to come before the keys added below.
  if (Brimo_GameServices* services = GameServicesOf()) state = services->DumpState();
  state["analytics"] = {
      {"gameAnalyticsStarted", sdk::GameAnalytics::IsInitialized()},
      {"crashesReportedAsFatal", sdk::CrashReporting::reportsUncaughtExceptionsAsFatal()}};
  GameManager* gm = GameManager::instance.get();
  // The in-game leaderboard belongs to the menu scene: looked for while the menu is open.
  if (!gm || gm->auto_menuManagerRef)
    if (auto* board = engine::FindObjectOfType<u_ui_custom_leaderboard::UUiCustomLeaderboard>(true))
      state["leaderboard"] = board->DumpState();
  // Without a manager the result still holds analytics, and the leaderboard if one was found.
  if (!gm) return state;
  const engine::GameObject& tree = gm->gameObject();
  if (auto* updater = tree.GetComponentInChildren<Brimo_AppUpdater>(true))
    state["update"] = updater->DumpState();
  if (auto* check = tree.GetComponentInChildren<InternetCheck::InternetCheck>(true))
    state["connectivity"] = {
        {"status", sdk::ToString(sdk::Connectivity::status())},
        {"noInternetPanelShown",
         check->panelNoInternet && check->panelNoInternet->activeInHierarchy()}};
  if (auto* screen = tree.GetComponentInChildren<u_ui_cloudsave::UUiCloudSave>(true))
    state["cloudScreen"] = screen->DumpState();
  return state;
}
