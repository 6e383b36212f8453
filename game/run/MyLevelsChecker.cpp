/*
 * Check starts one level: it picks a zone, swaps in a variation's rooms when that zone is the
 * valley, hands the results to the spawner and room generator, then sets the mini-bosses. In
 * automatic mode the first choice is the stored zone and later ones are drawn from
 * listOwnedLevels, which is rebuilt each time so newly owned zones count. The no-repeat picker
 * keeps its state between calls and works on positions in that list, not on indices of the zone
 * table.
 */
#include "game/run/MyLevelsChecker.h"

#include "engine/core/Log.h"
#include "game/foundation/GameManager.h"
#include "game/foundation/MyObscuredPrefs.h"
#include "game/foundation/MyRandomIntNoRepeat.h"
#include "game/run/ShuffleExtension.h"
#include "game/run/UEnemySpawner.h"
#include "game/run/UGameplayLevelGenerator.h"

namespace {
constexpr int kValley = 0, kVelo = 3, kRex = 4;
constexpr int kValleyShuffleAccuracy = 5;

MyObscuredPrefs* Prefs() {
  return GameManager::instance ? GameManager::instance->obscuredPrefsRef.get() : nullptr;
}
}  // namespace

// A picker set in the scene is kept. One is added otherwise because DrawOwned returns 0 without
// it, which would repeat the first listed zone.
void MyLevelsChecker::OnWake() {
  if (!normalLevelRandomIntRef)
    normalLevelRandomIntRef = gameObject().AddComponent<MyRandomIntNoRepeat>();
}

// Equality is by levelID, so separate objects with one ID count as the same zone. Null matches
// nothing, not even an empty table slot.
bool MyLevelsChecker::SameId(const LevelsSO* a, const LevelsSO* b) {
  return a && b && a->levelID == b->levelID;
}

void MyLevelsChecker::Check() {
  const LevelsSO* zone = ChooseZone();
  if (!zone) {
    engine::LogError("MyLevelsChecker: no zone level to choose from");
    return;
  }
  auto_selectedNormalSo = zone;

  // Only the generator receives the variation; the spawner and the mini-boss check keep working
  // with the valley zone itself.
  const LevelsSO* rooms = zone;
  if (SameId(zone, array_levelsSoNormal[kValley])) {
    if (const LevelsSO* variation = ChooseValleyVariation()) rooms = variation;
  }
  if (levelGenRef) levelGenRef->currentLevelSO = rooms;

  if (enemySpawnerRef) {
    enemySpawnerRef->auto_currentLevelSo = zone;
    enemySpawnerRef->EnableNormalSpawner();
  }
  if (levelGenRef) levelGenRef->StartGeneration();
  CheckMiniBosses();
  // Cleared last because ChooseZone and ChooseValleyVariation read it during this call. A Check
  // that found no zone has already returned, so the next one still counts as the first.
  isFirstLevel = false;
}

const LevelsSO* MyLevelsChecker::ChooseZone() {
  const GameManager* gm = GameManager::instance.get();
  const NormalMode mode = gm ? gm->normalMode : NormalMode::Auto;
  switch (mode) {
    case NormalMode::ForceOneLevel: {
      const int i = gm->normalLevelToForce;
      if (i < 0 || i >= static_cast<int>(array_levelsSoNormal.size()) || !array_levelsSoNormal[i]) {
        engine::LogWarning("MyLevelsChecker: forced zone {} does not exist; the valley runs", i);
        return array_levelsSoNormal[kValley];
      }
      return array_levelsSoNormal[i];
    }
    case NormalMode::ForceRandomLevel:
      // Ownership is ignored in this mode. Empty slots are removed before the draw so that the
      // count and the drawn position refer to usable zones.
      listOwnedLevels.assign(array_levelsSoNormal.begin(), array_levelsSoNormal.end());
      std::erase(listOwnedLevels, nullptr);
      auto_randomInt = DrawOwned(static_cast<int>(listOwnedLevels.size()));
      return listOwnedLevels.empty() ? nullptr : listOwnedLevels[auto_randomInt];
    case NormalMode::Auto:
      break;
  }
  ListOwnedZones();
  if (isFirstLevel) return ChooseFirstZone();
  auto_randomInt = DrawOwned(static_cast<int>(listOwnedLevels.size()));
  return listOwnedLevels.empty() ? nullptr : listOwnedLevels[auto_randomInt];
}

void MyLevelsChecker::ListOwnedZones() {
  listOwnedLevels.clear();
  // The valley needs no ownership, so the list is empty only when slot 0 is empty and no other
  // zone is owned. Without prefs the valley is the sole candidate.
  if (array_levelsSoNormal[kValley]) listOwnedLevels.push_back(array_levelsSoNormal[kValley]);
  const MyObscuredPrefs* prefs = Prefs();
  for (int i = 1; i < static_cast<int>(array_levelsSoNormal.size()); ++i) {
    const LevelsSO* zone = array_levelsSoNormal[i];
    if (zone && prefs && prefs->CheckOwnedZone(zone->levelID)) listOwnedLevels.push_back(zone);
  }
}

const LevelsSO* MyLevelsChecker::ChooseFirstZone() {
  const MyObscuredPrefs* prefs = Prefs();
  auto_levelPlayWith = prefs ? prefs->CheckZonePlayWith() : std::string();
  const LevelsSO* chosen = nullptr;
  for (const LevelsSO* zone : array_levelsSoNormal)
    if (zone && zone->levelID == auto_levelPlayWith) chosen = zone;  // the last match wins
  if (!chosen) {
    engine::LogWarning("MyLevelsChecker: stored zone '{}' is none of the zones; the valley runs",
                       auto_levelPlayWith);
    chosen = array_levelsSoNormal[kValley];
  }
  // Tells the picker which list position is running now, so the next draw can avoid it. With
  // valley, dilo and rex owned and dilo stored, position is 1; a chosen zone missing from the
  // owned list leaves -1.
  int position = -1;
  for (int i = 0; i < static_cast<int>(listOwnedLevels.size()); ++i)
    if (listOwnedLevels[i] == chosen) position = i;
  if (normalLevelRandomIntRef) {
    normalLevelRandomIntRef->SetMinMaxValues(0, static_cast<int>(listOwnedLevels.size()));
    normalLevelRandomIntRef->SetStartValue(position);
  }
  return chosen;
}

int MyLevelsChecker::DrawOwned(int count) {
  // A single candidate leaves nothing to alternate with, so the picker is not consulted. An empty
  // list also gives 0, which is why callers test for empty before indexing.
  if (count < 2 || !normalLevelRandomIntRef) return 0;
  normalLevelRandomIntRef->SetMinMaxValues(0, count);
  return normalLevelRandomIntRef->GetRandomInt();
}

const LevelsSO* MyLevelsChecker::ChooseValleyVariation() {
  if (array_valleyLevelsPath.empty()) {
    engine::LogWarning("MyLevelsChecker: the valley has no variation path; its own rooms run");
    return nullptr;
  }
  // With three variations, a first-level valley takes entry 0 and later valley levels take 1 and
  // 2; the next position, 3, is past the end, so the path is reshuffled and restarts at 0. Levels
  // in other zones leave the counter alone.
  int position = isFirstLevel ? 0 : auto_valleyVarsCounter + 1;
  if (position >= static_cast<int>(array_valleyLevelsPath.size())) {
    ShuffleValleyLevelsPath();
    position = 0;
  }
  auto_valleyVarsCounter = position;
  auto_selectedVariationSo = array_valleyLevelsPath[position];
  return auto_selectedVariationSo;
}

void MyLevelsChecker::ShuffleValleyLevelsPath() {
  if (isTestingVars) {
    // Overwrites the path in place, so the earlier entries are gone afterwards. If levelVarToTest
    // is null, Check falls back to the valley's own rooms.
    for (auto& entry : array_valleyLevelsPath)
      entry = levelVarToTest;
    return;
  }
  ShuffleExtension::Shuffle(array_valleyLevelsPath, kValleyShuffleAccuracy);
}

// Relies on auto_selectedNormalSo being set first. Both objects are set on each call, so a boss
// shown for the previous zone is switched off again.
void MyLevelsChecker::CheckMiniBosses() {
  auto_isMiniVelo = SameId(auto_selectedNormalSo, array_levelsSoNormal[kVelo]);
  if (miniVeloBossGo) miniVeloBossGo->SetActive(auto_isMiniVelo);
  auto_isMiniRex = SameId(auto_selectedNormalSo, array_levelsSoNormal[kRex]);
  if (miniRexBossGo) miniRexBossGo->SetActive(auto_isMiniRex);
}
