#include "game/scenes/GameplayWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/foundation/RandomIntPicker.h"
#include "game/run/ChangerManager.h"
#include "game/run/MiniBossRex.h"
#include "game/run/MiniBossVelos.h"
#include "game/run/MyLevelsChecker.h"
#include "game/run/UBossSpawner.h"
#include "game/run/UChangerTrigger.h"
#include "game/run/UEnemySpawner.h"
#include "game/run/UGameplayLevelGenerator.h"
#include "game/run/UGameplayManager.h"
#include "game/run/UPlayerController.h"
#include "game/run/UStampedeSpawner.h"
#include "game/scenes/RunWorldTemplates.h"
#include "game/scenes/RunnerTemplate.h"
#include "game/screens/UUiInGame.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using u_gameplay_level_generation::UGameplayLevelGenerator;
using u_gameplay_manager::UGameplayManager;

constexpr float kRoomSpawnX = -20;    // the first room of a chain starts behind the runner
constexpr float kRoomDestroyX = -40;  // rooms whose origin passes this are recycled
constexpr float kNormalSpeeds[3] = {9, 11, 13};  // normal difficulty rows, units per second
constexpr float kStampedeSpeed = 10;
constexpr float kBossSpeed = 11;
constexpr float kCorridorExitX = 32;  // 7 units per second: about 5 s of corridor

GameObject* Point(const std::string& name, GameObject& parent, float x) {
  GameObject* p = GameObject::Create(name, &parent.transform());
  p->transform().SetPosition(Vec3(x, 0, 0));
  return p;
}

UGameplayLevelGenerator* MakeGenerator(const std::string& name, const std::string& pool,
                                       const LevelsSO* level, bool autoEnable, float speed,
                                       GameObject*& object) {
  object = GameObject::Create(name);
  object->SetActive(false);
  auto* gen = object->AddComponent<UGameplayLevelGenerator>();
  gen->levelPool = pool;
  gen->currentLevelSO = level;
  gen->isAutoEnable = autoEnable;
  gen->scrollSpeed = speed;
  gen->roomSpawnPoint = Point("RoomSpawnPoint", *object, kRoomSpawnX);
  gen->roomDestroyPoint = Point("RoomDestroyPoint", *object, kRoomDestroyX);
  return gen;
}

void BuildNormalLevels(UGameplayManager& d, const RunWorldTemplates& t) {
  d.normalLevelGenRef = MakeGenerator("NormalLevelGenerator", "PoolNormalRooms", nullptr, false,
                                      kNormalSpeeds[0], d.normalLevelManager);

  d.normalEnemySpawner = GameObject::Create("NormalEnemySpawner");
  d.normalEnemySpawner->SetActive(false);
  auto* spawner = d.normalEnemySpawner->AddComponent<u_enemy_spawner::UEnemySpawner>();
  d.normalEnemySpRef = spawner;
  for (int i = 0; i < 3; ++i)
    spawner->dificultyLevels[i].normalSpeed = kNormalSpeeds[i];
  spawner->array_qz1ValleyGo_Var1 = t.valleyVar1;
  spawner->array_qz1ValleyGo_Var2 = t.valleyVar2;
  spawner->array_qz1ValleyGo_Var3 = t.valleyVar3;
  spawner->array_qz1ValleyGo_Var4 = t.valleyVar4;
  spawner->array_qz1BrachiGo = t.brachi;
  spawner->array_qz1DiloGo = t.dilo;
  spawner->array_qz1VeloGo = t.velo;
  spawner->array_qz1RexGo = t.rex;
  spawner->array_coinsGo = t.coinRows;
  spawner->normalLevelGenRef = d.normalLevelGenRef;
  if (auto* ui = d.uiGameplayRef)
    spawner->onSetDificultyColor.AddListener([ui](int level) { ui->SetDificultyColor(level); });

  d.normalLevelChecker = GameObject::Create("NormalLevelChecker");
  d.normalLevelChecker->SetActive(false);
  auto* checker = d.normalLevelChecker->AddComponent<MyLevelsChecker>();
  d.normalChecker = checker;
  checker->levelGenRef = d.normalLevelGenRef;
  checker->enemySpawnerRef = spawner;
  checker->array_levelsSoNormal = t.normalZones;
  checker->array_valleyLevelsPath = t.valleyPath;
  spawner->normalLevelChecker = checker;

  // The mini-bosses: still figures until their issue; the checker switches them per zone.
  GameObject* velos = GameObject::Create("MiniBossVelos");
  d.miniBossVeloRef = velos->AddComponent<MiniBossVelos>();
  if (t.buildMiniBossVelos) t.buildMiniBossVelos(*velos);
  velos->SetActive(false);
  GameObject* rex = GameObject::Create("MiniBossRex");
  d.miniBossRexRef = rex->AddComponent<MiniBossRex>();
  if (t.buildMiniBossRex) t.buildMiniBossRex(*rex);
  rex->SetActive(false);
  checker->miniVeloBossGo = velos;
  checker->miniRexBossGo = rex;
}

void BuildOtherLevels(UGameplayManager& d, const RunWorldTemplates& t) {
  d.stampedeLevelGenRef =
      MakeGenerator("StampedeLevelGenerator", "PoolStampedeRooms", t.stampedeLevel, true,
                    kStampedeSpeed, d.stampedeLevelManager);
  d.stampedeEnemySpawner = GameObject::Create("StampedeEnemySpawner");
  d.stampedeSpawner = d.stampedeEnemySpawner->AddComponent<u_stampede_spawner::UStampedeSpawner>();
  d.stampedeEnemySpawner->SetActive(false);

  d.bossLevelGenRef = MakeGenerator("BossLevelGenerator", "PoolBossRooms", t.bossLevel, true,
                                    kBossSpeed, d.bossLevelManager);
  d.bossEnemySpawner = GameObject::Create("BossEnemySpawner");
  d.bossSpawner = d.bossEnemySpawner->AddComponent<u_boss_spawner::UBossSpawner>();
  d.bossEnemySpawner->SetActive(false);
}

void BuildCorridor(UGameplayManager& d, const RunWorldTemplates& t) {
  GameObject* corridor = GameObject::Create("Changer");
  auto* changer = corridor->AddComponent<ChangerManager>();
  d.changerGo = corridor;
  d.changerManRef = changer;
  changer->gameplayManRef = &d;
  changer->randomIntRef_coins = corridor->AddComponent<RandomIntPicker>();
  changer->randomIntRef_objects = corridor->AddComponent<RandomIntPicker>();
  if (t.buildCorridor) {
    CorridorParts parts = t.buildCorridor(*corridor);
    changer->array_titleCoins = parts.titleCoins;
    changer->array_objectsStart = parts.objectsStart;
    changer->array_objectsExit = parts.objectsExit;
  }
  // The exit trigger: the runner reaching it ends the corridor.
  GameObject* exit = GameObject::Create("ExitTrigger", &corridor->transform());
  exit->transform().SetLocalPosition(Vec3(kCorridorExitX, 1, 0));
  auto* box = exit->AddComponent<engine::BoxCollider>();
  box->SetSize(Vec3(1, 4, 12));
  box->SetTrigger(true);
  exit->AddComponent<u_changer_trigger::UChangerTrigger>()->auto_gameplayManRef = &d;
  corridor->SetActive(false);
}

}  // namespace

GameplayWorld BuildGameplayWorld(UGameplayManager& d) {
  const RunWorldTemplates& templates = GetRunWorldTemplates();
  GameplayWorld world;

  world.runner = GameObject::Create("Player");
  world.runner->transform().SetPosition(Vec3(-5, 0, 0));
  BuildRunnerObject(*world.runner);
  world.runnerController = world.runner->GetComponent<u_player_controller::UPlayerController>();
  if (auto* runner = world.runnerController) {
    runner->gameplayManRef = &d;
    world.runnerMover = runner->playerMoverGo;
  } else {
    engine::LogError("The runner template has no runner component");
  }

  BuildNormalLevels(d, templates);
  BuildOtherLevels(d, templates);
  BuildCorridor(d, templates);
  if (templates.buildDecor) d.dummyLevels = templates.buildDecor();
  return world;
}
