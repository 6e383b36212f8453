#pragma once
// Movers of the stampede level's pooled objects. UStampedeComponent drives a herd member (and
// the motorbike guard) along +X at the herd speed, whether or not the rooms scroll, and makes
// a lane changer change lane once as it comes near the runner. StampedeRunningComponent moves
// other pooled objects at the herd speed only while the stampede's rooms scroll.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/pools/Pools.h"

namespace engine {
class Tween;
}
namespace u_gameplay_manager {
class UGameplayManager;
}

namespace u_stampede_component {

/// Herd members change lane once their X passes this (the runner stands at X = -5).
inline constexpr float kChangeLineX = -20;
/// Beyond these the herd's objects are out of sight and go back to their pool: far ahead of
/// the runner, or behind the camera (the herd spawns at -32 and runs ahead).
inline constexpr float kHerdGoneAheadX = 90;
inline constexpr float kHerdGoneBehindX = -40;

class UStampedeComponent : public engine::Component, public engine::IPoolable {
 public:
  bool isRandomSize = false;
  bool isChangeLines = false;  ///< Written by the spawner at each spawn.
  engine::GameObject* dinoGo = nullptr;
  std::vector<float> array_scalesToSelect;
  /// 0: used above Z 1 (toward the centre from the left), 1: below Z -1; either in between.
  std::vector<engine::Tween*> array_tweenChangeLine;
  u_gameplay_manager::UGameplayManager* auto_gameplayManager = nullptr;
  float auto_selectedScale = 1;
  float auto_speed = 15;  ///< World units per second along +X.
  bool auto_isLineChanged = false;

  void OnSpawned() override;
  void OnDespawned() override {}
  void OnUpdate() override;
  void ChangeLine();
  /// The member stops running and travels back with the ground (a fallen rider's bike).
  void InvertSpeed();
};

class StampedeRunningComponent : public engine::Component, public engine::IPoolable {
 public:
  float auto_velocityX = -2;
  u_gameplay_manager::UGameplayManager* auto_gameplayManRef = nullptr;
  bool auto_isLevelScrolling = false;

  void OnSpawned() override;
  void OnDespawned() override {}
  void OnUpdate() override;
};

}  // namespace u_stampede_component
