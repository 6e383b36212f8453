// Pointer routing: which widget a press reaches, and in what order its events fire.

#include <gmock/gmock.h>

#include "UiFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"

using namespace engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {
// Anchors a widget at its parent's centre. Directly on the canvas, offset {0, 0} then lands at
// (640, 360), which most clicks here aim at.
const Vec2 kMid{0.5f, 0.5f};
}

// Both buttons are direct children of the canvas, so sibling order alone decides who gets the
// press. The log must name one button only: a covered widget hears nothing.
TEST_F(UiTest, LaterSiblingOverlappingAnEarlierOneTakesThePress) {
  MakeButton("Under", canvas, kMid, {0, 0}, {200, 100});
  MakeButton("Over", canvas, kMid, {50, 0}, {200, 100});
  Click({640, 360});  // inside both
  EXPECT_THAT(log, ElementsAre("down:Over", "click:Over"));
  log.clear();
  // x = 550. Under spans 540 to 740 and Over 590 to 790, so this point misses Over by 40 units.
  Click({640 - 90, 360});  // only under
  EXPECT_THAT(log, ElementsAre("down:Under", "click:Under"));
}

TEST_F(UiTest, ChildOverItsParentButtonTakesThePress) {
  Button* parent = MakeButton("Parent", canvas, kMid, {0, 0}, {400, 400});
  MakeButton("Child", &parent->gameObject(), kMid, {0, 0}, {100, 100});
  Click({640, 360});
  EXPECT_THAT(log, ElementsAre("down:Child", "click:Child"));
}

// Low is made after High, so a router that went by creation order would pick OnLow. The sort
// orders, 5 against -1, have to decide first.
TEST_F(UiTest, HigherSortOrderCanvasIsOnTopWhateverTheCreationOrder) {
  GameObject* high = MakeCanvas("High", 5);
  GameObject* low = MakeCanvas("Low", -1);  // made later, drawn lower
  MakeButton("OnHigh", high, kMid, {0, 0}, {200, 200});
  MakeButton("OnLow", low, kMid, {0, 0}, {200, 200});
  Click({640, 360});
  EXPECT_THAT(log, ElementsAre("down:OnHigh", "click:OnHigh"));
}

TEST_F(UiTest, PressOnALabelReachesTheButtonAboveIt) {
  Button* b = MakeButton("Play", canvas, kMid, {0, 0}, {200, 80});
  GameObject* label = MakeRect("Label", &b->gameObject(), kMid, {0, 0}, {180, 60});
  // The image makes the label the topmost thing at the click point. It has no handler, so the
  // press must climb to its parent instead of being lost.
  label->AddComponent<Image>();  // a graphic without a button of its own
  Click({640, 360});
  EXPECT_THAT(log, ElementsAre("down:Play", "click:Play"));
}

// A panel over a button: whether the press gets through depends on its group.
TEST_F(UiTest, CanvasGroupThatBlocksStopsPressesBelowIt) {
  struct Case {
    const char* name;
    bool blocks;
    float alpha;
    bool reachesButton;
  } cases[] = {
      {"blocking", true, 1.0f, false},
      {"blocking while faded out", true, 0.0f, false},
      {"not blocking", false, 1.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The log belongs to the fixture and outlives a case, so events of the case before would fail
    // the exact match below.
    log.clear();
    Button* b = MakeButton("Below", canvas, kMid, {0, 0}, {200, 100});
    GameObject* panel = MakeRect("Panel", canvas, kMid, {0, 0}, {600, 400});
    panel->AddComponent<Image>();
    auto* group = panel->AddComponent<CanvasGroup>();
    group->blocksRaycasts = c.blocks;
    // Alpha has no say in blocking: the second case is fully transparent and must still swallow
    // the press.
    group->SetAlpha(c.alpha);
    // The group hides its whole branch from the pointer, buttons included.
    MakeButton("InPanel", panel, {0, 0}, {50, 50}, {60, 60});
    Click({640, 360});
    if (c.reachesButton)
      EXPECT_THAT(log, ElementsAre("down:Below", "click:Below"));
    else
      EXPECT_THAT(log, IsEmpty());
    // Both objects go at once, before the next case builds its own. A blocking panel left over
    // would cover the new button, and the names would exist twice.
    DestroyImmediate(panel);
    DestroyImmediate(&b->gameObject());
  }
}

TEST_F(UiTest, SwitchedOffPanelNoLongerBlocks) {
  MakeButton("Below", canvas, kMid, {0, 0}, {200, 100});
  // Covers the whole reference canvas and has no button, so the first click is swallowed without a
  // log entry.
  GameObject* blocker = MakeRect("Blocker", canvas, kMid, {0, 0}, {1280, 720});
  blocker->AddComponent<Image>();
  Click({640, 360});
  EXPECT_THAT(log, IsEmpty());
  blocker->SetActive(false);
  Click({640, 360});
  EXPECT_THAT(log, ElementsAre("down:Below", "click:Below"));
}

// A button that does not react still covers what lies beneath it.
TEST_F(UiTest, NonInteractableButtonIgnoresPressesAndStillCoversBelow) {
  struct Case {
    const char* name;
    bool ownFlag;
    bool groupFlag;
    bool fires;
  } cases[] = {
      {"interactable", true, true, true},
      {"own flag off", false, true, false},
      {"group above not interactable", true, false, false},
  };
  // A button reacts only if its own flag and that of the group above it are both on. In the two
  // cases that fail this, the log must stay empty: "down:Below" would mean that the press fell
  // through Top.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    Button* below = MakeButton("Below", canvas, kMid, {0, 0}, {400, 200});
    GameObject* holder = MakeRect("Holder", canvas, kMid, {0, 0}, {300, 150});
    holder->AddComponent<CanvasGroup>()->interactable = c.groupFlag;
    Button* b = MakeButton("Top", holder, kMid, {0, 0}, {200, 100});
    b->interactable = c.ownFlag;
    EXPECT_EQ(b->isInteractable(), c.fires);
    Click({640, 360});
    if (c.fires)
      EXPECT_THAT(log, ElementsAre("down:Top", "click:Top"));
    else
      EXPECT_THAT(log, IsEmpty());
    DestroyImmediate(holder);
    DestroyImmediate(&below->gameObject());
  }
}

// PointerDown and PointerUp are checked one at a time, because a single Click would not show at
// which of the two steps each event fired.
TEST_F(UiTest, PointerDownFiresOnThePressFrameAndClickOnTheRelease) {
  MakeButton("Jump", canvas, kMid, {0, 0}, {200, 100});
  PointerDown({640, 360});
  EXPECT_THAT(log, ElementsAre("down:Jump"));
  PointerUp({640, 360});
  EXPECT_THAT(log, ElementsAre("down:Jump", "click:Jump"));
}

// Game code reading the result of a press in OnUpdate sees it in the same frame.
TEST_F(UiTest, PressesAreRoutedBeforeTheFramesUpdates) {
  struct Recorder : Component {
    // Points at the fixture's log, so button events and updates land in one list and their order
    // can be compared. It must be set before the first frame, since OnUpdate uses it unchecked.
    std::vector<std::string>* log = nullptr;
    void OnUpdate() override { log->push_back("update"); }
  };
  MakeButton("Jump", canvas, kMid, {0, 0}, {200, 100});
  GameObject::Create("Recorder")->AddComponent<Recorder>()->log = &log;
  // Lets the recorder run once, then drops that entry, so the list below holds just the two
  // pointer frames.
  RunFrames(1);
  log.clear();
  PointerDown({640, 360});
  PointerUp({640, 360});
  // PointerDown and PointerUp run one frame each, hence two updates. Within each frame the button
  // event comes first.
  EXPECT_THAT(log, ElementsAre("down:Jump", "update", "click:Jump", "update"));
}

TEST_F(UiTest, PressAndReleaseInOneFrameStillFiresDownThenClick) {
  MakeButton("Jump", canvas, kMid, {0, 0}, {200, 100});
  // Both states are fed before any frame runs. Reading only the latest one would show a released
  // pointer and miss the tap, so each fed change has to be handled in turn.
  Input::FeedPointer({640, 360}, true);
  Input::FeedPointer({640, 360}, false);
  RunFrames(1);
  EXPECT_THAT(log, ElementsAre("down:Jump", "click:Jump"));
}

TEST_F(UiTest, ReleaseAwayFromThePressedButtonIsNoClick) {
  MakeButton("A", canvas, kMid, {-200, 0}, {200, 100});
  MakeButton("B", canvas, kMid, {200, 0}, {200, 100});
  // A spans x 340 to 540 and B 740 to 940: the press lands on A's centre, the release at 840 on
  // B's. A click needs both on the same button.
  PointerDown({440, 360});
  Input::FeedPointer({700, 360}, true);  // drag across to B
  RunFrames(1);
  PointerUp({840, 360});
  EXPECT_THAT(log, ElementsAre("down:A"));  // B, never pressed, gets nothing either
}

TEST_F(UiTest, ButtonMadeNonInteractableDuringThePressGetsNoClick) {
  Button* b = MakeButton("Buy", canvas, kMid, {0, 0}, {200, 100});
  // The flag drops after the press was accepted but before the release, so interactability has to
  // be checked again when the click is due.
  b->onPointerDown.AddListener([b] { b->interactable = false; });
  Click({640, 360});
  EXPECT_THAT(log, ElementsAre("down:Buy"));
}

TEST_F(UiTest, ButtonDestroyedByItsOwnPressListenerIsSafe) {
  Button* b = MakeButton("Once", canvas, kMid, {0, 0}, {200, 100});
  // The button goes away between press and release, so the release must cope with a pressed widget
  // that no longer exists.
  b->onPointerDown.AddListener([b] { Destroy(&b->gameObject()); });
  Click({640, 360});
  EXPECT_THAT(log, ElementsAre("down:Once"));
  // The log is not cleared in between: an unchanged list shows that the second click found no
  // button.
  Click({640, 360});
  EXPECT_THAT(log, ElementsAre("down:Once"));
}

TEST_F(UiTest, TapByObjectPathGoesThroughThePointer) {
  GameObject* menu = MakeRect("Menu", canvas, kMid, {0, 0}, {600, 400});
  // Anchored to the menu's lower-right corner, (940, 160), which puts its centre at (880, 200).
  // Tap gets only the path and has to work out that point through both rectangles.
  MakeButton("Play", menu, {1, 0}, {-60, 40}, {100, 60});
  Tap("Canvas/Menu/Play");
  EXPECT_THAT(log, ElementsAre("down:Play", "click:Play"));
}

TEST_F(UiTest, ScreenPointOfNeedsALiveWidget) {
  GameObject* menu = MakeRect("Menu", canvas, kMid, {0, 0}, {600, 400});
  MakeRect("Plain", menu, kMid, {0, 0}, {10, 10});
  GameObject* offCanvas = GameObject::Create("Loose");
  offCanvas->AddComponent<RectTransform>();
  Vec2 p;
  // Plain has neither graphic nor button: a rectangle under a canvas is enough to have a screen
  // point.
  EXPECT_TRUE(UiSystem::ScreenPointOf("Canvas/Menu/Plain", p));
  EXPECT_FALSE(UiSystem::ScreenPointOf("Canvas/Menu/Missing", p));
  EXPECT_FALSE(UiSystem::ScreenPointOf("Loose", p));  // not under a canvas
  // Switching off the parent is enough; Plain's own active flag is not touched.
  menu->SetActive(false);
  EXPECT_FALSE(UiSystem::ScreenPointOf("Canvas/Menu/Plain", p));
}

TEST_F(UiTest, WidgetsOfThePersistentSceneAreFoundByPath) {
  GameObject* keep = MakeCanvas("Overlay", 10);
  MakeButton("Close", keep, kMid, {0, 0}, {100, 100});
  // The path starts at the root object's name and must still resolve once the canvas is kept
  // across scenes.
  KeepAcrossScenes(keep);
  Tap("Overlay/Close");
  EXPECT_THAT(log, ElementsAre("down:Close", "click:Close"));
}
