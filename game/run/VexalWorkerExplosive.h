#pragma once
// The boss level's explosive worker: a pooled worker running at the runner with a barrel. A
// touch of the runner knocks it (attacking or not) and the worker blows up; the boss's
// collider bites him (he vanishes, his barrel flies) or strikes him (a ragdoll thrown by the
// boss's own force, the barrel flies); a flying barrel explodes 1 to 2 s later. He dies once.
// Every delay here counts real time on the worker.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/pools/Pools.h"
#include "game/foundation/SoundSO.h"

namespace engine {
class Animator;
class Collider;
class ParticleSystem;
class Rigidbody;
}  // namespace engine
class MyPlayerRagdoll;
class BossMoverComponent;

class WorkerExplosionHelmet : public engine::Component {
 public:
  engine::ParticleSystem* explosionGo = nullptr;
  SoundSO explosionSound;
  engine::GameObject* helmetGo = nullptr;
  engine::Vec3 helmetStartPos{0, 0, 0}, helmetStartRot{0, 0, 0};
  engine::Rigidbody* helmetRb = nullptr;
  engine::Vec3 helmetForce{0, 6, 0};
  std::vector<engine::Vec3> helmetTorque;
  engine::Vec3 auto_selectedTorque{0, 0, 0};
  void Explode();
};

class WorkerExplosionBarrel : public engine::Component {
 public:
  engine::ParticleSystem* explosionGo = nullptr;
  SoundSO explosionSound;
  engine::Vec2 timeToExplode{1, 2};  ///< Real seconds.
  float auto_randomTime = 0;
  engine::GameObject* barrelGo = nullptr;
  engine::Vec3 barrelGoStartPos{0, 0, 0}, barrelGoStartRot{0, 0, 0};
  engine::Rigidbody* barrelRb = nullptr;
  std::vector<engine::Vec3> barrelTorque;
  engine::Vec3 auto_selectedTorque{0, 0, 0};
  int auto_explosions = 0;  ///< Read by tests.
  void FlyBarrel(const engine::Vec3& force, const engine::Vec3& hitPosition);
  void ExplodeBarrel();
};

class VexalWorkerExplosive : public engine::Component, public engine::IPoolable {
 public:
  engine::GameObject* explosionHelmetGo = nullptr;
  engine::GameObject* explosionBarrelGo = nullptr;
  engine::GameObject* barrelGo = nullptr;
  engine::GameObject* workerMeshGo = nullptr;
  engine::Animator* animRef = nullptr;
  MyPlayerRagdoll* ragdollRef = nullptr;
  WorkerExplosionBarrel* barrelScriptRef = nullptr;
  WorkerExplosionHelmet* helmetScriptRef = nullptr;
  float barrelForceDivisor = 2;
  engine::Collider* colliderHitBox = nullptr;
  engine::Collider* colliderHurtBoxBoss = nullptr;
  float despawnTime = 4;  ///< Real seconds.
  std::string knockbackType = "back";
  std::string helpType;
  BossMoverComponent* bossMoverRef = nullptr;
  engine::Pool* auto_poolRef = nullptr;
  bool auto_isDead = false;
  int auto_deaths = 0;  ///< Read by tests: the ways he died.
  SoundSO deathSoundSo;
  std::vector<engine::GameObject*> array_transformGoUp, array_transformGoFront,
      array_transformGoLeft, array_transformGoRight;
  engine::GameObject* auto_selectedTransformHit = nullptr;
  float auto_selectedHitForce = 0;

  void OnSpawned() override;
  void OnDespawned() override;
  void OnGetHitByPlayer();
  void OnGetHitByBoss(engine::Collider& other);
  void KillWorkerWithExplosion();
  void KillWorkerWithBite();
  void DieByBoss();
  void TimedDespawn();

 private:
  void SwitchOff();
  // The body's pose as built: a strike throws it, and a worker used again stands there.
  bool restKept_ = false;
  engine::Vec3 meshRestPosition_{0, 0, 0};
  engine::Quat meshRestRotation_{1, 0, 0, 0};
  bool Strike(const std::vector<engine::GameObject*>& points, const char* word);
};

/// Relay on the worker's boss volume: a "Boss" collider reaches the worker.
class HurtboxEnemyBoss : public engine::Component {
 public:
  VexalWorkerExplosive* workerExplosive = nullptr;
  void OnTriggerEnter(engine::Collider& other) override;
};
