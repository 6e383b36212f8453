#pragma once
// A boss model's animation: MyBossHelper drives the one or more MyBossComponent dinosaurs of
// the model (run, extra run, roar, three attacks, looking at the runner) and plays the model's
// intro and finish tweens.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Animator;
class HeadLook;
class ParticleSystem;
class Tween;
}  // namespace engine

class MyBossComponent : public engine::Component {
 public:
  engine::Animator* animatorRef = nullptr;
  engine::HeadLook* lookAnimatoRef = nullptr;  ///< May be empty.
  bool isHaveRunExtra = false;
  engine::ParticleSystem* psRunningDust = nullptr;  ///< May be empty.
  bool auto_canAttack = false;
  int auto_myRandomInt = 0;
  engine::GameObject* auto_playerLookAt = nullptr;
  std::vector<engine::GameObject*> array_collidersGo;  ///< Attacks 1, 2, 3; empty or three.

  void OnEnable() override { EnableAttackAbility(); }
  void EnableAttackAbility();
  void DisableAttackAbility();
  void OnPlayRoar();
  void StartRun();
  void StopRun();
  void OnAttack_1() { Attack(1); }
  void OnAttack_2() { Attack(2); }
  void OnAttack_3() { Attack(3); }
  void OnAttack_Random();
  void PlayRunExtra();
  void StopRunExtra();
  void StartLookAt();
  void StopLookAt();

 private:
  void Attack(int number);
};

class MyBossHelper : public engine::Component {
 public:
  std::vector<MyBossComponent*> array_bossComponentsRefs;
  engine::Tween* tweenIntro = nullptr;
  engine::Tween* tweenFinish = nullptr;
  MyBossComponent* bossToPlayFinalRoar = nullptr;  ///< May be empty.

  void OnEnable() override;
  void OnDisable() override;
  void OnStartRun();
  void OnRestartRun();
  void OnStopRun();
  void OnPlayExtraRun();
  void OnStopExtraRun();
  void OnFinishRun();
  void PlayFinalRoar();
  void DisableLookAt();
  void OnAttack(int /*bossIndex*/) {}
};
