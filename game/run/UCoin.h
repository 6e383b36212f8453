#pragma once
// Pickups: a coin and an ambar. Each sets itself up whenever it is switched on (collider and
// mesh on, effect stopped); a contact while the runner lives plays the sound and the runner's
// collect particle, hides the pickup, plays its effect and switches it off 0.5 s later (real
// time). The run's counts are the director's, not the pickup's.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

struct SoundSO;
namespace engine {
class MeshRenderer;
class BoxCollider;
class ParticleSystem;
}  // namespace engine

namespace pickup_detail {
/// The shared behaviour of UCoin and UAmbar.
struct PickupParts {
  engine::Ref<engine::MeshRenderer> mesh;
  engine::Ref<engine::BoxCollider> collider;
  engine::Ref<engine::ParticleSystem> effect;
};
void ResetPickup(const PickupParts& parts);
/// Returns false when the contact is ignored (the runner is dead).
bool TakePickup(engine::Component& host, const PickupParts& parts, const SoundSO* sound,
                engine::Ref<engine::GameObject>& runner, bool ambar);
}  // namespace pickup_detail

namespace u_coin {

class UCoin : public engine::Component {
 public:
  engine::Ref<engine::MeshRenderer> coinMeshRenderer;
  engine::Ref<engine::BoxCollider> coinCollider;
  engine::Ref<engine::ParticleSystem> psEffect;
  const SoundSO* coinSoundSo = nullptr;
  engine::Ref<engine::GameObject> auto_playerControllerRef;

  void OnEnable() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  pickup_detail::PickupParts Parts() const { return {coinMeshRenderer, coinCollider, psEffect}; }
};

}  // namespace u_coin

namespace u_ambar {

class UAmbar : public engine::Component {
 public:
  engine::Ref<engine::MeshRenderer> ambarMeshRenderer;
  engine::Ref<engine::BoxCollider> ambarCollider;
  engine::Ref<engine::ParticleSystem> psAmbar;
  const SoundSO* ambarSoundSO = nullptr;
  engine::Ref<engine::GameObject> auto_playerControllerRef;

  void OnEnable() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  pickup_detail::PickupParts Parts() const { return {ambarMeshRenderer, ambarCollider, psAmbar}; }
};

}  // namespace u_ambar
