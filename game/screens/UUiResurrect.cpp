/*
 * Runs the revive offer and two countdowns. Each opening of the offer resets the answer, compares
 * the run's score with the record and settles on one choice: ad, ambers or straight to the game
 * over. Whichever of the two buttons or the decline is called first sets answered_, which makes
 * the others do nothing until the next opening. The countdown components are independent of the
 * offer and run as routines that start when their object is switched on.
 */
#include "game/screens/UUiResurrect.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/util/NumberFormat.h"
#include "game/foundation/GameManager.h"
#include "game/foundation/MyObscuredPrefs.h"
#include "game/run/UGameplayManager.h"
#include "game/services/MyAdsManager.h"

namespace u_ui_resurrect {
namespace {

const engine::Vec4 kWhite{1, 1, 1, 1};

MyObscuredPrefs* Prefs() {
  GameManager* gm = GameManager::instance.get();
  return gm ? gm->obscuredPrefsRef.get() : nullptr;
}

void SetActive(engine::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

}  // namespace

void UUiResurrect::OnEnable() {
  answered_ = false;
  ++opened_;
  SetActive(textKeepRunning, false);
  SetActive(textCongrats, false);
  const int score = gameplayManagerRef ? gameplayManagerRef->runnedScore : 0;
  if (saveMeCurrentScoreText) {
    saveMeCurrentScoreText->text = engine::FormatThousands(score);
    saveMeCurrentScoreText->color = kWhite;
  }
  MyObscuredPrefs* prefs = Prefs();
  auto_recordScore = prefs ? prefs->CheckRecordScore() : 0;
  if (saveMeScoreRecordText) {
    saveMeScoreRecordText->text = engine::FormatThousands(auto_recordScore);
    saveMeScoreRecordText->color = kWhite;
  }
  // A tie is not a new record: with 500 against 500 the record is tinted and textKeepRunning
  // shows.
  if (score > auto_recordScore) {
    SetActive(textCongrats, true);
    if (saveMeCurrentScoreText) saveMeCurrentScoreText->color = colorYellow;
  } else {
    SetActive(textKeepRunning, true);
    if (saveMeScoreRecordText) saveMeScoreRecordText->color = colorYellow;
  }

  const int used = gameplayManagerRef ? gameplayManagerRef->resuCounter : 0;
  // With 1 revive used, mark 0 goes off and marks 1 and 2 stay on; with 3 used, all three are off.
  // Above 3 the marks are left alone.
  if (used <= 3)
    for (int k = 0; k < 3; ++k)
      SetDnaImage(k, k >= used);

  if (tweenSavemeFillbar) tweenSavemeFillbar->PlayForward();
  if (textAmbars) textAmbars->text = engine::FormatThousands(revivePriceAmbars);
  // Both buttons go off first, since the last opening may have left the other one on.
  SetActive(button_Ambars, false);
  SetActive(button_AD, false);

  MyAdsManager* ads = MyAdsManager::Get();
  if (ads && ads->IsRewardedVideoAvailable()) {
    SetActive(button_AD, true);
    choice_ = "ad";
    return;
  }
  // The balance must exceed the price: exactly 10 ambers at a price of 10 gives no offer.
  if (prefs && prefs->CheckItemsAmbars() > revivePriceAmbars) {
    SetActive(button_Ambars, true);
    choice_ = "ambars";
    return;
  }
  choice_ = "none";
  StopTimeBar();
  if (gameplayManagerRef) gameplayManagerRef->ShowGameOver();
}

void UUiResurrect::SetDnaImage(int index, bool enabled) {
  if (index < 0) return;
  if (index < int(array_saveMeHearts.size())) SetActive(array_saveMeHearts[index], enabled);
  if (index < int(array_saveMeDnas.size()) && array_saveMeDnas[index])
    array_saveMeDnas[index]->SetAlpha(enabled ? 1.0f : 0.3f);
}

void UUiResurrect::StopTimeBar() {
  if (tweenSavemeFillbar) tweenSavemeFillbar->SetEnabled(false);
}

void UUiResurrect::OnClickAd() {
  if (answered_) return;
  answered_ = true;
  StopTimeBar();
  // Without an ad manager there is no ad to wait for, so the run ends here.
  if (MyAdsManager* ads = MyAdsManager::Get()) {
    ads->ShowRewardedVideo(VideoType::Resurrect);
  } else if (gameplayManagerRef) {
    gameplayManagerRef->ShowGameOver();
  }
}

void UUiResurrect::OnClickAmbars() {
  if (answered_) return;
  answered_ = true;
  StopTimeBar();
  if (MyObscuredPrefs* prefs = Prefs())
    prefs->SetTheAs(prefs->CheckItemsAmbars() - revivePriceAmbars);
  // The price is charged before it is raised, and the factor uses the counter before its own step:
  // 10 * 2 = 20 with the counter going to 2, then 20 * 3 = 60.
  revivePriceAmbars *= auto_counterResuWithAmbars + 1;
  auto_counterResuWithAmbars += 1;
  if (gameplayManagerRef) gameplayManagerRef->OnResurrectAproved();
}

void UUiResurrect::OnDecline() {
  if (answered_) return;
  answered_ = true;
  StopTimeBar();
  if (gameplayManagerRef) gameplayManagerRef->ShowGameOver();
}

nlohmann::json UUiResurrect::DumpState() const {
  return {{"open", isActiveAndEnabled()},
          {"opened", opened_},
          {"choice", choice_},
          {"answered", answered_},
          {"revivePriceAmbars", revivePriceAmbars},
          {"priceShown", textAmbars ? textAmbars->text : std::string()},
          {"auto_counterResuWithAmbars", auto_counterResuWithAmbars}};
}

// ---- Revive countdown
// ----------------------------------------------------------------------------

void ResuCountdown::OnEnable() {
  routine_ = StartRoutine(Countdown());
}

void ResuCountdown::OnDisable() {
  if (routine_) StopRoutine(routine_);
  routine_ = {};
}

engine::Routine ResuCountdown::Countdown() {
  for (const char* step : {"3", "2", "1"}) {
    if (textCounter) textCounter->text = step;
    if (tweenToPlay) tweenToPlay->PlayForward();
    co_await engine::Seconds(waitTime);
  }
  // The handle is cleared before the object goes off, because that runs OnDisable, which would
  // otherwise stop the routine still executing here.
  routine_ = {};
  gameObject().SetActive(false);
}

}  // namespace u_ui_resurrect

// ---- Start-offer countdown
// --------------------------------------------------------------------------

void MyStartStrong::OnEnable() {
  StartRoutine(Countdown());
}

// The event fires 4 s after the start: 2 s on the first text, then 1 s on each of the other two.
engine::Routine MyStartStrong::Countdown() {
  if (textTime) textTime->text = "Video starting in 3...";
  co_await engine::Seconds(2);
  if (textTime) textTime->text = "Video starting in 2...";
  co_await engine::Seconds(1);
  if (textTime) textTime->text = "Video starting in 1...";
  co_await engine::Seconds(1);
  onCountdownEnd.Invoke();
}
