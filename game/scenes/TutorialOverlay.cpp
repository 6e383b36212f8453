/*
 * Builds the three-page tutorial overlay in code and hands it to the game manager, switched off.
 * Each page gets a title, picture, text, animation object and continue button, stored at the same
 * index in the lists of MenuTutorial, which later shows and hides them. Showing a page starts its
 * animation, and the end of that animation brings up the continue button. Enter and Escape both
 * depend on that button being visible, so neither can close a page early.
 */
#include "game/scenes/TutorialOverlay.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/PanelKeys.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/foundation/GameManager.h"
#include "game/scenes/MenuWidgets.h"
#include "game/screens/MenuTutorial.h"
#include "game/screens/TweenHelpers.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using namespace menu_widgets;

constexpr int kTutorialSortOrder = 800;  // over the game's screens, under the services' overlays
constexpr float kContinueDelay = 1.2f;   // real seconds a page shows before it can be closed

// A page's title and text are entries of the "Tutorials" string table.
struct Page {
  const char* kind;  // names the page's objects
  const char* title;
  const char* text;
};

// The order is the page index used by MenuTutorial: 0 normal, 1 stampede, 2 boss. Picture's switch
// relies on the same order.
const Page kPages[MenuTutorial::kPages] = {
    {"Normal", "title_normal", "text_normal"},
    {"Stampede", "title_stampede", "text_stampede"},
    {"Boss", "title_boss", "text_boss"},
};

// Returns the text it was given, so that a label can be created, localized and used in one
// expression.
engine::Text* Localized(engine::Text* text, const char* key) {
  text->gameObject().AddComponent<engine::LocalizedText>()->SetEntry({"Tutorials", key});
  return text;
}

// The page's picture: drawn icons over a framed ground.
GameObject* Picture(int page, GameObject* card) {
  GameObject* frame = Frame(std::string("Picture") + kPages[page].kind, card, kLeft, Vec2(36, -10),
                            Vec2(330, 300), Vec4(0.55f, 0.75f, 0.95f, 1));
  // The icons go into the object that Frame returns, but the caller gets its parent, so hiding or
  // scaling the picture takes the frame and the icons together.
  GameObject* picture = &frame->transform().parent()->gameObject();
  switch (page) {
    case 0:
      Icon("Swipe", frame, kCentre, Vec2(0, 30), 190, "controls_swipe");
      Icon("Coin", frame, kBottom, Vec2(-90, 16), 64, "coin");
      Icon("Ambar", frame, kBottom, Vec2(0, 16), 64, "ambar");
      Icon("Heart", frame, kBottom, Vec2(90, 16), 64, "heart");
      break;
    case 1:
      // Three lanes seen from above, dinosaurs in two of them.
      for (int lane = 0; lane < 3; ++lane) {
        // The lane centres fall at x = -100, 0 and 100. With a width of 92, that leaves a gap of 8
        // between strips.
        GameObject* strip = At("Lane" + std::to_string(lane), frame, kCentre,
                               Vec2(-100.0f + 100.0f * lane, 0), Vec2(92, 290));
        engine::ui::ImageOn(strip, Vec4(0.62f, 0.5f, 0.34f, 1))->raycastTarget = false;
      }
      Icon("DinoLeft", frame, kCentre, Vec2(-100, 60), 96, "dino");
      Icon("DinoRight", frame, kCentre, Vec2(100, -10), 96, "dino");
      Icon("Free", frame, kCentre, Vec2(0, -90), 80, "check");
      break;
    default:
      Icon("Boss", frame, kCentre, Vec2(0, 20), 220, "dino_boss");
      Icon("Coin", frame, kBottom, Vec2(-60, 16), 56, "coin");
      Icon("Ambar", frame, kBottom, Vec2(60, 16), 56, "ambar");
      break;
  }
  return picture;
}

// Enter presses the continue button of the page that shows, once it is there.
class TutorialKeys : public engine::Component {
 public:
  engine::Ref<MenuTutorial> tutorial;
  engine::Ref<engine::PanelKeys> keys;
  void OnUpdate() override {
    if (!tutorial || !keys) return;
    // Stays null while no continue button is visible, which clears the default button during the
    // swing and between pages.
    engine::Button* shown = nullptr;
    for (auto& b : tutorial->array_buttonsContinue)
      if (b && b->activeInHierarchy()) shown = b->GetComponent<engine::Button>();
    keys->defaultButton = shown;
  }
};

}  // namespace

void BuildTutorialOverlay(GameManager& gm) {
  GameObject* canvas = GameObject::Create("TutorialOverlay", &gm.gameObject().transform());
  canvas->AddComponent<engine::RectTransform>();
  auto* c = canvas->AddComponent<engine::Canvas>();
  c->sortOrder = kTutorialSortOrder;
  c->screenMatch = engine::ScreenMatch::Expand;
  // Switched off before MenuTutorial is added, because its OnEnable stops the game's time and
  // sound, which must not happen while the overlay is being built.
  canvas->SetActive(false);
  auto* tutorial = canvas->AddComponent<MenuTutorial>();

  GameObject* screen = Screen("Tutorial", canvas, 0.7f);
  GameObject* card = Frame("Card", Content(screen), kCentre, Vec2(0), Vec2(960, 560),
                           Vec4(0.13f, 0.16f, 0.22f, 1));
  // Each turn adds exactly one entry to each of the five lists, which keeps list index and page
  // number equal.
  for (int page = 0; page < MenuTutorial::kPages; ++page) {
    const std::string kind = kPages[page].kind;
    GameObject* title = &Localized(Text("Title" + kind, card, kTop, Vec2(0, -14), Vec2(700, 60), "",
                                        44, engine::TextAnchor::MiddleCenter, kGold),
                                   kPages[page].title)
                             ->gameObject();
    GameObject* picture = Picture(page, card);
    engine::Text* text = Localized(Text("Text" + kind, card, kRight, Vec2(-36, 10), Vec2(500, 300),
                                        "", 28, engine::TextAnchor::MiddleLeft),
                                   kPages[page].text);
    text->wrap = true;
    engine::Button* next = Button("ButtonContinue" + kind, card, kBottom, Vec2(0, 22),
                                  Vec2(300, 84), "CONTINUE", kGreen, "play", 30);
    next->onClick.AddListener([tutorial] { tutorial->OnClickTutorialContinue(); });

    // The page's animation: the picture swings in, then the continue button shows. It runs on
    // the real clock, since the game stands still while the overlay is open.
    GameObject* anim = GameObject::Create("Animation" + kind, &canvas->transform());
    // The tween sits on its own object beside the card, so MenuTutorial can start a page's
    // animation by switching that object on.
    auto* swing = anim->AddComponent<engine::Tween>();
    swing->SetClock(engine::TweenClock::Real);
    // The swing's length is also the wait before the page can be closed: the button appears when
    // the tween arrives, after 1.2 seconds.
    swing->SetDuration(kContinueDelay);
    swing->SetEase(engine::Ease::OutBack);
    // Grows from 0.6 to full size. The OutBack ease goes slightly past 1 before it settles.
    swing->AddScale(Vec3(0.6f), Vec3(1)).SetTarget(0, picture);
    auto* play = anim->AddComponent<PlayTweenOnEnable>();
    play->tweenToPlay = swing;
    GameObject* button = &next->gameObject();
    // MenuTutorial::Show leaves the continue buttons off when it switches a page on, so the page
    // depends on this listener to become closable.
    swing->onArrived.AddListener([button] { button->SetActive(true); });

    tutorial->array_panelsTutNames.push_back(title);
    tutorial->array_panelsTutImages.push_back(picture);
    tutorial->array_panelsTutTexts.push_back(&text->gameObject());
    tutorial->array_panelsTutTweens.push_back(anim);
    tutorial->array_buttonsContinue.push_back(button);
  }
  engine::Button* down = Button("ButtonPageDown", card, kBottomLeft, Vec2(24, 22), Vec2(96, 84), "",
                                kBlue, "arrow_left");
  engine::Button* up = Button("ButtonPageUp", card, kBottomRight, Vec2(-24, 22), Vec2(96, 84), "",
                              kBlue, "arrow_right");
  down->onClick.AddListener([tutorial] { tutorial->OnClickPageDown(); });
  up->onClick.AddListener([tutorial] { tutorial->OnClickPageUp(); });

  // Escape closes the overlay once its continue button shows, as that button would.
  engine::PanelKeys* keys = Keys(screen);
  // The return ends the search at the first visible button, so one press continues once. With no
  // button visible, Escape does nothing.
  keys->onBack.AddListener([tutorial] {
    for (auto& b : tutorial->array_buttonsContinue)
      if (b && b->activeInHierarchy()) return tutorial->OnClickTutorialContinue();
  });
  auto* enter = canvas->AddComponent<TutorialKeys>();
  enter->tutorial = tutorial;
  enter->keys = keys;

  // Clears the active state of each page object while the canvas is still off, so that no page is
  // left on from building.
  tutorial->DisableAllPanels();
  // Both references are needed to open the overlay: the object to switch it on, the script to
  // choose the page.
  gm.tutorialsGo = canvas;
  gm.tutorialsScriptRef = tutorial;
}

}  // namespace scenes
