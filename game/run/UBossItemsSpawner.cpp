/*
 * Feeds a pooling spawner with weighted templates and slips in a special item after enough normal
 * ones. StartItemSpawner fills the spawner and starts it, OnUpdate stops and restarts it with the
 * rooms' scrolling, and its spawn events come back through OnSpawnerSpawn. That handler prepares
 * the next spawn: it arms a special item by moving the weights, and at the following event it
 * restores the normal set and shows the icons.
 */
#include "game/run/UBossItemsSpawner.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/pools/Spawner.h"
#include "game/run/UGameplayLevelGenerator.h"

namespace u_boss_items_spawner {

namespace {
constexpr float kItemWeight = 100;
constexpr const char* kHideIcons = "HideDangerIcons";
}  // namespace

void UBossItemsSpawner::OnEnable() {
  DisableDangerIcons();
  started_ = false;
  if (engine::Spawner* spawner = spawnerItems.get())
    spawnToken_ =
        spawner->onSpawn.AddListener([this](engine::GameObject* go) { OnSpawnerSpawn(go); });
}

void UBossItemsSpawner::OnDisable() {
  // The hiding routine ends with the switch-off: icons left on would stay over the next level.
  DisableDangerIcons();
  if (engine::Spawner* spawner = spawnerItems.get()) {
    spawner->onSpawn.RemoveListener(spawnToken_);
    spawner->Stop();
  }
  started_ = false;
}

void UBossItemsSpawner::StartItemSpawner() {
  engine::Spawner* spawner = spawnerItems.get();
  if (!spawner) return;
  SetNormalItems();
  started_ = true;
  spawner->Play();
}

void UBossItemsSpawner::OnUpdate() {
  engine::Spawner* spawner = spawnerItems.get();
  if (!started_ || !spawner) return;
  const auto* rooms = bossLevelGenRef.get();
  // Without a room generator the track counts as scrolling, so the spawner keeps playing.
  const bool scrolling = !rooms || rooms->isStartScroll;
  if (!scrolling && spawner->isPlaying())
    spawner->Stop();
  else if (scrolling && !spawner->isPlaying())
    spawner->Play();
}

// The spawner holds the normal items and then the special ones, put in once; the switch
// between them only moves the weights (a weight of 0 never wins, and the pick draws the same
// number as over the one set alone), so it copies no template.
void UBossItemsSpawner::SetItems(bool special) {
  engine::Spawner* spawner = spawnerItems.get();
  if (!spawner) return;
  auto held = [](const std::vector<const engine::Prefab*>& items) {
    return static_cast<int>(std::count_if(items.begin(), items.end(),
                                          [](const engine::Prefab* p) { return p != nullptr; }));
  };
  // Null entries are left out of both counts because the fill below skips them too; otherwise the
  // size check would fail on each call and refill the spawner every time.
  const int normals = held(array_normalItems), specials = held(array_specialItems);
  if (spawner != filledSpawner_ ||
      static_cast<int>(spawner->templates().size()) != normals + specials) {
    spawner->ClearTemplates();
    for (const auto* items : {&array_normalItems, &array_specialItems})
      for (const engine::Prefab* item : *items)
        if (item) spawner->AddTemplate(*item, 0);
    filledSpawner_ = spawner;
  }
  // Indices follow the fill order. With 3 normal and 2 special items, 0 to 2 are normal and 3 to 4
  // special, so special = true gives weight 100 to 3 and 4 and 0 to the rest.
  for (int i = 0; i < normals + specials; ++i)
    spawner->SetWeight(i, (i >= normals) == special ? kItemWeight : 0);
}

void UBossItemsSpawner::SetNormalItems() {
  SetItems(false);
}

void UBossItemsSpawner::SetSpecialItems() {
  SetItems(true);
}

void UBossItemsSpawner::OnSpawnerSpawn(engine::GameObject* spawned) {
  auto_spawnedGo = spawned;
  if (auto_isNextSpecial) {
    SetNormalItems();
    ShowDangerIcons();
    auto_isNextSpecial = false;
    ++auto_specialsSpawned;
    auto_sinceLastSpecial = 0;
  } else {
    ++auto_sinceLastSpecial;
  }
  // The draw stands first, so each spawn uses one random number whatever the counter says. Arming
  // sets the counter to 0 and the line below makes it 1; the special spawn raises it to 2, and the
  // next five normal spawns test 2 to 6, so only the fifth can arm another.
  if (engine::Random::Range(0, 2) == 1 && auto_specialCounter > 5) {
    auto_specialCounter = 0;
    SetSpecialItems();
    auto_isNextSpecial = true;
  }
  ++auto_specialCounter;
}

void UBossItemsSpawner::ShowDangerIcons() {
  DisableDangerIcons();
  const engine::GameObject* spawned = auto_spawnedGo.get();
  // A name without "Left", or a spawned object that is already gone, lights the right-hand icon.
  const bool left = spawned && spawned->name().find("Left") != std::string::npos;
  if (engine::GameObject* centre = array_dangerIcons[1].get()) centre->SetActive(true);
  if (engine::GameObject* side = array_dangerIcons[left ? 0 : 2].get()) side->SetActive(true);
  // A hiding routine left from an earlier special would switch the new icons off too soon.
  StopRoutine(kHideIcons);
  if (gameObject().activeInHierarchy()) StartRoutine(kHideIcons, HideIconsLater());
}

engine::Routine UBossItemsSpawner::HideIconsLater() {
  co_await engine::RealSeconds(dangerIconsDelay);
  DisableDangerIcons();
}

void UBossItemsSpawner::DisableDangerIcons() {
  for (const auto& icon : array_dangerIcons)
    if (engine::GameObject* go = icon.get()) go->SetActive(false);
}

}  // namespace u_boss_items_spawner
