#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/foundation/GameManager.h"
#include "game/foundation/LoadingSceneManager.h"
#include "game/scenes/GameManagerTemplate.h"

namespace scenes {

void BuildLoadingScene(engine::Scene&) {
  engine::GameObject::Create("GMLoader")->AddComponent<GMLoader>()->gameManager =
      GameManagerPrefab();
  engine::GameObject* screen = engine::GameObject::Create("LoadingScreen");
  auto* loading = screen->AddComponent<LoadingSceneManager>();
  for (const char* name : {"Tip0", "Tip1", "Tip2"})
    loading->tips.push_back(engine::GameObject::Create(name, &screen->transform()));
}

}  // namespace scenes
