// What each quality level shows of the world's costly scenery: the blob shadows of the runner
// at every level, of the dinosaurs and guards from the middle level, of the trees at the
// highest; the clouds, the background herds and the small parts of figures no taller than a man
// (a towering boss keeps its face) from the middle level; a change of level followed while shown.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/QualitySettings.h"
#include "game/content/BackdropModels.h"
#include "game/content/CharacterModels.h"
#include "game/content/PropFigures.h"
#include "game/content/RoomModels.h"
#include "game/scenes/WorldLook.h"
#include "game/world/myEnvironmentColors.h"
#include "support/TestEngine.h"

namespace {

using engine::GameObject;
using engine::QualitySettings;

class QualitySceneryTest : public testing_support::EngineTest {
 protected:
  ~QualitySceneryTest() override { QualitySettings::SetQualityLevel(2); }
  static int ShownShadows(GameObject& root) {
    std::vector<engine::Transform*> stack = {&root.transform()};
    int shown = 0;
    while (!stack.empty()) {
      engine::Transform* t = stack.back();
      stack.pop_back();
      if (t->gameObject().name() == "ShadowCuad" && t->gameObject().activeInHierarchy()) ++shown;
      for (int i = 0; i < t->childCount(); ++i)
        stack.push_back(t->GetChild(i));
    }
    return shown;
  }
  static int ShownChildren(GameObject& root) {
    int shown = 0;
    for (int i = 0; i < root.transform().childCount(); ++i)
      shown += root.transform().GetChild(i)->gameObject().activeSelf() ? 1 : 0;
    return shown;
  }
};

TEST_F(QualitySceneryTest, ShadowsAndCloudsPerLevel) {
  RegisterCharacterModels();
  GameObject* runner = engine::Instantiate(*CharacterModel(CharacterModelIds().front()));
  GameObject* dino =
      prop_figures::BuildDino(prop_figures::DinoKind::Trike,
                              prop_figures::DinoColor(prop_figures::DinoKind::Trike), 1, nullptr);
  GameObject* guard = prop_figures::BuildGuard(engine::Color(0.6f, 0.2f, 0.2f), nullptr);
  GameObject* boss =
      prop_figures::BuildDino(prop_figures::DinoKind::Rex,
                              prop_figures::DinoColor(prop_figures::DinoKind::Rex), 1.25f, nullptr);
  auto shown = [](GameObject* figure, const char* part) {
    engine::Transform* t = figure->transform().Find(part);
    return t && t->gameObject().activeInHierarchy();
  };
  GameObject* room = GameObject::Create("Room");
  room_models::BuildRoomGround(*room, room_models::ZoneLookOf("valley"), 1);
  const WorldLook look = BuildWorldLook();
  ASSERT_TRUE(look.look->cloudsGo);
  GameObject* clouds = look.look->cloudsGo.get();
  // A herd already grazing when the level drops hides, and shows again when it rises.
  QualitySettings::SetQualityLevel(2);
  GameObject* herd = engine::Instantiate(backdrop_models::BgHerdPrefab(0));
  const int herdSize = herd->transform().childCount();
  ASSERT_GT(herdSize, 0);
  const int treeShadows = [&] {
    QualitySettings::SetQualityLevel(2);
    RunFrames(2);
    return ShownShadows(*room);
  }();
  ASSERT_GT(treeShadows, 0);

  struct Case {
    int level;
    bool figures, trees, clouds;  // the herds show with the clouds
  } cases[] = {{0, false, false, false},
               {1, true, false, true},
               {2, true, true, true},
               {0, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    QualitySettings::SetQualityLevel(c.level);
    RunFrames(2);
    EXPECT_EQ(ShownShadows(*runner), 1);  // the runner's own, at every level
    EXPECT_EQ(ShownShadows(*dino), c.figures ? 1 : 0);
    EXPECT_EQ(ShownShadows(*guard), c.figures ? 1 : 0);
    EXPECT_EQ(ShownShadows(*room), c.trees ? treeShadows : 0);
    EXPECT_EQ(clouds->activeSelf(), c.clouds);
    EXPECT_EQ(ShownChildren(*herd), c.clouds ? herdSize : 0);
    EXPECT_EQ(shown(dino, "Head/EyeL"), c.figures);
    EXPECT_EQ(shown(dino, "Head/HornNose"), c.figures);
    EXPECT_TRUE(shown(dino, "Head"));
    EXPECT_TRUE(shown(boss, "Head/EyeL"));
    EXPECT_TRUE(shown(boss, "Head/Teeth"));
  }
}

}  // namespace
