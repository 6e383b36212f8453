/*
 * Holds one program-wide set of callbacks through which track code reaches the runner without
 * knowing its component. Install replaces the whole set, and each wrapper tests its own callback
 * before calling it, so a partly filled record is valid.
 */
#include "game/run/RunnerContact.h"

#include "engine/core/GameObject.h"
#include "game/foundation/GameManager.h"

namespace {
RunnerContact& Installed() {
  // Function-local static: it is constructed on first use, so an Install that runs during another
  // file's static initialisation still finds it ready.
  static RunnerContact calls;
  return calls;
}
}  // namespace

const RunnerContact& RunnerContact::Current() {
  return Installed();
}
void RunnerContact::Install(RunnerContact calls) {
  Installed() = std::move(calls);
}
bool RunnerContact::IsRunner(engine::GameObject& go) {
  return Installed().isRunner && Installed().isRunner(go);
}
bool RunnerContact::IsDead(engine::GameObject& runner) {
  return Installed().isDead && Installed().isDead(runner);
}
void RunnerContact::KnockBack(engine::GameObject& runner, const std::string& knockType,
                              const std::string& helpType) {
  if (Installed().knockBack) Installed().knockBack(runner, knockType, helpType);
}
void RunnerContact::SpawnCollectedCoin(engine::GameObject& runner) {
  if (Installed().spawnCollectedCoin) Installed().spawnCollectedCoin(runner);
}
void RunnerContact::SpawnCollectedAmbar(engine::GameObject& runner) {
  if (Installed().spawnCollectedAmbar) Installed().spawnCollectedAmbar(runner);
}

engine::GameObject* RegisteredRunner() {
  return GameManager::instance ? GameManager::instance->auto_playerGO.get() : nullptr;
}
