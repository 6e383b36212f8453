/*
 * Builds the physical half of a run and hands it to the run director: the level chains with their
 * spawners and mini-bosses, then the corridor between segments, then the runner. The director is
 * the shared hub: the builders write component and object references into it, and several of the
 * new parts get a pointer back to it. Its in-game display reference has to be set before the build
 * starts, because the spawners are wired to it here. The caller gets back the runner's objects,
 * while the rest is reached through the director.
 */
#include "game/scenes/GameplayWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/foundation/RandomIntPicker.h"
#include "game/run/ChangerManager.h"
#include "game/run/MiniBosses.h"
#include "game/run/MyLevelsChecker.h"
#include "game/run/UBossSpawner.h"
#include "game/run/UChangerTrigger.h"
#include "game/run/UEnemySpawner.h"
#include "game/run/UGameplayLevelGenerator.h"
#include "game/run/UGameplayManager.h"
#include "game/run/UPlayerController.h"
#include "game/run/UStampedeSpawner.h"
#include "game/scenes/EnemyTemplates.h"
#include "game/scenes/LevelTemplates.h"
#include "game/scenes/MiniBossTemplates.h"
#include "game/scenes/RunnerTemplates.h"
#include "game/screens/UUiInGame.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using u_gameplay_manager::UGameplayManager;

// Every end room's trigger ends its segment (the director is found through the game
// manager's registration, so the hook holds nothing of one scene).
void AddSegmentEndTrigger(GameObject& trigger, const std::string& levelType) {
  trigger.AddComponent<u_changer_trigger::UChangerTrigger>();
  // Rooms of other level types need only the end trigger added above.
  if (levelType != "boss") return;
  // The boss gives up the chase a little before the level's exit.
  GameObject* chase = GameObject::Create("BossChaseTrigger", trigger.transform().parent());
  // Both triggers share a parent, so the offset is in the same local space: an exit at x = 30 puts
  // this one at x = 23, where a runner moving along +X meets it first.
  chase->transform().SetLocalPosition(trigger.transform().localPosition() - Vec3(7, 0, 0));
  auto* box = chase->AddComponent<engine::BoxCollider>();
  box->SetSize({1, 4, 10});
  box->SetTrigger(true);
  // The flag is what sets this trigger apart from the segment-end one, which is the same component
  // type.
  chase->AddComponent<u_changer_trigger::UChangerTrigger>()->isForBoss = true;
}

void BuildLevels(UGameplayManager& d, GameObject& parent) {
  level_templates::WorldRig rig = level_templates::BuildWorldRig(&parent.transform());
  d.normalLevelGenRef = rig.normalGen;
  d.stampedeLevelGenRef = rig.stampedeGen;
  d.bossLevelGenRef = rig.bossGen;
  d.normalEnemySpRef = rig.normalSpawner;
  d.normalChecker = rig.levelsChecker;
  // The director holds each generator twice, as a component and as its game object. The object is
  // taken only from a generator that exists, so a missing one leaves that field as it was.
  if (rig.normalGen) d.normalLevelManager = &rig.normalGen->gameObject();
  if (rig.stampedeGen) d.stampedeLevelManager = &rig.stampedeGen->gameObject();
  if (rig.bossGen) d.bossLevelManager = &rig.bossGen->gameObject();
  if (rig.normalSpawner) {
    d.normalEnemySpawner = &rig.normalSpawner->gameObject();
    // Without a display, the spawner simply gets no colour listener. The lambda keeps the raw
    // pointer, so the display must live as long as the spawner can raise this event.
    if (auto* ui = d.uiGameplayRef)
      rig.normalSpawner->onSetDificultyColor.AddListener(
          [ui](int level) { ui->SetDificultyColor(level); });
  }
  if (rig.levelsChecker) d.normalLevelChecker = &rig.levelsChecker->gameObject();
  mini_boss_templates::BuildMiniBosses(d, rig.miniVeloBossGo, rig.miniRexBossGo);

  d.stampedeSpawner = enemy_templates::BuildStampedeSpawner(&parent.transform());
  d.stampedeEnemySpawner = &d.stampedeSpawner->gameObject();
  d.stampedeSpawner->stampedeLevelGenRef = rig.stampedeGen;
  d.stampedeSpawner->uiGamePlayeRef = d.uiGameplayRef;
  d.bossSpawner = enemy_templates::BuildBossSpawner(d, &parent.transform());
  d.bossEnemySpawner = &d.bossSpawner->gameObject();
  d.bossSpawner->bossLevelGenRef = rig.bossGen;
  d.bossSpawner->gameplayUiRef = d.uiGameplayRef;
}

void BuildCorridor(UGameplayManager& d) {
  GameObject* corridor = GameObject::Create("Changer");
  auto* changer = corridor->AddComponent<ChangerManager>();
  d.changerGo = corridor;
  d.changerManRef = changer;
  changer->gameplayManRef = &d;
  // Two pickers of one type sit on the same object, so the changer is given each directly; a
  // lookup by type could not tell coins from objects.
  changer->randomIntRef_coins = corridor->AddComponent<RandomIntPicker>();
  changer->randomIntRef_objects = corridor->AddComponent<RandomIntPicker>();
  room_models::CorridorDecor decor = level_templates::BuildCorridorSegment(*corridor);
  changer->array_titleCoins = decor.titleCoins;
  changer->array_objectsStart = decor.objectsStart;
  changer->array_objectsExit = decor.objectsExit;
  if (decor.exitTrigger)
    decor.exitTrigger->AddComponent<u_changer_trigger::UChangerTrigger>()->auto_gameplayManRef = &d;
  else
    engine::LogError("The corridor has no exit trigger: a run would stop in its first corridor");
  corridor->SetActive(false);
}

}  // namespace

GameplayWorld BuildGameplayWorld(UGameplayManager& d) {
  // Set before the templates are built, so the hook is in place whenever a room's end trigger is
  // made.
  level_templates::SetEndTriggerHook(AddSegmentEndTrigger);
  level_templates::BuildWorldTemplates();
  GameplayWorld world;

  // The rooms first; the runner's builder then installs the runner's calls for the track (it
  // finds the runner from any of its colliders, and its director counts the pickups).
  GameObject* levels = GameObject::Create("Levels");
  BuildLevels(d, *levels);
  BuildCorridor(d);
  world.runner = GameObject::Create("Player");
  world.runner->transform().SetPosition(Vec3(-5, 0, 0));
  world.runnerController = BuildRunnerObject(*world.runner);
  if (auto* runner = world.runnerController) {
    runner->gameplayManRef = &d;
    // The mover is known only through the controller. If that is missing, both stay null while the
    // runner object is still returned, so callers must check them separately.
    world.runnerMover = runner->playerMoverGo;
  } else {
    engine::LogError("The runner template gave no runner component");
  }
  return world;
}
