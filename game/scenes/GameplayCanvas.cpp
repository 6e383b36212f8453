/*
 * Builds in code the two widget trees of a run, the display and the game-over screen, and returns
 * pointers to their parts in one GameplayCanvas. That struct is handed from one Build function to
 * the next, and each adds its widgets and stores what the scene builder must reach later, in the
 * struct or in the screen component it points to. Timing hangs on tweens whose onArrived
 * listeners, added partly here and partly in GameplayScene.cpp, start the next step or hide a
 * panel. The UUiInGame component has to exist before the top panel and the banners are built,
 * because both write through it.
 */
#include "game/scenes/GameplayCanvas.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/content/UiIcons.h"
#include "game/scenes/AdPanels.h"
#include "game/screens/RunButtons.h"
#include "game/screens/UUiGameOver.h"
#include "game/screens/UUiInGame.h"
#include "game/screens/UiDashFiller.h"
#include "game/screens/UiPanelReward.h"
#include "game/world/MyCountToComponent.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// Anchors run from 0 at the left or bottom to 1 at the right or top. Offsets are added to the
// anchor, so a widget at a top or right edge needs negative values to move inward.
const Vec2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1}, kCentre{0.5f, 0.5f};
const Vec2 kBottomLeft{0, 0}, kBottomRight{1, 0};
const Vec4 kPanel{0.08f, 0.1f, 0.14f, 0.85f};
const Vec4 kGold{1, 0.82f, 0.2f, 1};
const Vec4 kWhite{1, 1, 1, 1};
const Vec4 kCountRim{0.06f, 0.08f, 0.14f, 0.85f};
// The run's messages (level banner, distance milestone, corridor bonus) show in one slot under
// the top bar, over the sky: the runner and the track ahead stay in sight behind them.
const Vec2 kMessageSlot{0, -112};

using engine::ui::FullRect;
using engine::ui::ImageOn;
using engine::ui::Label;
using engine::ui::Panel;
using engine::ui::Rect;

// A pop-in of a panel: scale 0.6 -> 1 over `seconds` of real time (menus show while paused).
engine::Tween* PopTween(GameObject* o, float seconds) {
  auto* t = o->AddComponent<engine::Tween>();
  t->SetDuration(seconds);
  t->SetClock(engine::TweenClock::Real);
  // OutBack carries the scale slightly past 1 before it settles, which gives the panel its bounce.
  t->SetEase(engine::Ease::OutBack);
  t->AddScale(Vec3(0.6f), Vec3(1));
  return t;
}

// Fades an image's alpha on the game clock.
engine::Tween* FadeTween(GameObject* o, engine::Image* image, float from, float to, float seconds) {
  auto* t = o->AddComponent<engine::Tween>();
  t->SetDuration(seconds);
  // Only the alpha is written, so the image keeps the red, green and blue its builder gave it.
  t->AddAlpha(from, to,
              engine::BindTarget<float>(image, [](engine::Image& i, float a) { i.color.w = a; }));
  return t;
}

// The counts, score, hearts and pause button go under "Hud", while the level path gets a parent of
// its own, so that the director can switch the path off between levels without touching the rest.
void BuildTopPanel(GameplayCanvas& c, GameObject* canvas) {
  auto* ui = c.ui;
  GameObject* top = FullRect("Hud", canvas);
  ui->textScore = Label("Score", top, kTop, Vec2(0, -14), Vec2(420, 64), "0", 54);

  // The counts stand in one column at the top left (coins, ambers, then the player level), so
  // that no window shape, portrait included, lays one over another or over the score.
  ImageOn(Rect("CoinIcon", top, kTopLeft, Vec2(24, -24), Vec2(34, 34)), kWhite)->sprite =
      ui_icons::Icon("coin");
  ui->textCoins = Label("Coins", top, kTopLeft, Vec2(70, -20), Vec2(200, 42), "0", 34,
                        engine::TextAnchor::MiddleLeft);
  ImageOn(Rect("AmbarIcon", top, kTopLeft, Vec2(24, -72), Vec2(34, 34)), kWhite)->sprite =
      ui_icons::Icon("ambar");
  ui->textAmbars = Label("Ambars", top, kTopLeft, Vec2(70, -68), Vec2(200, 42), "0", 34,
                         engine::TextAnchor::MiddleLeft);
  engine::Text* lv = Label("MultiplierLabel", top, kTopLeft, Vec2(22, -118), Vec2(44, 40), "LV", 22,
                           engine::TextAnchor::MiddleLeft);
  ui->textMultiplier = Label("Multiplier", top, kTopLeft, Vec2(70, -118), Vec2(80, 40), "1", 28,
                             engine::TextAnchor::MiddleLeft);
  // The counts and the score stand over the sky: a dark rim keeps them readable on a bright one.
  for (engine::Text* t : {ui->textScore, ui->textCoins, ui->textAmbars, lv, ui->textMultiplier})
    t->outlineColor = kCountRim;

  // Without a signed-in player's picture the avatar is a plain badge.
  ui->avatarImage = Rect("Avatar", top, kTopRight, Vec2(-24, -20), Vec2(64, 64))
                        ->AddComponent<engine::RawImage>();
  ui->avatarImage->color = Vec4(0.95f, 0.7f, 0.3f, 1);
  ui->avatarImage->raycastTarget = false;
  // The hearts run from right to left: offsets -110, -162 and -214 with a width of 40 leave gaps
  // of 12. Index 0 of array_lifesImages is therefore the heart next to the avatar.
  for (int i = 0; i < 3; ++i) {
    GameObject* life =
        Rect("Life" + std::to_string(i), top, kTopRight, Vec2(-110 - 52.0f * i, -34), Vec2(40, 40));
    engine::Image* heart = ImageOn(life, kWhite);
    heart->sprite = ui_icons::Icon("heart");
    ui->array_lifesImages.push_back(heart);
  }

  // The level path (the top panel of the levels): the level timer fills it; its colour is the
  // difficulty.
  c.topPanel = FullRect("TopPanel", canvas);
  // The dark back has the same place and size as the path and is made first, so the filling path
  // covers it from one end while the rest stays dark.
  ImageOn(Rect("PathBack", c.topPanel, kTop, Vec2(0, -86), Vec2(360, 12)), Vec4(0, 0, 0, 0.5f));
  GameObject* path = Rect("Path", c.topPanel, kTop, Vec2(0, -86), Vec2(360, 12));
  auto* pathImage = ImageOn(path, kWhite);
  pathImage->type = engine::Image::Type::Filled;
  pathImage->SetFillAmount(0);
  pathImage->raycastTarget = false;
  ui->imageDurationPath = pathImage;
  ui->array_dificultyColors = {Vec4(0.35f, 0.85f, 0.35f, 1), Vec4(1, 0.78f, 0.2f, 1),
                               Vec4(0.95f, 0.3f, 0.25f, 1)};
  // This tween is the level's clock as well as its drawing: GameplayScene.cpp calls FinishLevel
  // when it arrives, so its duration is the length of the level. No duration is set here.
  c.tweenLevelDuration = path->AddComponent<engine::Tween>();
  c.tweenLevelDuration->AddFill(
      0, 1,
      engine::BindTarget<float>(pathImage, [](engine::Image& i, float f) { i.SetFillAmount(f); }));

  // The button belongs to the Hud and not to the controls panel, so it stays when the run buttons
  // are switched off. The avatar ends at -84, which leaves 16 units above it.
  c.buttonPause = engine::ui::Button("Pause", top, kTopRight, Vec2(-24, -100), Vec2(64, 64), "II",
                                     Vec4(0.2f, 0.25f, 0.35f, 0.9f));
}

// Both banners run the same chain: the pop-in arrives, a second tween starts, and its arrival
// switches the panel off.
void BuildBanners(GameplayCanvas& c, GameObject* canvas) {
  auto* ui = c.ui;
  GameObject* meters = Rect("PanelMeters", canvas, kTop, kMessageSlot, Vec2(300, 76));
  ImageOn(meters, kPanel)->raycastTarget = false;
  ui->textCurrentMeters = Label("Meters", meters, kCentre, Vec2(-25, 0), Vec2(200, 70), "500", 48,
                                engine::TextAnchor::MiddleRight);
  Label("Unit", meters, kCentre, Vec2(95, 0), Vec2(70, 70), "m", 38);
  ui->panelCurrentMeters = meters;
  ui->tweenMetersPanel = PopTween(meters, 0.35f);
  // The banner is hidden again by its own tween a little later (the display never hides it).
  auto* hide = meters->AddComponent<engine::Tween>();
  // This tween has no track and serves purely as a delay. The distance banner stays for 0.35
  // seconds of pop-in and 2.5 of waiting, 2.85 in all. The pop-in runs on real time but the wait
  // on the game clock, so a pause prolongs it.
  hide->SetDuration(2.5f);
  // The listeners run long after this function has returned, so they capture the pointers by
  // value; a reference to a local would dangle.
  ui->tweenMetersPanel->onArrived.AddListener([hide] { hide->PlayForward(); });
  hide->onArrived.AddListener([meters] { meters->SetActive(false); });
  meters->SetActive(false);

  // The level banner shares the slot of the distance banner and follows the same steps with its
  // own times: 0.4 seconds of pop-in plus 2.0 of waiting.
  GameObject* level = Rect("PanelLevel", canvas, kTop, kMessageSlot, Vec2(340, 76));
  ImageOn(level, kPanel)->raycastTarget = false;
  Label("LevelLabel", level, kCentre, Vec2(-50, 0), Vec2(190, 70), "LEVEL", 40);
  ui->textCurrentLevel = Label("Level", level, kCentre, Vec2(95, 0), Vec2(100, 70), "1", 50);
  ui->panelLevelStarting = level;
  ui->tweenLevelStartPanel = PopTween(level, 0.4f);
  auto* hideLevel = level->AddComponent<engine::Tween>();
  hideLevel->SetDuration(2.0f);
  ui->tweenLevelStartPanel->onArrived.AddListener([hideLevel] { hideLevel->PlayForward(); });
  hideLevel->onArrived.AddListener([level] { level->SetActive(false); });
  level->SetActive(false);
}

// These widgets are stored in the struct and not in the UUiInGame, because the scene builder hands
// the panel, its tween and both texts to the corridor's changer.
void BuildCompletedPanel(GameplayCanvas& c, GameObject* canvas) {
  GameObject* panel = Rect("PanelCompleted", canvas, kTop, kMessageSlot, Vec2(480, 116));
  ImageOn(panel, kPanel)->raycastTarget = false;
  Label("Completed", panel, kTop, Vec2(-40, -6), Vec2(360, 50), "LEVELS COMPLETED", 30);
  c.textCompletedLevel = Label("Levels", panel, kTopRight, Vec2(-24, -6), Vec2(90, 50), "1", 36);
  Label("BonusLabel", panel, kCentre, Vec2(-110, -26), Vec2(180, 54), "BONUS", 28);
  c.textBonusScore = Label("Bonus", panel, kCentre, Vec2(80, -26), Vec2(240, 60), "", 42);
  c.textBonusScore->color = kGold;
  c.panelCompleted = panel;
  c.tweenCompleted = PopTween(panel, 0.4f);
  auto* hide = panel->AddComponent<engine::Tween>();
  hide->SetDuration(2.5f);
  c.tweenCompleted->onArrived.AddListener([hide] { hide->PlayForward(); });
  hide->onArrived.AddListener([panel] { panel->SetActive(false); });
  panel->SetActive(false);
}

void BuildControls(GameplayCanvas& c, GameObject* canvas) {
  c.controlsPanel = FullRect("Controls", canvas);
  const Vec4 colour{1, 1, 1, 0.25f};
  struct ButtonLayout {
    const char* name;
    Vec2 anchor, pos;
    const char* caption;
  } layouts[] = {{"ButtonJump", kBottomRight, {-40, 170}, "JUMP"},
                 {"ButtonSlide", kBottomRight, {-40, 40}, "SLIDE"},
                 {"ButtonHit", kBottomLeft, {40, 40}, "HIT"},
                 {"ButtonDash", kBottomLeft, {40, 170}, "DASH"}};
  // The order of the layouts is a contract: runButtons is indexed 0 to 3 as jump, slide, hit and
  // dash, both below and where the scene wires the presses. Reordering the table would attach the
  // wrong action to a caption.
  for (const auto& s : layouts)
    c.runButtons.push_back(engine::ui::Button(s.name, c.controlsPanel, s.anchor, s.pos,
                                              Vec2(150, 110), s.caption, colour));
  // These components get their playerRef from the scene builder once the runner exists, and their
  // OnPointerDown is called by listeners added there.
  c.buttonJump = c.runButtons[0]->gameObject().AddComponent<UIButtonJump>();
  c.buttonSlide = c.runButtons[1]->gameObject().AddComponent<UIButtonSlide>();
  c.buttonHit = c.runButtons[2]->gameObject().AddComponent<UiButtonHit>();
  c.buttonDash = c.runButtons[3]->gameObject().AddComponent<UiButtonDash>();

  // The dash gauge fills under the dash button, which comes up over it once it is full.
  GameObject* gauge = Rect("DashGauge", c.controlsPanel, kBottomLeft, {40, 170}, Vec2(150, 110));
  // The gauge is created after the buttons and would lie over the dash button. Taking over that
  // button's sibling index puts it just before the button, hence underneath.
  gauge->transform().SetSiblingIndex(c.runButtons[3]->transform().GetSiblingIndex());
  ImageOn(gauge, Vec4(0, 0, 0, 0.35f))->raycastTarget = false;
  // The scene's DashGaugeFeed calls AddFill once for each newly defeated guard, and pressing dash
  // calls ResetFill.
  c.dashGauge = gauge->AddComponent<UiDashFiller>();
  // The bar spans the gauge with equal margins: 8 + 134 + 8 = 150.
  GameObject* fill = Rect("Fill", gauge, kBottomLeft, Vec2(8, 8), Vec2(134, 18));
  c.dashGauge->fillImage = ImageOn(fill, Vec4(1, 0.6f, 0.1f, 0.9f));
  c.dashGauge->fillImage->type = engine::Image::Type::Filled;
  c.dashGauge->fillImage->raycastTarget = false;
  c.dashGauge->iconFireGO = Rect("Icon", gauge, kCentre, Vec2(0, 12), Vec2(52, 52));
  c.dashGauge->iconFireImage = ImageOn(c.dashGauge->iconFireGO, kWhite);
  c.dashGauge->iconFireImage->sprite = ui_icons::Icon("star");
  c.dashGauge->iconFireImage->raycastTarget = false;
  c.dashGauge->colorNormal = Vec4(1, 1, 1, 0.6f);
  c.dashGauge->iconFireImage->color = c.dashGauge->colorNormal;
  c.dashGauge->valueToAdd = 0.25f;  // four guards defeated
  c.dashGauge->buttonBoost = &c.runButtons[3]->gameObject();
  // The controls start hidden. The scene shows them when the runner's entry ends, provided the
  // stored control setting asks for on-screen buttons.
  c.controlsPanel->SetActive(false);
}

void BuildDeathPanels(GameplayCanvas& c, GameObject* canvas) {
  c.panelHurt = FullRect("PanelHurt", canvas);
  // The starting alpha equals the first value of the fade, so the flash does not jump when its
  // tween begins.
  auto* hurt = ImageOn(c.panelHurt, Vec4(0.9f, 0.1f, 0.1f, 0.45f));
  hurt->raycastTarget = false;
  c.tweenHurtPanel = FadeTween(c.panelHurt, hurt, 0.45f, 0, 0.6f);
  // FadeTween leaves the game clock in place; the hurt flash is moved to real time so that it
  // still clears when game time slows or stops.
  c.tweenHurtPanel->SetClock(engine::TweenClock::Real);
  // It has to be off between hits: the scene adds a component here that shakes the camera in
  // OnEnable, which runs only when the panel goes from off to on.
  c.panelHurt->SetActive(false);

  c.panelHelp = Panel("PanelHelp", canvas, kCentre, Vec2(0, 0), Vec2(640, 240), kPanel);
  Label("HelpTitle", c.panelHelp, kTop, Vec2(0, -10), Vec2(600, 50), "NEXT TIME", 34);
  // Names, captions, colours and imageHelp share one index: 0 jump, 1 hit, 2 slide. The director
  // receives the pictures in this order, which differs from that of runButtons.
  const char* names[] = {"HelpJump", "HelpHit", "HelpSlide"};
  const char* captions[] = {"SWIPE UP TO JUMP", "SWIPE RIGHT TO HIT", "SWIPE DOWN TO SLIDE"};
  const Vec4 colours[] = {Vec4(0.3f, 0.7f, 1, 1), Vec4(1, 0.45f, 0.3f, 1),
                          Vec4(0.4f, 0.9f, 0.5f, 1)};
  for (int i = 0; i < 3; ++i) {
    // The offsets come out as -200, 0 and 200, so pictures 180 wide stand 20 apart.
    GameObject* picture =
        Rect(names[i], c.panelHelp, kCentre, Vec2(-200.0f + 200.0f * i, -20), Vec2(180, 140));
    ImageOn(picture, colours[i]);
    Label("Caption", picture, kCentre, Vec2(0), Vec2(180, 140), captions[i], 20);
    c.imageHelp[i] = picture;
  }
  c.tweenHelpPanel = PopTween(c.panelHelp, 0.35f);
  c.panelHelp->SetActive(false);

  scenes::BuildRevivePanels(c, canvas);
}

void BuildMenus(GameplayCanvas& c, GameObject* canvas) {
  scenes::BuildStartOfferPanel(c, canvas);

  c.panelRewardLifes = Panel("PanelRewardLifes", canvas, kCentre, Vec2(0), Vec2(400, 240), kPanel);
  Label("Amount", c.panelRewardLifes, kCentre, Vec2(0), Vec2(380, 120), "+2", 72);
  // When this component reports onFinish, the scene hides the panel and starts the run.
  c.rewardLifes = c.panelRewardLifes->AddComponent<UiPanelReward>();
  c.panelRewardLifes->SetActive(false);

  c.panelPause = Panel("PanelPause", canvas, Vec4(0, 0, 0, 0.65f));
  Label("Paused", c.panelPause, kCentre, Vec2(0, 190), Vec2(500, 90), "PAUSED", 64);
  const Vec4 blue{0.2f, 0.35f, 0.6f, 1};
  // The four buttons are 80 high and placed every 100 units, from 80 down to -220, which leaves
  // gaps of 20.
  c.buttonResume = engine::ui::Button("ButtonResume", c.panelPause, kCentre, Vec2(0, 80),
                                      Vec2(320, 80), "RESUME", Vec4(0.2f, 0.6f, 0.3f, 1));
  c.buttonRestart = engine::ui::Button("ButtonRestart", c.panelPause, kCentre, Vec2(0, -20),
                                       Vec2(320, 80), "RESTART", blue);
  c.buttonMenu = engine::ui::Button("ButtonMenu", c.panelPause, kCentre, Vec2(0, -120),
                                    Vec2(320, 80), "MENU", blue);
  c.buttonTutorial = engine::ui::Button("ButtonTutorial", c.panelPause, kCentre, Vec2(0, -220),
                                        Vec2(320, 80), "HOW TO PLAY", blue);
  c.panelPause->SetActive(false);

  // The cover is made last in this canvas builder so that it lies over the panels before it.
  // Unlike them it is left switched on and opaque, so the scene opens in black until tweenIntro
  // clears it.
  c.panelBlack = FullRect("PanelBlack", canvas);
  auto* black = ImageOn(c.panelBlack, Vec4(0, 0, 0, 1));
  // Both fades drive the same image. At a segment change tweenLevelChanger darkens it in 0.5
  // seconds, then its listener in the scene switches the segments and plays tweenIntro, which
  // clears it in 0.6: 1.1 seconds in all, after which the cover is switched off.
  c.tweenIntro = FadeTween(c.panelBlack, black, 1, 0, 0.6f);
  c.tweenLevelChanger = FadeTween(c.panelBlack, black, 0, 1, 0.5f);
}

void BuildFinal(GameplayCanvas& c) {
  c.canvasFinal = engine::ui::Canvas("CanvasFinal", 2);
  // The score table and its buttons stand side by side: the whole screen fits in any window,
  // portrait too.
  c.canvasFinal->GetComponent<engine::Canvas>()->screenMatch = engine::ScreenMatch::Expand;
  GameObject* root = Panel("GameOver", c.canvasFinal, Vec4(0.05f, 0.06f, 0.09f, 0.9f));
  auto* g = root->AddComponent<u_ui_game_over::UUiGameOver>();
  c.gameOver = g;
  g->myCountRef = root->AddComponent<MyCountToComponent>();
  Label("Title", root, kTop, Vec2(0, -24), Vec2(600, 80), "GAME OVER", 60);

  g->panelNewHighScore =
      Panel("PanelNewHighScore", root, kCentre, Vec2(0, 40), Vec2(560, 260), kPanel);
  Label("NewBest", g->panelNewHighScore, kTop, Vec2(0, -20), Vec2(520, 70), "NEW BEST SCORE!", 42);
  g->textNewHighScore =
      Label("NewHighScore", g->panelNewHighScore, kCentre, Vec2(0, -30), Vec2(520, 100), "", 72);
  // The length of this pop-in is also the length of the new-best step, since its arrival calls
  // ShowFinalPanels.
  g->tweenNewHighScore = PopTween(g->panelNewHighScore, 1.2f);

  g->panelScores = Panel("PanelScores", root, kCentre, Vec2(-140, -10), Vec2(560, 460), kPanel);
  struct Row {
    const char* name;
    const char* caption;
    // The address of the screen's own text pointer, so that the loop below can store each value
    // label straight into its field.
    engine::Text** field;
  } rows[] = {{"Score", "SCORE", &g->textScore},        {"HighScore", "BEST", &g->textHighScore},
              {"Paddocks", "LEVELS", &g->textPaddocks}, {"Distance", "DISTANCE", &g->textDistance},
              {"Coins", "COINS", &g->textCoins},        {"Ambars", "AMBERS", &g->textAmbars},
              {"Guards", "GUARDS", &g->textGuards}};
  // Seven rows at a step of 60 put the last one at -384; with its height of 56 it ends at -440,
  // inside the panel's 460. Another row would need a taller panel.
  float y = -24;
  for (const auto& r : rows) {
    Label(std::string(r.name) + "Label", g->panelScores, kTopLeft, Vec2(30, y), Vec2(240, 56),
          r.caption, 30, engine::TextAnchor::MiddleLeft);
    *r.field = Label(r.name, g->panelScores, kTopRight, Vec2(-30, y), Vec2(260, 56), "", 34,
                     engine::TextAnchor::MiddleRight);
    y -= 60;
  }
  // Its arrival calls StartCounter, so the figures begin to count only once the table is in place.
  g->tweenIntroPanels = PopTween(g->panelScores, 0.5f);
  // This has to come after the loop, which is what sets textScore.
  g->tweenBoingScore = g->textScore->gameObject().AddComponent<engine::Tween>();
  g->tweenBoingScore->SetDuration(0.3f);
  g->tweenBoingScore->SetEase(engine::Ease::OutBack);
  g->tweenBoingScore->AddScale(Vec3(1.4f), Vec3(1));

  // The score panel reaches from -420 to 140 and this one from 180 to 480, so they stand 40 apart.
  // Widening either means moving the other.
  g->panelLeader = Panel("PanelLeader", root, kCentre, Vec2(330, -10), Vec2(300, 460), kPanel);
  // These two buttons carry the same object names as the pause panel's, so a search by name alone
  // is ambiguous; the buttonFinal fields tell them apart.
  c.buttonFinalRestart = engine::ui::Button("ButtonRestart", g->panelLeader, kCentre, Vec2(0, 60),
                                            Vec2(240, 90), "RUN AGAIN", Vec4(0.2f, 0.6f, 0.3f, 1));
  c.buttonFinalMenu = engine::ui::Button("ButtonMenu", g->panelLeader, kCentre, Vec2(0, -60),
                                         Vec2(240, 90), "MENU", Vec4(0.2f, 0.35f, 0.6f, 1));
  // Switched on only by the game over: switching it on banks the run.
  c.canvasFinal->SetActive(false);
}

}  // namespace

GameplayCanvas BuildGameplayCanvas() {
  GameplayCanvas c;
  c.canvasGameplay = engine::ui::Canvas("CanvasGameplay", 1);
  c.ui = c.canvasGameplay->AddComponent<u_ui_ingame::UUiInGame>();
  // The order of these calls is also the stacking order: what is built later lies over what came
  // before, so the menus and the black cover come last.
  BuildTopPanel(c, c.canvasGameplay);
  BuildBanners(c, c.canvasGameplay);
  BuildCompletedPanel(c, c.canvasGameplay);
  BuildControls(c, c.canvasGameplay);
  BuildDeathPanels(c, c.canvasGameplay);
  BuildMenus(c, c.canvasGameplay);
  BuildFinal(c);
  return c;
}
