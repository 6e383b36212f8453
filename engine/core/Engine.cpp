/*
 * Drives the frame and the life of scenes, objects and components. TickLogic advances the clocks
 * and runs the steps up to culling; TickRender draws, then applies queued destroys and a requested
 * scene load. A component's flags feed RefreshComponent, which alone decides when it goes live,
 * queues its start and puts it in the phase lists. Builds hold hooks back until EndBuild wakes and
 * then enables the new trees. Hooks can re-enter nearly all of this, so state is changed before a
 * hook is called, and lists are walked by index or through Refs.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"

namespace engine {

// Gives null for a name that has no builder; SwitchScene relies on that.
const SceneManager::Builder* FindSceneBuilder(const std::string& name);

namespace {
Engine* gCurrent = nullptr;
enum Phase { kFixed = 0, kUpdate = 1, kLate = 2 };
// Indexed by Phase, so the order here must match the enum and the slots in Component::phaseSlot_.
constexpr uint32_t kPhaseBits[3] = {kHookFixedStep, kHookUpdate, kHookLateUpdate};
}  // namespace

Engine::Engine()
    : persistent_(std::make_unique<Scene>("KeepAcrossScenes")),
      active_(std::make_unique<Scene>("Empty")),
      scheduler_(std::make_unique<Scheduler>()) {
  if (gCurrent) LogError("A second engine was created while one is live");
  // Set before the core services are made, so Current() already works while they are constructed.
  gCurrent = this;
  // Room for a level's live components: these lists grow only past the most a run has had.
  for (auto& list : phases_)
    list.reserve(4096);
  startQueue_.reserve(1024);
  startBatch_.reserve(1024);
  CreateCoreServices();
}

Engine::~Engine() {
  NotifyAppQuit();
  // Objects go first (their OnDisable/OnDestroy may still use services), then routines,
  // then the services in reverse order of creation.
  for (Scene* s : {active_.get(), persistent_.get()})
    while (!s->roots_.empty())
      DestroyNow(*s->roots_.back());
  scheduler_->Clear();
  for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it)
    services_.erase(*it);
  // Cleared last, because OnDestroy hooks and service destructors may still call Current().
  gCurrent = nullptr;
}

Engine& Engine::Current() {
  return *gCurrent;
}
bool Engine::Exists() {
  return gCurrent != nullptr;
}

// ---- Frame loop -------------------------------------------------------------------------------

void Engine::Tick(double realDelta) {
  TickLogic(realDelta);
  TickRender();
}

// The cap applies to real seconds, before scaling: a 0.5 s hitch at time scale 0.5 gives min(0.5,
// 0.333) * 0.5 = 0.167 s of game time, while the real-time clock moves the full 0.5 s. A negative
// delta counts as zero.
void Engine::TickLogic(double realDelta) {
  if (realDelta < 0) realDelta = 0;
  ++frame_;
  unscaledDelta_ = static_cast<float>(realDelta);
  realtime_ += realDelta;
  deltaTime_ = std::min(static_cast<float>(realDelta), maximumDelta_) * timeScale_;
  time_ += deltaTime_;
  // The scheduler gets the new clocks before any step of this frame can start a routine or a
  // delayed call.
  scheduler_->SetNow(time_, realtime_, frame_);

  onInput.Invoke();
  onServiceAnswers.Invoke();
  onUiPointer.Invoke();
  FixedSteps();
  RunStarts();
  RunPhase(kUpdate);
  scheduler_->RunDueCalls(time_);
  scheduler_->RunDueRoutines(time_, realtime_, frame_);
  onTweens.Invoke();
  onOverlays.Invoke();
  onAudio.Invoke();
  onTimedDespawns.Invoke();
  RunPhase(kLate);
  onCull.Invoke();
}

void Engine::TickRender() {
  onRender.Invoke();
  scheduler_->RunEndOfFrameRoutines();
  onEndOfFrame.Invoke();
  // Cleanup follows rendering and the end-of-frame routines, so queued objects are not freed while
  // those still run. The scene load then starts with the destroy queues empty.
  ProcessDestroys();
  ProcessSceneLoad();
}

void Engine::RunFrames(int n, double realDelta) {
  for (int i = 0; i < n && !quitRequested_; ++i)
    Tick(realDelta);
}

// The 1e-9 slack absorbs rounding: sixty additions of 1/60 may land just below 1.0 and would
// otherwise cost a 61st frame. realDelta must be above zero, or only a quit request ends the loop.
void Engine::RunSeconds(double seconds, double realDelta) {
  const double end = realtime_ + seconds - 1e-9;
  while (realtime_ < end && !quitRequested_)
    Tick(realDelta);
}

void Engine::FixedSteps() {
  if (timeScale_ <= 0) return;
  fixedAccumulator_ += deltaTime_;
  const float frameDelta = deltaTime_;
  // Accumulated rounding must not skip a step that is due: compare with a small tolerance.
  while (fixedAccumulator_ + 1e-7 >= fixedDelta_) {
    const float step = fixedDelta_;
    fixedAccumulator_ -= step;
    fixedTime_ += step;
    inFixedStep_ = true;
    // Hooks in the step read the step length as their delta time; the frame's value is put back
    // afterwards for the update phase.
    deltaTime_ = step;
    RunPhase(kFixed);
    onPhysicsStep.Invoke(step);
    scheduler_->RunFixedStepRoutines();
    inFixedStep_ = false;
    deltaTime_ = frameDelta;
  }
}

void Engine::RunPhase(int phase) {
  std::vector<Component*>& list = phases_[phase];
  // The count is fixed up front, so components appended by a hook wait for the next run of this
  // phase. Entries are read by index because an append may move the vector's storage.
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    // A null is the hole left by RemoveFromPhases. Holes are closed only in ProcessDestroys,
    // outside the phases, so indices hold still during this loop.
    if (!c) continue;
    switch (phase) {
      case kFixed:
        c->OnFixedStep();
        break;
      case kUpdate:
        c->OnUpdate();
        break;
      case kLate:
        c->OnLateUpdate();
        break;
    }
  }
}

// Each round runs what the previous one queued. After 64 rounds the remaining entries stay in
// startQueue_ for the next frame.
void Engine::RunStarts() {
  // Components switched on by an OnStart start in this same pass (bounded, in case of a loop).
  for (int round = 0; round < 64 && !startQueue_.empty(); ++round) {
    // The two lists trade places, so both keep their room and a start allocates nothing.
    std::vector<Ref<Component>>& batch = startBatch_;
    batch.swap(startQueue_);
    for (auto& ref : batch) {
      Component* c = ref.get();
      if (!c) continue;
      c->startQueued_ = false;
      // A component that is no longer live is dropped here; RefreshComponent queues it again when
      // it comes back, since started_ is still false.
      if (c->started_ || !c->live_) continue;  // waits until it is live again
      // Set before the hook, so a component that switches itself off and on inside OnStart goes
      // straight to the phase lists and is not queued twice.
      c->started_ = true;
      c->OnStart();
      if (c->live_) AddToPhases(*c);
    }
    batch.clear();
  }
}

// ---- Lifecycle --------------------------------------------------------------------------------

void Engine::AddToPhases(Component& c) {
  for (int p = 0; p < 3; ++p)
    if ((c.hooks_ & kPhaseBits[p]) && c.phaseSlot_[p] < 0) {
      c.phaseSlot_[p] = static_cast<int32_t>(phases_[p].size());
      phases_[p].push_back(&c);
    }
}

// Leaves a hole instead of erasing, since erasing would shift the slots of later components and
// upset a phase that is running.
void Engine::RemoveFromPhases(Component& c) {
  for (int p = 0; p < 3; ++p)
    if (c.phaseSlot_[p] >= 0) {
      phases_[p][c.phaseSlot_[p]] = nullptr;
      c.phaseSlot_[p] = -1;
      phaseHoles_[p] = true;
    }
}

// Compares what the flags ask for with live_ and acts only on a difference, so callers may call it
// freely. A component's first time live queues OnStart; later times put it straight back in the
// phase lists. live_ changes before the hook, so a nested call sees the new state.
void Engine::RefreshComponent(Component& c) {
  if (building()) return;
  const bool desired = c.enabled_ && c.woken_ && !c.destroyed_ && c.gameObject_->activeInHierarchy_;
  if (desired && !c.live_) {
    c.live_ = true;
    if (c.started_)
      AddToPhases(c);
    else if (!c.startQueued_) {
      c.startQueued_ = true;
      startQueue_.push_back(Ref<Component>(&c));
    }
    c.OnEnable();
  } else if (!desired && c.live_) {
    c.live_ = false;
    RemoveFromPhases(c);
    c.OnDisable();
  }
}

// Parents wake before children. woken_ is set ahead of the hook, so a nested walk cannot wake a
// component twice, and the index loops pick up components or children that OnWake appends.
void Engine::WakeTree(GameObject& o) {
  if (!o.activeInHierarchy_ || o.destroyed_) return;
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component* c = o.components_[i].get();
    if (c->woken_ || c->destroyed_) continue;
    c->woken_ = true;
    c->OnWake();
    if (!o.activeInHierarchy_) return;  // switched itself off while waking
  }
  for (size_t i = 0; i < o.children_.size(); ++i)
    WakeTree(*o.children_[i]);
}

void Engine::EnableTree(GameObject& o) {
  if (!o.activeInHierarchy_ || o.destroyed_) return;
  for (size_t i = 0; i < o.components_.size(); ++i) {
    RefreshComponent(*o.components_[i]);
    if (!o.activeInHierarchy_) return;  // switched off from inside an OnEnable
  }
  for (size_t i = 0; i < o.children_.size(); ++i)
    EnableTree(*o.children_[i]);
}

void Engine::SetHierarchyActive(GameObject& o, bool active) {
  // Switching can nest (an OnDisable switches another object), so each depth has its own
  // list; the lists are kept, and a pool spawn or despawn allocates nothing here.
  if (changedDepth_ == changedLists_.size()) changedLists_.emplace_back();
  // This reference survives nested calls because a deque's emplace_back does not move existing
  // elements; a vector of lists would break it.
  std::vector<GameObject*>& changed = changedLists_[changedDepth_++];
  changed.clear();
  const bool parentActive = o.parent_ ? o.parent_->activeInHierarchy_ : true;
  // Flags for the whole subtree settle before any hook runs, so a hook never sees a half-switched
  // tree.
  SetFlags(o, parentActive, changed);
  if (!building()) {
    if (active) {
      WakeTree(o);
      EnableTree(o);
    } else {
      for (size_t n = 0; n < changed.size(); ++n) {
        GameObject* g = changed[n];
        for (size_t i = 0; i < g->components_.size(); ++i) {
          Component* c = g->components_[i].get();
          ++c->routineEpoch_;  // switching off ends the object's routines
          RefreshComponent(*c);
        }
      }
    }
  }
  changedLists_[--changedDepth_].clear();
}

// Records only objects whose effective state changed. A child with activeSelf_ off under a parent
// being switched off was inactive already, so it is not listed.
void Engine::SetFlags(GameObject& o, bool parentActive, std::vector<GameObject*>& changed) {
  const bool effective = o.activeSelf_ && parentActive && !o.destroyed_;
  if (effective != o.activeInHierarchy_) {
    o.activeInHierarchy_ = effective;
    changed.push_back(&o);
  }
  for (auto& c : o.children_)
    SetFlags(*c, effective, changed);
}

void Engine::EndBuild() {
  // Only the outermost build goes on; a nested Instantiate leaves its objects to wake with the
  // rest.
  if (--buildDepth_ > 0) return;
  std::vector<Ref<GameObject>> built;
  // Taken out first, so a build started by one of the hooks below collects into a fresh list. The
  // Refs let the loops skip objects that a hook destroyed.
  built.swap(built_);
  // Every component of the new trees wakes before any of them is enabled.
  for (auto& ref : built)
    if (GameObject* o = ref.get()) WakeTree(*o);
  for (auto& ref : built)
    if (GameObject* o = ref.get()) EnableTree(*o);
}

// Works in passes over the whole subtree: mark destroyed, disable, OnDestroy, then end lifetimes.
// Any OnDestroy can therefore still reach the other objects of the tree, and a nested destroy of a
// marked object returns at once.
void Engine::TearDown(GameObject& o) {
  // Hooks of the subtree: OnDisable of live components, then OnDestroy of woken ones.
  std::vector<GameObject*> nodes;
  std::vector<GameObject*> stack{&o};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    if (g->destroyed_) continue;
    g->destroyed_ = true;
    nodes.push_back(g);
    for (auto& c : g->children_)
      stack.push_back(c.get());
  }
  for (GameObject* g : nodes) {
    g->activeInHierarchy_ = false;
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      ++c->routineEpoch_;
      c->destroyed_ = true;
      RefreshComponent(*c);
    }
  }
  for (GameObject* g : nodes)
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      if (c->woken_) c->OnDestroy();
    }
  for (GameObject* g : nodes) {
    for (auto& c : g->components_)
      c->lifetime_.End();
    g->lifetime_.End();
  }
}

void Engine::DestroyNow(GameObject& o) {
  if (o.destroyed_) return;
  TearDown(o);
  auto& siblings = o.parent_ ? o.parent_->children_ : o.scene_->roots_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == &o; });
  if (it != siblings.end()) {
    // Ownership moves out before the erase, so the object's destructor runs when the sibling list
    // is consistent again.
    std::unique_ptr<GameObject> doomed = std::move(*it);
    siblings.erase(it);
  }
}

void Engine::DestroyComponentNow(Component& c) {
  if (c.destroyed_) return;
  // Marking it destroyed makes RefreshComponent see it as unwanted, which takes it out of the
  // phases and calls OnDisable before OnDestroy.
  c.destroyed_ = true;
  ++c.routineEpoch_;
  RefreshComponent(c);
  if (c.woken_) c.OnDestroy();
  c.lifetime_.End();
  auto& list = c.gameObject_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
  if (it != list.end()) {
    std::unique_ptr<Component> doomed = std::move(*it);
    list.erase(it);
  }
}

void Engine::ProcessDestroys() {
  if (!timedDestroys_.empty()) {
    // Due times are compared with the game clock, so timed destroys stand still at time scale 0.
    for (auto& t : timedDestroys_)
      if (t.at <= time_)
        if (GameObject* o = t.object.get()) Destroy(o);
    std::erase_if(timedDestroys_,
                  [&](const TimedDestroy& t) { return t.at <= time_ || !t.object; });
  }
  // Destroys requested from inside OnDestroy run in the same pass.
  while (!destroyComponentQueue_.empty() || !destroyQueue_.empty()) {
    std::vector<Ref<Component>> components;
    // Swapping the queue out lets hooks queue more destroys without disturbing this loop; the
    // outer loop picks those up.
    components.swap(destroyComponentQueue_);
    for (auto& ref : components)
      if (Component* c = ref.get()) DestroyComponentNow(*c);
    std::vector<Ref<GameObject>> objects;
    objects.swap(destroyQueue_);
    for (auto& ref : objects)
      if (GameObject* o = ref.get()) DestroyNow(*o);
  }
  // Closes the holes while keeping the order: [A, null, B] becomes [A, B] and B's slot goes from 2
  // to 1.
  for (int p = 0; p < 3; ++p) {
    if (!phaseHoles_[p]) continue;
    auto& list = phases_[p];
    size_t keep = 0;
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i]) {
        list[i]->phaseSlot_[p] = static_cast<int32_t>(keep);
        list[keep++] = list[i];
      }
    list.resize(keep);
    phaseHoles_[p] = false;
  }
}

// A background load takes at least two calls: the first raises progress to 0.9, and a later one
// switches once activation is allowed. A plain load wins over it, and the replaced operation is
// never marked done here.
void Engine::ProcessSceneLoad() {
  for (auto& op : pendingUnloads_) {
    op->progress = 1;
    op->isDone = true;
  }
  pendingUnloads_.clear();

  std::string target;
  std::shared_ptr<AsyncOperation> async;
  if (!pendingScene_.empty()) {
    target.swap(pendingScene_);
    if (pendingAsync_) pendingAsync_.reset();  // a plain load replaces a held background one
  } else if (pendingAsync_) {
    if (pendingAsync_->progress < 0.9f) {
      pendingAsync_->progress = 0.9f;  // the scene's data is ready; activation may be held
      return;
    }
    if (!pendingAsync_->allowSceneActivation) return;
    target = pendingAsyncScene_;
    // The request is moved into locals before the switch, so a load requested by a hook during it
    // is kept for the next frame.
    async.swap(pendingAsync_);
  }
  if (target.empty()) return;
  SwitchScene(target);
  if (async) {
    async->progress = 1;
    async->isDone = true;
  }
}

void Engine::SwitchScene(const std::string& name) {
  const SceneManager::Builder* builder = FindSceneBuilder(name);
  // Checked before anything is torn down, so an unknown name leaves the open scene running.
  if (!builder) {
    LogError("Scene '{}' is not registered", name);
    return;
  }
  onBeforeSceneUnload.Invoke();
  while (!active_->roots_.empty())
    DestroyNow(*active_->roots_.back());
  // Only active_ is replaced; objects in the persistent scene live on.
  active_ = std::make_unique<Scene>(name);
  BeginBuild();
  (*builder)(*active_);
  EndBuild();
  LogInfo("Scene '{}' loaded", name);
  onSceneLoaded.Invoke(name);
}

// Bypasses the pending requests: the old scene's objects are gone and the new ones awake when this
// returns.
void Engine::LoadSceneNow(const std::string& name) {
  SwitchScene(name);
}

void Engine::ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive) {
  FindObject(
      [&fn](GameObject& o) {
        fn(o);
        return false;
      },
      includeInactive);
}

// Children are pushed in reverse so they pop in order: a root R with children A and B is visited
// R, A, B. Skipping an inactive object skips its whole subtree. The stack holds raw pointers, so
// match must not destroy objects.
GameObject* Engine::FindObject(const std::function<bool(GameObject&)>& match,
                               bool includeInactive) {
  std::vector<GameObject*> stack;
  for (Scene* s : {active_.get(), persistent_.get()}) {
    for (auto it = s->roots_.rbegin(); it != s->roots_.rend(); ++it)
      stack.push_back(it->get());
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      if (o->destroyed_ || (!includeInactive && !o->activeInHierarchy_)) continue;
      if (match(*o)) return o;
      for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
        stack.push_back(it->get());
    }
  }
  return nullptr;
}

// Collects Refs first and calls afterwards, so a hook may destroy objects, including later
// targets. Only components live at collection time are called.
void Engine::BroadcastApp(uint32_t hook, const std::function<void(Component&)>& fn) {
  std::vector<Ref<Component>> targets;
  ForEachObject([&](GameObject& o) {
    for (auto& c : o.components_)
      if ((c->hooks_ & hook) && c->live_) targets.push_back(Ref<Component>(c.get()));
  });
  for (auto& ref : targets)
    if (Component* c = ref.get()) fn(*c);
}

void Engine::NotifyAppPause(bool paused) {
  BroadcastApp(kHookApp, [&](Component& c) { c.OnAppPause(paused); });
  onAppPause.Invoke(paused);
}

void Engine::NotifyAppFocus(bool focused) {
  BroadcastApp(kHookApp, [&](Component& c) { c.OnAppFocus(focused); });
  onAppFocus.Invoke(focused);
}

void Engine::NotifyAppQuit() {
  if (quitNotified_) return;
  // Set before the broadcast, so the destructor's call does nothing if a driver has already sent
  // the notice.
  quitNotified_ = true;
  BroadcastApp(kHookApp, [&](Component& c) { c.OnAppQuit(); });
  onAppQuit.Invoke();
}

// ---- Templates --------------------------------------------------------------------------------

GameObject* Instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                        Transform* parent) {
  Engine& e = Engine::Current();
  e.BeginBuild();
  GameObject* root = GameObject::Create(prefab.name, parent);
  if (prefab.build) prefab.build(*root);
  // Placed after build, so these values replace any pose build gave the root, and before EndBuild,
  // so OnWake sees the final position.
  root->transform().SetPositionAndRotation(position, rotation);
  e.EndBuild();
  return root;
}

// Keeps the pose that build or creation gave the root.
GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
  Engine& e = Engine::Current();
  e.BeginBuild();
  GameObject* root = GameObject::Create(prefab.name, parent);
  if (prefab.build) prefab.build(*root);
  e.EndBuild();
  return root;
}

}  // namespace engine
