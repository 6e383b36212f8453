/*
 * Runs the pick-up cycle shared by coins and ambars. Switch-on restores the collider, mesh and
 * effect; a trigger entry plays the sound, asks the runner for its particle, hides the mesh and
 * switches the object off after a short wait. UCoin and UAmbar pass in their own parts and sound,
 * and a flag that selects the particle.
 */
#include "game/run/UCoin.h"

#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/foundation/WaitExtansion.h"
#include "game/run/RunSounds.h"
#include "game/run/RunnerContact.h"

namespace pickup_detail {

namespace {
constexpr float kHideAfter = 0.5f;  // real seconds between the pick-up and switching off
}

void ResetPickup(const PickupParts& parts) {
  if (parts.collider) parts.collider->SetEnabled(true);
  if (parts.mesh) parts.mesh->SetEnabled(true);
  if (parts.effect) parts.effect->Stop(/*clear=*/true);
}

bool TakePickup(engine::Component& host, const PickupParts& parts, const SoundSO* sound,
                engine::Ref<engine::GameObject>& runner, bool ambar) {
  // The lookup result is kept in the caller's reference for later entries. With no runner
  // registered the pickup is still taken, only without the runner's particle.
  if (!runner) runner = RegisteredRunner();
  if (runner && RunnerContact::IsDead(*runner)) return false;
  PlayRunSound(sound);
  if (runner) {
    if (ambar)
      RunnerContact::SpawnCollectedAmbar(*runner);
    else
      RunnerContact::SpawnCollectedCoin(*runner);
  }
  // With the collider off, a second entry during the wait cannot take the pickup again; the object
  // itself stays on so that its effect can play.
  if (parts.collider) parts.collider->SetEnabled(false);
  if (parts.mesh) parts.mesh->SetEnabled(false);
  if (parts.effect) parts.effect->Play();
  engine::GameObject* self = &host.gameObject();
  WaitExtansion::Wait(&host, kHideAfter, [self] { self->SetActive(false); });
  return true;
}

}  // namespace pickup_detail

namespace u_coin {

void UCoin::OnEnable() {
  pickup_detail::ResetPickup(Parts());
}
void UCoin::OnTriggerEnter(engine::Collider& /*other*/) {
  pickup_detail::TakePickup(*this, Parts(), coinSoundSo, auto_playerControllerRef, false);
}

}  // namespace u_coin

namespace u_ambar {

void UAmbar::OnEnable() {
  pickup_detail::ResetPickup(Parts());
}
void UAmbar::OnTriggerEnter(engine::Collider& /*other*/) {
  pickup_detail::TakePickup(*this, Parts(), ambarSoundSO, auto_playerControllerRef, true);
}

}  // namespace u_ambar
