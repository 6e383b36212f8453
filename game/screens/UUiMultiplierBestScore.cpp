/*
 * Copies the stored best distance and best score into their texts at start; later records do not
 * reach them, and without a store both texts stay as they were.
 */
#include "game/screens/UUiMultiplierBestScore.h"

#include "engine/ui/Text.h"
#include "game/foundation/GameManager.h"
#include "game/foundation/MyObscuredPrefs.h"
#include "game/screens/ScreenFormats.h"

namespace u_ui_multiplier_score {

void UUiMultiplierBestScore::OnStart() {
  GameManager* gm = GameManager::instance.get();
  MyObscuredPrefs* prefs = gm ? gm->obscuredPrefsRef.get() : nullptr;
  if (!prefs) return;
  if (textBestDistance) textBestDistance->text = FormatCountOrZero(prefs->CheckRecordMeters());
  if (textBestScore) textBestScore->text = FormatCountOrZero(prefs->CheckRecordScore());
}

}  // namespace u_ui_multiplier_score
