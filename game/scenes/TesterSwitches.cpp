/*
 * Lets service switches force parts of a run for testing. ApplyTesterSwitches passes each forced
 * setting through Read, which writes to the game manager only when the switch's text matches a
 * known name, and collects whether anything matched. KeepRunnerAliveIfAsked works separately,
 * through a small component put on the runner's own object.
 */
#include "game/scenes/TesterSwitches.h"

#include <array>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/foundation/GameManager.h"
#include "game/run/UPlayerController.h"
#include "sdk/ServiceConfig.h"

namespace {

// Reads one switch by the names of its enumeration (Auto first, as declared).
template <class E, size_t N>
bool Read(const char* key, const std::array<const char*, N>& names, E& into) {
  const std::string value = sdk::ServiceConfig::GetString(key, "Auto");
  if (value == "Auto") return false;
  // Entry 0 is "Auto", handled above. The position in the list becomes the enumeration's value, so
  // names must keep the declared order: "ForceStampede" at index 2 of the gameplay names is stored
  // as value 2.
  for (size_t i = 1; i < N; ++i)
    if (value == names[i]) {
      into = static_cast<E>(i);
      engine::LogInfo("Tester: {} = {}", key, value);
      return true;
    }
  engine::LogWarning("Tester: {} has no value \"{}\"; left as it is", key, value);
  return false;
}

// Holds the runner out of reach of every hit.
class RunnerCannotDie : public engine::Component {
 public:
  u_player_controller::UPlayerController* runner = nullptr;
  // Written again on every update, so a canDie switched back on elsewhere does not last.
  void OnUpdate() override {
    if (runner) runner->canDie = false;
  }
};

}  // namespace

void KeepRunnerAliveIfAsked(u_player_controller::UPlayerController& runner) {
  if (!sdk::ServiceConfig::GetBool("tester.runnerCannotDie", false)) return;
  engine::LogInfo("Tester: the runner cannot die");
  runner.gameObject().AddComponent<RunnerCannotDie>()->runner = &runner;
}

void ApplyTesterSwitches(GameManager& gm) {
  bool forced = false;
  forced |= Read("tester.gameplayMode",
                 std::array<const char*, 4>{"Auto", "ForceNormal", "ForceStampede", "ForceBoss"},
                 gm.gameplayMode);
  forced |=
      Read("tester.normalMode",
           std::array<const char*, 3>{"Auto", "ForceOneLevel", "ForceRandomLevel"}, gm.normalMode);
  // Tests the field rather than Read's result, so a level already forced in the game manager can
  // also get its number from the switch. Without the switch, the present number is its own
  // default.
  if (gm.normalMode == NormalMode::ForceOneLevel)
    gm.normalLevelToForce =
        sdk::ServiceConfig::GetInt("tester.normalLevelToForce", gm.normalLevelToForce);
  forced |=
      Read("tester.stampedeMode",
           std::array<const char*, 3>{"Auto", "ForceOneDino", "ForceAllDinos"}, gm.stampedeMode);
  const std::array<const char*, 4> difficulty{"Auto", "ForceEasy", "ForceNormal", "ForceHard"};
  forced |= Read("tester.stampedeDifficulty", difficulty, gm.stampedeDifficulty);
  forced |= Read("tester.bossDifficulty", difficulty, gm.bossDifficulty);
  forced |=
      Read("tester.bossMode", std::array<const char*, 3>{"Auto", "ForceOneBoss", "ForceRandomBoss"},
           gm.bossMode);
  if (gm.bossMode == BossMode::ForceOneBoss)
    gm.bossDinoToForce = sdk::ServiceConfig::GetInt("tester.bossDinoToForce", gm.bossDinoToForce);
  // The game manager's first frame keeps forced settings only for a testing run.
  if (forced) gm.isTesting = true;
}
