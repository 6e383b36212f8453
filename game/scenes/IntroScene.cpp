#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/foundation/GameManager.h"
#include "game/foundation/IntroCloudDataHelper.h"
#include "game/scenes/GameManagerTemplate.h"
#include "game/scenes/GameScenes.h"
#include "game/services/AnalyticsStarters.h"
#include "game/world/UManagerIntro.h"

namespace scenes {

void BuildIntroScene(engine::Scene&) {
  engine::GameObject::Create("GMLoader")->AddComponent<GMLoader>()->gameManager =
      GameManagerPrefab();
  engine::GameObject* director = engine::GameObject::Create("ManagerIntro");
  auto* intro = director->AddComponent<u_manager_intro::UManagerIntro>();
  intro->cloudHelper = director->AddComponent<IntroCloudDataHelper>();
  // The analytics starters run with the first scene; the game-analytics one then stays.
  engine::GameObject::Create("CrashReporting")->AddComponent<FirebaseInitializer>();
  engine::GameObject::Create("GameAnalytics")->AddComponent<GameAnalyticsManager>();
}

}  // namespace scenes
