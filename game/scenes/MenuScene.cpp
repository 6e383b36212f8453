/*
 * Builds the main menu in code: a small 3D world with the character, the camera and the start
 * rooms, and two canvases, one with the screens and one with the pop-ups over them. The builders
 * make one part at a time, give its widgets to a game component and return the pointers that later
 * parts need. BuildMenuScene calls them in order and then links the parts. Screens change through
 * Navigation, which the button listeners copy. The menu manager's object stays off until the links
 * are made. RegisterMenuScene is the way in: it registers the scene and its part of the state
 * dump.
 */
#include "game/scenes/MenuScene.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include <cmath>
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/StateDump.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/PanelKeys.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"
#include "game/content/CharacterModels.h"
#include "game/content/PropKit.h"
#include "game/content/RoomModels.h"
#include "game/content/UiIcons.h"
#include "game/foundation/CatalogueAssets.h"
#include "game/foundation/GameManager.h"
#include "game/foundation/LanguageManager.h"
#include "game/run/RunSounds.h"
#include "game/scenes/EnemyTemplates.h"
#include "game/scenes/GameManagerTemplate.h"
#include "game/scenes/MenuScenery.h"
#include "game/scenes/MenuServiceButtons.h"
#include "game/scenes/MenuWidgets.h"
#include "game/scenes/WorldLook.h"
#include "game/screens/MenuSounds.h"
#include "game/screens/SettingsTabs.h"
#include "game/screens/SmallPanels.h"
#include "game/screens/TopBannerStrip.h"
#include "game/screens/TweenHelpers.h"
#include "game/screens/UMenuManager.h"
#include "game/screens/UUiCharacters.h"
#include "game/screens/UUiTop.h"
#include "game/screens/UUiZoneUnlock.h"
#include "game/screens/UiPanelReward.h"
#include "game/screens/UiWeatherMenu.h"
#include "game/world/CameraFit.h"
#include "game/world/MyCountToComponent.h"
#include "game/world/MyJiggle.h"
#include "game/world/TimePresets.h"
#include "game/world/myEnvironmentColors.h"
#include "sdk/OverlayPresenter.h"
#include "sdk/OverlayView.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using u_menu_manager::UMenuManager;
using namespace menu_widgets;

// Where the character stands and where the camera looks from.
const Vec3 kSpawnPoint{0, 0, 0};
// The camera's place in the world and also its offset inside the rig, since the rig starts at the
// origin. SwungPose computes from the same two values, so a change here moves the tablet and
// portrait poses too.
const Vec3 kCameraPosition{2.7f, 1.9f, -4.6f};
const Vec3 kCameraTarget{0.2f, 0.95f, 0};

// ---- The 3D world ------------------------------------------------------------------------------

struct MenuWorld {
  GameObject* camera = nullptr;
  GameObject* spawnPoint = nullptr;
  GameObject* runner = nullptr;  // moves when the character runs off
  // In zone order: valley, brachi, dilo, velo, rex. BuildMenuScene copies the list in this order
  // to the zone screen, whose zone list and buttons are indexed the same way.
  std::vector<GameObject*> startRooms;
  GameObject* torches = nullptr;
  engine::ParticleSystem* unlockBurst = nullptr;
  myEnvironmentColors* look = nullptr;
  MyJiggle* jiggle = nullptr;
};

// The rig's pose that swings the camera round the character by `swing` degrees, steps it
// `back` metres further away and turns it `lookUp` degrees up: the rig turns about its
// origin, and its position puts the camera where the swing and the step take it.
my3DCameraFit::Pose SwungPose(float swing, float back, float lookUp, float fieldOfView) {
  // The camera sits at kCameraPosition inside the rig, so a rig turned by R and moved by P puts it
  // at P + R * kCameraPosition. Solving that for the wanted place, turn * kCameraPosition + away *
  // back, gives the subtraction in pose.position.
  const engine::Quat turn = glm::angleAxis(glm::radians(swing), Vec3(0, 1, 0));
  // Points from the target to the camera after the swing and has length 1, so `back` counts in
  // metres: a `back` of 0.7 puts the camera 0.7 m further out along its line of sight.
  const Vec3 away = turn * glm::normalize(kCameraPosition - kCameraTarget);
  const Vec3 right = glm::normalize(glm::cross(Vec3(0, 1, 0), away));
  // The tilt comes after the swing and turns about the swung camera's own sideways axis. Tilting
  // about a fixed world axis would roll the picture as soon as the swing is not 0.
  const engine::Quat turnUp = glm::angleAxis(glm::radians(lookUp), right) * turn;
  my3DCameraFit::Pose pose;
  pose.rotation = engine::EulerFromQuat(turnUp);
  // With all three of swing, back and lookUp at 0 the terms cancel and the rig stays at the
  // origin. The last term also takes out the arc along which the tilt would carry the camera, so
  // it looks up without leaving its place.
  pose.position = turn * kCameraPosition + away * back - turnUp * kCameraPosition;
  pose.fieldOfView = fieldOfView;
  return pose;
}

// The rig's pose per screen shape. A wide window keeps the camera where it stands. Narrower
// ones would lose the raptors beside the character: a 4:3 window swings the camera a little
// toward them and steps back; a portrait window swings it until the raptors and long-necks
// stand behind the character, steps back, widens the view and looks up a little, so the
// character stands low between the panels with both torches and the creatures above it.
void FitMenuCamera(my3DCameraFit& fit, engine::Camera& camera) {
  fit.myCamera = &camera;
  // Only these two poses are set here. The portrait one asks for a field of view of 70, against
  // the 50 that BuildWorld gives the camera.
  fit.poseTablet = SwungPose(12, 0.7f, 0, 0);
  fit.posePortrait = SwungPose(40, 2.7f, 10, 70);
}

// Runs before the screens are built because they need its results: the shop takes the spawn point,
// the weather screen the colours, and the zone screen the rooms, the torches and the jiggle.
MenuWorld BuildWorld() {
  MenuWorld w;
  w.look = BuildWorldLook().look;
  // Three nested objects let the movements add up instead of overwriting each other: the rig takes
  // the pose for the screen's shape, the holder carries the jiggle, and the camera keeps its fixed
  // offset.
  GameObject* rig = GameObject::Create("CameraRig");
  GameObject* holder = GameObject::Create("CameraHolder", &rig->transform());
  w.jiggle = holder->AddComponent<MyJiggle>();
  w.camera = GameObject::Create("Main Camera", &holder->transform());
  w.camera->SetTag("MainCamera");
  auto* cam = w.camera->AddComponent<engine::Camera>();
  cam->fieldOfView = 50;
  cam->farClipPlane = 200;
  // Set while the rig and the holder still stand at the origin, so this world position is also the
  // camera's offset in the rig. SwungPose counts on that offset, which is why the fit comes after.
  w.camera->transform().SetPosition(kCameraPosition);
  w.camera->transform().LookAt(kCameraTarget);
  // Fitted now as well as at its start, so the scenery placed from the camera's eye (the
  // flyer's pass, the point the raptors glance at) is placed from where it will look.
  auto* fit = rig->AddComponent<my3DCameraFit>();
  FitMenuCamera(*fit, *cam);
  fit->FitMyCamera();

  // One start room per zone: its ground, track, scenery and gate; only the shown one is on.
  GameObject* rooms = GameObject::Create("StartRooms");
  // The order fixes the index of each room and has to agree with kZoneNames, the catalogue's zone
  // ids and the travel handlers. Index 3 is velo here, and button 3 of the travel strip carries
  // the velo lock.
  const char* looks[5] = {"valley", "brachi", "dilo", "velo", "rex"};
  for (int i = 0; i < 5; ++i) {
    GameObject* room =
        GameObject::Create(std::string("StartRoom_") + looks[i], &rooms->transform());
    room->transform().SetPosition(Vec3(-8, 0, 0));
    const room_models::ZoneLook& look = room_models::ZoneLookOf(looks[i]);
    // Two ground pieces lie end to end along X, the second one kRoomLength after the first.
    // Passing i + r gives the two neighbours different numbers: zone 2 builds its pieces with 2
    // and 3.
    for (int r = 0; r < 2; ++r) {
      GameObject* part = prop_kit::Empty("Room" + std::to_string(r), &room->transform(),
                                         Vec3(r * room_models::kRoomLength, 0, 0));
      room_models::BuildRoomGround(*part, look, i + r, 8);
    }
    room_models::BuildGate(*room, look, 14, "Gate");
    w.startRooms.push_back(room);
  }

  // Torches beside a locked zone's fence: either side of the character, as far from the camera
  // as it is, so both frame the fence and neither stands in front of the panels.
  w.torches = GameObject::Create("Torches");
  // The view direction is flattened (Y = 0) before the cross product, so the sideways axis is
  // level and both torches stand at the same height. Each is 2.4 from the character, so they are
  // 4.8 apart.
  const Vec3 across =
      glm::normalize(glm::cross(Vec3(0, 1, 0), Vec3(kCameraTarget.x - kCameraPosition.x, 0,
                                                    kCameraTarget.z - kCameraPosition.z)));
  for (int side = -1; side <= 1; side += 2) {
    const Vec3 at = kSpawnPoint + across * (2.4f * static_cast<float>(side)) + Vec3(0, 0.9f, 0);
    GameObject* post =
        prop_kit::Part(engine::PrimitiveType::Cylinder, "Torch", {0.35f, 0.22f, 0.12f},
                       &w.torches->transform(), at, Vec3(0.18f, 0.9f, 0.18f));
    // The flame is a child of the post and inherits its scale: 1.8 * 0.18 = 0.324 wide and 0.35 *
    // 0.9 = 0.315 high, which is close to a round ball, with its centre 1.1 * 0.9 = 0.99 above the
    // post's. Changing the post's scale changes the flame as well.
    prop_kit::Part(engine::PrimitiveType::Sphere, "Flame", {1, 0.55f, 0.1f}, &post->transform(),
                   Vec3(0, 1.1f, 0), Vec3(1.8f, 0.35f, 1.8f));
  }

  BuildMenuScenery(*w.camera, w.torches, w.startRooms);

  w.runner = GameObject::Create("MenuRunner");
  // The spawn point hangs under the runner, so the run-off tweens move the runner and carry along
  // whatever stands at the point. The point keeps its own turn of -50 degrees meanwhile.
  w.spawnPoint = GameObject::Create("PlayerSpawnPoint", &w.runner->transform());
  w.spawnPoint->transform().SetPosition(kSpawnPoint);
  w.spawnPoint->transform().SetEulerAngles(Vec3(0, -50, 0));

  GameObject* burstGo = GameObject::Create("UnlockBurst");
  burstGo->transform().SetPosition(Vec3(0, 1.2f, 0));
  w.unlockBurst = burstGo->AddComponent<engine::ParticleSystem>();
  // Emits nothing until it is played: no loop, no start on enable and no steady rate. One play
  // gives a single burst of 40 particles at time 0. The shop gets it as psUnlockPlayer.
  w.unlockBurst->loop = false;
  w.unlockBurst->playOnEnable = false;
  w.unlockBurst->rateOverTime = 0;
  w.unlockBurst->startColor = engine::Color(1, 0.85f, 0.2f, 1);
  w.unlockBurst->startSpeed = Vec2(2, 4);
  w.unlockBurst->SetBursts({{0, 40}});
  return w;
}

// ---- Shared animations
// ---------------------------------------------------------------------------

struct Shared {
  MyPlayTweenAllButtons* press = nullptr;
  MyPlayTweenAllPanels* open = nullptr;
  MyPlayTweenAllPanelsOut* close = nullptr;
};

// Makes one tween for button presses, one for opening panels and one for closing them, each with a
// component that plays it on the object it is given. As the menu shares them, a change of timing
// here reaches its panels together.
Shared BuildShared(GameObject* host) {
  Shared s;
  auto* press = host->AddComponent<engine::Tween>();
  press->SetClock(engine::TweenClock::Real);
  press->SetDuration(0.18f);
  press->SetEase(engine::Ease::OutBack);
  press->AddScale(Vec3(0.88f), Vec3(1));
  s.press = host->AddComponent<MyPlayTweenAllButtons>();
  s.press->buttonsAnimTween = press;

  GameObject* openGo = GameObject::Create("PanelOpenTween", &host->transform());
  auto* open = openGo->AddComponent<engine::Tween>();
  open->SetClock(engine::TweenClock::Real);
  open->SetDuration(0.25f);
  open->SetEase(engine::Ease::OutBack);
  // OutBack runs a little past its end value before it settles, so a panel grows slightly over
  // full size and comes back. Ending at scale 1 and alpha 1 also undoes the 0.9 and 0 that the
  // closing tween ends on.
  open->AddScale(Vec3(0.85f), Vec3(1));
  open->AddAlpha(0, 1);
  s.open = openGo->AddComponent<MyPlayTweenAllPanels>();
  s.open->panelAnimTween = open;

  GameObject* closeGo = GameObject::Create("PanelCloseTween", &host->transform());
  auto* close = closeGo->AddComponent<engine::Tween>();
  close->SetClock(engine::TweenClock::Real);
  close->SetDuration(0.15f);
  close->AddScale(Vec3(1), Vec3(0.9f));
  close->AddAlpha(1, 0);
  s.close = closeGo->AddComponent<MyPlayTweenAllPanelsOut>();
  s.close->panelAnimTween = close;
  return s;
}

}  // namespace

namespace {

// ---- Screens and their navigation
// ------------------------------------------------------------------

// The screens the menu moves between: the zone screen is home; Escape on another goes home,
// Escape at home opens the exit panel.
struct Navigation {
  Shared shared;
  // Null until BuildMenuScene has the zone screen. Listeners copy the whole struct, so a copy
  // taken before this is set would hide its screen on Back and bring nothing in its place.
  GameObject* home = nullptr;
  // Hides home at once and animates the new screen in. The screens start off and nothing here
  // switches them on, so that is left to TweenPanel.
  void Open(GameObject* screen) const {
    if (home) home->SetActive(false);
    shared.open->TweenPanel(screen);
  }
  // The screen goes off at once, with no closing animation, and home then plays its opening one,
  // so the two are not on together.
  void Back(GameObject* screen) const {
    screen->SetActive(false);
    if (home) shared.open->TweenPanel(home);
  }
  // A pop-up opens over what shows and closes with its own animation.
  void Pop(GameObject* popup) const { shared.open->TweenPanel(popup); }
  void Close(GameObject* popup) const { shared.close->TweenPanel(popup); }
};

// ---- Top bar ---------------------------------------------------------------------------------

engine::Tween* Bounce(GameObject* o) {
  // The object jumps to 1.3 times its size and settles at its normal one. The tween is only built
  // here; the component that receives it decides when to play it.
  auto* t = o->AddComponent<engine::Tween>();
  t->SetClock(engine::TweenClock::Real);
  t->SetDuration(0.3f);
  t->SetEase(engine::Ease::OutBack);
  t->AddScale(Vec3(1.3f), Vec3(1));
  return t;
}

// Gives UUiTop the widgets it writes to. The texts set here ("User", "1", "0") are what shows
// until the component writes its own.
UUiTop* BuildTopBar(GameObject* panel) {
  auto* top = panel->AddComponent<UUiTop>();
  GameObject* player = Frame("Player", panel, kTopLeft, Vec2(16, -12), Vec2(330, 72), kPanelFill);
  top->avatarImage =
      At("Avatar", player, kLeft, Vec2(6, 0), Vec2(56, 56))->AddComponent<engine::RawImage>();
  top->avatarImage->raycastTarget = false;
  top->defaultSprite = ui_icons::Icon("avatar");
  top->textName = Text("Name", player, kLeft, Vec2(72, 12), Vec2(170, 30), "User", 22,
                       engine::TextAnchor::MiddleLeft);
  Text("LevelLabel", player, kLeft, Vec2(72, -14), Vec2(90, 26), "LEVEL", 18,
       engine::TextAnchor::MiddleLeft, kGold);
  Icon("Star", player, kRight, Vec2(-8, 0), 56, "star");
  // Children draw in the order they are made, so the level number has to come after the star it
  // stands on.
  top->textMultiplier = Text("Level", player, kRight, Vec2(-8, -2), Vec2(56, 56), "1", 22,
                             engine::TextAnchor::MiddleCenter, kInk);

  // Counted from the right edge, the ambars' frame covers 16 to 226, so this one starts at 236 and
  // leaves a gap of 10. Widening the ambars' frame means moving this one.
  GameObject* coins = Frame("Coins", panel, kTopRight, Vec2(-236, -12), Vec2(210, 60), kPanelFill);
  // The bounce goes on this holder round the icon, so the scale tween acts on the picture alone
  // and the frame and the number keep still.
  GameObject* coinIcon = At("CoinHolder", coins, kLeft, Vec2(4, 0), Vec2(52, 52));
  Icon("Icon", coinIcon, kCentre, Vec2(0), 52, "coin");
  top->textCoins = Text("Count", coins, kRight, Vec2(-10, 0), Vec2(140, 50), "0", 30,
                        engine::TextAnchor::MiddleRight);
  top->tweenBoingCoins = Bounce(coinIcon);
  GameObject* ambars = Frame("Ambars", panel, kTopRight, Vec2(-16, -12), Vec2(210, 60), kPanelFill);
  GameObject* ambarIcon = At("AmbarHolder", ambars, kLeft, Vec2(4, 0), Vec2(52, 52));
  Icon("Icon", ambarIcon, kCentre, Vec2(0), 52, "ambar");
  top->textAmbars = Text("Count", ambars, kRight, Vec2(-10, 0), Vec2(140, 50), "0", 30,
                         engine::TextAnchor::MiddleRight);
  top->tweenBoingAmbars = Bounce(ambarIcon);
  top->myCountToRef = panel->AddComponent<MyCountToComponent>();
  top->soundCoins = MenuSound("coin");
  top->soundAmbars = MenuSound("coin", 1.3f);
  return top;
}

// ---- Free rewards ----------------------------------------------------------------------------

UUiFreeRewards* BuildRewards(GameObject* panel) {
  auto* rewards = panel->AddComponent<UUiFreeRewards>();
  GameObject* buttons = engine::ui::FullRect("Buttons", panel);
  rewards->buttonsCanvasGroup = buttons->AddComponent<engine::CanvasGroup>();
  // Row 0 fills the coins fields and row 1 the ambars ones, through the choices on `i` at the end
  // of the loop. The amounts are captions only: what a reward pays is not set here.
  struct RewardButton {
    const char* name;
    float y;
    const char* currency;
    const char* amount;
  } rows[2] = {{"ButtonFreeCoins", -92, "coin", "+1,000"},
               {"ButtonFreeAmbars", -182, "ambar", "+10"}};
  for (int i = 0; i < 2; ++i) {
    // Measured down from the top edge, the first button covers 92 to 172 and the second starts at
    // 182, a gap of 10. Both stay below the coin and ambar frames, which end at 72.
    engine::Button* b =
        Button(rows[i].name, buttons, kTopRight, Vec2(-16, rows[i].y), Vec2(210, 80), "", kGreen);
    // A button's first child is its visible face. Icons and texts go on it, and the other builders
    // reach the face's image the same way, so it has to stay child 0.
    GameObject* face = &b->transform().GetChild(0)->gameObject();
    Icon("Video", face, kLeft, Vec2(6, 0), 52, "video");
    Icon("Currency", face, kCentre, Vec2(-6, 0), 44, rows[i].currency);
    Text("Amount", face, kRight, Vec2(-6, 0), Vec2(84, 40), rows[i].amount, 22,
         engine::TextAnchor::MiddleRight);
    // Made last on the face, so its dark film and its clock lie over the icons. The film takes no
    // press itself, and the holder starts off until the rewards component shows it.
    GameObject* holder = engine::ui::FullRect("TimeHolder", face);
    engine::ui::ImageOn(holder, Vec4(0, 0, 0, 0.6f))->raycastTarget = false;
    engine::Text* time = Text("Time", holder, kCentre, Vec2(0), Vec2(190, 60), "01:00", 32);
    holder->SetActive(false);
    (i == 0 ? rewards->buttonCoins : rewards->buttonAmbars) = b;
    (i == 0 ? rewards->timeHolderCoins : rewards->timeHolderAmbars) = holder;
    (i == 0 ? rewards->textCoins : rewards->textAmbars) = time;
  }
  rewards->buttonCoins->onClick.AddListener([rewards] { rewards->ShowVideoCoins(); });
  rewards->buttonAmbars->onClick.AddListener([rewards] { rewards->ShowVideoAmbars(); });
  return rewards;
}

// ---- Pop-ups ---------------------------------------------------------------------------------

struct Popups {
  GameObject* canvas = nullptr;
  GameObject* black = nullptr;
  engine::Image* blackImage = nullptr;
  GameObject* touchProtector = nullptr;
  GameObject* whatsNew = nullptr;
  GameObject* mainMap = nullptr;
  engine::Image* mapIcon = nullptr;
  GameObject* info = nullptr;
  engine::Text* infoText = nullptr;
  UiMoreCoins* moreCoins = nullptr;
  UiPanelReward* rewardCoins = nullptr;
  UiPanelReward* rewardAmbars = nullptr;
  MyPanelExit* exit = nullptr;
};

// A pop-up: a dimmed screen with a framed card; Escape and Enter press its default button.
GameObject* Card(const std::string& name, GameObject* parent, Vec2 size, GameObject** card) {
  // Returns the whole screen, which is what gets switched on and off, and hands out the inner card
  // through `card` for the contents. Hiding just the card would leave the dimmed screen in place.
  GameObject* screen = Screen(name, parent, 0.55f);
  *card = Frame("Card", Content(screen), kCentre, Vec2(0), size, kPanelFill);
  return screen;
}

// Enter presses `button`, and with `backPresses` Escape does too. The Escape path calls onClick
// directly, so it has to ask isInteractable itself, or a disabled button would still act.
void DefaultButton(GameObject* screen, engine::Button* button, bool backPresses) {
  engine::PanelKeys* keys = Keys(screen);
  keys->defaultButton = button;
  if (backPresses)
    keys->onBack.AddListener([button] {
      if (button->isInteractable()) button->onClick.Invoke();
    });
}

UiPanelReward* BuildRewardPopup(const Navigation& nav, GameObject* parent,
                                const std::string& name) {
  GameObject* card = nullptr;
  GameObject* screen = Card(name, parent, Vec2(460, 380), &card);
  auto* reward = screen->AddComponent<UiPanelReward>();
  Text("Title", card, kTop, Vec2(0, -16), Vec2(420, 50), "FREE REWARD!", 34,
       engine::TextAnchor::MiddleCenter, kGold);
  GameObject* pic = At("Picture", card, kCentre, Vec2(0, 50), Vec2(130, 130));
  reward->rewardImage = engine::ui::ImageOn(pic, kWhite);
  reward->rewardImage->raycastTarget = false;
  // The coin and ambar pop-ups carry the same three pictures and UiPanelReward chooses among them,
  // so this order has to stay in step with the component.
  reward->array_Images = {ui_icons::Icon("coin"), ui_icons::Icon("ambar"), ui_icons::Icon("heart")};
  reward->tweenToPlay = Bounce(pic);
  reward->rewardText = Text("Amount", card, kCentre, Vec2(0, -55), Vec2(300, 60), "", 44);
  engine::Button* finish =
      Button("ButtonFinish", card, kBottom, Vec2(0, 18), Vec2(220, 70), "GREAT!", kGreen);
  reward->buttonFinish = &finish->gameObject();
  // Enter and Escape go through this button as well, so with any of the three onFinish fires and
  // the top bar's count catches up with the reward.
  finish->onClick.AddListener([nav, screen, reward] {
    nav.Close(screen);
    reward->onFinish.Invoke();
  });
  DefaultButton(screen, finish, true);
  screen->SetActive(false);
  return reward;
}

// The canvas has order 20, over the screens' canvas at 10. Inside it later children lie over
// earlier ones, so the order of the steps matters: the map, the touch protector, the toast, the
// cards, and last the black panel over them all. The pop-ups start switched off; the black panel
// starts on.
Popups BuildPopups(const Navigation& nav) {
  Popups p;
  p.canvas = engine::ui::Canvas("MenuOverlay", 20);
  p.canvas->GetComponent<engine::Canvas>()->screenMatch = engine::ScreenMatch::Expand;

  // Travel map: the destination's icon crossing a drawn map.
  p.mainMap = Screen("PanelMainMap", p.canvas, 0.6f);
  GameObject* map = Frame("Map", Content(p.mainMap), kCentre, Vec2(0), Vec2(620, 360),
                          Vec4(0.93f, 0.84f, 0.62f, 1));
  Icon("MapPicture", map, kCentre, Vec2(0), 300, "map");
  Text("Travelling", map, kTop, Vec2(0, -10), Vec2(580, 44), "TRAVELLING...", 30,
       engine::TextAnchor::MiddleCenter, kInk);
  // The map tween of BuildMenuScene moves this icon from (-200, -80) to (200, 80). Half the map is
  // 310 by 180 and half the icon is 55, so it keeps 55 from the sides and 45 from the top and
  // bottom.
  GameObject* mover = At("Traveller", map, kCentre, Vec2(0), Vec2(110, 110));
  p.mapIcon = engine::ui::ImageOn(mover, kWhite);
  p.mapIcon->raycastTarget = false;
  p.mainMap->SetActive(false);

  p.touchProtector = engine::ui::FullRect("PanelTouchProtector", p.canvas);
  // Hardly visible at alpha 0.01, but it fills the screen and takes presses, so what lies beneath
  // cannot be tapped while it is on. The cards made after it lie over it and can still be used.
  engine::ui::ImageOn(p.touchProtector, Vec4(0, 0, 0, 0.01f));
  p.touchProtector->SetActive(false);

  // Info toast: under the zone strip and the zone's name, so the strip stays in view while it
  // shows, and it takes no press (a tap on what lies beneath goes through).
  p.info = Frame("PanelMessageInfo", p.canvas, kTop, Vec2(0, -250), Vec2(760, 70),
                 Vec4(0.5f, 0.12f, 0.1f, 0.95f));
  p.infoText = Text("Message", p.info, kCentre, Vec2(0), Vec2(740, 60), "", 24);
  // Frame returns the inner panel, whose parent is the outer frame. The outer one has to be
  // switched, or an empty border would stay on the screen.
  GameObject* infoRoot =
      p.info->transform().parent() ? &p.info->transform().parent()->gameObject() : p.info;
  // Runs after the text is made, so that the text is included. A graphic added to the toast after
  // this loop would take presses again.
  for (engine::Graphic* graphic : infoRoot->GetComponentsInChildren<engine::Graphic>(true))
    graphic->raycastTarget = false;
  // This tween has no track: it is a timer of 2.5 seconds. PlayTweenOnEnable starts it when the
  // toast is switched on, and its arrival switches the toast off, so a message only needs its text
  // set and the object switched on.
  auto* fade = infoRoot->AddComponent<engine::Tween>();
  fade->SetClock(engine::TweenClock::Real);
  fade->SetDuration(2.5f);
  fade->onArrived.AddListener([infoRoot] { infoRoot->SetActive(false); });
  auto* playFade = infoRoot->AddComponent<PlayTweenOnEnable>();
  playFade->tweenToPlay = fade;
  p.info = infoRoot;
  p.info->SetActive(false);

  GameObject* card = nullptr;
  p.whatsNew = Card("PanelWhatsNew", p.canvas, Vec2(640, 400), &card);
  Text("Title", card, kTop, Vec2(0, -16), Vec2(600, 56), "WHAT'S NEW", 40,
       engine::TextAnchor::MiddleCenter, kGold);
  engine::Text* body = Text("Body", card, kCentre, Vec2(0, 10), Vec2(560, 200),
                            "New zones behind their fences, ten characters with skins and gear, "
                            "powers to upgrade and the weathers of your runs. Good luck!",
                            24);
  body->wrap = true;
  engine::Button* ok = Button("ButtonOk", card, kBottom, Vec2(0, 18), Vec2(220, 70), "OK", kGreen);
  // A local copy of the pointer, because the listener outlives this function and must not refer to
  // `p`.
  GameObject* whatsNew = p.whatsNew;
  ok->onClick.AddListener([nav, whatsNew] { nav.Close(whatsNew); });
  DefaultButton(p.whatsNew, ok, true);
  p.whatsNew->SetActive(false);

  // Not enough coins or ambers.
  GameObject* more = Card("PanelMoreCoins", p.canvas, Vec2(520, 340), &card);
  // One card serves both currencies, and SetMoreCoinsInfo chooses between them. It is called below
  // only after the icon, the sprites, the localized text and both text names are set.
  p.moreCoins = more->AddComponent<UiMoreCoins>();
  p.moreCoins->image = Icon("Icon", card, kTop, Vec2(0, -20), 110, "coin");
  p.moreCoins->spriteCoins = ui_icons::Icon("coin");
  p.moreCoins->spriteAmbars = ui_icons::Icon("ambar");
  engine::Text* message = Text("Message", card, kCentre, Vec2(0, -20), Vec2(480, 80), "", 28);
  p.moreCoins->textMain = message;
  auto* localized = message->gameObject().AddComponent<engine::LocalizedText>();
  p.moreCoins->localizedNoCoinsComponent = localized;
  p.moreCoins->noCoinsLocalizedName = {"UI", "no_coins"};
  p.moreCoins->noAmbarsLocalizedName = {"UI", "no_ambars"};
  p.moreCoins->SetMoreCoinsInfo(UiMoreCoins::ItemType::Coins);
  engine::Button* moreOk =
      Button("ButtonOk", card, kBottom, Vec2(0, 18), Vec2(220, 70), "OK", kBlue);
  moreOk->onClick.AddListener([nav, more] { nav.Close(more); });
  DefaultButton(more, moreOk, true);
  more->SetActive(false);

  p.rewardCoins = BuildRewardPopup(nav, p.canvas, "PanelRewardCoins");
  p.rewardAmbars = BuildRewardPopup(nav, p.canvas, "PanelRewardAmbars");

  // Exit: Escape at home opens it; Escape again keeps it open; Enter answers "No".
  GameObject* exitScreen = Card("PanelExit", p.canvas, Vec2(560, 300), &card);
  p.exit = exitScreen->AddComponent<MyPanelExit>();
  p.exit->panelExit = exitScreen;
  Text("Question", card, kTop, Vec2(0, -30), Vec2(520, 100), "LEAVE THE GAME?", 38);
  engine::Button* yes =
      Button("ButtonYes", card, kBottom, Vec2(-120, 24), Vec2(200, 76), "YES", kRed);
  engine::Button* no =
      Button("ButtonNo", card, kBottom, Vec2(120, 24), Vec2(200, 76), "NO", kGreen);
  MyPanelExit* exit = p.exit;
  yes->onClick.AddListener([exit] { exit->ExitGame(); });
  no->onClick.AddListener([exit] { exit->OnClose(); });
  Keys(exitScreen)->defaultButton = no;
  Keys(exitScreen)->onBack.AddListener([exit] { exit->EnableExitPanel(); });
  exitScreen->SetActive(false);

  // Made last and left on at full black, so the menu stays hidden until the fade-in of
  // BuildMenuScene clears it.
  p.black = engine::ui::FullRect("PanelBlack", p.canvas);
  p.blackImage = engine::ui::ImageOn(p.black, Vec4(0, 0, 0, 1));
  return p;
}

}  // namespace

namespace {

// MenuZoneTitle reads these by zoneOrder. A new zone needs an entry here and a wider clamp there.
const char* const kZoneNames[5] = {"VALLEY", "BRACHI", "DILO", "VELO", "REX"};

// Each call adds one more tween, so an object can carry several: the fence's zone icon gets one
// for its bounce and one for its final turn.
engine::Tween* RealTween(GameObject* o, float seconds, engine::Ease ease = engine::Ease::OutQuad) {
  auto* t = o->AddComponent<engine::Tween>();
  t->SetClock(engine::TweenClock::Real);
  t->SetDuration(seconds);
  t->SetEase(ease);
  return t;
}

struct ZoneScreen {
  GameObject* screen = nullptr;
  UUiZoneUnlock* zones = nullptr;
  MyLevelUpChecker* badges = nullptr;
  engine::Button* play = nullptr;
  engine::Button* weather = nullptr;
  engine::Button* characters = nullptr;
  engine::Button* settings = nullptr;
  engine::Button* leaderboard = nullptr;
  engine::Button* zoneButtons[5] = {};
  engine::Text* zoneName = nullptr;
};

// The fence's resting scale: the 600 by 250 view shows as 492 by 205. The final opening tween
// starts from this value and ends at 1.5 times it, 0.82 to 1.23, so the fence does not jump when
// the tween begins.
constexpr float kFenceScale = 0.82f;

// Builds the fence of a locked zone and gives UUiZoneUnlock its parts and tweens. A purchase has 3
// steps on the left, 4 in the middle and 3 on the right, 10 in all. The loops over gate steps and
// bars and the `lights` table must keep the same counts, or a step would lack its tween or its
// light.
void BuildFence(UUiZoneUnlock& z, GameObject* content) {
  GameObject* fence = engine::ui::FullRect("PanelFence", content);
  z.panelFence = fence;
  // The fence stands on the progress bar above the buy buttons, at a scale that leaves the
  // zone's name clear on a 16:9 window under the top banner.
  GameObject* view = At("FenceView", fence, kBottom, Vec2(0, 188), Vec2(600, 250));
  view->transform().SetLocalScale(Vec3(kFenceScale));
  // Made before the gates and the bars, so it lies behind them and comes into view as they move
  // away.
  z.fenceIcon = Icon("ZoneIcon", view, kCentre, Vec2(0, 10), 170, "icon_zone_qz1_valley");
  GameObject* iconGo = &z.fenceIcon->gameObject();
  const Vec4 wood{0.55f, 0.36f, 0.18f, 1}, woodDark{0.38f, 0.24f, 0.12f, 1};
  // Side gates: each step bought moves the gate 60 further out.
  for (int side = 0; side < 2; ++side) {
    const float dir = side == 0 ? -1.0f : 1.0f;
    GameObject* gate =
        At(side == 0 ? "GateLeft" : "GateRight", view, kCentre, Vec2(dir * 200, 0), Vec2(170, 240));
    engine::ui::ImageOn(gate, kInk);
    for (int plank = 0; plank < 3; ++plank) {
      // Planks 44 wide at -52, 0 and 52 leave slits of 8, through which the dark gate behind them
      // shows.
      GameObject* p = At("Plank" + std::to_string(plank), gate, kCentre,
                         Vec2(-52.0f + 52.0f * plank, 0), Vec2(44, 228));
      engine::ui::ImageOn(p, plank % 2 ? woodDark : wood)->raycastTarget = false;
    }
    GameObject* beam = At("Beam", gate, kCentre, Vec2(0, 40), Vec2(166, 22));
    engine::ui::ImageOn(beam, woodDark)->raycastTarget = false;
    auto& tweens = side == 0 ? z.array_tweensFenceLeft : z.array_tweensFenceRight;
    for (int step = 0; step < 3; ++step) {
      auto* t = RealTween(gate, 0.5f, engine::Ease::OutBack);
      // A step starts where the one before it ended: 0 to 60, 60 to 120, 120 to 180, to the left
      // for the left gate and to the right for the other. The three tweens move the same gate, so
      // only one of them should play at a time.
      t->AddPosition(Vec3(dir * 60 * step, 0, 0), Vec3(dir * 60 * (step + 1), 0, 0));
      tweens.push_back(t);
    }
  }
  // Middle bars: each step bought lifts one bar away.
  for (int bar = 0; bar < 4; ++bar) {
    // Bars 26 wide at -69, -23, 23 and 69 span -82 to 82. They fit between the inner edges of the
    // closed gates at -115 and 115, which is 200 less half of 170.
    GameObject* b = At("Bar" + std::to_string(bar), view, kCentre, Vec2(-69.0f + 46.0f * bar, 0),
                       Vec2(26, 236));
    engine::ui::ImageOn(b, Vec4(0.62f, 0.64f, 0.7f, 1))->raycastTarget = false;
    engine::ui::ImageOn(At("Tip", b, kTop, Vec2(0, 0), Vec2(34, 20)), kInk)->raycastTarget = false;
    z.array_barsFence.push_back(b);
    // InBack draws back a little before it sets off, so the bar dips first and then shoots up by
    // 300.
    auto* t = RealTween(b, 0.5f, engine::Ease::InBack);
    t->AddPosition(Vec3(0), Vec3(0, 300, 0));
    z.array_tweensMidbars.push_back(t);
  }

  // The rows are stacked from the bottom edge: buy buttons 24 to 128, step lights 132 to 150, this
  // bar 158 to 184, and the fence from 188. Moving or growing one row means moving those above it.
  GameObject* fillBack =
      Frame("Progress", fence, kBottom, Vec2(0, 158), Vec2(520, 26), Vec4(0.1f, 0.1f, 0.12f, 0.9f));
  z.fillbarMain = engine::ui::ImageOn(engine::ui::FullRect("Fill", fillBack), kGold);
  z.fillbarMain->type = engine::Image::Type::Filled;
  z.fillbarMain->raycastTarget = false;
  z.tweenFillbarPlaca = RealTween(fillBack, 0.6f);
  // The tween sits on the frame but the value belongs to the child image, so the target is bound
  // by hand to write the fill amount.
  z.tweenFillbarPlaca->AddFill(
      0, 1, engine::BindTarget<float>(z.fillbarMain.get(), [](engine::Image& i, float f) {
        i.SetFillAmount(f);
      }));
  z.tweenBounceDown = RealTween(iconGo, 0.45f, engine::Ease::OutBack);
  z.tweenBounceDown->AddScale(Vec3(1.35f), Vec3(1));
  z.tweenFinalRotation = RealTween(iconGo, 0.8f, engine::Ease::InOutQuad);
  z.tweenFinalRotation->AddRotation(Vec3(0), Vec3(0, 0, 360));
  z.tweenFinalOpen = RealTween(view, 0.6f);
  z.tweenFinalOpen->AddScale(Vec3(kFenceScale), Vec3(1.5f * kFenceScale));

  // The three buy buttons, each with its step lights and level-up badge.
  const char* parts[3] = {"left", "mid", "right"};
  // Index 0, 1 and 2 mean left, middle and right in these tables and in the choices on `i` below.
  // The strings in `parts` are passed to OnClickUnlockZone, so they must keep the words it
  // expects; the captions can change freely.
  const char* names[3] = {"ButtonBuyLeft", "ButtonBuyMid", "ButtonBuyRight"};
  const char* captions[3] = {"LEFT", "MIDDLE", "RIGHT"};
  const int lights[3] = {3, 4, 3};
  for (int i = 0; i < 3; ++i) {
    engine::Button* b = Button(names[i], fence, kBottom, Vec2(-260.0f + 260.0f * i, 24),
                               Vec2(230, 104), "", kOrange);
    GameObject* face = &b->transform().GetChild(0)->gameObject();
    Text("Part", face, kTop, Vec2(0, -4), Vec2(200, 26), captions[i], 18,
         engine::TextAnchor::MiddleCenter, kInk);
    engine::Image* icon = Icon("Currency", face, kLeft, Vec2(14, -8), 46, "coin");
    engine::Text* price = Text("Price", face, kRight, Vec2(-12, -8), Vec2(140, 44), "", 30,
                               engine::TextAnchor::MiddleRight);
    std::vector<engine::Ref<GameObject>>& list = i == 0   ? z.array_lightsLeft
                                                 : i == 1 ? z.array_lightsMid
                                                          : z.array_lightsRight;
    GameObject* row = At("Lights", &b->gameObject(), kTop, Vec2(0, 22), Vec2(200, 18));
    for (int l = 0; l < lights[i]; ++l) {
      // Centres the row for any count: three lights stand at -26, 0 and 26, four at -39, -13, 13
      // and 39.
      const float x = (l - (lights[i] - 1) * 0.5f) * 26;
      engine::ui::ImageOn(At("Slot" + std::to_string(l), row, kCentre, Vec2(x, 0), Vec2(18, 18)),
                          Vec4(0, 0, 0, 0.5f))
          ->raycastTarget = false;
      // Only this lit dot goes into the component's list. The dark slot under it stays, so a step
      // not bought yet shows as an empty place.
      GameObject* on = At("Light" + std::to_string(l), row, kCentre, Vec2(x, 0), Vec2(14, 14));
      engine::ui::ImageOn(on, Vec4(0.4f, 1, 0.4f, 1))->raycastTarget = false;
      list.push_back(on);
    }
    GameObject* badge =
        &Icon("LevelUp", &b->gameObject(), kTopRight, Vec2(14, 14), 40, "star")->gameObject();
    z.array_levelUpIcons[i] = badge;
    (i == 0 ? z.panelBuyLeft : i == 1 ? z.panelBuyMid : z.panelBuyRight) = &b->gameObject();
    (i == 0 ? z.priceText_Left : i == 1 ? z.priceText_Mid : z.priceText_Right) = price;
    (i == 0   ? z.imageCoinAmbar_Left
     : i == 1 ? z.imageCoinAmbar_Mid
              : z.imageCoinAmbar_Right) = icon;
    UUiZoneUnlock* zones = &z;
    const std::string part = parts[i];
    b->onClick.AddListener([zones, part] { zones->OnClickUnlockZone(part); });
  }
  // The chain of a purchase: each animation's arrival starts the next.
  UUiZoneUnlock* zp = &z;
  // The arrival of any of the 10 step tweens starts the chain: the fill bar, the level-up bounce,
  // the final rotation, the final opening, then the restart of the fence. The links themselves
  // have no condition, so whether the chain goes on or stops is up to the Anim_ method that is
  // called.
  for (auto* list : {&z.array_tweensFenceLeft, &z.array_tweensMidbars, &z.array_tweensFenceRight})
    for (auto& t : *list)
      t->onArrived.AddListener([zp] { zp->Anim_2_FillBar(); });
  z.tweenFillbarPlaca->onArrived.AddListener([zp] { zp->Anim_3_LevelUp(); });
  z.tweenBounceDown->onArrived.AddListener([zp] { zp->Anim_4_FinalRotation(); });
  z.tweenFinalRotation->onArrived.AddListener([zp] { zp->Anim_5_FinalOpen(); });
  z.tweenFinalOpen->onArrived.AddListener([zp] { zp->RestartFence(); });
}

// Builds the home screen, with UUiZoneUnlock on the screen object to drive the strip, the fence
// and the locks. The buttons that need other parts of the menu are returned, and BuildMenuScene
// gives them their listeners.
ZoneScreen BuildZoneScreen(GameObject* canvas) {
  ZoneScreen s;
  s.screen = Screen("ZoneScreen", canvas);
  GameObject* content = Content(s.screen);
  s.zones = s.screen->AddComponent<UUiZoneUnlock>();
  UUiZoneUnlock& z = *s.zones;
  // Keeps addresses into the catalogue's own list, so that list must not grow or move while the
  // menu lives. The index in array_zonesInfo also numbers the badges' zones and the start rooms.
  for (const ZonesSO& zone : CatalogueAssets::Main().zones)
    z.array_zonesInfo.push_back(&zone);
  z.spriteCoin = ui_icons::Icon("coin");
  z.spriteAmbar = ui_icons::Icon("ambar");
  z.clipError = MenuSound("error");
  z.clipAnimFenceMoving = MenuSound("whoosh");
  z.clipBarFill = MenuSound("coin", 0.8f);
  z.clipLevelUp = MenuSound("coin", 1.4f);
  z.clipAnimIconRotation = MenuSound("whoosh", 1.3f);
  z.clipUnlock = MenuSound("jump");
  z.levelLockedTimeSo = TimePresets::Main().Find("locked");

  // The travel strip: one button per zone, with the travel locks of velo and rex.
  GameObject* strip = At("ZoneStrip", content, kTop, Vec2(0, -96), Vec2(470, 84));
  for (int i = 0; i < 5; ++i) {
    const std::string id = CatalogueAssets::kZoneIds[i];
    // Buttons 84 wide at -188, -94, 0, 94 and 188 leave gaps of 10 and fill 460 of the strip's
    // 470. BuildMenuScene places the badges with the same -188 + 94 * i, so the two must change
    // together.
    engine::Button* b = Button("ButtonZone_" + id, strip, kCentre, Vec2(-188.0f + 94.0f * i, 0),
                               Vec2(84, 84), "", kGrey, "icon_zone_" + id);
    s.zoneButtons[i] = b;
    z.array_zonesButtons.push_back(
        b->transform().GetChild(0)->gameObject().GetComponent<engine::Image>());
    if (i >= 3) {
      GameObject* lock =
          &Icon("Lock", &b->gameObject(), kBottomRight, Vec2(8, -8), 40, "lock")->gameObject();
      (i == 3 ? z.lockVelo : z.lockRex) = lock;
    }
  }
  // The name on a dark plate, so that it reads over a bright sky or a tree.
  GameObject* plate = Frame("ZoneNamePlate", content, kTop, Vec2(0, -186), Vec2(200, 44),
                            Vec4(0.08f, 0.09f, 0.12f, 0.8f));
  // From the top edge, the strip covers 96 to 180, this plate 186 to 230, and the toast of
  // BuildPopups begins at 250. A change to one of them has to leave the others clear.
  s.zoneName = Text("ZoneName", plate, kCentre, Vec2(0), Vec2(192, 40), "", 30,
                    engine::TextAnchor::MiddleCenter, kGold);

  GameObject* left = At("LeftButtons", content, kLeft, Vec2(16, 0), Vec2(110, 330));
  z.leftButtons = left;
  s.characters =
      Button("ButtonCharacters", left, kTop, Vec2(0, 0), Vec2(104, 100), "", kBlue, "shirt");
  s.leaderboard =
      Button("ButtonLeaderboard", left, kCentre, Vec2(0, 0), Vec2(104, 100), "", kBlue, "trophy");
  s.settings =
      Button("ButtonSettings", content, kBottomLeft, Vec2(16, 16), Vec2(92, 92), "", kGrey, "gear");

  // Stands in the same bottom centre place as the fence's middle buy button, so the two should not
  // show together. The zone component gets both objects to switch.
  s.play = Button("ButtonPlay", content, kBottom, Vec2(0, 24), Vec2(330, 112), "PLAY", kGreen,
                  "play", 44);
  z.buttonPlay = &s.play->gameObject();
  s.weather = Button("ButtonWeather", content, kBottom, Vec2(250, 30), Vec2(100, 100), "", kOrange,
                     "weather_sunset");
  z.weatherButton = &s.weather->gameObject();

  BuildFence(z, content);
  return s;
}

}  // namespace

namespace {

struct CharacterScreen {
  GameObject* screen = nullptr;
  u_ui_characters::UUiCharacters* characters = nullptr;
  UPowers* powers = nullptr;
  engine::Button* back = nullptr;
};

// Needs s.characters, which it links to, so BuildCharacterScreen calls it last. Row 0 is double, 1
// magnet and 2 shield in the arrays given to UPowers, and powerNames holds the words that
// OnClickUpgradePower receives.
void BuildPowers(CharacterScreen& s, GameObject* content) {
  GameObject* panel =
      Frame("PanelPowers", content, kLeft, Vec2(16, -10), Vec2(330, 300), kPanelFill);
  auto* powers = s.powers = panel->AddComponent<UPowers>();
  Text("Title", panel, kTop, Vec2(0, -6), Vec2(300, 34), "POWERS", 26,
       engine::TextAnchor::MiddleCenter, kGold);
  const char* icons[3] = {"power_double", "power_magnet", "power_shield"};
  const char* labels[3] = {"DOUBLE COINS", "COIN MAGNET", "SHIELD TIME"};
  const char* names[3] = {"ButtonUpgradeDouble", "ButtonUpgradeMagnet", "ButtonUpgradeShield"};
  const char* powerNames[3] = {"double", "magnet", "shield"};
  for (int i = 0; i < 3; ++i) {
    // Rows begin 48, 130 and 212 below the top and are 78 high, so the last ends at 290 in a panel
    // of 300. A fourth power would need a taller panel.
    GameObject* row = At(std::string("Power_") + powerNames[i], panel, kTop,
                         Vec2(0, -48.0f - 82.0f * i), Vec2(314, 78));
    Icon("Icon", row, kLeft, Vec2(2, 0), 62, icons[i]);
    Text("Label", row, kTopLeft, Vec2(70, -2), Vec2(150, 24), labels[i], 15,
         engine::TextAnchor::MiddleLeft);
    for (int b = 0; b < 5; ++b) {
      // Five bars of 22 with gaps of 5 run from 70 to 200, short of the upgrade button, which
      // begins at 314 - 2 - 94 = 218.
      engine::Image* bar = engine::ui::ImageOn(
          At("Bar" + std::to_string(b), row, kLeft, Vec2(70.0f + 27.0f * b, -10), Vec2(22, 26)),
          kWhite);
      bar->raycastTarget = false;
      powers->array_imageBars[i].push_back(bar);
    }
    engine::Button* up = Button(names[i], row, kRight, Vec2(-2, 0), Vec2(94, 60), "", kGreen);
    GameObject* face = &up->transform().GetChild(0)->gameObject();
    Icon("Coin", face, kLeft, Vec2(2, 0), 28, "coin");
    powers->textPrices[i] = Text("Price", face, kRight, Vec2(-4, 0), Vec2(60, 40), "", 18,
                                 engine::TextAnchor::MiddleRight);
    powers->buttons[i] = &up->gameObject();
    const std::string power = powerNames[i];
    up->onClick.AddListener([powers, power] { powers->OnClickUpgradePower(power); });
    // Has the place and size of the upgrade button and is made after it, so it covers the button's
    // spot when the component shows it.
    GameObject* complete = At("Complete", row, kRight, Vec2(-2, 0), Vec2(94, 60));
    engine::ui::ImageOn(complete, kGold)->raycastTarget = false;
    Text("Max", complete, kCentre, Vec2(0), Vec2(90, 50), "MAX", 26,
         engine::TextAnchor::MiddleCenter, kInk);
    powers->array_textsComplete[i] = complete;
    // The whole row pulses. The particle hangs on the pulse's arrival and not on the click, so it
    // comes 0.35 seconds after the tween starts.
    auto* pulse = RealTween(row, 0.35f, engine::Ease::OutBack);
    pulse->AddScale(Vec3(1.12f), Vec3(1));
    powers->array_tweens[i] = pulse;
    pulse->onArrived.AddListener([powers] { powers->SpawnParticle(); });
  }
  // Made last and, unlike the bars and the MAX plates, left to take presses. While it is on, the
  // upgrade buttons under it cannot be pressed.
  GameObject* cover = engine::ui::FullRect("LockCover", panel);
  engine::ui::ImageOn(cover, Vec4(0.05f, 0.05f, 0.08f, 0.75f));
  Icon("Lock", cover, kCentre, Vec2(0), 90, "lock");
  powers->array_panelsLocks.push_back(cover);
  powers->clipChaching = MenuSound("coin");
  powers->clipUpgrade = MenuSound("jump", 1.2f);
  powers->clipError = MenuSound("error");
  powers->charactersRef = s.characters;
  // The shop's object lives outside this screen and can redraw while the panel is hidden. The test
  // skips the update then.
  s.characters->onRedraw.AddListener([powers] {
    if (powers->isActiveAndEnabled()) powers->UpdatePowers();
  });
}

// Gives the shop component its widgets. Its lists are matched by position: entry i belongs to
// character i, skin slot i or gear slot i, and the slot listeners pass that same i. A slot must
// therefore add one entry to each of its lists, in the same turn of the loop.
CharacterScreen BuildCharacterScreen(GameObject* canvas, GameObject* spawnPoint) {
  CharacterScreen s;
  s.screen = Screen("CharactersScreen", canvas);
  GameObject* content = Content(s.screen);
  // The shop lives beside the screen: its model stands in the zone from the start.
  GameObject* shop = GameObject::Create("CharacterShop");
  auto* c = s.characters = shop->AddComponent<u_ui_characters::UUiCharacters>();
  auto* idle = shop->AddComponent<u_menu_playRandomIdleAnim>();
  // A redraw can bring another model, so the idle player takes the shop's current animator again
  // each time. Without this it would keep the animator it was first given.
  c->onRedraw.AddListener([c, idle] { idle->anim = c->auto_animator; });
  for (const PlayersSO& p : CatalogueAssets::Main().players)
    c->array_playersSO.push_back(&p);
  c->playerSpawnPoint = spawnPoint;
  c->clipChaching = MenuSound("coin");
  c->clipError = MenuSound("error");
  c->clipUpgrade = MenuSound("jump", 1.2f);
  c->array_buyTypes = {Vec4(0.45f, 0.7f, 0.3f, 1), Vec4(0.3f, 0.55f, 0.85f, 1),
                       Vec4(0.8f, 0.45f, 0.2f, 1), Vec4(0.7f, 0.4f, 0.8f, 1),
                       Vec4(0.3f, 0.7f, 0.7f, 1)};

  s.back = Button("ButtonBack", content, kTopLeft, Vec2(16, -96), Vec2(84, 72), "", kRed, "close");
  engine::Text* name = Text("Name", content, kTop, Vec2(0, -96), Vec2(420, 56), "", 44,
                            engine::TextAnchor::MiddleCenter, kGold);
  name->outlineColor = kInk;  // the gold name stands over the meadow and the crane
  c->localizedNameComponent = name->gameObject().AddComponent<engine::LocalizedText>();

  GameObject* counts = Frame("Owned", content, kTopLeft, Vec2(110, -96), Vec2(250, 72), kPanelFill);
  const char* kinds[3] = {"Animals", "Humans", "Dinos"};
  for (int i = 0; i < 3; ++i) {
    Text(std::string(kinds[i]) + "Label", counts, kLeft, Vec2(8.0f + 80.0f * i, 12), Vec2(76, 24),
         kinds[i], 15, engine::TextAnchor::MiddleCenter);
    engine::Text* t =
        Text(kinds[i], counts, kLeft, Vec2(8.0f + 80.0f * i, -12), Vec2(76, 30), "0/0", 22);
    (i == 0 ? c->text_ownedAnimals : i == 1 ? c->text_ownedHumans : c->text_ownedDinos) = t;
  }

  engine::Button* left = Button("ButtonLeft", content, kCentre, Vec2(-240, 40), Vec2(80, 110), "",
                                kBlue, "arrow_left");
  engine::Button* right = Button("ButtonRight", content, kCentre, Vec2(240, 40), Vec2(80, 110), "",
                                 kBlue, "arrow_right");
  left->onClick.AddListener([c] { c->OnClickLeft(); });
  right->onClick.AddListener([c] { c->OnClickRight(); });

  // One indicator per character; its first child marks the character played with.
  GameObject* dots = At("Indicators", content, kBottom, Vec2(0, 136), Vec2(400, 30));
  // Starts at -180 and steps by 40, so ten characters end at 180 and stand centred in the row of
  // 400. Another number would still line up, but off centre.
  for (size_t i = 0; i < c->array_playersSO.size(); ++i) {
    GameObject* d =
        At("Dot" + std::to_string(i), dots, kCentre, Vec2(-180.0f + 40.0f * i, 0), Vec2(22, 22));
    c->array_playersIndicators.push_back(engine::ui::ImageOn(d, kWhite));
    GameObject* mark = At("PlayedWith", d, kCentre, Vec2(0), Vec2(12, 12));
    engine::ui::ImageOn(mark, kGreen)->raycastTarget = false;
  }

  // The four state controls.
  engine::Button* select = Button("ButtonSelect", content, kBottom, Vec2(0, 24), Vec2(300, 96),
                                  "SELECT", kGreen, "check");
  // The select and buy buttons and the selected and locked panels share the bottom centre, so the
  // component should show one of the four at a time.
  c->button_Select = &select->gameObject();
  engine::Button* buy =
      Button("ButtonBuy", content, kBottom, Vec2(0, 24), Vec2(300, 96), "", kGreen);
  c->button_Buy = &buy->gameObject();
  GameObject* buyFace = &buy->transform().GetChild(0)->gameObject();
  c->imageBuyButton = buyFace->GetComponent<engine::Image>();
  Icon("Coin", buyFace, kLeft, Vec2(16, 0), 60, "coin");
  c->textPrice = Text("Price", buyFace, kRight, Vec2(-18, 0), Vec2(190, 70), "", 40,
                      engine::TextAnchor::MiddleRight);
  GameObject* selected = Frame("PanelSelected", content, kBottom, Vec2(0, 24), Vec2(300, 96),
                               Vec4(0.2f, 0.45f, 0.2f, 0.95f));
  Icon("Check", selected, kLeft, Vec2(14, 0), 60, "check");
  Text("Text", selected, kRight, Vec2(-18, 0), Vec2(200, 70), "SELECTED", 32);
  // Frame gave the inner panel, so its parent, the outer frame, is the object to switch. The same
  // goes for the locked, skins and gear panels below.
  c->panel_Selected = &selected->transform().parent()->gameObject();
  GameObject* lockedPanel = Frame("PanelLocked", content, kBottom, Vec2(0, 24), Vec2(420, 96),
                                  Vec4(0.3f, 0.3f, 0.35f, 0.95f));
  Icon("Lock", lockedPanel, kLeft, Vec2(12, 0), 64, "lock");
  c->textToUnlock = Text("Text", lockedPanel, kRight, Vec2(-12, 0), Vec2(320, 80), "", 26,
                         engine::TextAnchor::MiddleRight);
  c->panel_Locked = &lockedPanel->transform().parent()->gameObject();
  buy->onClick.AddListener([c] { c->OnClickBuy(); });
  select->onClick.AddListener([c] { c->OnClickSelect(); });

  // Skins and gear: four slots each, on the right.
  for (int kind = 0; kind < 2; ++kind) {
    // One pass builds the skins and the other the gear. `skins` chooses the captions, the icons
    // and the lists to fill, and gear slots get two more marks for worn and not worn.
    const bool skins = kind == 0;
    GameObject* panel = Frame(skins ? "PanelSkins" : "PanelGear", content, kRight, Vec2(-16, -10),
                              Vec2(250, 380), kPanelFill);
    Text("Title", panel, kTop, Vec2(0, -4), Vec2(230, 34), skins ? "SKINS" : "GEAR", 26,
         engine::TextAnchor::MiddleCenter, kGold);
    (skins ? c->panelSkins : c->panelAssets) = &panel->transform().parent()->gameObject();
    for (int i = 0; i < 4; ++i) {
      // Slots begin 42, 124, 206 and 288 below the top and are 76 high, so the fourth ends at 364
      // in a panel of 380.
      engine::Button* slot =
          Button((skins ? "ButtonSkin" : "ButtonGear") + std::to_string(i), panel, kTop,
                 Vec2(0, -42.0f - 82.0f * i), Vec2(230, 76), "", kGrey);
      GameObject* face = &slot->transform().GetChild(0)->gameObject();
      engine::Image* icon = Icon("Icon", face, kLeft, Vec2(4, 0), 60, skins ? "shirt" : "hat");
      engine::Text* label = Text("Name", face, kLeft, Vec2(70, 0), Vec2(120, 60), "", 16,
                                 engine::TextAnchor::MiddleLeft);
      auto* localized = label->gameObject().AddComponent<engine::LocalizedText>();
      GameObject* lock = &Icon("Lock", face, kRight, Vec2(-4, 0), 40, "lock")->gameObject();
      GameObject* check = &Icon("Check", face, kTopRight, Vec2(-2, -2), 28, "check")->gameObject();
      if (skins) {
        c->array_buttonsSkins.push_back(&slot->gameObject());
        c->array_iconsSkins.push_back(icon);
        c->array_localizedSkinsComponent.push_back(localized);
        c->array_locksSkins.push_back(lock);
        c->array_checksSkins.push_back(check);
        slot->onClick.AddListener([c, i] { c->OnClickSkin(i); });
      } else {
        c->array_buttonsAssets.push_back(&slot->gameObject());
        c->array_iconsAssets.push_back(icon);
        c->array_localizedAssetsComponent.push_back(localized);
        c->array_locksAssets.push_back(lock);
        c->array_checksAssets.push_back(check);
        // "Wear" shows on an owned item that is off, "On" on one that is worn.
        GameObject* wear = At("Wear", face, kRight, Vec2(-4, -18), Vec2(54, 26));
        engine::ui::ImageOn(wear, kBlue)->raycastTarget = false;
        Text("T", wear, kCentre, Vec2(0), Vec2(54, 26), "WEAR", 14);
        GameObject* on = At("Worn", face, kRight, Vec2(-4, -18), Vec2(54, 26));
        engine::ui::ImageOn(on, kGreen)->raycastTarget = false;
        Text("T", on, kCentre, Vec2(0), Vec2(54, 26), "ON", 14);
        c->array_equippedIconsAssets.push_back(wear);
        c->array_noEquippedIconsAssets.push_back(on);
        slot->onClick.AddListener([c, i] { c->OnClickAsset(i); });
      }
    }
  }
  BuildPowers(s, content);
  return s;
}

}  // namespace

namespace {

struct WeatherScreen {
  GameObject* screen = nullptr;
  UiWeatherMenu* menu = nullptr;
  engine::Button* back = nullptr;
};

// `overlay` is the parent of the flash. BuildMenuScene passes the screens' canvas for both, and as
// the flash is made after the weather screen it lies over it.
WeatherScreen BuildWeatherScreen(GameObject* canvas, GameObject* overlay,
                                 myEnvironmentColors* look) {
  WeatherScreen s;
  GameObject* card = nullptr;
  s.screen = Screen("WeatherScreen", canvas, 0.45f);
  card = Frame("Card", Content(s.screen), kCentre, Vec2(0, -20), Vec2(760, 430), kPanelFill);
  Text("Title", card, kTop, Vec2(0, -10), Vec2(600, 50), "WEATHERS OF YOUR RUNS", 32,
       engine::TextAnchor::MiddleCenter, kGold);
  Text("Hint", card, kBottom, Vec2(0, 10), Vec2(700, 30), "At least one weather stays on.", 20);
  s.back = Button("ButtonBack", card, kTopRight, Vec2(-8, -8), Vec2(64, 56), "", kRed, "close");
  auto* menu = s.menu = s.screen->AddComponent<UiWeatherMenu>();
  const char* icons[3] = {"weather_day", "weather_sunset", "weather_night"};
  const char* names[3] = {"DAY", "SUNSET", "NIGHT"};
  const Vec4 colours[3] = {Vec4(1, 0.9f, 0.5f, 1), Vec4(1, 0.65f, 0.4f, 1),
                           Vec4(0.55f, 0.6f, 1, 1)};
  for (int i = 0; i < 3; ++i) {
    engine::Button* b = Button(std::string("ButtonWeather") + names[i], card, kCentre,
                               Vec2(-235.0f + 235.0f * i, -10), Vec2(210, 260), "", kWhite);
    GameObject* face = &b->transform().GetChild(0)->gameObject();
    UiWeatherMenu::WeatherOption o;
    // This is the image of the button's face. BuildMenuScene goes from it to its parent to find
    // the Button again, so the face has to stay a direct child of the button.
    o.buttonImage = face->GetComponent<engine::Image>();
    o.previewImage = Icon("Preview", face, kCentre, Vec2(0, 20), 150, icons[i]);
    Text("Name", face, kBottom, Vec2(0, 10), Vec2(190, 40), names[i], 28,
         engine::TextAnchor::MiddleCenter, kInk);
    o.checkmark = &Icon("Check", face, kTopRight, Vec2(-6, -6), 56, "check")->gameObject();
    o.enabledColor = colours[i];
    // Options are added as day, sunset and night. The index sent to OnWeatherClicked and the
    // entries of `states` follow that order.
    menu->weatherOptions.push_back(o);
    b->onClick.AddListener([menu, i] { menu->OnWeatherClicked(i); });
  }
  // All the weathers start on. The list gets one state per option, so an index that comes from a
  // click has an entry.
  menu->states.assign(menu->weatherOptions.size(), 1);
  GameObject* changer = engine::ui::FullRect("WeatherChanger", overlay);
  engine::Image* flash = engine::ui::ImageOn(changer, Vec4(1, 1, 1, 0));
  flash->raycastTarget = false;
  auto* fade = RealTween(changer, 1.4f);
  // Turns the tween's 0 to 1 into a flash that rises and falls: 0 gives 0, 0.25 gives 0.4, 0.5
  // gives the peak of 0.8, and 1 gives 0 again. RealTween's default ease, OutQuad, is fast at
  // first, so the peak comes after about 0.41 of the 1.4 seconds and the way down is longer.
  fade->AddAlpha(0, 1, engine::BindTarget<float>(flash, [](engine::Image& i, float a) {
                   i.color.w = 0.8f * (1 - std::abs(2 * a - 1));
                 }));
  fade->onArrived.AddListener([changer] { changer->SetActive(false); });
  changer->SetActive(false);
  menu->weatherChanger = changer;
  menu->tweenWeatherChanger = fade;
  menu->golbalColorsRef = look;
  return s;
}

struct SettingsScreen {
  GameObject* screen = nullptr;
  engine::Button* back = nullptr;
  GameObject* card = nullptr;
  GameObject* dataTab = nullptr;
};

// The object itself is the track and takes the drag. The fill and the handle take no press, so
// they do not catch it first; the slider moves them through the two rects it is given.
engine::Slider* VolumeSlider(const std::string& name, GameObject* parent, Vec2 pos) {
  GameObject* o = At(name, parent, kCentre, pos, Vec2(420, 36));
  engine::ui::ImageOn(o, Vec4(0.08f, 0.08f, 0.1f, 1));
  auto* slider = o->AddComponent<engine::Slider>();
  GameObject* fill = engine::ui::FullRect("Fill", o);
  engine::ui::ImageOn(fill, kGreen)->raycastTarget = false;
  slider->fillRect = fill->GetComponent<engine::RectTransform>();
  GameObject* handle = At("Handle", o, kLeft, Vec2(0), Vec2(30, 48));
  engine::ui::ImageOn(handle, kWhite)->raycastTarget = false;
  slider->handleRect = handle->GetComponent<engine::RectTransform>();
  return slider;
}

// Tab i opens panel i, and the code below fills the panels by number: 0 graphics, 1 controls, 2
// audio, 3 language, 4 data, 5 tutorials. A change in the order of `tabs` has to be repeated in
// those numbers.
SettingsScreen BuildSettingsScreen(GameObject* canvas) {
  SettingsScreen s;
  s.screen = Screen("SettingsScreen", canvas, 0.5f);
  GameObject* card =
      Frame("Card", Content(s.screen), kCentre, Vec2(0, -20), Vec2(1000, 560), kPanelFill);
  s.card = card;
  s.back = Button("ButtonBack", card, kTopRight, Vec2(-8, -8), Vec2(64, 56), "", kRed, "close");
  auto* top = s.screen->AddComponent<u_ui_settings_top::UUiSettingsTop>();
  const char* tabs[6] = {"GRAPHICS", "CONTROLS", "AUDIO", "LANGUAGE", "DATA", "TUTORIALS"};
  for (int i = 0; i < 6; ++i) {
    // Tabs 144 wide go in steps of 150, so the sixth ends at 762 + 144 = 906. The close button
    // begins at 1000 - 8 - 64 = 928, so a seventh tab would run into it.
    engine::Button* b =
        Button(std::string("Tab") + tabs[i], card, kTopLeft, Vec2(12.0f + 150.0f * i, -12),
               Vec2(144, 56), tabs[i], kGrey, "", 18);
    top->array_buttonsImages.push_back(
        b->transform().GetChild(0)->gameObject().GetComponent<engine::Image>());
    b->onClick.AddListener([top, i] { top->SwitchSettingsMenuTo(i); });
    GameObject* panel =
        At(std::string("Panel") + tabs[i], card, kCentre, Vec2(0, -10), Vec2(960, 380));
    top->array_settingsMenusPanels.push_back(panel);
  }
  top->textVersion = Text("Version", card, kBottomLeft, Vec2(16, 10), Vec2(200, 30), "", 18,
                          engine::TextAnchor::MiddleLeft);
  top->textTotalRunned = Text("TotalRun", card, kBottom, Vec2(0, 10), Vec2(300, 30), "", 18);
  top->textPlayerId = Text("PlayerId", card, kBottomRight, Vec2(-16, 10), Vec2(300, 30), "", 18,
                           engine::TextAnchor::MiddleRight);
  // Can be used only after the loop above has made the panels, as it does not check the index.
  auto panel = [top](int i) { return top->array_settingsMenusPanels[i].get(); };

  // Graphics.
  auto* g = panel(0)->AddComponent<u_ui_settings_graphics::UUiSettingsGraphics>();
  const char* levels[3] = {"LOW", "MID", "HIGH"};
  Text("Quality", panel(0), kTop, Vec2(0, -10), Vec2(600, 40), "QUALITY", 26,
       engine::TextAnchor::MiddleCenter, kGold);
  for (int i = 0; i < 3; ++i) {
    engine::Button* b = Button(std::string("ButtonQuality") + levels[i], panel(0), kTop,
                               Vec2(-230.0f + 230.0f * i, -60), Vec2(210, 80), levels[i], kGrey);
    g->array_graphicsButtons.push_back(
        b->transform().GetChild(0)->gameObject().GetComponent<engine::Image>());
    b->onClick.AddListener([g, i] { g->SetGraphicsQuality(i); });
  }
  Text("DefaultLabel", panel(0), kCentre, Vec2(-170, -40), Vec2(300, 40), "MEASURED:", 24,
       engine::TextAnchor::MiddleRight);
  g->textDefaultGraphics = Text("Default", panel(0), kCentre, Vec2(50, -40), Vec2(120, 40), "---",
                                24, engine::TextAnchor::MiddleLeft, kGold);
  engine::Button* reset =
      Button("ButtonReset", panel(0), kCentre, Vec2(240, -40), Vec2(220, 64), "RESET", kBlue);
  reset->onClick.AddListener([g] { g->OnResetToDefault(); });
  engine::Button* fps =
      Button("ButtonFps", panel(0), kBottom, Vec2(0, 20), Vec2(260, 70), "SHOW FPS", kGrey);
  g->array_fpsButtons.push_back(
      fps->transform().GetChild(0)->gameObject().GetComponent<engine::Image>());
  fps->onClick.AddListener([g] { g->SetShowFPS(); });

  // Controls.
  auto* c = panel(1)->AddComponent<u_ui_settings_controls::UUiSettingsControls>();
  engine::Button* buttons = Button("ButtonControlsButtons", panel(1), kCentre, Vec2(-180, 0),
                                   Vec2(300, 220), "", kOrange);
  engine::Button* swipes =
      Button("ButtonControlsSwipes", panel(1), kCentre, Vec2(180, 0), Vec2(300, 220), "", kOrange);
  // The image lies on the button's face. The face also becomes the parent of the icon and the
  // caption below, so they stand on the part that shows.
  c->buttonButtons = buttons->transform().GetChild(0)->gameObject().GetComponent<engine::Image>();
  c->buttonTouch = swipes->transform().GetChild(0)->gameObject().GetComponent<engine::Image>();
  c->iconButtons =
      Icon("Icon", &c->buttonButtons->gameObject(), kCentre, Vec2(0, 20), 130, "controls_buttons");
  c->iconTouch =
      Icon("Icon", &c->buttonTouch->gameObject(), kCentre, Vec2(0, 20), 130, "controls_swipe");
  Text("Label", &c->buttonButtons->gameObject(), kBottom, Vec2(0, 8), Vec2(280, 40), "BUTTONS", 26);
  Text("Label", &c->buttonTouch->gameObject(), kBottom, Vec2(0, 8), Vec2(280, 40), "SWIPES", 26);
  buttons->onClick.AddListener([c] { c->SetControlsButtons(); });
  swipes->onClick.AddListener([c] { c->SetControlsTouch(); });

  // Audio.
  auto* a = panel(2)->AddComponent<UMenuSettingsAudio>();
  const char* rows[3] = {"MASTER", "MUSIC", "EFFECTS"};
  for (int i = 0; i < 3; ++i) {
    const float y = 100.0f - 100.0f * i;
    Text(std::string("Label") + rows[i], panel(2), kCentre, Vec2(-330, y), Vec2(200, 40), rows[i],
         26, engine::TextAnchor::MiddleRight);
    engine::Slider* sl = VolumeSlider(std::string("Slider") + rows[i], panel(2), Vec2(0, y));
    engine::Text* t = Text(std::string("Percent") + rows[i], panel(2), kCentre, Vec2(300, y),
                           Vec2(120, 40), "", 26);
    (i == 0 ? a->sliderMaster : i == 1 ? a->sliderMusic : a->sliderSFX) = sl;
    (i == 0 ? a->textPercentMaster : i == 1 ? a->textPercentMusic : a->textPercentSFX) = t;
    // The value passed in is ignored: the setters take no argument and have to read the slider
    // held by the component. That is why the slider fields are set before the listener is added.
    sl->onValueChanged.AddListener([a, i](float) {
      i == 0 ? a->SetMaster() : i == 1 ? a->SetMusic() : a->SetSFX();
    });
  }

  // Language.
  auto* lang = panel(3)->AddComponent<MenuSettingsLanguage>();
  // The code is what OnClickLanguage receives. The captions are the languages' own names, so a
  // player can find theirs whatever language is on.
  const char* codes[2] = {"en", "es"};
  const char* langNames[2] = {"ENGLISH", "ESPAÑOL"};
  for (int i = 0; i < 2; ++i) {
    engine::Button* b =
        Button(std::string("ButtonLanguage_") + codes[i], panel(3), kCentre,
               Vec2(-160.0f + 320.0f * i, 0), Vec2(280, 100), langNames[i], kBlue, "globe");
    const std::string code = codes[i];
    b->onClick.AddListener([lang, code] { lang->OnClickLanguage(code); });
  }

  // User data.
  s.dataTab = panel(4);
  auto* u = panel(4)->AddComponent<u_menu_settings_userdata::USettingsUserData>();
  engine::Button* ads = Button("ButtonPrivacyOptions", panel(4), kCentre, Vec2(0, 110),
                               Vec2(420, 76), "PRIVACY OPTIONS", kBlue);
  engine::Button* policy = Button("ButtonPrivacyPolicy", panel(4), kCentre, Vec2(0, 20),
                                  Vec2(420, 76), "PRIVACY POLICY", kBlue);
  engine::Button* del = Button("ButtonDeleteData", panel(4), kCentre, Vec2(0, -70), Vec2(420, 76),
                               "DELETE ALL DATA", kRed);
  ads->onClick.AddListener([u] { u->OnAdsSettings(); });
  policy->onClick.AddListener([u] { u->OnPrivacyPolicy(); });
  del->onClick.AddListener([u] { u->OnDeleteData(); });
  GameObject* sure = Screen("PanelAreYouSure", panel(4), 0);
  GameObject* sureCard =
      Frame("Card", Content(sure), kCentre, Vec2(0), Vec2(640, 300), Vec4(0.3f, 0.1f, 0.1f, 0.98f));
  Text("Question", sureCard, kTop, Vec2(0, -20), Vec2(600, 120),
       "Delete every coin, amber, character and zone? This cannot be undone.", 26);
  engine::Button* yes =
      Button("ButtonYes", sureCard, kBottom, Vec2(-140, 20), Vec2(240, 76), "DELETE", kRed);
  engine::Button* no =
      Button("ButtonNo", sureCard, kBottom, Vec2(140, 20), Vec2(240, 76), "KEEP", kGreen);
  yes->onClick.AddListener([u] { u->OnClickDelete(); });
  no->onClick.AddListener([sure] { sure->SetActive(false); });
  // Enter and Escape both keep the data, as the loss cannot be undone. Here only the DELETE button
  // is wired to OnClickDelete.
  Keys(sure)->defaultButton = no;
  Keys(sure)->onBack.AddListener([sure] { sure->SetActive(false); });
  u->panelAreYouSure = sure;
  sure->SetActive(false);

  // Tutorials.
  auto* t = panel(5)->AddComponent<MenuSettingsTutorials>();
  const char* pages[3] = {"NORMAL", "STAMPEDE", "BOSS"};
  for (int i = 0; i < 3; ++i) {
    engine::Button* b =
        Button(std::string("ButtonTutorial") + pages[i], panel(5), kCentre,
               Vec2(-250.0f + 250.0f * i, 0), Vec2(236, 110), pages[i], kOrange, "book", 22);
    b->onClick.AddListener([t, i] {
      i == 0   ? t->OnClickMenuTutoNormal()
      : i == 1 ? t->OnClickMenuTutoStampede()
               : t->OnClickMenuTutoBoss();
    });
  }
  // The panels go off once they are filled. SwitchSettingsMenuTo, called by the tabs, is the way
  // to show one.
  for (auto& p : top->array_settingsMenusPanels)
    p->SetActive(false);
  return s;
}

}  // namespace

namespace {

// Writes the shown zone's name under the travel strip.
class MenuZoneTitle : public engine::Component {
 public:
  engine::Ref<UUiZoneUnlock> zones;
  engine::Ref<engine::Text> text;
  void OnUpdate() override {
    // Looks at the zone on each update instead of waiting for an event. With no zone chosen yet
    // the text stays as it is. A zoneOrder outside 0 to 4 is pulled to the nearest name, so 7
    // would show REX.
    if (!zones || !text || !zones->auto_currentZonesInfo) return;
    text->text = kZoneNames[std::clamp(zones->auto_currentZonesInfo->zoneOrder, 0, 4)];
  }
};

// The height of the top banner on screen, in pixels: the strips the ads overlay draws at the
// top, in the units of its own canvas.
float TopBannerPixels() {
  // Takes the tallest strip and not the sum, since strips at the top start from the same edge.
  // Strips in other positions are passed over.
  float height = 0;
  for (const sdk::BannerStrip& b : sdk::OverlayPresenter::Banners())
    if (b.position == sdk::AdPosition::Top || b.position == sdk::AdPosition::TopLeft ||
        b.position == sdk::AdPosition::TopRight)
      height = std::max(height, static_cast<float>(b.size.height));
  // With no top strip the answer is 0 and the overlay is not looked up. Otherwise the overlay's
  // scale turns canvas units into pixels: a strip 50 high at a scale of 2 gives 100. Without an
  // overlay canvas the height is returned unscaled.
  if (height <= 0) return 0;
  sdk::OverlayView* view = engine::FindObjectOfType<sdk::OverlayView>();
  auto* overlay = view ? view->GetComponent<engine::Canvas>() : nullptr;
  return overlay ? height * overlay->ScaleFactorFor(engine::UiSystem::Get().screenSize()) : height;
}

// The strip under the top banner lowers the top edge of the panels under it.
void BuildBannerStrip(GameObject* strip, std::initializer_list<GameObject*> panels) {
  // `strip` must be a direct child of the canvas, because the canvas is looked up on its parent.
  // The height is passed as a function and not as a number, so it can be asked for again when a
  // banner comes or goes.
  auto* under = strip->AddComponent<TopBannerStrip>();
  under->bannerHeightPixels = TopBannerPixels;
  under->canvas = strip->transform().parent()->gameObject().GetComponent<engine::Canvas>();
  for (GameObject* panel : panels)
    under->panelsUnder.push_back(panel->GetComponent<engine::RectTransform>());
}

// Returns null when there is no game manager, when it holds no menu, or when that object lacks the
// component. Callers have to test for it.
UMenuManager* FindMenuManager() {
  GameManager* gm = GameManager::instance.get();
  engine::GameObject* o = gm ? gm->auto_menuManagerRef.get() : nullptr;
  return o ? o->GetComponent<UMenuManager>() : nullptr;
}

// The order of the steps matters: the world first, then the shared animations, the screens, the
// pop-ups, the links between them, and at the end the switch-on of the manager's object. Listeners
// copy the pointers they need, because the local structs are gone by the time a button is pressed.
void BuildMenuScene(engine::Scene&) {
  GameManager* gm = scenes::EnsureGameManager();
  RegisterCharacterModels();
  MenuWorld world = BuildWorld();
  // Two of the company's workers hang from a crane by the start room.
  enemy_templates::BuildMenuHangingWorkers(Vec3(1.6f, 0, 8.2f), -120);

  GameObject* directorGo = GameObject::Create("MenuManager");
  directorGo->SetActive(false);  // switched on once every reference is set
  auto* menu = directorGo->AddComponent<UMenuManager>();
  Navigation nav;
  nav.shared = BuildShared(directorGo);
  // Comes before the builders below, which make the buttons this animation is for.
  SetPressAnimation(nav.shared.press);

  // The canvas of the screens; all its children but the last (the zone screen) start off.
  GameObject* canvas = engine::ui::Canvas("MenuCanvas", 10);
  canvas->GetComponent<engine::Canvas>()->screenMatch = engine::ScreenMatch::Expand;
  menu->canvasGo = canvas;
  // Has no size of its own yet. BuildBannerStrip below adds the component that follows the
  // banner's height.
  GameObject* topWithAds = At("PanelTopWithAds", canvas, kTop, Vec2(0, 0), Vec2(0, 0));
  engine::ui::ImageOn(topWithAds, Vec4(0, 0, 0, 0.45f))->raycastTarget = false;
  menu->panel_topWithAds = topWithAds;
  // The top bar and the free rewards lie under the screens: the shop's panels and the dimmed
  // weather and settings cards cover them where they meet.
  GameObject* topMenu = engine::ui::FullRect("PanelTopMenu", canvas);
  UUiTop* top = BuildTopBar(topMenu);
  menu->panel_topMenu = topMenu;
  GameObject* rewardsPanel = engine::ui::FullRect("PanelRewards", canvas);
  UUiFreeRewards* rewards = BuildRewards(rewardsPanel);
  menu->panel_rewards = rewardsPanel;
  CharacterScreen chars = BuildCharacterScreen(canvas, world.spawnPoint);
  WeatherScreen weather = BuildWeatherScreen(canvas, canvas, world.look);
  SettingsScreen settings = BuildSettingsScreen(canvas);
  chars.characters->psUnlockPlayer = world.unlockBurst;
  ZoneScreen zone = BuildZoneScreen(canvas);
  nav.home = zone.screen;
  // The badges of the zones' next steps belong to the travel strip: they show over its buttons
  // and go with the zone screen.
  GameObject* lowLevels = engine::ui::FullRect("PanelLowLevels", Content(zone.screen));
  auto* badges = lowLevels->AddComponent<MyLevelUpChecker>();
  menu->panel_lowLevels = lowLevels;
  BuildBannerStrip(topWithAds, {topMenu, rewardsPanel, zone.screen, chars.screen, weather.screen,
                                settings.screen});

  Popups pop = BuildPopups(nav);
  menu->panel_black = pop.black;
  menu->panel_TouchProtector = pop.touchProtector;
  menu->panel_WhatsNew = pop.whatsNew;
  menu->panel_MainMap = pop.mainMap;
  menu->imageMapChangerIcon = pop.mapIcon;
  menu->textMessageInfo = pop.infoText;
  gm->panelMessageInfo = pop.info;
  gm->panelExit = &pop.exit->gameObject();

  // Badges of the zones' next steps, over the travel strip's buttons.
  const ZonesSO* zonesByIndex[5] = {};
  // Bounded by the array and by the list, so a catalogue with fewer than five zones leaves null
  // entries instead of being read past its end.
  for (int i = 0; i < 5 && i < static_cast<int>(zone.zones->array_zonesInfo.size()); ++i)
    zonesByIndex[i] = zone.zones->array_zonesInfo[i];
  MyLevelUpChecker::ZoneEntry* entries[4] = {&badges->zoneBrachi, &badges->zoneDilo,
                                             &badges->zoneVelo, &badges->zoneRex};
  for (int i = 0; i < 4; ++i) {
    // The badges begin at zone 1: entry 0 is brachi, and the valley has no badge.
    entries[i]->zone = zonesByIndex[i + 1];
    // The X is that of the zone's strip button plus 32: brachi's button is at -94 and its badge at
    // -62. At 84 from the top the badge begins 12 above the strip, so it sits over the button's
    // upper right corner.
    entries[i]->levelUpIcon =
        &Icon("Badge_" + std::string(CatalogueAssets::kZoneIds[i + 1]), lowLevels, kTop,
              Vec2(-188.0f + 94.0f * (i + 1) + 32, -84), 34, "star")
             ->gameObject();
  }

  // References between the screens.
  UUiZoneUnlock* z = zone.zones;
  // These links join the results of different builders, so they can be made only when both sides
  // exist. The manager's object is still off here, so it finds them complete when it is switched
  // on.
  z->MainMenuTop = top;
  z->myLowLevelsUpChecker = badges;
  z->panelTouchProtector = pop.touchProtector;
  z->globalColorsRef = world.look;
  z->jiggleRef = world.jiggle;
  z->moreCoinsPanel = pop.moreCoins;
  z->antorchaGo = world.torches;
  for (GameObject* room : world.startRooms)
    z->array_zonesStartRooms.push_back(room);
  chars.characters->panelNoCoins = pop.moreCoins;
  chars.characters->playersTopPanelRef = top;
  chars.powers->panelNoCoins = pop.moreCoins;
  chars.powers->topPanelRef = top;
  rewards->coinsRewardPanel = pop.rewardCoins;
  rewards->ambarsRewardPanel = pop.rewardAmbars;
  // A free reward taken rolls the top bar's count up to the new amount.
  pop.rewardCoins->onFinish.AddListener([top] {
    top->PlayBoingCoins();
    top->UpdateMenuCoins();
  });
  pop.rewardAmbars->onFinish.AddListener([top] {
    top->PlayBoingAmbars();
    top->UpdateMenuAmbars();
  });
  rewards->menuManagerRef = menu;
  menu->charactersRef = chars.characters;
  menu->zonesRef = z;
  menu->lowLevelUpCheckerRef = badges;
  menu->fenceGo = z->panelFence;

  // The zone's name under the strip follows the shown zone.
  engine::Ref<engine::Text> zoneName(zone.zoneName);
  auto* title = directorGo->AddComponent<MenuZoneTitle>();
  title->zones = z;
  title->text = zone.zoneName;

  // Flow: the scene fades in, Play fades out to the run, travel runs the character into the
  // tunnel and shows the map, whose end shows the destination.
  engine::Tween* fadeIn = RealTween(pop.black, 0.6f);
  fadeIn->AddAlpha(1, 0, engine::BindTarget<float>(pop.blackImage, [](engine::Image& i, float a) {
                     i.color.w = a;
                   }));
  // The panel has to go off, not just turn clear: a full-screen image left on at alpha 0 would
  // still take the presses meant for the menu.
  fadeIn->onArrived.AddListener([black = pop.black] { black->SetActive(false); });
  menu->tweenLevelIn = fadeIn;
  // Sits on the overlay canvas and not on the black panel, because the fade-in has switched that
  // panel off. The panel must be on again for this fade to show, and the manager holds it as
  // panel_black.
  engine::Tween* fadeOut = RealTween(pop.canvas, 0.8f);
  fadeOut->AddAlpha(0, 1, engine::BindTarget<float>(pop.blackImage, [](engine::Image& i, float a) {
                      i.color.w = a;
                    }));
  // The run is loaded only when the black is complete, so the change of scene is not seen.
  fadeOut->onArrived.AddListener([menu] { menu->LoadGamepLevel(); });
  menu->tweenLevelOut = fadeOut;
  engine::Tween* goPlay = RealTween(world.runner, 0.8f, engine::Ease::InQuad);
  goPlay->AddPosition(Vec3(0), Vec3(0, 0, 0));
  // Replaces the end given in the line above, so the runner goes from the origin to (7, 0, 2).
  // That is the way of the tunnel run below, in 0.8 seconds instead of 1.0.
  goPlay->FindTrack<engine::PositionTrack>()->to = Vec3(7, 0, 2);
  menu->tweenPlayerGoToPlay = goPlay;
  engine::Tween* tunnel = RealTween(world.runner, 1.0f, engine::Ease::InQuad);
  tunnel->AddPosition(Vec3(0), Vec3(7, 0, 2));
  menu->tweenPlayerGoInTunnel = tunnel;
  engine::Tween* mapTween = RealTween(&pop.mapIcon->gameObject(), 1.6f, engine::Ease::InOutQuad);
  mapTween->AddPosition(Vec3(-200, -80, 0), Vec3(200, 80, 0));
  menu->tweenMapChanger = mapTween;
  mapTween->onArrived.AddListener(
      [menu, runner = world.runner, map = pop.mainMap, guard = pop.touchProtector] {
        // These steps run while the map still covers the middle of the view. The runner was left
        // at (7, 0, 2) by the tunnel run, so it is put back at its start before the map goes. The
        // touch guard goes last, so no tap gets through before the new zone is in place.
        menu->ChengeLevel();
        runner->transform().SetLocalPosition(Vec3(0));
        menu->AnimRunningOff();
        map->SetActive(false);
        guard->SetActive(false);
      });

  // Buttons.
  zone.play->onClick.AddListener([menu] { menu->OnClickPlayButton(); });
  zone.leaderboard->onClick.AddListener([menu] { menu->ShowLeaderboard(); });
  // One handler per zone, in the order of kZoneIds. The loop pairs button i with handler i, so an
  // entry out of place would send the player to the wrong zone.
  void (UMenuManager::*travel[5])() = {
      &UMenuManager::OnClickQz1Valley, &UMenuManager::OnClickQz1Brachi,
      &UMenuManager::OnClickQz1Dilo, &UMenuManager::OnClickQz1Velo, &UMenuManager::OnClickQz1Rex};
  for (int i = 0; i < 5; ++i) {
    auto handler = travel[i];
    const std::string id = CatalogueAssets::kZoneIds[i];
    zone.zoneButtons[i]->onClick.AddListener([menu, z, handler, id] {
      // A press on the zone already shown does nothing, which prevents a trip from a zone to
      // itself. While no zone is set the first test fails and the press goes through.
      if (z->auto_currentZonesInfo && z->auto_currentZonesInfo->zoneID == id) return;
      (menu->*handler)();
    });
  }
  GameObject* charsScreen = chars.screen;
  u_ui_characters::UUiCharacters* c = chars.characters;
  // The shop's skins and gear take the place of the free rewards while it is open.
  zone.characters->onClick.AddListener([nav, charsScreen, c, rewardsPanel] {
    // OnEnterExit is called on opening and again on closing, so the calls have to stay in pairs.
    // The rewards hidden here are brought back by closeChars.
    rewardsPanel->SetActive(false);
    nav.Open(charsScreen);
    c->OnEnterExit();
  });
  // The close button and Escape share this, so both ways out show the rewards again and tell the
  // shop.
  auto closeChars = [nav, charsScreen, c, rewardsPanel] {
    nav.Back(charsScreen);
    rewardsPanel->SetActive(true);
    c->OnEnterExit();
  };
  chars.back->onClick.AddListener(closeChars);
  Keys(charsScreen)->onBack.AddListener(closeChars);
  MyPanelExit* exit = pop.exit;
  Keys(zone.screen)->onBack.AddListener([exit] { exit->EnableExitPanel(); });

  GameObject* weatherScreen = weather.screen;
  UiWeatherMenu* weatherMenu = weather.menu;
  zone.weather->onClick.AddListener([nav, weatherScreen] { nav.Open(weatherScreen); });
  // Adds a second listener to the weather buttons: the one from BuildWeatherScreen handles the
  // option, this one plays the flash. The Button is found as the parent of the face that holds the
  // image.
  for (auto& option : weatherMenu->weatherOptions)
    if (auto* b =
            option.buttonImage->transform().parent()->gameObject().GetComponent<engine::Button>())
      b->onClick.AddListener([weatherMenu] { weatherMenu->PlayWeatherChanger(); });
  auto closeWeather = [nav, weatherScreen] { nav.Back(weatherScreen); };
  weather.back->onClick.AddListener(closeWeather);
  Keys(weatherScreen)->onBack.AddListener(closeWeather);
  GameObject* settingsScreen = settings.screen;
  zone.settings->onClick.AddListener([nav, settingsScreen] { nav.Open(settingsScreen); });
  auto closeSettings = [nav, settingsScreen] { nav.Back(settingsScreen); };
  settings.back->onClick.AddListener(closeSettings);
  Keys(settingsScreen)->onBack.AddListener(closeSettings);

  // Takes objects from the canvas, the zone screen, the settings and the fence, so it has to come
  // after all of them are built. The named fields must stay in the order in which the struct
  // declares them.
  scenes::AddMenuServices({.menuCanvas = canvas,
                           .leftButtons = z->leftButtons.get(),
                           .zoneContent = Content(zone.screen),
                           .dataTab = settings.dataTab,
                           .settingsCard = settings.card,
                           .fence = z->panelFence.get(),
                           .zones = z});

  // The zone screen stays on as home. These three go off only after they are built and linked, and
  // Navigation brings them in when their buttons are pressed.
  charsScreen->SetActive(false);
  weatherScreen->SetActive(false);
  settingsScreen->SetActive(false);
  directorGo->SetActive(true);
}

// Adds the menu's state only while the menu is active. Otherwise this function leaves the dump
// untouched, so a reader must not count on the key.
void FillMenu(nlohmann::json& game) {
  if (UMenuManager* menu = FindMenuManager(); menu && menu->isActiveAndEnabled())
    game["menu"] = menu->DumpState();
}

}  // namespace

// A second call has no effect: the test on the scene's name keeps the builder and the dump filler
// from being added twice.
void RegisterMenuScene() {
  if (engine::SceneManager::Exists(kMenuScene)) return;
  engine::SceneManager::Register(kMenuScene, BuildMenuScene);
  engine::StateDump::AddGameFiller(FillMenu);
}
