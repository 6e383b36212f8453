// Layout: rectangles on the 1280 x 720 reference canvas, scaled to the window.

#include <cmath>

#include "UiFixture.h"
#include "engine/render/Screen.h"

using namespace engine;

namespace {

void ExpectNear(Vec2 got, Vec2 want) {
  EXPECT_NEAR(got.x, want.x, 0.01f);
  EXPECT_NEAR(got.y, want.y, 0.01f);
}

}  // namespace

// A corner button keeps its corner, and grows with the window.
TEST_F(UiTest, AnchorsScaleWithTheWindow) {
  // Anchored at the top-right corner, 100 x 50 units, its centre 80 x 40 units in from it.
  MakeRect("Pause", canvas, {1, 1}, {-80, -40}, {100, 50});
  // Stretched along the bottom edge, 20 units in from each side, 60 high.
  GameObject* bar = MakeRect("Bar", canvas, {0, 0}, {0, 30}, {-40, 60});
  bar->GetComponent<RectTransform>()->anchorMax = {1, 0};
  struct Case {
    int w, h;
  } cases[] = {{1280, 720}, {2560, 1440}, {640, 360}, {1920, 720}, {1280, 1024}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
    Screen::SetResolution(c.w, c.h, false);
    // The canvas scale blends fitting the width and the height, in log space.
    const float s = std::sqrt((c.w / 1280.0f) * (c.h / 720.0f));
    Vec2 p;
    ASSERT_TRUE(UiSystem::ScreenPointOf("Canvas/Pause", p));
    ExpectNear(p, {c.w - 80 * s, c.h - 40 * s});
    ASSERT_TRUE(UiSystem::ScreenPointOf("Canvas/Bar", p));
    ExpectNear(p, {c.w / 2.0f, 30 * s});
    const UiRect& r = bar->GetComponent<RectTransform>()->rect();
    EXPECT_NEAR(r.width, c.w / s - 40, 0.01f);
  }
}

TEST_F(UiTest, PressesFollowTheScaledLayout) {
  MakeButton("Pause", canvas, {1, 1}, {-80, -40}, {100, 50});
  Screen::SetResolution(2560, 1440, false);
  Click({2560 - 160, 1440 - 80});
  EXPECT_EQ(log.size(), 2u);
  log.clear();
  Click({1280 - 80, 720 - 40});  // where it sat at the reference size: nothing there now
  EXPECT_TRUE(log.empty());
}

TEST_F(UiTest, PivotAndTransformPlaceTheRectangle) {
  GameObject* o = MakeRect("Icon", canvas, {0, 0}, {100, 100}, {40, 20});
  auto* rt = o->GetComponent<RectTransform>();
  rt->pivot = {0, 0};  // lower-left corner at (100, 100)
  Vec2 p;
  ASSERT_TRUE(UiSystem::ScreenPointOf("Canvas/Icon", p));
  ExpectNear(p, {120, 110});
  // A tween's scale grows the widget about its pivot; its position moves it.
  o->transform().SetLocalScale({2, 2, 1});
  o->transform().SetLocalPosition({10, 0, 0});
  ASSERT_TRUE(UiSystem::ScreenPointOf("Canvas/Icon", p));
  ExpectNear(p, {150, 120});
  // A quarter turn about z, around the pivot.
  o->transform().SetLocalScale({1, 1, 1});
  o->transform().SetLocalPosition({0, 0, 0});
  o->transform().SetLocalEulerAngles({0, 0, 90});
  ASSERT_TRUE(UiSystem::ScreenPointOf("Canvas/Icon", p));
  ExpectNear(p, {90, 120});
}

TEST_F(UiTest, ScreenPointToLocalPointInRectangle) {
  GameObject* panel = MakeRect("Panel", canvas, {0.5f, 0.5f}, {0, 0}, {400, 200});
  auto* rt = panel->GetComponent<RectTransform>();
  Screen::SetResolution(2560, 1440, false);  // two pixels per unit
  Vec2 local;
  ASSERT_TRUE(UiSystem::ScreenPointToLocalPointInRectangle(*rt, {1280, 720}, local));
  ExpectNear(local, {0, 0});  // the pivot, at the centre
  ASSERT_TRUE(UiSystem::ScreenPointToLocalPointInRectangle(*rt, {1280 + 400, 720 - 200}, local));
  ExpectNear(local, {200, -100});
  // Scaled to nothing, there is no frame to map into.
  panel->transform().SetLocalScale({0, 0, 1});
  EXPECT_FALSE(UiSystem::ScreenPointToLocalPointInRectangle(*rt, {1280, 720}, local));
  // Off every canvas: no answer.
  GameObject* loose = GameObject::Create("Loose");
  EXPECT_FALSE(UiSystem::ScreenPointToLocalPointInRectangle(*loose->AddComponent<RectTransform>(),
                                                            {0, 0}, local));
}
