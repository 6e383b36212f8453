// The FPS overlays: their texts and colours from the counter, the quality label, the refresh
// that stops when switched off, and the counter's figures on the simulated clock.

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/devtools/FpsMemoryCounter.h"
#include "game/devtools/FpsOverlays.h"
#include "game/foundation/DevicePlatform.h"
#include "services/ServicesFixture.h"

namespace {

// The frame time is cut to four characters, not rounded: 16.666666 gives "16.6" and 100.25 gives
// "100." with its point. Memory rounds at half a mebibyte: 524,287 bytes give an empty text,
// 524,288 give "1". A zero count is empty as well.
TEST(FpsTexts, NumbersLoseTheirLeadingZerosAndFrameTimesKeepFourCharacters) {
  struct Case {
    long long value;
    const char* text;
  } counts[] = {{0, ""}, {7, "7"}, {60, "60"}, {120, "120"}, {1234, "1234"}};
  for (const Case& c : counts)
    EXPECT_EQ(fps_text::Count(c.value), c.text) << c.value;
  EXPECT_EQ(fps_text::RenderMs(16.666666f), "16.6");
  EXPECT_EQ(fps_text::RenderMs(8), "8");
  EXPECT_EQ(fps_text::RenderMs(100.25f), "100.");
  struct Memory {
    long long bytes;
    const char* text;
  } memory[] = {{0, ""}, {(1 << 20) / 2 - 1, ""}, {(1 << 20) / 2, "1"}, {512ll << 20, "512"}};
  for (const Memory& m : memory)
    EXPECT_EQ(fps_text::Mebibytes(m.bytes), m.text) << m.bytes;
  EXPECT_EQ(fps_text::QualityLabel(0), "Quaulity Low");
  EXPECT_EQ(fps_text::QualityLabel(2), "Quaulity High");
  EXPECT_EQ(fps_text::QualityLabel(3), "");
}

// Takes the overlay from the game manager and the counter from its shared instance. Frames feed
// the counter, and the overlay turns the counter's figures into texts and colours; the tests
// either let simulated time pass or write to the counter directly and refresh by hand.
class FpsOverlayTest : public ServicesTest {
 protected:
  void SetUp() override {
    gm = MakeGameManager();
    // The cast gives null when the reference holds another type, and the check after it then stops
    // the test before any use.
    overlay = dynamic_cast<MyCustomFpsCounter*>(gm->customFpsScriptRef.get());
    ASSERT_NE(overlay, nullptr);
    counter = FpsMemoryCounter::instance.get();
    ASSERT_NE(counter, nullptr);
  }
  GameManager* gm = nullptr;
  MyCustomFpsCounter* overlay = nullptr;
  FpsMemoryCounter* counter = nullptr;
};

TEST_F(FpsOverlayTest, ShowsTheCountersFiguresWhileSwitchedOn) {
  EXPECT_FALSE(gm->customFpsCounterRef->activeSelf());
  gm->ShowFps(true);
  RunSeconds(2);
  // The simulated clock runs at 60 frames a second, so a frame lasts 16.666 ms and is shown cut to
  // 16.6.
  EXPECT_EQ(overlay->textFps->text, "fps:60");
  EXPECT_EQ(overlay->textFpsMin->text, "min:60");
  EXPECT_EQ(overlay->textFpsAverage->text, "avg:60");
  EXPECT_EQ(overlay->textFpsRender->text, "[16.6ms]");
  EXPECT_EQ(overlay->textFps->color, overlay->colorFpsNormal);
  EXPECT_EQ(overlay->textMemTotal->text.rfind("total:", 0), 0u);
  // "total:mb" is what an empty memory figure would leave.
  EXPECT_NE(overlay->textMemTotal->text, "total:mb");  // the process has resident memory
  EXPECT_EQ(overlay->textQuality->text,
            fps_text::QualityLabel(DevicePlatform::Current().GetQualityLevel()));
  // Slow frames: the level, and with it the colour, follows.
  struct Case {
    float frameSeconds;
    engine::Vec4 color;
  } cases[] = {{1 / 40.0f, overlay->colorFpsWarning}, {1 / 10.0f, overlay->colorFpsCritical}};
  for (const Case& c : cases) {
    // Frames go straight into the counter without moving the clock, enough of them to outweigh the
    // earlier 60 fps: 1/40 s means 40 fps and the warning colour, 1/10 s means 10 fps and the
    // critical one.
    for (int i = 0; i < 40; ++i)
      counter->AddFrame(c.frameSeconds);
    overlay->SetData();
    EXPECT_EQ(overlay->textFps->color, c.color) << c.frameSeconds;
  }
  // Switched off: no refresh any more.
  gm->ShowFps(false);
  // A text the overlay would never write itself; a refresh still running would replace it within
  // the 2 s.
  overlay->textFps->text = "frozen";
  RunSeconds(2);
  EXPECT_EQ(overlay->textFps->text, "frozen");
}

TEST_F(FpsOverlayTest, AQualityAboveTheLevelsKeepsThePreviousLabel) {
  gm->ShowFps(true);
  RunFrames(1);
  DevicePlatform::Current().SetQualityLevel(0);
  overlay->UpdateHeavyData();
  EXPECT_EQ(overlay->textQuality->text, "Quaulity Low");
  // A level beyond the named ones has no label, and the overlay then keeps its last text instead
  // of showing a blank.
  DevicePlatform::Current().qualityLevel = 5;
  overlay->UpdateHeavyData();
  EXPECT_EQ(overlay->textQuality->text, "Quaulity Low");
}

// Tests both sides of each limit: up to 20 is critical, 21 to 49 is a warning, 50 and above is
// normal.
TEST_F(FpsOverlayTest, TheOneLineCounterColoursByItsThresholds) {
  auto* line = engine::GameObject::Create("Fps")->AddComponent<MyFpsCounter>();
  line->fpsText = line->gameObject().AddComponent<engine::Text>();
  struct Case {
    int fps;
    engine::Vec4 color;
  } cases[] = {{20, line->colorCritical},
               {21, line->colorWarning},
               {49, line->colorWarning},
               {50, line->colorNormal}};
  RunFrames(1);
  for (const Case& c : cases) {
    // Written right before the refresh with no frame between, so the counter's own measuring
    // cannot overwrite it.
    counter->lastValue = c.fps;
    line->ShowFPS();
    EXPECT_EQ(line->fpsText->text, "FPS: " + std::to_string(c.fps));
    EXPECT_EQ(line->fpsText->color, c.color) << c.fps;
  }
  engine::Destroy(&gm->gameObject());
  // The destruction takes effect with the next frame. The counter goes with the game manager,
  // while this line sits on its own object and lives on to show the dashes.
  RunFrames(1);
  line->ShowFPS();
  EXPECT_EQ(line->fpsText->text, "FPS: --");
}

}  // namespace
