#pragma once
// Named object pools. A pool hands out instances of templates and takes them back, so rooms,
// obstacles and pickups are reused instead of built and destroyed during a run.
//
// Spawn, in this order: the instance is placed (world pose, under `parent` or the pool's own
// holder object), switched on (OnWake the first time, then OnEnable), every IPoolable component
// of the instance gets OnSpawned in hierarchy order, then the caller gets the instance.
// Spawning from inside a notice is allowed.
//
// Despawn, in this order: pooled instances nested in it (what a room spawned at its spawn
// points) go back to their own pools first; every IPoolable component gets OnDespawned in
// hierarchy order; the instance is switched off (OnDisable) and parked under the pool's holder.
//
// Instances keep their template's name and are reused per template name. A despawn after a
// delay counts game time and lapses when the instance is despawned earlier (and so when it is
// reused). Instances live in the open scene: a scene change destroys them and the pool starts
// afresh, unless the pool is kept across scenes.
//
// During a scene build the hooks of a spawned instance wait for the end of the build (as for
// any object made there), but its notices do not: spawn from OnWake, OnEnable or later.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

namespace engine {

/// Implemented by components that want the pool's notices.
class IPoolable {
 public:
  virtual ~IPoolable() = default;
  /// Runs after the instance was placed and switched on.
  virtual void OnSpawned() {}
  /// Runs before the instance is switched off and parked.
  virtual void OnDespawned() {}
};

class Pool {
 public:
  explicit Pool(std::string name);
  ~Pool();
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;
  const std::string& name() const { return name_; }

  /// Takes a parked instance of the template (or makes one) and spawns it at a world pose,
  /// under `parent` when given. Returns null (logged) for a template without a builder.
  GameObject* Spawn(const Prefab& prefab, const Vec3& position,
                    const Quat& rotation = QuatIdentity(), Transform* parent = nullptr);
  /// Returns a spawned instance to the pool, now or after `delay` game seconds. An object this
  /// pool did not spawn is logged and left alone; a parked one is left alone.
  void Despawn(GameObject* instance, float delay = 0);
  /// Despawns every spawned instance of this pool.
  void DespawnAll();
  /// True while the instance is out of this pool.
  bool IsSpawned(const GameObject* instance) const;

  /// Makes parked instances of a template until `count` of them wait, so a level builds none.
  void Preload(const Prefab& prefab, int count);
  /// The same in the frames to come, one instance a frame for all pools together (in the order
  /// asked), so templates too heavy to make all at once are ready before a level needs them
  /// without a long frame. The template must outlive the wait (templates live for the process).
  /// What is still waiting when the open scene unloads is dropped, unless the pool is kept
  /// across scenes.
  void PreloadOverFrames(const Prefab& prefab, int count);
  /// Parked instances of a template, ready to spawn.
  int waitingCount(const std::string& prefabName) const;
  /// Caps the spawned instances (0: no cap); at the cap a spawn first despawns the oldest,
  /// so a pool whose instances are never handed back still recycles them.
  void SetLimit(int maxSpawned) { limit_ = maxSpawned > 0 ? maxSpawned : 0; }
  int limit() const { return limit_; }
  /// Moves the pool's holder, with the instances under it, to the persistent scene, so they
  /// outlive scene loads (a pool of the persistent game manager). Holders made later go there.
  void KeepAcrossScenes();
  bool keptAcrossScenes() const { return keepAcrossScenes_; }
  int spawnedCount() const;
  int parkedCount() const;

 private:
  friend class PoolService;
  struct Instance;
  struct TimedDespawn {
    double at;
    Instance* instance;
    uint32_t generation;
  };

  Transform* Holder();
  Instance* Make(const Prefab& prefab);
  Instance* TakeParked(const std::string& prefabName);
  Instance* Find(const GameObject* object) const;
  void DespawnNow(Instance& instance);
  void DespawnNested(GameObject& object);
  bool Notify(Instance& instance, bool spawned);
  void RecycleOldest();
  void ProcessTimed(double now);
  void Prune();

  std::string name_;
  Ref<GameObject> holder_;
  std::vector<std::unique_ptr<Instance>> instances_;
  std::unordered_map<std::string, std::vector<Instance*>> parked_;
  std::vector<TimedDespawn> timed_;
  uint64_t spawnSerial_ = 0;
  int limit_ = 0;
  bool keepAcrossScenes_ = false;
};

class Pools {
 public:
  /// Returns the pool of that name, made on first use.
  static Pool& Get(const std::string& name);
  static bool Exists(const std::string& name);
  /// Despawns every spawned instance of every pool (pools in name order).
  static void DespawnAllPools();
  /// Returns the pool that made an instance (spawned or parked), or null.
  static Pool* PoolOf(const GameObject* instance);
  /// Creates the pool service (the engine does this at start).
  static void Install();
};

}  // namespace engine
