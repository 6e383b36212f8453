#include "game/scenes/GameplayScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

std::string MenuScene() {
  if (engine::SceneManager::Exists("1_QM_Menu")) return "1_QM_Menu";
  if (engine::SceneManager::Exists("0_QM_Intro")) return "0_QM_Intro";
  return kGameplayScene;
}

void RegisterGameplayScene() {}
