#pragma once
// Game objects: a name, a tag, a layer, an active flag, a transform and components.
// Objects are owned by their scene (or their parent); keep Ref<GameObject> across frames.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class Engine;
class GameObject;
void Destroy(GameObject* object, float delay);
void KeepAcrossScenes(GameObject* object);

class GameObject {
 public:
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  /// Creates an object in the active scene, under `parent` when given. During a scene or
  /// template build its hooks wait until the build ends.
  static GameObject* Create(const std::string& name = "GameObject", Transform* parent = nullptr);

  // ---- Identity ----------------------------------------------------------------------------
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer & 31; }
  Lifetime& lifetime() { return lifetime_; }
  Scene* scene() const { return scene_; }

  // ---- Activation --------------------------------------------------------------------------
  /// Switches the object on or off. Safe from inside any hook, routine or event, also for
  /// the object running it; the hooks follow at once.
  void SetActive(bool on);
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// True from Destroy until the end of the frame, when it is gone.
  bool destroyPending() const { return destroyPending_; }

  // ---- Transform and components -----------------------------------------------------------
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  /// Adds a component; it wakes and enables at once when the object is active (and not
  /// being built).
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c), HooksOf<T>());
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    return out;
  }
  /// Searches this object and its descendants in hierarchy order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : children_)
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  /// Makes room for `n` children, so that children parented later allocate nothing.
  void ReserveChildren(size_t n) { children_.reserve(n); }
  GameObject* parent() const { return parent_; }

 private:
  friend class Transform;
  friend class Engine;
  friend class Scene;
  friend class Component;
  friend void Destroy(GameObject*, float);
  friend void Destroy(Component*);
  friend void KeepAcrossScenes(GameObject*);
  GameObject(std::string name, Scene* scene);

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    for (auto& child : children_)
      child->template CollectInChildren<T>(out, includeInactive);
  }
  void Attach(std::unique_ptr<Component> c, uint32_t hooks);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // set when the object joins a live tree
  bool destroyPending_ = false;
  bool destroyed_ = false;
  Scene* scene_ = nullptr;
  GameObject* parent_ = nullptr;
  Transform transform_{*this};
  Lifetime lifetime_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> children_;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

// ---- Creation and destruction --------------------------------------------------------------

/// Destroys an object (and its children) at the end of the frame, or after `delay` game
/// seconds.
void Destroy(GameObject* object, float delay);
inline void Destroy(GameObject* object) {
  Destroy(object, 0);
}
/// Removes one component at the end of the frame.
void Destroy(Component* component);
/// Destroys at once. Not from inside the object's own hooks.
void DestroyImmediate(GameObject* object);
/// Moves a root object (or the root of its tree) to the persistent scene.
void KeepAcrossScenes(GameObject* object);

/// Finds the first component of a type on an active object of any open scene.
template <class T>
T* FindObjectOfType(bool includeInactive = false);

}  // namespace engine
