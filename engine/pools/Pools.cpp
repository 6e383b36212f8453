/*
 * Reuses objects built from prefabs by switching them off and parking them instead of destroying
 * them. Spawn takes a parked instance or makes one, places it, switches it on and sends OnSpawned;
 * a despawn first returns the pooled instances nested inside, then sends OnDespawned, switches the
 * object off and parks it. A service shared by all pools maps object addresses to instances and
 * uses engine events to run timed despawns, queued preloads and the clean-up after scene loads.
 * Notices run user code that may call back into the pools, so spawned and generation are checked
 * again after them.
 */
#include "engine/pools/Pools.h"

#include <algorithm>
#include <deque>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// The record of one made object. Its pool owns it through a unique_ptr, so the raw pointers in the
// parked lists, timed despawns and index stay valid as instances_ grows. They must be dropped
// before the record is, which Prune takes care of.
struct Pool::Instance {
  struct Notice {
    // A plain interface pointer that cannot tell whether its component still exists; test the Ref
    // beside it before use.
    IPoolable* target;
    Ref<Component> component;
  };
  Ref<GameObject> object;
  // Needed because object reads as null once the object is destroyed, and the index entry could
  // then no longer be found.
  const GameObject* key = nullptr;  // the address it is filed under in the service
  Pool* pool = nullptr;
  std::string prefab;
  bool spawned = false;
  uint32_t generation = 0;      // bumped at each spawn; stale timed despawns see the change
  uint64_t serial = 0;          // spawn order, for recycling the oldest
  std::vector<Notice> notices;  // collected once, in hierarchy order
};

/// The engine service holding every named pool and the index of pooled objects.
class PoolService {
 public:
  PoolService() {
    Engine& e = Engine::Current();
    // Due despawns run before the queued preload, so instances just returned count as waiting and
    // may spare a build.
    timedToken_ = e.onTimedDespawns.AddListener([this] {
      ProcessTimed();
      MakeOneQueued();
    });
    loadedToken_ = e.onSceneLoaded.AddListener([this](const std::string&) { Prune(); });
    unloadToken_ = e.onBeforeSceneUnload.AddListener([this] {
      // Requests for pools that end with the scene are dropped before it unloads.
      std::erase_if(queued, [](const Queued& q) { return !q.pool->keptAcrossScenes(); });
    });
  }
  ~PoolService() {
    // With the engine gone there are no events left to unregister from.
    if (!Engine::Exists()) return;
    Engine& e = Engine::Current();
    e.onTimedDespawns.RemoveListener(timedToken_);
    e.onSceneLoaded.RemoveListener(loadedToken_);
    e.onBeforeSceneUnload.RemoveListener(unloadToken_);
  }
  // The listeners capture this, so a copy would have none of its own.
  PoolService(const PoolService&) = delete;
  PoolService& operator=(const PoolService&) = delete;

  Pool& Get(const std::string& name) {
    auto it = pools.find(name);
    // The pool is made the first time its name is asked for and stays at one address, which
    // Instance::pool and the queue rely on.
    if (it == pools.end()) it = pools.emplace(name, std::make_unique<Pool>(name)).first;
    return *it->second;
  }
  Pool* OwnerOf(const GameObject* object) const {
    const Pool::Instance* instance = Lookup(object);
    return instance ? instance->pool : nullptr;
  }
  Pool::Instance* Lookup(const GameObject* object) const {
    // The pointer serves only as a key and is not followed, so looking up the address of a
    // destroyed object is harmless.
    auto it = byObject.find(object);
    if (it == byObject.end()) return nullptr;
    // An address can be reused by a later object once the pooled one is gone.
    return it->second->object.get() == object ? it->second : nullptr;
  }

  // Notices go to the instance's own components, not to pooled instances nested in it: those
  // get their own from their pool.
  void CollectNotices(GameObject& object, bool isRoot,
                      std::vector<Pool::Instance::Notice>& out) const {
    // isRoot lets the walk start at an object that is itself pooled.
    if (!isRoot && Lookup(&object)) return;
    for (auto& c : object.components())
      if (auto* target = dynamic_cast<IPoolable*>(c.get()))
        out.push_back({target, Ref<Component>(c.get())});
    for (auto& child : object.children())
      CollectNotices(*child, false, out);
  }
  // The spawned pooled instances inside an object, outermost first, in hierarchy order.
  void CollectNested(const GameObject& object, std::vector<Pool::Instance*>& out) const {
    for (auto& child : object.children()) {
      // The walk does not go below a pooled instance, spawned or parked. For a room holding a
      // pickup that holds an effect it lists the pickup alone; the pickup's own despawn then finds
      // the effect.
      if (Pool::Instance* nested = Lookup(child.get())) {
        if (nested->spawned) out.push_back(nested);
      } else {
        CollectNested(*child, out);
      }
    }
  }

  std::map<std::string, std::unique_ptr<Pool>> pools;  // name order, for a stable DespawnAll
  // Entries of destroyed objects stay until Prune; Lookup filters them out until then.
  std::unordered_map<const GameObject*, Pool::Instance*> byObject;
  // Instances to make in the frames to come, first asked first made.
  struct Queued {
    Pool* pool;
    // Only the address is kept, so the prefab must outlive the request.
    const Prefab* prefab;
    // How many should be waiting in the end, not how many to add.
    int count;
  };
  std::deque<Queued> queued;
  // The nested instances of the despawns under way, one list per depth, kept.
  std::deque<std::vector<Pool::Instance*>> nestedLists;
  size_t nestedDepth = 0;

 private:
  // One instance a frame; entries already satisfied (a spawn may have made them) go at once.
  void MakeOneQueued() {
    while (!queued.empty()) {
      const Queued q = queued.front();
      const int waiting = q.pool->waitingCount(q.prefab->name);
      if (waiting >= q.count) {
        queued.pop_front();
        continue;
      }
      // Preload takes a target, so waiting + 1 makes one instance. With 1 waiting and a count of
      // 3, this call makes the second; the next makes the third and drops the entry.
      q.pool->Preload(*q.prefab, waiting + 1);
      if (waiting + 1 >= q.count) queued.pop_front();
      return;
    }
  }
  void ProcessTimed() {
    // Read once, so all pools use the same moment.
    const double now = Time::time();
    for (auto& [name, pool] : pools)
      pool->ProcessTimed(now);
  }
  void Prune() {
    for (auto& [name, pool] : pools)
      pool->Prune();
  }
  ListenerToken timedToken_ = 0, loadedToken_ = 0, unloadToken_ = 0;
};

namespace {
// Unlike CollectNotices, this also goes into pooled instances nested in the object.
void ReadyForPool(GameObject& object) {
  for (auto& c : object.components())
    c->OnPoolReady();
  for (auto& child : object.children())
    ReadyForPool(*child);
}

PoolService& Registry() {
  return Engine::Current().Service<PoolService>();
}
}  // namespace

Pool::Pool(std::string name) : name_(std::move(name)) {
  timed_.reserve(64);
}
// Defined here because deleting the instances needs the complete Instance type.
Pool::~Pool() = default;

Transform* Pool::Holder() {
  // The holder is a Ref, so one destroyed with its scene reads as null and is made anew, with the
  // keep mark applied again.
  if (!holder_) {
    holder_ = Ref<GameObject>(GameObject::Create("Pool " + name_));
    if (keepAcrossScenes_) engine::KeepAcrossScenes(holder_.get());
  }
  return &holder_->transform();
}

void Pool::KeepAcrossScenes() {
  if (keepAcrossScenes_) return;
  keepAcrossScenes_ = true;
  if (holder_) engine::KeepAcrossScenes(holder_.get());
}

// Builds and files one instance but does not put it in the parked list: Spawn uses it at once,
// Preload parks it. Returns null when the template makes no object.
Pool::Instance* Pool::Make(const Prefab& prefab) {
  // Built switched off, so placing it and switching it on is the same path as a reuse.
  Prefab parkedCopy{prefab.name, [&prefab](GameObject& root) {
                      prefab.build(root);
                      root.SetActive(false);
                    }};
  GameObject* object = Instantiate(parkedCopy, Vec3(0), QuatIdentity(), Holder());
  if (!object) {
    LogError("Pool \"{}\": template \"{}\" made no object", name_, prefab.name);
    return nullptr;
  }
  PoolService& registry = Registry();
  auto instance = std::make_unique<Instance>();
  instance->object = Ref<GameObject>(object);
  instance->key = object;
  instance->pool = this;
  instance->prefab = prefab.name;
  // Taken from the tree as it stands now; a component added later gets no OnSpawned or
  // OnDespawned.
  registry.CollectNotices(*object, true, instance->notices);
  ReadyForPool(*object);
  Instance* raw = instance.get();
  // Assignment also replaces a stale entry left by a destroyed object that had the same address.
  registry.byObject[object] = raw;
  instances_.push_back(std::move(instance));
  // Room in the parked list for every instance of the template, for when they come back.
  size_t made = 0;
  // Each comparison adds 0 or 1, and the new instance is already counted.
  for (auto& other : instances_)
    made += other->prefab == prefab.name;
  parked_[prefab.name].reserve(made);
  return raw;
}

Pool::Instance* Pool::TakeParked(const std::string& prefabName) {
  auto it = parked_.find(prefabName);
  if (it == parked_.end()) return nullptr;
  auto& list = it->second;
  // The instance parked last is taken first. Entries whose object is gone, or which are spawned
  // again, are discarded on the way.
  while (!list.empty()) {
    Instance* instance = list.back();
    list.pop_back();
    if (instance->object && !instance->spawned) return instance;
  }
  return nullptr;
}

Pool::Instance* Pool::Find(const GameObject* object) const {
  if (!Engine::Exists()) return nullptr;
  Instance* instance = Registry().Lookup(object);
  // An object of another pool gives null too; Despawn then names its owner in the warning.
  return instance && instance->pool == this ? instance : nullptr;
}

GameObject* Pool::Spawn(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                        Transform* parent) {
  if (!prefab.build) {
    LogError("Pool \"{}\": template \"{}\" has no builder; nothing spawned", name_, prefab.name);
    return nullptr;
  }
  // The limit covers all templates of the pool, and 0 or less means none. Recycling comes before
  // TakeParked, so with a limit of 3 and three instances of one template out, the fourth Spawn
  // gets the oldest one back.
  if (limit_ > 0 && spawnedCount() >= limit_) RecycleOldest();
  Instance* instance = TakeParked(prefab.name);
  if (!instance) instance = Make(prefab);
  if (!instance) return nullptr;

  GameObject* object = instance->object.get();
  Transform& t = object->transform();
  Transform* place = parent ? parent : Holder();
  if (t.parent() != place) t.SetParent(place, false);
  // Set after the parent, so that changing the parent cannot disturb the final pose.
  t.SetPositionAndRotation(position, rotation);
  // The record is complete before SetActive and the notices, because the code they run may ask
  // IsSpawned or despawn the object at once.
  instance->spawned = true;
  ++instance->generation;
  instance->serial = ++spawnSerial_;
  object->SetActive(true);
  Notify(*instance, true);
  // Returned even when an OnSpawned has already despawned it again; IsSpawned tells.
  return object;
}

void Pool::Despawn(GameObject* object, float delay) {
  if (!object) {
    LogWarning("Pool \"{}\": despawn of no object ignored", name_);
    return;
  }
  Instance* instance = Find(object);
  if (!instance) {
    if (Pool* owner = Pools::PoolOf(object))
      LogWarning("Pool \"{}\": \"{}\" belongs to pool \"{}\"; despawn ignored", name_,
                 object->name(), owner->name());
    else
      LogWarning("Pool \"{}\": \"{}\" was not spawned by this pool; despawn ignored", name_,
                 object->name());
    return;
  }
  // Despawning a parked instance again is allowed and passes without a warning.
  if (!instance->spawned) return;
  if (delay > 0) {
    // Several timed despawns may wait for one instance. The first one due acts, and the rest are
    // dropped by the check in ProcessTimed.
    timed_.push_back({double(Time::time()) + delay, instance, instance->generation});
    return;
  }
  DespawnNow(*instance);
}

void Pool::DespawnNow(Instance& instance) {
  GameObject* object = instance.object.get();
  // A destroyed object cannot be reused, so its instance is marked as not spawned and not parked.
  if (!object || !instance.spawned) {
    instance.spawned = false;
    return;
  }
  const uint32_t generation = instance.generation;
  DespawnNested(*object);
  // A nested notice may have despawned (or even respawned) this one already.
  if (!instance.spawned || instance.generation != generation) return;
  // Cleared before the notices, so an OnDespawned that despawns its own object returns early
  // instead of recursing.
  instance.spawned = false;
  Notify(instance, false);
  // Fetched again because a notice may have destroyed the object.
  object = instance.object.get();
  if (!object || instance.spawned) return;
  // Comes after the notices, so OnDespawned still finds the object switched on.
  object->SetActive(false);
  Transform* holder = Holder();
  // Back under the holder, so the object does not go down with the parent it was spawned under.
  if (object->transform().parent() != holder) object->transform().SetParent(holder, false);
  // Parked last: a Spawn called from a notice cannot be handed an instance that is still on its
  // way out.
  parked_[instance.prefab].push_back(&instance);
}

void Pool::DespawnNested(GameObject& object) {
  if (object.children().empty()) return;
  // Despawns nest (a room's pickups hold their own effects), so each depth keeps a list.
  PoolService& registry = Registry();
  // A room uses list 0 while its pickups, despawned from the loop below, use list 1. A deque keeps
  // references valid when it grows at the end, so nested survives deeper calls that add lists.
  if (registry.nestedDepth == registry.nestedLists.size()) registry.nestedLists.emplace_back();
  std::vector<Instance*>& nested = registry.nestedLists[registry.nestedDepth++];
  nested.clear();
  registry.CollectNested(object, nested);
  // Spawned is tested again because the notices of one nested instance may already have despawned
  // another in the list.
  for (size_t i = 0; i < nested.size(); ++i)
    if (nested[i]->spawned) nested[i]->pool->DespawnNow(*nested[i]);
  nested.clear();
  // Must be reached on every way out, or later despawns would start at too deep a list.
  --registry.nestedDepth;
}

bool Pool::Notify(Instance& instance, bool spawned) {
  const uint32_t generation = instance.generation;
  for (size_t i = 0; i < instance.notices.size(); ++i) {
    const auto& notice = instance.notices[i];
    // Components destroyed since the instance was made are skipped.
    if (!notice.component) continue;
    if (spawned)
      notice.target->OnSpawned();
    else
      notice.target->OnDespawned();
    // A notice that despawned or respawned the instance ends this round of notices.
    if (instance.spawned != spawned || instance.generation != generation) return false;
  }
  return true;
}

void Pool::DespawnAll() {
  // Instances spawned by the notices of this call stay out.
  const size_t count = instances_.size();
  // Goes by index because notices may make instances and so move the vector's storage; the records
  // themselves stay put.
  for (size_t i = 0; i < count; ++i) {
    Instance* instance = instances_[i].get();
    if (instance->spawned && instance->object) DespawnNow(*instance);
  }
}

bool Pool::IsSpawned(const GameObject* object) const {
  const Instance* instance = object ? Find(object) : nullptr;
  return instance && instance->spawned;
}

void Pool::Preload(const Prefab& prefab, int count) {
  if (!prefab.build) {
    LogError("Pool \"{}\": template \"{}\" has no builder; nothing preloaded", name_, prefab.name);
    return;
  }
  // Tops up to count: with 3 waiting and a count of 5 it makes 2, and with 5 or more it makes
  // none.
  for (int waiting = waitingCount(prefab.name); waiting < count; ++waiting) {
    Instance* instance = Make(prefab);
    // A template that makes no object ends the loop, as waiting would otherwise go up without an
    // instance.
    if (!instance) return;
    parked_[prefab.name].push_back(instance);
  }
}

void Pool::PreloadOverFrames(const Prefab& prefab, int count) {
  if (!prefab.build) {
    LogError("Pool \"{}\": template \"{}\" has no builder; nothing preloaded", name_, prefab.name);
    return;
  }
  Registry().queued.push_back({this, &prefab, count});
}

int Pool::waitingCount(const std::string& prefabName) const {
  // Counts from the instances, not the parked list, so one whose despawn notices are still running
  // already counts as waiting.
  int waiting = 0;
  for (auto& instance : instances_)
    if (instance->object && !instance->spawned && instance->prefab == prefabName) ++waiting;
  return waiting;
}

int Pool::spawnedCount() const {
  int n = 0;
  for (auto& instance : instances_)
    n += instance->spawned && instance->object;
  return n;
}

int Pool::parkedCount() const {
  int n = 0;
  for (auto& instance : instances_)
    n += !instance->spawned && instance->object;
  return n;
}

void Pool::RecycleOldest() {
  Instance* oldest = nullptr;
  for (auto& instance : instances_)
    if (instance->spawned && instance->object && (!oldest || instance->serial < oldest->serial))
      oldest = instance.get();
  if (oldest) DespawnNow(*oldest);
}

void Pool::ProcessTimed(double now) {
  if (timed_.empty()) return;
  // Timed despawns added by notices in this loop land past count and wait for the next call.
  const size_t count = timed_.size();
  for (size_t i = 0; i < count; ++i) {
    if (!timed_[i].instance || timed_[i].at > now) continue;
    // Copied because a notice may add entries and move the vector. Clearing the instance marks the
    // entry as done, and removal waits until after the loop so the indexes hold.
    const TimedDespawn due = timed_[i];
    timed_[i].instance = nullptr;
    // Example: generation 4 is due in 2 s but is despawned after 1 s and spawned again as 5. The
    // entry still says 4, so the new spawn is left alone.
    if (due.instance->spawned && due.instance->generation == due.generation)
      DespawnNow(*due.instance);
  }
  std::erase_if(timed_, [](const TimedDespawn& t) { return t.instance == nullptr; });
}

void Pool::Prune() {
  // Tests the record's Ref, so the lists below must be cleaned while the records still exist;
  // instances_ is erased last.
  auto dead = [](const Instance* instance) { return !instance->object; };
  for (auto& [prefab, list] : parked_)
    std::erase_if(list, dead);
  std::erase_if(timed_, [&](const TimedDespawn& t) { return !t.instance || dead(t.instance); });
  auto& index = Registry().byObject;
  std::erase_if(instances_, [&](const std::unique_ptr<Instance>& instance) {
    if (!dead(instance.get())) return false;
    auto it = index.find(instance->key);
    // The entry goes only if it still points to this record; a newer instance may have been filed
    // under the same address.
    if (it != index.end() && it->second == instance.get()) index.erase(it);
    return true;
  });
}

// ---- Pools facade -----------------------------------------------------------------------------

void Pools::Install() {
  // Fetching the service is enough: its constructor registers the listeners.
  Registry();
}

Pool& Pools::Get(const std::string& name) {
  return Registry().Get(name);
}

bool Pools::Exists(const std::string& name) {
  // Uses FindService, so that merely asking does not set up the service.
  auto* registry = Engine::Exists() ? Engine::Current().FindService<PoolService>() : nullptr;
  return registry && registry->pools.count(name) > 0;
}

void Pools::DespawnAllPools() {
  auto* registry = Engine::Exists() ? Engine::Current().FindService<PoolService>() : nullptr;
  if (!registry) return;
  // A notice may create a pool during the loop; inserting into a map leaves its iterators valid.
  for (auto& [name, pool] : registry->pools)
    pool->DespawnAll();
}

Pool* Pools::PoolOf(const GameObject* object) {
  auto* registry = Engine::Exists() ? Engine::Current().FindService<PoolService>() : nullptr;
  // Null for a null object, for one that no pool made, and when there is no engine or service.
  return registry && object ? registry->OwnerOf(object) : nullptr;
}

}  // namespace engine
