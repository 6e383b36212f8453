// Backgrounds: the mountain scroll's direction and its freeze at time scale 0, the mountain
// tiles that slide with it, the herd pattern with fixed draws, a dinosaur varied at every
// showing; and the number roll's ends.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Text.h"
#include "game/content/BackdropModels.h"
#include "game/foundation/GameManager.h"
#include "game/run/UGameplayLevelGenerator.h"
#include "game/scenes/GameManagerTemplate.h"
#include "game/world/Backgrounds.h"
#include "game/world/MyCountToComponent.h"
#include "support/TestEngine.h"

namespace {

using engine::Vec2;
using engine::Vec3;

class BackgroundsTest : public testing_support::EngineTest {};

TEST_F(BackgroundsTest, MountainsScrollEachWayAndHoldWhenPaused) {
  auto* band = engine::CreatePrimitive(engine::PrimitiveType::Quad, "Band");
  auto* scroll = band->AddComponent<MyBgScrollHelper>();
  scroll->rendMountains = band->GetComponent<engine::MeshRenderer>();
  RunFrames(1);
  auto offset = [&] {
    return scroll->rendMountains->material()->GetTextureOffset("_MainTexture").x;
  };
  scroll->StatScroll(false);
  RunSeconds(1);
  const float normal = offset();
  EXPECT_LT(normal, -0.009f) << "normal levels slide toward negative u";
  scroll->StopScroll();
  RunSeconds(1);
  EXPECT_FLOAT_EQ(offset(), normal);
  scroll->StatScroll(true);
  RunSeconds(2);
  EXPECT_GT(offset(), normal + 0.019f) << "stampede and boss levels slide back, from where it was";
  const float before = offset();
  engine::Time::SetTimeScale(0);
  RunSeconds(1);
  EXPECT_FLOAT_EQ(offset(), before) << "no physics step runs at time scale 0";
  engine::Time::SetTimeScale(1);
}

// The mountain band is drawn as tiles of its ridges, which slide with the texture offset the
// scroll writes, wrapped so that the tiles cover the band whichever way it has slid; all of
// them draw with the material the scroll writes, and they face the run.
TEST_F(BackgroundsTest, MountainTilesSlideWithTheScrollAndCoverTheBand) {
  const backdrop_models::Band band = backdrop_models::BuildMountainBand(nullptr);
  auto* scroll = band.root->AddComponent<MyBgScrollHelper>();
  scroll->rendMountains = band.renderer;
  scroll->StatScroll(false);
  RunSeconds(1);
  const auto tiles = band.tiles->GetComponentsInChildren<engine::MeshRenderer>(true);
  ASSERT_EQ(tiles.size(), 4u);
  for (auto* t : tiles)
    EXPECT_EQ(t->sharedMaterial(), scroll->rendMountains->material()) << "one material";
  scroll->StopScroll();

  const float tile = 1.0f / 3;  // three repeats of the ridges across the band
  for (const float offset : {0.0f, 0.25f, 0.999f, 1.25f, -0.25f, -3.6f}) {
    SCOPED_TRACE(offset);
    band.renderer->sharedMaterial()->SetTextureOffset("_MainTexture", Vec2(offset, 0));
    RunFrames(1);
    const float slid = band.tiles->transform().localPosition().x;
    EXPECT_NEAR(slid, -(offset - std::floor(offset)) * tile, 1e-5f);
    const engine::Mesh& m = *tiles.front()->mesh;
    const float left = slid + tiles.front()->transform().localPosition().x + m.boundsCenter().x -
                       m.boundsExtents().x;
    const float right = slid + tiles.back()->transform().localPosition().x + m.boundsCenter().x +
                        m.boundsExtents().x;
    EXPECT_LE(left, -0.5f + 1e-5f);
    EXPECT_GE(right, 0.5f - 1e-5f);
  }

  const backdrop_models::Band hills = backdrop_models::BuildFarHills(nullptr);
  for (const backdrop_models::Band* b : {&band, &hills}) {
    const engine::Mesh& m = *b->renderer->mesh;
    ASSERT_GT(m.triangleCount(), 0);
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
      const Vec3 a = m.vertices[m.indices[i]].position, c = m.vertices[m.indices[i + 1]].position,
                 d = m.vertices[m.indices[i + 2]].position;
      ASSERT_LT(glm::cross(c - a, d - a).z, 0) << "triangle " << i / 3 << " faces away";
    }
  }
}

// Each layer of a backdrop tile is its body (one colour at its foot, one at its top) with caps
// above: across every column of the tile, a layer's triangles cover one unbroken height from
// the layer's foot up, each height once, and the nearest layer stands on the band's foot, so
// neither the sky nor the layer behind shows through.
TEST_F(BackgroundsTest, BackdropLayersCoverTheirColumnsFromTheFootUpOnce) {
  const struct {
    backdrop_models::Band band;
    float foot;  // of the nearest layer, in the tile's units
  } bands[] = {{backdrop_models::BuildMountainBand(nullptr), -0.5f},
               {backdrop_models::BuildFarHills(nullptr), -1.1f}};
  for (const auto& [band, bandFoot] : bands) {
    const engine::Mesh& m = *band.renderer->mesh;
    std::map<float, std::vector<size_t>> layers;  // by depth, nearest first: first indices
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3)
      layers[m.vertices[m.indices[i]].position.z].push_back(i);
    ASSERT_FALSE(layers.empty());
    for (const auto& [z, triangles] : layers) {
      SCOPED_TRACE(z);
      float foot = 1e9f;
      for (size_t i : triangles)
        for (int k = 0; k < 3; ++k)
          foot = std::min(foot, m.vertices[m.indices[i + k]].position.y);
      if (z == layers.begin()->first) {
        EXPECT_NEAR(foot, bandFoot, 1e-4f);
      }
      const float width = m.boundsExtents().x * 2, left = m.boundsCenter().x - width / 2;
      for (int s = 0; s < 200; ++s) {
        const float x = left + width * (s + 0.37f) / 200;
        // The heights each triangle covers on this column.
        std::vector<std::pair<float, float>> spans;
        for (size_t i : triangles) {
          float lo = 1e9f, hi = -1e9f;
          for (int k = 0; k < 3; ++k) {
            const Vec3 a = m.vertices[m.indices[i + k]].position,
                       b = m.vertices[m.indices[i + (k + 1) % 3]].position;
            if ((a.x - x) * (b.x - x) > 0 || a.x == b.x) continue;
            const float y = a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
            lo = std::min(lo, y), hi = std::max(hi, y);
          }
          if (hi > lo) spans.emplace_back(lo, hi);
        }
        std::sort(spans.begin(), spans.end());
        ASSERT_FALSE(spans.empty()) << "column " << s;
        EXPECT_NEAR(spans.front().first, foot, 1e-4f) << "column " << s;
        for (size_t k = 1; k < spans.size(); ++k)
          EXPECT_NEAR(spans[k].first, spans[k - 1].second, 1e-4f)
              << "column " << s << ": a gap or a height covered twice";
      }
    }
  }
}

TEST_F(BackgroundsTest, EachPreparedLevelSetsItsBackgroundType) {
  engine::GameObject* bg = engine::GameObject::Create("Background");
  auto* type = engine::GameObject::Create("Types")->AddComponent<MyBgType>();
  type->background = bg;
  type->valley.position = Vec3(200, -30, 0);
  type->brachi.position = Vec3(190, -32, 0);
  auto* gen = engine::GameObject::Create("Chain")
                  ->AddComponent<u_gameplay_level_generation::UGameplayLevelGenerator>();
  gen->roomsToCreateOnStart = 0;
  gen->onSetBgType.AddListener([type](const std::string& t) { type->SetBgType(t); });
  LevelsSO brachi, dilo;
  brachi.bgType = "brachi";
  dilo.bgType = "dilo";  // not a background type: the background stays
  gen->currentLevelSO = &brachi;
  gen->StartGeneration();
  EXPECT_EQ(bg->transform().position(), Vec3(190, -32, 0));
  gen->currentLevelSO = &dilo;
  gen->StartGeneration();
  EXPECT_EQ(bg->transform().position(), Vec3(190, -32, 0));
}

TEST_F(BackgroundsTest, HerdsComeInRunsWithPauses) {
  struct Case {
    Vec2 toSpawn, cooldown;
    const char* pattern;  // y herd, n none, over consecutive rooms
  } cases[] = {
      {{3, 3}, {2, 2}, "yyynnnyyynnn"}, {{2, 2}, {1, 1}, "yynnyynn"}, {{0, 0}, {0, 0}, "nnnn"}};
  for (const Case& c : cases) {
    auto* go = engine::GameObject::Create("Herds");
    go->SetActive(false);
    auto* herds = go->AddComponent<BgDinoSpawner>();
    herds->minMaxToSpawn = c.toSpawn;
    herds->minMaxCooldown = c.cooldown;
    go->SetActive(true);
    std::string seen;
    for (size_t i = 0; c.pattern[i]; ++i)
      seen += herds->CheckIfCanSpawn() ? 'y' : 'n';
    EXPECT_EQ(seen, c.pattern);
    engine::DestroyImmediate(go);
  }
}

TEST_F(BackgroundsTest, DinosaurVariesAtEveryShowingWithoutRepeatingAHeading) {
  auto* gm = engine::Instantiate(scenes::GameManagerPrefab())->GetComponent<GameManager>();
  RunFrames(1);
  ASSERT_GE(gm->bgDinosWorldRotations.size(), 2u) << "the game manager holds the herd headings";
  auto* dino = engine::GameObject::Create("BgDino");
  dino->SetActive(false);
  dino->transform().SetLocalPosition(Vec3(5, 0, 5));
  auto* vary = dino->AddComponent<BgDinoComponent>();
  vary->scaleOffsets = {Vec3(0.5f)};
  Vec3 lastHeading(-999);
  for (int i = 0; i < 10; ++i) {
    dino->SetActive(true);
    EXPECT_NE(vary->auto_randomRotation, lastHeading);
    lastHeading = vary->auto_randomRotation;
    const Vec3 p = dino->transform().localPosition();
    EXPECT_LE(std::abs(p.x - 5), 1.0f);
    EXPECT_EQ(p.y, 0);
    EXPECT_EQ(dino->transform().localScale(), Vec3(1.5f));
    dino->SetActive(false);
  }
}

TEST_F(BackgroundsTest, NumberRollEndsOnItsValue) {
  struct Case {
    double from, to;
    const char* text;  // the last text; empty: untouched
  } cases[] = {{0, 1234, "1,234"},
               {10, 0, "0"},
               {5, 5, ""},
               {0, 16777217, "16,777,217"},
               {0, 123456789012.0, "123,456,789,012"}};
  for (const Case& c : cases) {
    auto* go = engine::GameObject::Create("Count");
    auto* text = go->AddComponent<engine::Text>();
    auto* roll = go->AddComponent<MyCountToComponent>();
    roll->StartCount(text, c.from, c.to);
    RunSeconds(2.2);
    EXPECT_EQ(text->text, c.text) << c.from << " -> " << c.to;
    engine::DestroyImmediate(go);
  }
  // Halfway the numbers are whole and about halfway; a pause holds the roll.
  auto* go = engine::GameObject::Create("Count");
  auto* text = go->AddComponent<engine::Text>();
  auto* roll = go->AddComponent<MyCountToComponent>();
  roll->StartCount(text, 0, 1234);
  RunSeconds(1);
  EXPECT_NEAR(roll->auto_startValue, 617, 20);
  engine::Time::SetTimeScale(0);
  const std::string held = text->text;
  RunSeconds(1);
  EXPECT_EQ(text->text, held);
  engine::Time::SetTimeScale(1);
}

}  // namespace
