/*
 * Runs the corridor from switch-on to its completion panel. OnEnable resets the position, swaps
 * the decor for a new random pick and starts the wait that ends in ShowCompletedPanel, which
 * credits the bonus to the director and fills in the texts. Scrolling is separate from this:
 * OnUpdate moves the segment only between StartScroll and StopScroll.
 */
#include "game/run/ChangerManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/Text.h"
#include "engine/util/NumberFormat.h"
#include "game/foundation/RandomIntPicker.h"
#include "game/foundation/WaitExtansion.h"
#include "game/run/UGameplayManager.h"

namespace {

void ShowOne(std::vector<engine::GameObject*>& objects, int index) {
  if (index >= 0 && index < static_cast<int>(objects.size()) && objects[index])
    objects[index]->SetActive(true);
}

void HideAll(std::vector<engine::GameObject*>& objects) {
  for (auto* o : objects)
    if (o) o->SetActive(false);
}

}  // namespace

void ChangerManager::OnEnable() {
  // The pickers get their list lengths before GetRandomInt is called below, so that the draws
  // match the lists as they are now.
  if (randomIntRef_coins)
    randomIntRef_coins->SetRandomizerLength(static_cast<int>(array_titleCoins.size()));
  if (randomIntRef_objects)
    randomIntRef_objects->SetRandomizerLength(static_cast<int>(array_objectsStart.size()));
  transform().SetPosition(engine::Vec3(0));

  // The decor chosen at the previous switch-on may still be active, so everything is hidden before
  // the new pick is shown.
  HideAll(array_titleCoins);
  HideAll(array_objectsStart);
  HideAll(array_objectsExit);
  if (randomIntRef_coins && !array_titleCoins.empty())
    ShowOne(array_titleCoins, randomIntRef_coins->GetRandomInt());
  if (randomIntRef_objects && !array_objectsStart.empty()) {
    ShowOne(array_objectsStart, randomIntRef_objects->GetRandomInt());
    if (array_objectsExit.size() != array_objectsStart.size())
      engine::LogWarning("Corridor: {} exit decor for {} entrance decor", array_objectsExit.size(),
                         array_objectsStart.size());
    // This index comes from the picker sized by the entrance list, hence the warning about unequal
    // lengths; ShowOne ignores an index past the end of the exit list.
    ShowOne(array_objectsExit, randomIntRef_objects->GetRandomInt());
  }

  // The wait is hosted by this component and ends with it, which keeps the captured `this` valid
  // when the action runs.
  WaitExtansion::Wait(this, waitToShow, [this] { ShowCompletedPanel(); });
}

void ChangerManager::OnUpdate() {
  if (!isStartScroll) return;
  transform().Translate(engine::Vec3(-auto_scrollSpeed * engine::Time::deltaTime(), 0, 0), true);
}

void ChangerManager::ShowCompletedPanel() {
  // The corridor bonus is kept between switch-ons and added to the run in full each time: with the
  // default step, three corridors add 2500, 5000 and 7500, together 15000.
  auto_currentBonusScore += bonusScoreToAdd;
  if (gameplayManRef) gameplayManRef->bonusScore += auto_currentBonusScore;
  if (panelCompleted) panelCompleted->SetActive(true);
  const int levels = gameplayManRef ? gameplayManRef->levelsCompleted : 0;
  if (textCompletedLevel) textCompletedLevel->text = engine::FormatThousands(levels);
  if (textBonusScore) textBonusScore->text = "+" + engine::FormatThousands(auto_currentBonusScore);
  if (tweenCompleted) tweenCompleted->PlayForward();
}
