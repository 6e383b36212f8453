/*
 * Closes a run: it celebrates a new record score if there is one, then shows the results and adds
 * them to the player's totals. OnEnable picks between the two stages. ShowFinalPanels writes
 * distance, records, coins and ambars to the prefs without saving, and StartCounter rolls the
 * score up and saves two seconds later.
 */
#include "game/screens/UUiGameOver.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/Text.h"
#include "engine/util/NumberFormat.h"
#include "game/foundation/GameManager.h"
#include "game/foundation/MyObscuredPrefs.h"
#include "game/foundation/WaitExtansion.h"
#include "game/run/UGameplayManager.h"
#include "game/scenes/GameplayScene.h"
#include "game/screens/ScreenFormats.h"
#include "game/services/MyAdsManager.h"
#include "game/world/MyCountToComponent.h"

namespace u_ui_game_over {
namespace {

constexpr float kRollUpWait = 2.0f;  // real seconds

// Null while there is no game manager, so callers test the result and still fill the texts that
// need no prefs.
MyObscuredPrefs* Prefs() {
  GameManager* gm = GameManager::instance.get();
  return gm ? gm->obscuredPrefsRef.get() : nullptr;
}

void SetText(engine::Text* text, const std::string& value) {
  if (text) text->text = value;
}

void SetActive(engine::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

}  // namespace

void UUiGameOver::OnEnable() {
  SetActive(panelNewHighScore, false);
  SetActive(panelScores, false);
  SetActive(panelLeader, false);
  auto_finalScore = gameplayManRef ? gameplayManRef->runnedScore : 0;
  MyObscuredPrefs* prefs = Prefs();
  // Only a strictly higher score counts as a record: 1200 against a stored 1200 goes straight to
  // the final panels.
  if (prefs && prefs->CheckRecordScore() < auto_finalScore)
    ShoeNewHighscore();
  else
    ShowFinalPanels();
}

void UUiGameOver::ShoeNewHighscore() {
  SetActive(panelNewHighScore, true);
  SetText(textNewHighScore, engine::FormatThousands(auto_finalScore));
  // Stored before the final panels come up, because ShowFinalPanels reads the high score back from
  // the prefs.
  if (MyObscuredPrefs* prefs = Prefs()) prefs->SetRecordScore(auto_finalScore);
  if (tweenNewHighScore) tweenNewHighScore->PlayForward();
  if (asVictory) asVictory->Play();
  if (psConfeti) psConfeti->Play();
}

// Meant for one call per run, as each call adds the run's distance, coins and ambars to the totals
// again.
void UUiGameOver::ShowFinalPanels() {
  SetActive(panelNewHighScore, false);
  MyObscuredPrefs* prefs = Prefs();
  const int meters = gameplayManRef ? gameplayManRef->runnedMeters : 0;
  const int levels = gameplayManRef ? gameplayManRef->levelsCompleted : 0;
  const int coins = gameplayManRef ? gameplayManRef->collectedCoins : 0;
  const int ambars = gameplayManRef ? gameplayManRef->collectedAmbars : 0;
  const int guards = gameplayManRef ? gameplayManRef->enemiesDefeated : 0;

  if (prefs)
    prefs->SetTotalDistanceRunned(
        MyObscuredPrefs::AddToCount(prefs->CheckTotalDistanceRunned(), meters));
  auto_finalScore = gameplayManRef ? gameplayManRef->runnedScore : 0;
  // Blank until StartCounter begins the count from 0.
  SetText(textScore, " ");
  if (prefs) SetText(textHighScore, engine::FormatThousands(prefs->CheckRecordScore()));

  SetText(textPaddocks, FormatCountOrZero(levels));
  if (prefs && levels > prefs->CheckRecordLevels()) prefs->SetRecordLevels(levels);

  const std::string distance = engine::FormatThousands(meters);
  // The formatter's result may be empty, in which case the text is a plain 0m; 850 meters give
  // 850m.
  SetText(textDistance, distance.empty() ? "0m" : distance + "m");
  if (prefs && meters > prefs->CheckRecordMeters()) prefs->SetRecordMeters(meters);

  if (prefs) prefs->SetTheCs(MyObscuredPrefs::AddToCount(prefs->CheckItemsCoins(), coins));
  SetText(textCoins, FormatCountOrZero(coins));
  if (prefs) prefs->SetTheAs(MyObscuredPrefs::AddToCount(prefs->CheckItemsAmbars(), ambars));
  SetText(textAmbars, FormatCountOrZero(ambars));
  SetText(textGuards, FormatCountOrZero(guards));

  if (GameManager* gm = GameManager::instance.get())
    if (auto* ads = dynamic_cast<MyAdsManager*>(gm->myAdsManager.get())) ads->ShowInterstitial();

  SetActive(panelScores, true);
  SetActive(panelLeader, true);
  if (tweenIntroPanels) tweenIntroPanels->PlayForward();
}

void UUiGameOver::StartCounter() {
  if (clipScoreCounter) clipScoreCounter->Play();
  if (myCountRef) myCountRef->StartCount(textScore, 0, static_cast<double>(auto_finalScore));
  WaitExtansion::Wait(this, kRollUpWait, [this] {
    if (tweenBoingScore) tweenBoingScore->PlayForward();
    // This save covers what ShowFinalPanels put in the prefs, so it has to come after that method.
    if (MyObscuredPrefs* prefs = Prefs()) prefs->SaveData();
  });
}

void UUiGameOver::OnClickFinalRestart() {
  LoadSceneFromRun(kGameplayScene);
}

void UUiGameOver::OnClickFinalToMenu() {
  LoadSceneFromRun(MenuScene());
}

}  // namespace u_ui_game_over
