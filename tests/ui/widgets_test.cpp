// Toggles, sliders, fills, group opacity and localized texts.

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "UiFixture.h"
#include "engine/i18n/Localization.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A toggle starts switched on, so the first click turns it off. The mark lies over the click point
// and has no handler of its own, so the press passes up to the toggle.
TEST_F(UiTest, ToggleFlipsOnClickAndShowsItsCheckMark) {
  GameObject* o = MakeRect("Music", canvas, {0.5f, 0.5f}, {0, 0}, {100, 100});
  o->AddComponent<Image>();
  GameObject* mark = MakeRect("Check", o, {0.5f, 0.5f}, {0, 0}, {50, 50});
  auto* toggle = o->AddComponent<Toggle>();
  toggle->graphic = mark->AddComponent<Image>();
  std::vector<bool> changes;
  toggle->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });

  Click({640, 360});
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FALSE(mark->GetComponent<Image>()->enabled());
  Click({640, 360});
  EXPECT_TRUE(toggle->isOn());
  EXPECT_TRUE(mark->GetComponent<Image>()->enabled());
  EXPECT_THAT(changes, ElementsAre(false, true));

  toggle->SetIsOn(true);  // no change, no event
  // Skips the listeners but still updates the mark, so the display cannot drift from the value.
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_THAT(changes, ElementsAre(false, true));
  EXPECT_FALSE(mark->GetComponent<Image>()->enabled());

  // The toggle is off by now, so a click that got through would turn it on.
  toggle->interactable = false;
  Click({640, 360});
  EXPECT_FALSE(toggle->isOn());
}

// A slider from -80 to 0 that starts at 0, with each reported change kept in values. It is built
// in the constructor, so canvas must already exist when the UiTest base has been constructed. The
// listener is added after SetRange, so values holds only what the tests themselves cause.
class SliderTest : public UiTest {
 protected:
  SliderTest() {
    // 400 units wide, from x 440 to 840 on the reference screen.
    GameObject* o = MakeRect("Volume", canvas, {0.5f, 0.5f}, {0, 0}, {400, 40});
    o->AddComponent<Image>();
    GameObject* fill = MakeRect("Fill", o, {0, 0}, {0, 0}, {0, 0});
    // Full height and no width of its own: the slider shows its value by moving anchorMax.x
    // between 0 and 1.
    fill->GetComponent<RectTransform>()->anchorMax = {0, 1};
    slider = o->AddComponent<Slider>();
    slider->fillRect = fill->GetComponent<RectTransform>();
    slider->SetRange(-80, 0);
    slider->onValueChanged.AddListener([this](float v) { values.push_back(v); });
  }
  Slider* slider;
  std::vector<float> values;
};

TEST_F(SliderTest, PressAndDragSetTheValueFromThePointer) {
  // x = 740 gives (740 - 440) / 400 = 0.75 of the way, and -80 + 0.75 * 80 = -20.
  PointerDown({440 + 300, 360});  // three quarters across
  EXPECT_FLOAT_EQ(slider->value(), -20);
  EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 0.75f);
  Input::FeedPointer({440 + 100, 370}, true);
  RunFrames(1);
  EXPECT_FLOAT_EQ(slider->value(), -60);
  // The pointer has left the slider's rectangle, but the slider that took the press keeps
  // following it until the release.
  Input::FeedPointer({2000, 370}, true);  // dragged far past the end: clamped
  RunFrames(1);
  EXPECT_FLOAT_EQ(slider->value(), 0);
  PointerUp({2000, 370});
  // The release at the same point changes nothing and so adds no fourth entry.
  EXPECT_THAT(values, ElementsAre(-20, -60, 0));
}

TEST_F(SliderTest, ValuesAreClampedAndOnlyChangesAreTold) {
  slider->SetValue(-100);
  EXPECT_FLOAT_EQ(slider->value(), -80);
  slider->SetValue(-80);  // unchanged
  // NaN compares false with everything and could slip through a plain clamp; the slider keeps its
  // old value and reports nothing.
  slider->SetValue(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(slider->value(), -80);
  slider->SetValueWithoutNotify(-40);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.5f);
  // The range becomes -10 to 0, and the silent -40 is clamped to -10. That change is reported,
  // although the caller only set the range.
  slider->SetRange(0, -10);  // reversed: swapped, and the value clamped into it
  EXPECT_FLOAT_EQ(slider->minValue(), -10);
  EXPECT_FLOAT_EQ(slider->value(), -10);
  // A range without width would make the normalized value 0 / 0; it has to read 0.
  slider->SetRange(5, 5);
  EXPECT_FLOAT_EQ(slider->value(), 5);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0);
  EXPECT_THAT(values, ElementsAre(-80, -10, 5));
}

TEST_F(SliderTest, NonInteractableSliderDoesNotMove) {
  // The press at three quarters would otherwise set -20, so a value still at 0 shows that it was
  // ignored.
  slider->interactable = false;
  PointerDown({440 + 300, 360});
  PointerUp({440 + 300, 360});
  EXPECT_FLOAT_EQ(slider->value(), 0);
  EXPECT_THAT(values, IsEmpty());
}

TEST_F(UiTest, FillAmountAndGroupAlphaAreClamped) {
  auto* image = canvas->AddComponent<Image>();
  auto* group = canvas->AddComponent<CanvasGroup>();
  struct Case {
    float in, out;
  } cases[] = {{0.3f, 0.3f}, {-1, 0}, {2, 1}, {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (const Case& c : cases) {
    image->SetFillAmount(c.in);
    group->SetAlpha(c.in);
    EXPECT_FLOAT_EQ(image->fillAmount(), c.out) << c.in;
    EXPECT_FLOAT_EQ(group->alpha(), c.out) << c.in;
  }
}

TEST_F(UiTest, LocalizedTextRefreshesOnALocaleChange) {
  GameObject* on = MakeRect("Play", canvas, {0.5f, 0.5f}, {0, 0}, {200, 50});
  auto* shown = on->AddComponent<Text>();
  on->AddComponent<LocalizedText>()->SetEntry({"UI", "play"});
  GameObject* off = MakeRect("Later", canvas, {0.5f, 0.5f}, {0, 0}, {200, 50});
  auto* hidden = off->AddComponent<Text>();
  off->AddComponent<LocalizedText>()->SetEntry({"UI", "play"});
  RunFrames(2);
  Localization::SetSelectedLocale("en");
  RunFrames(1);
  EXPECT_EQ(shown->text, "Play");
  off->SetActive(false);
  // No frame runs before the next checks: active texts change inside this call, and the hidden one
  // inside SetActive(true).
  Localization::SetSelectedLocale("es");
  EXPECT_EQ(shown->text, "Jugar");
  EXPECT_EQ(hidden->text, "Play");  // switched off: it catches up when shown again
  off->SetActive(true);
  EXPECT_EQ(hidden->text, "Jugar");
  // A new entry shows at once, in the selected language.
  on->GetComponent<LocalizedText>()->SetEntry({"UI", "back"});
  EXPECT_EQ(shown->text, Localization::Get({"UI", "back"}));
  // Guards the line above, which would also hold if the lookup just handed back the key.
  EXPECT_NE(shown->text, "back");
}
