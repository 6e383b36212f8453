/*
 * Owns a scene's root objects and looks them up, and keeps the builders that fill scenes in a map
 * by name. The load and unload calls build nothing themselves: they leave a request on the current
 * Engine. FindSceneBuilder hands out the registered builder.
 */
#include "engine/core/Scene.h"

#include <map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
  // Deletes the roots here, where GameObject is a complete type; the header has just a forward
  // declaration.
  roots_.clear();
}

GameObject* Scene::FindRoot(const std::string& name) const {
  // An object awaiting destruction is passed over, so a new root of the same name can be found.
  for (auto& r : roots_)
    if (r->name() == name && !r->destroyPending()) return r.get();
  return nullptr;
}

GameObject* Scene::FindPath(const std::string& path) const {
  const size_t slash = path.find('/');
  // "Canvas/Menu/Play" gives root "Canvas" and leaves "Menu/Play" for the search below it; without
  // a slash, substr takes the whole path.
  GameObject* root = FindRoot(path.substr(0, slash));
  if (!root || slash == std::string::npos) return root;
  Transform* t = root->transform().Find(std::string_view(path).substr(slash + 1));
  return t ? &t->gameObject() : nullptr;
}

namespace {
std::map<std::string, SceneManager::Builder>& Builders() {
  static std::map<std::string, SceneManager::Builder> builders;
  return builders;
}
}  // namespace

void SceneManager::Register(const std::string& name, Builder builder) {
  Builders()[name] = std::move(builder);
}

bool SceneManager::Exists(const std::string& name) {
  return Builders().count(name) > 0;
}

void SceneManager::LoadScene(const std::string& name) {
  Engine& e = Engine::Current();
  if (!Exists(name)) {
    LogError("Scene '{}' is not registered", name);
    return;
  }
  e.pendingScene_ = name;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  Engine& e = Engine::Current();
  auto op = std::make_shared<AsyncOperation>();
  if (!Exists(name)) {
    LogError("Scene '{}' is not registered", name);
    return op;  // never completes, like a load of a missing scene
  }
  e.pendingAsync_ = op;
  e.pendingAsyncScene_ = name;
  return op;
}

Scene& SceneManager::activeScene() {
  return Engine::Current().activeScene();
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadUnusedAssets() {
  auto op = std::make_shared<AsyncOperation>();
  Engine::Current().pendingUnloads_.push_back(op);
  return op;
}

const SceneManager::Builder* FindSceneBuilder(const std::string& name) {
  auto it = Builders().find(name);
  // Map entries stay put, so the pointer holds while other scenes are registered.
  return it == Builders().end() ? nullptr : &it->second;
}

}  // namespace engine
