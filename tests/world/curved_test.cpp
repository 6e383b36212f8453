// The bend of the world: a set shows in the same frame; a blend moves the four values from
// where they are to the mode's preset over its duration, and a set during a blend is overtaken.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/CurvedWorldController.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderGlobals.h"
#include "game/world/MyCurvedWorldHelper.h"
#include "support/TestEngine.h"

namespace {

namespace g = engine::shader_globals;

class CurvedTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    auto* go = engine::GameObject::Create("Curved");
    controller = go->AddComponent<engine::CurvedWorldController>();
    helper = go->AddComponent<MyCurvedWorldHelper>();
    helper->cwController = controller;
  }
  static float Global(const char* name) { return engine::Shader::GetGlobalFloat(name); }
  engine::CurvedWorldController* controller = nullptr;
  MyCurvedWorldHelper* helper = nullptr;
};

TEST_F(CurvedTest, SetShowsAtOnce) {
  helper->SetCurvedBoss();
  EXPECT_EQ(Global(g::kCurvedVerticalSize), helper->bossVerticalSizeOffset.x);
  EXPECT_EQ(Global(g::kCurvedVerticalOffset), helper->bossVerticalSizeOffset.y);
  EXPECT_EQ(Global(g::kCurvedHorizontalSize), helper->bossHorizontalSizeOffset.x);
  EXPECT_EQ(Global(g::kCurvedHorizontalOffset), helper->bossHorizontalSizeOffset.y);
}

TEST_F(CurvedTest, StampedeBlendReachesItsPresetAfterSevenSeconds) {
  helper->SetCurvedNormal();
  helper->PlayCurvedWorldStampede();
  RunSeconds(3.5);
  const float from = helper->normalVerticalSizeOffset.x, to = helper->stampedeVerticalSizeOffset.x;
  const float mid = controller->bendVerticalSize();
  EXPECT_GT(std::abs(mid - from), 0.2f * std::abs(to - from));
  EXPECT_GT(std::abs(to - mid), 0.2f * std::abs(to - from));
  helper->SetCurvedBoss();  // overtaken by the running blend at its next step
  RunSeconds(3.7);
  EXPECT_FLOAT_EQ(controller->bendVerticalSize(), to);
  EXPECT_FLOAT_EQ(controller->bendHorizontalSize(), helper->stampedeHorizontalSizeOffset.x);
  EXPECT_FLOAT_EQ(controller->bendHorizontalOffset(), helper->stampedeHorizontalSizeOffset.y);
  EXPECT_FLOAT_EQ(Global(g::kCurvedVerticalOffset), helper->stampedeVerticalSizeOffset.y);
}

TEST_F(CurvedTest, WithoutControllerNothingBends) {
  helper->cwController = nullptr;
  engine::Shader::SetGlobalFloat(g::kCurvedVerticalSize, 0);
  helper->SetCurvedStampede();
  helper->PlayCurvedWorldBoss();
  RunSeconds(8);
  EXPECT_EQ(Global(g::kCurvedVerticalSize), 0);
}

}  // namespace
