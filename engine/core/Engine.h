#pragma once
// The engine instance and its frame loop.
//
// One frame, in this order (the named events are the steps the engine's services listen to;
// each step has its own event, so the order does not depend on which service was made first):
//   1. input            onInput: Input applies the events queued since the last frame, then
//                       a playing input script queues its next actions (seen next frame)
//   2. service answers  onServiceAnswers: answers of the platform services (sdk Dispatcher)
//                       reach their callbacks
//   3. UI pointer       onUiPointer: UiSystem routes the pointer to widgets (presses, clicks)
//   4. fixed steps      for each due step: OnFixedStep, onPhysicsStep (PhysicsWorld steps the
//                       world, then calls the trigger and collision hooks), FixedStep() routines
//   5. start            OnStart of components that became live since the last frame
//   6. update           OnUpdate
//   7. calls            delayed calls that are due (CallLater, CallRepeating)
//   8. routines         routine waits that are due (Seconds, RealSeconds, frames, Until, While)
//   9. tweens           onTweens: TweenSystem moves Tween components and value tweens (fades of
//                       music and panels, counters)
//  10. overlays         onOverlays: the service overlays (sdk OverlayPresenter) count down
//  11. audio            onAudio: AudioSystem advances the playing sources
//  12. timed despawns   onTimedDespawns: Pools hands back instances whose despawn delay is up
//  13. late             OnLateUpdate
//  14. culling          onCull: Renderer culls each camera's view into the lists it draws
//                       (nothing is drawn yet)
//  15. render           onRender: Renderer draws the cameras, then the UI (Renderer::onOverlay)
//  16. end              EndOfFrame() routines, then onEndOfFrame (Localization: tables ready)
//  17. cleanup          Destroy() takes effect (OnDisable, OnDestroy), timed destroys that are
//                       due, then a requested scene load
//
// The core services are made when the engine starts, in this order: Input, Renderer,
// UiSystem, PhysicsWorld, TweenSystem, AudioSystem (its backend as chosen beforehand with
// AudioSystem::SetDefaultBackend), Pools. They are destroyed in the reverse order, after every
// object. Other services (storage, localisation, the sdk's) are made on first use through
// Engine::Service<T>() and destroyed with the engine, last made first.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace engine {

class Scheduler;

/// Base of engine services; any type with a default constructor can be one.
class Service {
 public:
  virtual ~Service() = default;
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The live engine (there is one at a time).
  static Engine& Current();
  static bool Exists();

  // ---- Driving -----------------------------------------------------------------------------
  /// Runs one frame whose wall-clock length is `realDelta` seconds: TickLogic, then
  /// TickRender.
  void Tick(double realDelta);
  /// The frame's steps up to the render (1 to 14 above).
  void TickLogic(double realDelta);
  /// The frame's render and the steps after it (15 to 17). A driver with a window shows the
  /// previous frame between the two halves, so that the game's logic and the culling run while
  /// a software renderer finishes that frame's pixels.
  void TickRender();
  /// Runs n frames of `realDelta` each (the simulated clock).
  void RunFrames(int n, double realDelta = 1.0 / 60.0);
  /// Runs frames until `seconds` of real time have passed.
  void RunSeconds(double seconds, double realDelta = 1.0 / 60.0);
  /// Asks the driver to stop after this frame (Application::Quit).
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  /// Sends the pause / focus notices to every component and to onAppPause / onAppFocus.
  void NotifyAppPause(bool paused);
  void NotifyAppFocus(bool focused);
  /// Sends the quit notices (OnAppQuit, onAppQuit). Safe to call once; the destructor calls it.
  void NotifyAppQuit();

  // ---- The frame's steps, for engine services (see the table above) -------------------------
  Event<> onInput;
  Event<> onServiceAnswers;
  Event<> onUiPointer;
  Event<float> onPhysicsStep;  ///< One fixed step of `dt` game seconds.
  Event<> onTweens;
  Event<> onOverlays;
  Event<> onAudio;
  Event<> onTimedDespawns;
  Event<> onCull;
  Event<> onRender;
  Event<> onEndOfFrame;  ///< After EndOfFrame() routines, before destroys.
  Event<const std::string&> onSceneLoaded;
  Event<> onBeforeSceneUnload;  ///< Just before the open scene is torn down.
  Event<bool> onAppPause;
  Event<bool> onAppFocus;
  Event<> onAppQuit;

  // ---- Services ------------------------------------------------------------------------------
  template <class T>
  T& Service() {
    auto key = std::type_index(typeid(T));
    auto it = services_.find(key);
    if (it == services_.end()) {
      auto holder = std::make_unique<Holder<T>>();
      T* raw = &holder->value;
      serviceOrder_.push_back(key);
      services_.emplace(key, std::move(holder));
      return *raw;
    }
    return static_cast<Holder<T>*>(it->second.get())->value;
  }
  template <class T>
  T* FindService() {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : &static_cast<Holder<T>*>(it->second.get())->value;
  }

  // ---- Scenes --------------------------------------------------------------------------------
  Scene& activeScene() { return *active_; }
  Scene& persistentScene() { return *persistent_; }
  /// Visits every object of the open and the persistent scene, depth first.
  void ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive = false);
  /// The first object, in ForEachObject's order, that `match` accepts; the walk stops there.
  GameObject* FindObject(const std::function<bool(GameObject&)>& match,
                         bool includeInactive = false);
  /// Loads a registered scene at once (outside a frame: tests and the driver's first scene).
  void LoadSceneNow(const std::string& name);

  Scheduler& scheduler() { return *scheduler_; }
  /// True while a scene or template is being built (hooks wait until the build ends).
  bool building() const { return buildDepth_ > 0; }
  int64_t frameCount() const { return frame_; }
  bool inFixedStep() const { return inFixedStep_; }

 private:
  friend class Time;
  friend class GameObject;
  friend class Component;
  friend class SceneManager;
  friend class Transform;
  friend GameObject* Instantiate(const Prefab&, const Vec3&, const Quat&, Transform*);
  friend GameObject* Instantiate(const Prefab&, Transform*);
  friend void Destroy(GameObject*, float);
  friend void Destroy(Component*);
  friend void DestroyImmediate(GameObject*);
  friend void KeepAcrossScenes(GameObject*);

  struct HolderBase {
    virtual ~HolderBase() = default;
  };
  template <class T>
  struct Holder : HolderBase {
    T value;
  };

  // Makes the core services in their fixed order (EngineServices.cpp).
  void CreateCoreServices();

  // Lifecycle plumbing (Engine.cpp).
  void BeginBuild() { ++buildDepth_; }
  void EndBuild();
  void NoteBuilt(GameObject* o) { built_.push_back(Ref<GameObject>(o)); }
  void ActivateTree(GameObject& root);
  void SetHierarchyActive(GameObject& o, bool active);
  void SetFlags(GameObject& o, bool parentActive, std::vector<GameObject*>& changed);
  void RefreshComponent(Component& c);
  void WakeTree(GameObject& o);
  void EnableTree(GameObject& o);
  void AddToPhases(Component& c);
  void RemoveFromPhases(Component& c);
  void RunPhase(int phase);
  void RunStarts();
  void DestroyNow(GameObject& o);
  void TearDown(GameObject& o);
  void DestroyComponentNow(Component& c);
  void ProcessDestroys();
  void ProcessSceneLoad();
  void SwitchScene(const std::string& name);
  void FixedSteps();
  void BroadcastApp(uint32_t hook, const std::function<void(Component&)>& fn);

  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scheduler> scheduler_;
  std::map<std::type_index, std::unique_ptr<HolderBase>> services_;
  std::vector<std::type_index> serviceOrder_;

  std::vector<Component*> phases_[3];
  bool phaseHoles_[3] = {false, false, false};
  std::vector<Ref<Component>> startQueue_;
  std::vector<Ref<Component>> startBatch_;  // the starts being run now
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> destroyComponentQueue_;
  struct TimedDestroy {
    double at;
    Ref<GameObject> object;
  };
  std::vector<TimedDestroy> timedDestroys_;
  int buildDepth_ = 0;
  std::deque<std::vector<GameObject*>> changedLists_;  // per nesting depth of SetActive
  size_t changedDepth_ = 0;
  std::vector<Ref<GameObject>> built_;

  std::string pendingScene_;
  std::shared_ptr<AsyncOperation> pendingAsync_;
  std::string pendingAsyncScene_;
  std::vector<std::shared_ptr<AsyncOperation>> pendingUnloads_;

  // Clocks.
  double time_ = 0, realtime_ = 0, fixedTime_ = 0;  // realtime_: unscaledTime, realtimeSinceStartup
  float deltaTime_ = 0, unscaledDelta_ = 0, timeScale_ = 1, fixedDelta_ = 0.02f;
  float maximumDelta_ = 1.0f / 3.0f;
  double fixedAccumulator_ = 0;
  bool inFixedStep_ = false;
  int64_t frame_ = 0;
  bool quitRequested_ = false;
  bool quitNotified_ = false;
};

template <class T>
T* FindObjectOfType(bool includeInactive) {
  T* found = nullptr;
  Engine::Current().FindObject(
      [&](GameObject& o) {
        found = o.GetComponent<T>();
        return found != nullptr;
      },
      includeInactive);
  return found;
}

}  // namespace engine
