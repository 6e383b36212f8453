#pragma once
// Templates: a registered builder that makes a fresh object tree. Instantiate keeps the
// template's name on the new root.

#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Transform;

struct Prefab {
  std::string name;
  /// Fills the fresh root (already named and placed): components, fields, children.
  /// Clear the root's active flag here for a template that is spawned switched off.
  std::function<void(GameObject& root)> build;
};

/// Makes a copy of a template: builds it, places it, then wakes and enables the tree (inside
/// this call, for an active template). The pose is in world space, also under a parent.
GameObject* Instantiate(const Prefab& prefab, const Vec3& position = Vec3(0),
                        const Quat& rotation = Quat(1, 0, 0, 0), Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, Transform* parent);

/// The templates known by name, for data files and tools that name a template.
class PrefabRegistry {
 public:
  static void Register(Prefab prefab);
  /// Returns the template of that name, or null.
  static const Prefab* Find(const std::string& name);
};

}  // namespace engine
