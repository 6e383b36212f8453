#pragma once
// Scenes: named builders that fill a scene with objects. Loading a scene replaces every open
// scene at the end of the frame; the persistent scene (KeepAcrossScenes) is never unloaded.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
void KeepAcrossScenes(GameObject* object);

class Scene {
 public:
  explicit Scene(std::string name);
  ~Scene();
  const std::string& name() const { return name_; }
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  /// Finds a root object by name (inactive ones included).
  GameObject* FindRoot(const std::string& name) const;
  /// Finds an object by a path from a root, "Canvas/Menu/Play".
  GameObject* FindPath(const std::string& path) const;

 private:
  friend class Engine;
  friend class GameObject;
  friend class Transform;
  friend void KeepAcrossScenes(GameObject*);
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

/// A background scene load. Progress stops at 0.9 while activation is held.
struct AsyncOperation {
  float progress = 0;
  bool isDone = false;
  bool allowSceneActivation = true;
};

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;
  /// Registers the builder of a scene by name.
  static void Register(const std::string& name, Builder builder);
  static bool Exists(const std::string& name);
  /// Replaces every open scene with this one at the end of the frame.
  static void LoadScene(const std::string& name);
  /// Loads in the background; with allowSceneActivation false it waits at progress 0.9 until
  /// allowed, then switches at the end of that frame.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  /// The open scene (not the persistent one).
  static Scene& activeScene();
  /// Releases what no scene uses; done on the next frame.
  static std::shared_ptr<AsyncOperation> UnloadUnusedAssets();
};

}  // namespace engine
