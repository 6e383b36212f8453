/*
 * Builds the overlay panels of the gameplay canvas and later connects them to the run. The two
 * build functions create the widgets, keep the ones needed later in the canvas struct or in the
 * panel's own component, and leave the panels inactive. WireAdPanels then reads those stored
 * pointers, so both build functions must have filled the same struct before it runs. The panels
 * decide nothing here: presses and expired timers are passed on to the revive component or the
 * director.
 */
#include "game/scenes/AdPanels.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/content/AdIcons.h"
#include "game/run/UGameplayManager.h"
#include "game/scenes/GameplayCanvas.h"
#include "game/screens/UUiResurrect.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using engine::ui::FullRect;
using engine::ui::ImageOn;
using engine::ui::Label;
using engine::ui::Rect;

const Vec2 kTop{0.5f, 1}, kCentre{0.5f, 0.5f}, kBottom{0.5f, 0};
const Vec4 kBox{0.08f, 0.1f, 0.14f, 0.92f};
const Vec4 kGreen{0.2f, 0.62f, 0.3f, 1};
const Vec4 kAmber{0.95f, 0.55f, 0.1f, 1};
const Vec4 kHeartRed{0.93f, 0.22f, 0.3f, 1};
const Vec4 kGold{1, 0.82f, 0.2f, 1};
const Vec4 kMuted{0.3f, 0.33f, 0.4f, 1};
constexpr float kTimeBarSeconds = 6;  // real time: the offer waits while nothing is pressed

// A button with a drawn icon on its left and a caption; returns the caption.
engine::Text* IconButton(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size,
                         Vec4 colour, std::shared_ptr<engine::Sprite> icon,
                         const std::string& caption, engine::Button** button) {
  GameObject* o = Rect(name, parent, kCentre, pos, size);
  ImageOn(o, colour);
  // Icon size and offset follow the button's height: a button 84 high gets an icon 50.4 square,
  // shifted 46.2 from the left edge.
  GameObject* iconGo = Rect("Icon", o, Vec2(0, 0.5f), Vec2(size.y * 0.55f, 0), Vec2(size.y * 0.6f));
  auto* image = ImageOn(iconGo, Vec4(1));
  image->sprite = std::move(icon);
  // Keeps the icon from catching presses meant for the button under it.
  image->raycastTarget = false;
  // The caption gives up a square of the button's height to the icon: on a 320 by 84 button it is
  // 236 wide and shifted 29.4 to the right.
  engine::Text* text = Label("Caption", o, kCentre, Vec2(size.y * 0.35f, 0),
                             Vec2(size.x - size.y, size.y), caption, 30);
  *button = o->AddComponent<engine::Button>();
  return text;
}

engine::Button* PlainButton(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size,
                            Vec4 colour, const std::string& caption, float fontSize) {
  return engine::ui::Button(name, parent, kCentre, pos, size, caption, colour, fontSize);
}

// Three hearts in a row; the marks under them (optional) and their alpha groups are returned.
void HeartRow(GameObject* parent, Vec2 centre, float size, std::vector<GameObject*>* marks,
              std::vector<engine::CanvasGroup*>* groups) {
  for (int i = 0; i < 3; ++i) {
    // Centres the row on the middle heart: with a size of 52 the offsets are -76, 0 and 76.
    const Vec2 at = centre + Vec2((i - 1) * (size + 24), 0);
    GameObject* heart = Rect("Heart" + std::to_string(i), parent, kCentre, at, Vec2(size));
    auto* image = ImageOn(heart, kHeartRed);
    image->sprite = content::HeartIcon();
    image->raycastTarget = false;
    // Both output lists are optional, and the start offer passes null for each. They are appended
    // to in heart order, so index i means the same heart in both.
    if (groups) groups->push_back(heart->AddComponent<engine::CanvasGroup>());
    if (marks) {
      GameObject* mark = Rect("Mark" + std::to_string(i), parent, kCentre,
                              at - Vec2(0, size * 0.5f + 10), Vec2(size * 0.7f, 6));
      ImageOn(mark, kGold)->raycastTarget = false;
      marks->push_back(mark);
    }
  }
}

engine::Tween* PopTween(GameObject* o, float seconds, engine::TweenClock clock) {
  // Only sets the tween up, from half size to full size with an overshoot at the end. Nothing here
  // starts it; the holder of the returned pointer does.
  auto* t = o->AddComponent<engine::Tween>();
  t->SetDuration(seconds);
  t->SetClock(clock);
  t->SetEase(engine::Ease::OutBack);
  t->AddScale(Vec3(0.5f), Vec3(1));
  return t;
}

}  // namespace

void BuildRevivePanels(GameplayCanvas& c, GameObject* canvas) {
  c.panelSaveMe = FullRect("PanelSaveMe", canvas);
  ImageOn(c.panelSaveMe, Vec4(0, 0, 0, 0.6f));
  auto* r = c.panelSaveMe->AddComponent<u_ui_resurrect::UUiResurrect>();
  c.saveMe = r;
  r->revivePriceAmbars = 10;
  r->colorYellow = kGold;
  GameObject* box = Rect("Box", c.panelSaveMe, kCentre, Vec2(0, 20), Vec2(640, 460));
  ImageOn(box, kBox);
  Label("Title", box, kTop, Vec2(0, -16), Vec2(600, 64), "SAVE ME!", 54);
  // This caption and the congratulation below share one position, so they read properly only when
  // one of them is hidden. The component keeps both objects for that.
  r->textKeepRunning =
      &Label("KeepRunning", box, kTop, Vec2(0, -80), Vec2(600, 36), "KEEP RUNNING!", 26)
           ->gameObject();
  r->textCongrats =
      &Label("Congrats", box, kTop, Vec2(0, -80), Vec2(600, 36), "NEW BEST SCORE!", 26)
           ->gameObject();
  Label("ScoreLabel", box, kCentre, Vec2(-150, 92), Vec2(240, 30), "SCORE", 22);
  r->saveMeCurrentScoreText = Label("Score", box, kCentre, Vec2(-150, 56), Vec2(260, 44), "", 38);
  Label("BestLabel", box, kCentre, Vec2(150, 92), Vec2(240, 30), "BEST", 22);
  r->saveMeScoreRecordText = Label("Best", box, kCentre, Vec2(150, 56), Vec2(260, 44), "", 38);
  HeartRow(box, Vec2(0, -12), 52, &r->array_saveMeHearts, &r->array_saveMeDnas);

  IconButton("ButtonAd", box, Vec2(0, -110), Vec2(320, 84), kGreen, content::PlayIcon(), "REVIVE",
             &c.buttonSaveMeAd);
  // Reads the pointer IconButton has just written, so it must stay after that call.
  r->button_AD = &c.buttonSaveMeAd->gameObject();
  // Same place and size as the ad button, so the two are alternatives. The caption starts blank
  // and its text object is kept for the price.
  r->textAmbars = IconButton("ButtonAmbars", box, Vec2(0, -110), Vec2(320, 84), kAmber,
                             content::GemIcon(), "", &c.buttonSaveMeAmbars);
  r->button_Ambars = &c.buttonSaveMeAmbars->gameObject();

  // The time bar empties in real time; when it is empty the offer is declined.
  ImageOn(Rect("TimeBarBack", box, kBottom, Vec2(0, 30), Vec2(560, 14)), Vec4(0, 0, 0, 0.5f));
  GameObject* bar = Rect("TimeBar", box, kBottom, Vec2(0, 30), Vec2(560, 14));
  auto* fill = ImageOn(bar, kGold);
  fill->type = engine::Image::Type::Filled;
  fill->raycastTarget = false;
  r->tweenSavemeFillbar = bar->AddComponent<engine::Tween>();
  r->tweenSavemeFillbar->SetDuration(kTimeBarSeconds);
  r->tweenSavemeFillbar->SetClock(engine::TweenClock::Real);
  // The setter lowers the fill from full (1) to empty (0) over the duration set above.
  r->tweenSavemeFillbar->AddFill(
      1, 0, engine::BindTarget<float>(fill, [](engine::Image& i, float f) { i.SetFillAmount(f); }));
  // A child of the full-screen panel, not of the box: the box ends at 20 - 230 = -210 and this
  // button begins at -248 + 22 = -226, so it sits just below it.
  c.buttonSaveMeDecline = PlainButton("ButtonNoThanks", c.panelSaveMe, Vec2(0, -248), Vec2(220, 44),
                                      kMuted, "NO THANKS", 22);
  c.panelSaveMe->SetActive(false);

  // A sibling of the offer panel, not a child, so it can show while the offer is hidden.
  c.panelResuTimer = Rect("PanelResuTimer", canvas, kCentre, Vec2(0), Vec2(200, 200));
  auto* countdown = c.panelResuTimer->AddComponent<u_ui_resurrect::ResuCountdown>();
  countdown->textCounter =
      Label("Count", c.panelResuTimer, kCentre, Vec2(0), Vec2(200, 200), "3", 120);
  // Runs on game time, unlike the offer's bar, which runs on real time.
  countdown->tweenToPlay = PopTween(c.panelResuTimer, 0.35f, engine::TweenClock::Game);
  c.panelResuTimer->SetActive(false);
}

void BuildStartOfferPanel(GameplayCanvas& c, GameObject* canvas) {
  c.panelStartStrong = Rect("PanelStartStrong", canvas, kCentre, Vec2(0), Vec2(600, 340));
  ImageOn(c.panelStartStrong, kBox);
  Label("Offer", c.panelStartStrong, kTop, Vec2(0, -18), Vec2(560, 56), "START WITH 3 LIVES?", 38);
  HeartRow(c.panelStartStrong, Vec2(0, 62), 48, nullptr, nullptr);
  c.startStrong = c.panelStartStrong->AddComponent<MyStartStrong>();
  c.startStrong->textTime = Label("Countdown", c.panelStartStrong, kCentre, Vec2(0, 4),
                                  Vec2(560, 36), "Video starting in 3...", 24);
  IconButton("ButtonWatch", c.panelStartStrong, Vec2(0, -68), Vec2(300, 80), kGreen,
             content::PlayIcon(), "WATCH", &c.buttonStartStrong);
  c.buttonStartStrongSkip = PlainButton("ButtonNoThanks", c.panelStartStrong, Vec2(0, -140),
                                        Vec2(220, 40), kMuted, "NO THANKS", 22);
  c.panelStartStrong->SetActive(false);
}

void WireAdPanels(GameplayCanvas& c, u_gameplay_manager::UGameplayManager& d) {
  // The listeners hold this raw pointer and a reference to the director, so both must outlive the
  // buttons and tweens. A second call would add the listeners again.
  auto* r = c.saveMe;
  r->gameplayManagerRef = &d;
  c.buttonSaveMeAd->onClick.AddListener([r] { r->OnClickAd(); });
  c.buttonSaveMeAmbars->onClick.AddListener([r] { r->OnClickAmbars(); });
  c.buttonSaveMeDecline->onClick.AddListener([r] { r->OnDecline(); });
  // Letting the bar run out counts as declining the offer.
  r->tweenSavemeFillbar->onArrived.AddListener([r] { r->OnDecline(); });

  c.startStrong->gameplayManagerRef = &d;
  c.buttonStartStrong->onClick.AddListener([&d] { d.OnStartStrongPlayAd(); });
  c.startStrong->onCountdownEnd.AddListener([&d] { d.OnStartStrongPlayAd(); });
  c.buttonStartStrongSkip->onClick.AddListener([&d] { d.OnStartStrongFail(); });
}

}  // namespace scenes
