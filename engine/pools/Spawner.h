#pragma once
// Components over the pools: a spawner that takes its instances from a named pool at its own
// pose, picking among replaceable templates by weight, and a despawner that hands its object
// back to the pool that made it.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"

namespace engine {

class GameObject;

class Spawner : public Component {
 public:
  struct Entry {
    Prefab prefab;
    float weight = 1;
  };

  // ---- Scene values ------------------------------------------------------------------------
  std::string pool = "Spawner";  ///< The named pool instances come from.
  bool spawnAsChild = false;     ///< Parents instances to the spawner (they ride with it).
  float interval = 1;            ///< Game seconds between the spawns of a cycle.
  int count = 0;                 ///< Spawns per cycle; 0 spawns until Stop.

  /// Fires after each spawn (after the instance's notices) with the new instance.
  Event<GameObject*> onSpawn;

  /// Its picks and its instances' spawn notices draw from a sequence of their own from now on,
  /// so what it spawns never shifts the draws of a seeded run.
  void UseOwnDraws(uint64_t seed) { ownDraws_.emplace(seed); }

  // ---- Templates ---------------------------------------------------------------------------
  /// Adds a template with a weight for the random pick (weights at or below 0 never win).
  void AddTemplate(Prefab prefab, float weight = 1);
  /// Removes every template of that name.
  void RemoveTemplate(const std::string& name);
  void ClearTemplates() { templates_.clear(); }
  /// Puts another template in place of the one at `index`, keeping its weight.
  void ReplaceTemplate(int index, const Prefab& prefab);
  /// Puts another template in place of the first one named `oldName`; false when none is.
  bool ReplaceTemplate(const std::string& oldName, const Prefab& prefab);
  const std::vector<Entry>& templates() const { return templates_; }
  /// Changes the weight of the template at `index` (a switch between sets of templates held
  /// together copies none).
  void SetWeight(int index, float weight);

  // ---- Spawning ----------------------------------------------------------------------------
  /// Spawns a template picked by weight now; null (logged) when none can be picked.
  GameObject* Spawn();
  /// Spawns the template at `index` now.
  GameObject* Spawn(int index);
  /// Spawns this template now.
  GameObject* Spawn(const Prefab& prefab);
  /// Starts a cycle: one spawn at once, then one every `interval` game seconds, `count` in all.
  /// Ends with Stop, when the spawner is switched off or destroyed.
  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }

  void OnDisable() override { Stop(); }
  /// Makes room for its picks and, spawning as a child, for the child it holds.
  void OnPoolReady() override;

 private:
  void CycleStep();
  GameObject* SpawnPicked();
  std::vector<Entry> templates_;
  std::vector<float> weights_;  // kept between spawns
  std::optional<RandomSequence> ownDraws_;
  bool playing_ = false;
  int spawnedInCycle_ = 0;
};

class Despawner : public Component {
 public:
  /// Hands this object back to the pool that spawned it, now or after `delay` game seconds.
  /// Logs and does nothing for an object no pool made.
  void Despawn(float delay = 0);
};

}  // namespace engine
