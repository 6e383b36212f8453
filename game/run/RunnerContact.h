#pragma once
// What the track's obstacles and pickups ask of the runner, in one place. The runner's own
// component answers these once the scene installs its calls (the runner's builder does); until
// then nothing is a runner and knocks go nowhere. Tests install stand-ins.

#include <functional>
#include <string>

namespace engine {
class GameObject;
}

struct RunnerContact {
  /// True when the object carries the runner component.
  std::function<bool(engine::GameObject&)> isRunner;
  /// The runner's auto_isDead.
  std::function<bool(engine::GameObject&)> isDead;
  /// Hands the help type over (auto_helpTypePasser), then KnockBackV2 with the knock type.
  std::function<void(engine::GameObject&, const std::string& knockType,
                     const std::string& helpType)>
      knockBack;
  /// One particle of the runner's collect effect for a coin / an ambar.
  std::function<void(engine::GameObject&)> spawnCollectedCoin;
  std::function<void(engine::GameObject&)> spawnCollectedAmbar;

  /// Returns the installed calls (empty ones before any install).
  static const RunnerContact& Current();
  /// Installs the runner's calls; an empty record uninstalls them.
  static void Install(RunnerContact calls);

  // Safe wrappers: each does nothing (false) when the call is not installed.
  static bool IsRunner(engine::GameObject& go);
  static bool IsDead(engine::GameObject& runner);
  static void KnockBack(engine::GameObject& runner, const std::string& knockType,
                        const std::string& helpType);
  static void SpawnCollectedCoin(engine::GameObject& runner);
  static void SpawnCollectedAmbar(engine::GameObject& runner);
};

/// Returns the registered runner object (the game manager's auto_playerGO), or null.
engine::GameObject* RegisteredRunner();
