/*
 * Creates, switches and removes the objects of the scene tree. Create gives ownership to the
 * parent or to the scene's roots, and Attach wakes a new component unless a build or an inactive
 * object holds it back. Destroy only queues the work on the engine, while DestroyImmediate passes
 * it on at once.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {}

GameObject::~GameObject() {
  // Children go first, so a component's destructor never sees a half-destroyed parent.
  children_.clear();
  components_.clear();
}

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
  Engine& e = Engine::Current();
  GameObject* parentObject = parent ? &parent->gameObject() : nullptr;
  Scene* scene = parentObject ? parentObject->scene_ : &e.activeScene();
  // The constructor is private, so make_unique could not call it.
  auto holder = std::unique_ptr<GameObject>(new GameObject(name, scene));
  GameObject* o = holder.get();
  o->parent_ = parentObject;
  if (parentObject)
    parentObject->children_.push_back(std::move(holder));
  else
    scene->roots_.push_back(std::move(holder));
  o->activeInHierarchy_ = parentObject ? parentObject->activeInHierarchy_ : true;
  if (e.building()) e.NoteBuilt(o);
  return o;
}

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on || destroyed_) return;
  activeSelf_ = on;
  const bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
  const bool effective = on && parentActive;
  // Under an inactive parent only activeSelf_ changes; the effective state stays off and no hooks
  // run.
  if (effective != activeInHierarchy_) Engine::Current().SetHierarchyActive(*this, effective);
}

void GameObject::Attach(std::unique_ptr<Component> c, uint32_t hooks) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  raw->hooks_ = hooks;
  // Stored before OnWake, so the hook can already find its own component through GetComponent.
  components_.push_back(std::move(c));
  Engine& e = Engine::Current();
  if (e.building() || !activeInHierarchy_ || destroyed_) return;
  raw->woken_ = true;
  raw->OnWake();
  e.RefreshComponent(*raw);
}

void Destroy(GameObject* object, float delay) {
  if (!object || object->destroyed_) return;
  Engine& e = Engine::Current();
  if (delay > 0) {
    // destroyPending_ stays false while the delay runs, so a plain Destroy can still queue the
    // object sooner.
    e.timedDestroys_.push_back({e.time_ + delay, Ref<GameObject>(object)});
    return;
  }
  // Repeated calls leave a single entry in the queue.
  if (object->destroyPending_) return;
  object->destroyPending_ = true;
  e.destroyQueue_.push_back(Ref<GameObject>(object));
}

void Destroy(Component* component) {
  if (!component || component->destroyed_) return;
  Engine::Current().destroyComponentQueue_.push_back(Ref<Component>(component));
}

void DestroyImmediate(GameObject* object) {
  if (object) Engine::Current().DestroyNow(*object);
}

void KeepAcrossScenes(GameObject* object) {
  if (!object) return;
  Engine& e = Engine::Current();
  GameObject* root = &object->transform().root()->gameObject();
  if (root->scene_ == e.persistent_.get()) return;
  Scene* from = root->scene_;
  auto& roots = from->roots_;
  for (auto it = roots.begin(); it != roots.end(); ++it)
    if (it->get() == root) {
      // Ownership leaves the slot before the erase, which would otherwise delete the whole tree.
      // The erase also invalidates the iterator, hence the break.
      std::unique_ptr<GameObject> holder = std::move(*it);
      roots.erase(it);
      e.persistent_->roots_.push_back(std::move(holder));
      break;
    }
  // Every object holds its own scene pointer, so the walk updates the root and all descendants;
  // children created later copy it from their parent.
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->scene_ = e.persistent_.get();
    for (auto& c : o->children_)
      stack.push_back(c.get());
  }
}

}  // namespace engine
