/*
 * Polls the run's counters and turns them into the display. Switching on starts two repeated
 * calls: one rewrites the score, coins and ambers and looks for a passed milestone, the other
 * hands run counters to the achievement rules; switching off cancels them. The lives, the level
 * banner, the path colour and the sounds are not polled and change when their methods are called.
 * Scene references are tested for null before use, so a missing widget drops out without stopping
 * the rest.
 */
#include "game/screens/UUiInGame.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/util/NumberFormat.h"
#include "game/foundation/GameManager.h"
#include "game/foundation/MyAudioManager.h"
#include "game/foundation/MyObscuredPrefs.h"
#include "game/foundation/WaitExtansion.h"
#include "game/run/UGameplayManager.h"
#include "game/screens/ScreenFormats.h"
#include "game/services/Brimo_GameServices.h"
#include "game/services/MyAchievementsHelper.h"

namespace u_ui_ingame {
namespace {

constexpr int kMilestoneStep = 500;
constexpr float kRefreshPeriod = 0.2f;       // game seconds
constexpr float kAchievementsFirst = 1.0f;   // game seconds
constexpr float kAchievementsPeriod = 2.0f;  // game seconds
constexpr float kMilestoneDelay = 3.0f;      // real seconds, while the level banner is up
const engine::Vec4 kLifeOff{0, 0, 0, 100.0f / 255.0f};
const engine::Vec4 kLifeOn{1, 1, 1, 1};

void PlaySound(const SoundSO* sound) {
  GameManager* gm = GameManager::instance.get();
  if (!sound || !gm) return;
  if (MyAudioManager* audio = gm->myAudioManager.get()) audio->PlaySound(*sound);
}

}  // namespace

void UUiInGame::OnEnable() {
  // Goes back to 500 at switch-on, because the refresh raises it as the run goes on and a later
  // run would miss its first banners.
  auto_metersToCompare = kMilestoneStep;
  if (panelCurrentMeters) panelCurrentMeters->SetActive(false);
  GameManager* gm = GameManager::instance.get();
  MyObscuredPrefs* prefs = gm ? gm->obscuredPrefsRef.get() : nullptr;
  if (textMultiplier && prefs)
    textMultiplier->text = engine::FormatThousands(prefs->CheckMultiplier());
  if (avatarImage) {
    Brimo_GameServices* services = GameServicesOf();
    avatarImage->texture =
        services && services->imageAvatar ? services->imageAvatar : defaultSprite;
  }
  // The first refresh is due without delay, so the texts do not keep old numbers for a whole
  // period.
  CallRepeating("UpdateInGameInfo", 0, kRefreshPeriod, [this] { UpdateInGameInfo(); });
  CallRepeating("UpdateAchievInfo", kAchievementsFirst, kAchievementsPeriod,
                [this] { UpdateAchievInfo(); });
}

void UUiInGame::OnDisable() {
  CancelCalls();
}

void UUiInGame::UpdateInGameInfo() {
  auto* gm = gameplayManagerRef;
  if (!gm) return;
  // A negative score leaves the text as it was.
  if (textScore && gm->runnedScore >= 0) textScore->text = FormatCountOrZero(gm->runnedScore);
  if (textCoins) textCoins->text = FormatCountOrZero(gm->collectedCoins);
  if (textAmbars) textAmbars->text = FormatCountOrZero(gm->collectedAmbars);
  // The test is strict: at exactly 500 nothing shows; past it the banner reads 500 and the next
  // mark is 1,000. A jump from 400 to 1,600 is caught up over three refreshes, showing 500, 1,000
  // and 1,500.
  if (auto_metersToCompare < gm->runnedMeters) {
    ShowMeters(auto_metersToCompare);
    auto_metersToCompare += kMilestoneStep;
  }
}

void UUiInGame::UpdateAchievInfo() {
  MyAchievementsHelper* rules = AchievementsOf();
  if (!rules || !gameplayManagerRef) return;
  rules->CheckScoreMaster(gameplayManagerRef->runnedScore);
  rules->CheckDistanceRunner(gameplayManagerRef->runnedMeters);
  rules->CheckCoinCollector(gameplayManagerRef->collectedCoins);
  rules->CheckGuardsNeutralizer(gameplayManagerRef->enemiesDefeated);
  rules->CheckPaddocksVisitor(gameplayManagerRef->levelsCompleted);
}

// The level banner is tested once, at the call. The distance is captured by value, because the
// caller moves auto_metersToCompare on before the delayed call runs.
void UUiInGame::ShowMeters(int metersToShow) {
  if (panelLevelStarting && panelLevelStarting->activeInHierarchy())
    WaitExtansion::Wait(this, kMilestoneDelay,
                        [this, metersToShow] { ShowMetersNow(metersToShow); });
  else
    ShowMetersNow(metersToShow);
}

void UUiInGame::ShowMetersNow(int metersToShow) {
  if (panelCurrentMeters) panelCurrentMeters->SetActive(true);
  if (textCurrentMeters) textCurrentMeters->text = engine::FormatThousands(metersToShow);
  if (tweenMetersPanel) tweenMetersPanel->PlayForward();
}

// Dims the whole row before lighting, so a lost life goes dark again. The count is clamped to the
// row: 5 lives on 3 images light 3, and a negative count lights none.
void UUiInGame::SetLifes() {
  for (auto* image : array_lifesImages)
    if (image) image->color = kLifeOff;
  const int lifes = gameplayManagerRef ? gameplayManagerRef->collectedLifes : 0;
  const int lit = std::clamp(lifes, 0, static_cast<int>(array_lifesImages.size()));
  for (int i = 0; i < lit; ++i)
    if (array_lifesImages[i]) array_lifesImages[i]->color = kLifeOn;
}

void UUiInGame::ShowStartLevel() {
  if (changerGo && changerGo->activeInHierarchy()) return;
  if (panelLevelStarting) panelLevelStarting->SetActive(true);
  // Counts from 1: with 0 levels completed the banner reads 1.
  const int levels = gameplayManagerRef ? gameplayManagerRef->levelsCompleted : 0;
  if (textCurrentLevel) textCurrentLevel->text = engine::FormatThousands(levels + 1);
  if (tweenLevelStartPanel) tweenLevelStartPanel->PlayForward();
}

void UUiInGame::SetDificultyColor(int difficultyToSet) {
  if (!imageDurationPath) return;
  // An index outside the colour list leaves the current tint.
  if (difficultyToSet < 0 || difficultyToSet >= static_cast<int>(array_dificultyColors.size()))
    return;
  imageDurationPath->color = array_dificultyColors[difficultyToSet];
}

void UUiInGame::PlaySoundCoin() {
  PlaySound(soundCoins);
}

void UUiInGame::PlaySoundAmbar() {
  PlaySound(soundAmbars);
}

}  // namespace u_ui_ingame
