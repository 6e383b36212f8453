/*
 * Ties scene names to the functions that build them: the first and loading scenes are registered
 * here directly, the gameplay, menu and test scenes through their own register functions.
 */
#include "game/scenes/GameScenes.h"

#include "engine/core/Scene.h"
#include "game/foundation/LoadingSceneManager.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/TesterPanel.h"

namespace scenes {

void BuildIntroScene(engine::Scene& scene);
void BuildLoadingScene(engine::Scene& scene);

void RegisterGameScenes() {
  engine::SceneManager::Register(kFirstScene, BuildIntroScene);
  engine::SceneManager::Register(LoadingSceneManager::kLoadingScene, BuildLoadingScene);
  RegisterGameplayScene();
  RegisterMenuScene();
  RegisterTestComponentsScene();
}

}  // namespace scenes
