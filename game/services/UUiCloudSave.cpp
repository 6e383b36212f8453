/*
 * Shows the two progress summaries side by side and carries out the player's choice between them.
 * Opening the screen clears the labels and starts a cloud read; the save store's refresh then
 * fills them through UpdateCloudData. Whether that read found a record is remembered for the
 * opening, and it decides if the cloud choice may overwrite anything.
 */
#include "game/services/UUiCloudSave.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "engine/util/NumberFormat.h"
#include "game/foundation/GameManager.h"
#include "game/foundation/MyObscuredPrefs.h"

namespace u_ui_cloudsave {
namespace {

MyObscuredPrefs* Prefs() {
  GameManager* gm = GameManager::instance.get();
  return gm ? gm->obscuredPrefsRef.get() : nullptr;
}

// The "#,#" text of a value into its field and, when not empty, into its label.
void Show(engine::Text* label, std::string& field, int value) {
  // A zero formats to empty text: the field becomes empty while the label keeps what it showed.
  // 12500 gives "12,500" in both.
  field = engine::FormatThousands(value);
  if (label && !field.empty()) label->text = field;
}

}  // namespace

void UUiCloudSave::OnEnable() {
  // The zeros must be written before the read: a summary value of 0 never reaches its label, so an
  // earlier opening's number would otherwise stay visible.
  for (engine::Text* label : {textCloudCoins, textCloudAmbars, textCloudPlayers, textCloudZones,
                              textLocalCoins, textLocalAmbars, textLocalPlayers, textLocalZones})
    if (label) label->text = "0";
  // Cleared before the early return below, so without a save store the cloud choice stays refused.
  fetchedThisOpening_ = false;
  lastChoice_.clear();
  MyObscuredPrefs* prefs = Prefs();
  if (!prefs) return;
  // Only a record read now may replace the progress: an older one (a failed read, another
  // opening, the intro's poll) never does.
  fetchedThisOpening_ = prefs->LoadFromCloud() && prefs->downloadedPlayerData.has_value();
}

void UUiCloudSave::UpdateCloudData() {
  MyObscuredPrefs* prefs = Prefs();
  if (!prefs) return;
  Show(textCloudCoins, auto_cloudCoins, prefs->cloudCoins);
  Show(textCloudAmbars, auto_cloudAmbars, prefs->cloudAmbars);
  Show(textCloudPlayers, auto_cloudPlayers, prefs->cloudPlayers);
  Show(textCloudZones, auto_cloudZones, prefs->cloudZones);
  Show(textLocalCoins, auto_localCoins, prefs->localCoins);
  Show(textLocalAmbars, auto_localAmbars, prefs->localAmbars);
  Show(textLocalPlayers, auto_localPlayers, prefs->localPlayers);
  Show(textLocalZones, auto_localZones, prefs->localZones);
}

void UUiCloudSave::OnClickUseCloudData() {
  MyObscuredPrefs* prefs = Prefs();
  // Both conditions are needed: the store may be gone, or this opening's read may have found
  // nothing.
  if (!prefs || !fetchedThisOpening_) {
    engine::LogInfo("Cloud save: no cloud record was read; the progress stays as it is");
    lastChoice_ = "cloud (nothing read)";
    return;
  }
  prefs->Overwrite();
  lastChoice_ = "cloud";
}

void UUiCloudSave::OnClickUseLocalData() {
  // Only the choice is noted; the device's progress is already in place and nothing is written to
  // the cloud here.
  lastChoice_ = "local";
}

nlohmann::json UUiCloudSave::DumpState() const {
  auto text = [](const engine::Text* t) { return t ? t->text : std::string(); };
  return {
      {"shown", gameObject().activeInHierarchy()},
      {"recordRead", fetchedThisOpening_},
      {"lastChoice", lastChoice_},
      {"cloud",
       {text(textCloudCoins), text(textCloudAmbars), text(textCloudPlayers), text(textCloudZones)}},
      {"local",
       {text(textLocalCoins), text(textLocalAmbars), text(textLocalPlayers),
        text(textLocalZones)}}};
}

}  // namespace u_ui_cloudsave
