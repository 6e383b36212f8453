#pragma once
// The company's workers as props: a random head for each worker, and worker ragdolls that hang
// from one bone. VexalWorkerRagdoll hangs (OnMagnet) and can be thrown (OnDie): the bone
// nearest the throw point takes the blow, the body flies under its fly parent and, a game
// second later, comes back to that parent's origin on its animator. MyRagdollSpawner spawns
// such ragdolls from a pooling spawner, hangs each at once and throws the last one when the
// scene asks. The bone a ragdoll hangs from holds its place on the ragdoll's object, so it
// hangs from a hand as well as from its hips, and moves with whatever carries it. WorkerRagdollMenu
// is a copy that hangs from the moment it is switched on.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Rigidbody;
class Spawner;
}  // namespace engine

/// Shows one of the worker's heads, varying from one switch-on to the next.
class VexalWorkerFaceChange : public engine::Component {
 public:
  std::vector<engine::GameObject*> array_headsGo;
  int auto_randomIndex = 0;
  void OnEnable() override;
};

/// The bodies of a worker ragdoll switched between its animator and physics.
class WorkerRagdollBodies : public engine::Component {
 public:
  engine::Animator* animRef = nullptr;
  engine::Rigidbody* boneMagnetRigidbody = nullptr;  ///< The bone it hangs from.
  std::vector<engine::Rigidbody*> listRigidbodies;   ///< Filled once from its object down.

  /// Animator off, every body dynamic, the magnet bone held kinematic: it hangs.
  void OnMagnet();
  void EnableRigidbodies() { SetDynamic(true); }
  void DisableRigidbodies() { SetDynamic(false); }

  // The magnet bone keeps its pose on the ragdoll's object while the bones it carries swing:
  // a kinematic bone follows its transform, which hangs under the bone it is jointed to.
  void OnFixedStep() override { HoldMagnet(); }
  void OnLateUpdate() override { HoldMagnet(); }

 protected:
  /// Fills the list when empty, every body kinematic, animator on.
  void Rest();
  void SetDynamic(bool dynamic);
  void SetAnimator(bool on);

 private:
  void HoldMagnet();
  bool hanging_ = false;
  engine::Vec3 heldPosition_{0, 0, 0};  // on the ragdoll's object
  engine::Quat heldRotation_{1, 0, 0, 0};
};

class VexalWorkerRagdoll : public WorkerRagdollBodies {
 public:
  float hitForce = 10;
  engine::GameObject* flyParent = nullptr;
  engine::GameObject* hitPointTransform = nullptr;  ///< Its forward axis is the throw.

  /// Thrown: the nearest bone takes hitForce along the hit point's forward axis; one game
  /// second later the body is back at the fly parent's origin with its animator on.
  void OnDie();
  /// The body nearest `hitPosition` (the first on a tie) takes `force` as an impulse there.
  void Hit(const engine::Vec3& force, const engine::Vec3& hitPosition);

  void OnEnable() override { Rest(); }
  void OnDisable() override;

 private:
  engine::Routine BackOnParent();
};

class WorkerRagdollMenu : public WorkerRagdollBodies {
 public:
  void OnEnable() override {
    Rest();
    OnMagnet();
  }
  void OnDisable() override;
};

class MyRagdollSpawner : public engine::Component {
 public:
  engine::Spawner* spawnerRef = nullptr;
  float hitForce = 1000;
  engine::GameObject* hitPoint = nullptr;
  engine::GameObject* flyParent = nullptr;
  engine::Ref<engine::GameObject> auto_spawnedGo;
  engine::Ref<VexalWorkerRagdoll> auto_ragdollRef;

  /// Plays the spawner (bound in the scene).
  void SpawnRagdoll();
  /// Throws the ragdoll spawned last (bound in the scene).
  void OnFlyRagdoll();
  /// The spawner's spawn event: the new ragdoll takes this spawner's throw and hangs.
  void onSpawnerSpawn(engine::GameObject* spawned);

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::ListenerToken token_{};
};
