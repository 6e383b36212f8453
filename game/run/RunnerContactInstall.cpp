// The runner's calls for the track. The runner component is built beside the track's code;
// this file is the one place that joins them.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/run/RunnerContact.h"

#if __has_include("game/run/UPlayerController.h")
#include "game/run/UPlayerController.h"

namespace {
using Runner = u_player_controller::UPlayerController;
Runner* Of(engine::GameObject& go) {
  return go.GetComponent<Runner>();
}
}  // namespace

void InstallPlayerControllerContact() {
  RunnerContact calls;
  calls.isRunner = [](engine::GameObject& go) { return Of(go) != nullptr; };
  calls.isDead = [](engine::GameObject& go) {
    Runner* r = Of(go);
    return r && r->auto_isDead;
  };
  calls.knockBack = [](engine::GameObject& go, const std::string& knock, const std::string& help) {
    if (Runner* r = Of(go)) {
      r->auto_helpTypePasser = help;
      r->KnockBackV2(knock);
    }
  };
  calls.spawnCollectedCoin = [](engine::GameObject& go) {
    if (Runner* r = Of(go)) r->SpawnCollectedCoin();
  };
  calls.spawnCollectedAmbar = [](engine::GameObject& go) {
    if (Runner* r = Of(go)) r->SpawnCollectedAmbar();
  };
  RunnerContact::Install(std::move(calls));
}
#else
void InstallPlayerControllerContact() {
  engine::LogWarning("This build has no runner component: obstacles and pickups reach no runner");
}
#endif
