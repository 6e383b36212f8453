// The overlay's drawing: the widgets follow the presenter, and its close button is a real
// button that the pointer (and the input script's tap) reaches.

#include "SdkTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "sdk/OverlayPresenter.h"
#include "sdk/ads/BannerView.h"
#include "sdk/ads/FullScreenAd.h"
#include "sdk/native/GameServices.h"

using namespace sdk;

namespace {

// Returns the text of the widget at `path`, which is looked up below the SdkOverlay object and so
// leaves that name out. A missing overlay, widget or Text component gives an empty string, so a
// wrong path shows up as a failed comparison and not as a crash.
std::string TextAt(const std::string& path) {
  std::string found;
  engine::Engine::Current().ForEachObject(
      [&](engine::GameObject& o) {
        if (o.name() != "SdkOverlay") return;
        if (auto* t = o.transform().Find(path)) {
          if (auto* text = t->gameObject().GetComponent<engine::Text>()) found = text->text;
        }
      },
      true);
  return found;
}

class OverlayViewTest : public SdkTest {
 protected:
};

}  // namespace

TEST_F(OverlayViewTest, TheAdShowsItsNameAndCountdownAndItsCloseButtonEndsItEarly) {
  std::shared_ptr<RewardedAd> ad;
  RewardedAd::Load("unit", {}, [&](auto a, auto) { ad = a; });
  RunSeconds(1);
  ASSERT_TRUE(ad);
  bool rewarded = false, closed = false;
  ad->onAdFullScreenContentClosed.AddListener([&] { closed = true; });
  ad->Show([&](const Reward&) { rewarded = true; });
  RunSeconds(1.5);
  EXPECT_EQ(TextAt("Ad/Title"), "Rewarded ad");
  // Read 1.5 s into the ad, so the number depends on the ad's configured length as well as on the
  // rounding of what is left.
  EXPECT_EQ(TextAt("Ad/Countdown"), "Reward in 4 s");
  // Unlike TextAt, Tap and ScreenPointOf take the path with the SdkOverlay root in front.
  Tap("SdkOverlay/Ad/Close");
  RunFrames(2);
  EXPECT_TRUE(closed);
  EXPECT_FALSE(rewarded);
  engine::Vec2 p;
  EXPECT_FALSE(engine::UiSystem::ScreenPointOf("SdkOverlay/Ad/Close", p));  // panel is off
}

TEST_F(OverlayViewTest, BannerStripsAndListsAppearAndClose) {
  auto view = BannerView::Create("unit", AdSize::AnchoredAdaptiveFullWidth(), AdPosition::Top);
  view->LoadAd({});
  RunSeconds(1);
  EXPECT_EQ(TextAt("Banners/Banner/Label"), "Banner ad");
  engine::Vec2 p;
  ASSERT_TRUE(engine::UiSystem::ScreenPointOf("SdkOverlay/Banners/Banner", p));
  // On a screen 1000 high the strip's point must lie above 800, which a strip at the bottom cannot
  // meet.
  EXPECT_GT(p.y, 0.8f * float(engine::Screen::height()));  // at the top (origin bottom-left)

  bool closed = false;
  // The banner is still up here, so the list has to open and take its tap beside it.
  GameServices::ShowAchievements([&] { closed = true; });
  RunFrames(1);
  EXPECT_EQ(TextAt("List/Title"), "Achievements");
  Tap("SdkOverlay/List/Close");
  RunFrames(1);
  EXPECT_TRUE(closed);
}
