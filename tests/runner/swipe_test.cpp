/*
 * Feeds pointer positions into the engine's input, ticks it in frames of fixed length and checks
 * which swipes two components report. The first judges a gesture when the pointer lifts, by its
 * length, its direction and the game time it took, and raises an event that the fixture collects
 * as words in a string. The second reports while the pointer is still down. Input has to be fed
 * before the tick that is meant to see it, and what is fed between two ticks belongs to one frame.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/run/FastSwipeController.h"
#include "game/run/MobileInput.h"
#include "game/run/SwipeScreen.h"
#include "support/TestEngine.h"

using engine::Input;
using engine::Vec2;
using testing_support::EngineTest;

namespace {

// Frames of a quarter second keep the swipe clock exact in binary.
constexpr double kFrame = 0.25;

class SwipeTest : public EngineTest {
 protected:
  SwipeTest() {
    // Quiet logging does not stop the log tests below from finding their messages; the destructor
    // turns it off again.
    engine::Log::SetQuiet(true);
    swipe = engine::GameObject::Create("Swipe")->AddComponent<FastSwipeController>();
    // Each listener appends its word, so a gesture reported twice or in two directions gives a
    // longer string and fails the comparison.
    swipe->OnSwipeUp.AddListener([this] { seen += "up "; });
    swipe->OnSwipeDown.AddListener([this] { seen += "down "; });
    swipe->OnSwipeLeft.AddListener([this] { seen += "left "; });
    swipe->OnSwipeRight.AddListener([this] { seen += "right "; });
    // One frame lets the new controller start before the first press arrives.
    engine->Tick(kFrame);
  }
  ~SwipeTest() override { engine::Log::SetQuiet(false); }

  // Presses at `from`, holds for `heldFrames` further frames (`pausedFrames` more of them at
  // time scale 0), and lifts at `to`.
  void Drag(Vec2 from, Vec2 to, int heldFrames, int pausedFrames = 0) {
    Input::FeedPointer(from, true);
    engine->Tick(kFrame);
    for (int i = 0; i < heldFrames; ++i)
      engine->Tick(kFrame);
    // With no paused frames the scale goes to 0 and back without a tick, so it has no effect.
    engine::Time::SetTimeScale(0);
    for (int i = 0; i < pausedFrames; ++i)
      engine->Tick(kFrame);
    engine::Time::SetTimeScale(1);
    // The pointer jumps to its end point in the same feed that lifts it; the held frames all stay
    // at the start point.
    Input::FeedPointer(to, false);
    engine->Tick(kFrame);
  }

  FastSwipeController* swipe = nullptr;
  std::string seen;
};

}  // namespace

TEST_F(SwipeTest, DirectionDistanceAndTime) {
  // The length of the whole drag counts, not one extent: 50.92 each way gives about 72.01 pixels,
  // just enough. Three held frames make 4 x 0.25 = 1 s, the longest time allowed, and four make
  // 1.25 s. The paused case lasts 0.75 s of game time although 40 more frames, 10 s, pass at scale
  // 0.
  struct Case {
    const char* what;
    Vec2 delta;
    int heldFrames;  // the swipe lasts (heldFrames + 1) quarter seconds
    int pausedFrames;
    const char* expected;
  } cases[] = {
      {"right", {200, 10}, 0, 0, "right "},
      {"left", {-200, 10}, 0, 0, "left "},
      {"up", {10, 200}, 0, 0, "up "},
      {"down", {10, -200}, 0, 0, "down "},
      {"a tenth of 720 pixels is enough", {72, 0}, 0, 0, "right "},
      {"just short of 72 pixels", {71, 0}, 0, 0, ""},
      {"diagonal 72 pixels long", {50.92f, 50.92f}, 0, 0, "up "},
      {"equal extents upward count as vertical", {80, 80}, 0, 0, "up "},
      {"equal extents downward count as vertical", {80, -80}, 0, 0, "down "},
      {"equal extents down-left count as vertical", {-80, -80}, 0, 0, "down "},
      {"exactly the longest swipe time", {200, 0}, 3, 0, "right "},
      {"a quarter second too slow", {200, 0}, 4, 0, ""},
      {"a pause holds the swipe clock", {0, 200}, 2, 40, "up "},
  };
  for (const Case& c : cases) {
    // The listeners share one string across all the cases.
    seen.clear();
    const Vec2 from(640, 360);
    Drag(from, from + c.delta, c.heldFrames, c.pausedFrames);
    EXPECT_EQ(seen, c.expected) << c.what;
    EXPECT_FALSE(swipe->isSwiping) << c.what;
  }
}

TEST_F(SwipeTest, RequiredDistanceByMode) {
  // A tenth of the smaller side: 0.1 x 720 = 72 pixels, whatever the width.
  swipe->distanceMode = SwipeDistanceMode::ScreenPercentage;
  EXPECT_FLOAT_EQ(swipe->GetRequiredSwipeDistance(), 72);
  swipe->distanceMode = SwipeDistanceMode::Pixels;
  EXPECT_FLOAT_EQ(swipe->GetRequiredSwipeDistance(), 50);
  // 0.3 inch at 96 dots per inch is 28.8 pixels.
  swipe->distanceMode = SwipeDistanceMode::PhysicalDistance;
  EXPECT_FLOAT_EQ(swipe->GetRequiredSwipeDistance(), 0.3f * 96);
}

// A screen that reports no density once made every tap in the physical mode a swipe down.
TEST_F(SwipeTest, ATapIsNoSwipeEvenWhereNoDistanceIsRequired) {
  swipe->distanceMode = SwipeDistanceMode::PhysicalDistance;
  // Zero, negative and not-a-number densities all fall back to the default one, so the required
  // distance stays above zero.
  for (float dpi : {0.0f, -1.0f, std::nanf("")})
    EXPECT_FLOAT_EQ(swipe->GetRequiredSwipeDistance(SwipeScreenSize{1280, 720, dpi}),
                    0.3f * FastSwipeController::kDefaultDpi)
        << dpi;
  swipe->distanceMode = SwipeDistanceMode::Pixels;
  // At a required distance of 0, length alone would let a motionless tap through, so it has to be
  // ruled out separately.
  swipe->minSwipeDistance = 0;
  Drag({300, 300}, {300, 300}, 0);
  EXPECT_EQ(seen, "") << "a tap";
  Drag({300, 300}, {300, 299}, 0);
  EXPECT_EQ(seen, "down ") << "any movement is a swipe when no distance is required";
}

TEST_F(SwipeTest, PressAndReleaseInOneFrameIsNoSwipe) {
  // Spread over two frames, these 300 pixels would be a swipe to the right; here the press and the
  // release both come before a single tick.
  Input::FeedPointer({100, 100}, true);
  Input::FeedPointer({400, 100}, false);
  engine->Tick(kFrame);
  EXPECT_EQ(seen, "");
}

TEST_F(SwipeTest, EventWithoutListenersIsStillLogged) {
  auto* lone = engine::GameObject::Create("Lone")->AddComponent<FastSwipeController>();
  engine::Log::ResetCounts();
  // The end points are set by hand and the detection is called directly, so no pointer or frame is
  // involved.
  lone->startPos = {0, 0};
  lone->endPos = {0, 300};
  lone->DetectSwipeDirection();
  EXPECT_TRUE(engine::Log::Contains("Swipe Up"));
}

TEST_F(SwipeTest, SettingsAreLoggedAtStart) {
  engine::Log::ResetCounts();
  engine::GameObject::Create("Another")->AddComponent<FastSwipeController>();
  engine->Tick(kFrame);
  EXPECT_TRUE(engine::Log::Contains("Screen: 1280x720, DPI: 96"));
  EXPECT_TRUE(
      engine::Log::Contains("Required swipe distance: 72.0 pixels (ScreenPercentage mode)"));
  EXPECT_TRUE(engine::Log::Contains("That's 10.0% of smaller screen dimension"));
}

TEST_F(SwipeTest, MobileInputReportsWhileTheFingerMoves) {
  auto* mobile = engine::GameObject::Create("Mobile")->AddComponent<MobileInput>();
  Input::FeedPointer({100, 100}, true);
  engine->Tick(kFrame);
  EXPECT_TRUE(mobile->Tap());
  // The finger is 80 pixels from the press, which moves the delta but is not yet a swipe; the 120
  // pixels below are.
  Input::FeedPointer({180, 100}, true);  // inside the dead zone
  engine->Tick(kFrame);
  EXPECT_FALSE(mobile->SwipeRight());
  EXPECT_FLOAT_EQ(mobile->SwipeDelta().x, 80);
  Input::FeedPointer({220, 100}, true);  // past it, finger still down
  engine->Tick(kFrame);
  EXPECT_TRUE(mobile->SwipeRight());
  EXPECT_FALSE(mobile->Tap());
  // 130 pixels from the press, yet the delta reads 0, because the report has already ended the
  // drag.
  Input::FeedPointer({230, 100}, true);  // reported once: dragging ended with the report
  engine->Tick(kFrame);
  EXPECT_FALSE(mobile->SwipeRight());
  EXPECT_FLOAT_EQ(mobile->SwipeDelta().x, 0);
}
