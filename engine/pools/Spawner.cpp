/*
 * Turns a weighted list of templates into instances taken from a named pool at the component's own
 * pose. The picking and index overloads end in the one that takes a template, which asks the pool
 * for an instance and then fires onSpawn; a cycle is a repeating call that goes through the same
 * path. The despawner works the other way, looking up the pool that made its object and handing
 * the object back.
 */
#include "engine/pools/Spawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/pools/Pools.h"
#include "engine/util/NoRepeatPicker.h"

namespace engine {
namespace {
constexpr const char* kCycleCall = "Spawner.Cycle";
}  // namespace

void Spawner::AddTemplate(Prefab prefab, float weight) {
  templates_.push_back({std::move(prefab), weight});
  weights_.reserve(templates_.size());  // the pick's weights, made room for here
}

// Later entries move down to fill the gap, so an index held for a template behind a removed one
// names another afterwards.
void Spawner::RemoveTemplate(const std::string& name) {
  std::erase_if(templates_, [&](const Entry& e) { return e.prefab.name == name; });
}

// A replacement is copied into the entry's own storage (a spawner switching its one template
// at each spawn makes no copy on the heap once its name fits).
void Spawner::ReplaceTemplate(int index, const Prefab& prefab) {
  if (index < 0 || index >= static_cast<int>(templates_.size())) {
    LogWarning("Spawner on \"{}\": no template at {} to replace; \"{}\" added instead",
               gameObject().name(), index, prefab.name);
    AddTemplate(prefab);
    return;
  }
  templates_[index].prefab = prefab;
}

bool Spawner::ReplaceTemplate(const std::string& oldName, const Prefab& prefab) {
  for (auto& entry : templates_)
    if (entry.prefab.name == oldName) {
      entry.prefab = prefab;
      return true;
    }
  return false;
}

void Spawner::SetWeight(int index, float weight) {
  if (index < 0 || index >= static_cast<int>(templates_.size())) {
    LogWarning("Spawner on \"{}\": no template at {} to weigh", gameObject().name(), index);
    return;
  }
  templates_[index].weight = weight;
}

GameObject* Spawner::Spawn() {
  // Opened before the pick so that the weighted draw also comes from the spawner's own sequence;
  // the overload taking a template opens its scope only once a template is chosen.
  std::optional<RandomSequence::Scope> own;
  if (ownDraws_) own.emplace(*ownDraws_);
  return SpawnPicked();
}

GameObject* Spawner::SpawnPicked() {
  weights_.clear();
  for (auto& entry : templates_)
    weights_.push_back(entry.weight);
  const int pick = PickWeighted(weights_);
  if (pick < 0) {
    LogWarning("Spawner on \"{}\": no template to spawn", gameObject().name());
    return nullptr;
  }
  return Spawn(templates_[pick].prefab);
}

GameObject* Spawner::Spawn(int index) {
  if (index < 0 || index >= static_cast<int>(templates_.size())) {
    LogWarning("Spawner on \"{}\": no template at {}", gameObject().name(), index);
    return nullptr;
  }
  return Spawn(templates_[index].prefab);
}

GameObject* Spawner::Spawn(const Prefab& prefab) {
  // The scope lasts until the return, so it covers the pool's spawn notices and the onSpawn
  // listeners too.
  std::optional<RandomSequence::Scope> own;
  if (ownDraws_) own.emplace(*ownDraws_);
  Transform& at = transform();
  GameObject* instance =
      Pools::Get(pool).Spawn(prefab, at.position(), at.rotation(), spawnAsChild ? &at : nullptr);
  if (instance) onSpawn.Invoke(instance);
  return instance;
}

void Spawner::OnPoolReady() {
  weights_.reserve(templates_.size());
  if (spawnAsChild) gameObject().ReserveChildren(gameObject().children().size() + 1);
}

void Spawner::Play() {
  if (!isActiveAndEnabled()) {
    LogWarning("Spawner on \"{}\" is switched off; Play ignored", gameObject().name());
    return;
  }
  // Ends a cycle already running, so a second Play restarts it instead of leaving two repeating
  // calls.
  Stop();
  playing_ = true;
  spawnedInCycle_ = 0;
  CycleStep();
  // The first step may already have ended the cycle, through a count of 1 or a listener calling
  // Stop. With count 3 and interval 2, spawns come at 0, 2 and 4 seconds.
  if (playing_) CallRepeating(kCycleCall, interval, interval, [this] { CycleStep(); });
}

void Spawner::Stop() {
  if (!playing_) return;
  playing_ = false;
  CancelCalls(kCycleCall);
}

void Spawner::CycleStep() {
  if (!playing_) return;
  // Counted whatever Spawn returns, so a failed spawn uses up one of the count.
  ++spawnedInCycle_;
  Spawn();
  if (count > 0 && spawnedInCycle_ >= count) Stop();
}

void Despawner::Despawn(float delay) {
  if (Pool* owner = Pools::PoolOf(&gameObject())) {
    owner->Despawn(&gameObject(), delay);
    return;
  }
  LogWarning("Despawner: \"{}\" was not made by a pool; left alone", gameObject().name());
}

}  // namespace engine
