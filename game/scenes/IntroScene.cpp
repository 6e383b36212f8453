// The intro scene "0_QM_Intro": a runner chased by one of the three bosses over rooms that
// scroll by, under the weather of this launch, while the start-up work runs; a loading bar,
// then the start button.

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widgets.h"
#include "game/content/CharacterModels.h"
#include "game/content/CreatureSounds.h"
#include "game/content/DinoAnimation.h"
#include "game/content/PropFigures.h"
#include "game/content/PropKit.h"
#include "game/content/RoomModels.h"
#include "game/foundation/GameManager.h"
#include "game/foundation/IntroCloudDataHelper.h"
#include "game/scenes/GameManagerTemplate.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/WorldLook.h"
#include "game/services/AnalyticsStarters.h"
#include "game/world/CameraFit.h"
#include "game/world/LookCompanions.h"
#include "game/world/SceneryCreatures.h"
#include "game/world/SceneryProps.h"
#include "game/world/UBossBrain.h"
#include "game/world/UIntroLevelGenerator.h"
#include "game/world/UManagerIntro.h"
#include "game/world/myEnvironmentColors.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using engine::ui::Label;
using engine::ui::Rect;
using u_manager_intro::UManagerIntro;

// Leaves out the tall props of the verge on the camera's side (+z), which would stand between
// the camera and the chase, with what stands on their spot (a tree's shadow); the low bushes
// there stay.
void ClearCameraVerge(GameObject& room) {
  constexpr float kLargestProp = 4;  // radius of bounds: larger is ground or track
  constexpr float kTallest = 1.2f;   // metres: taller hides the runner or the boss
  constexpr float kSameSpot = 0.8f;  // metres apart on the ground: one prop
  const Vec3 origin = room.transform().position();
  std::vector<std::pair<GameObject*, Vec3>> pieces;
  std::vector<Vec3> tall;
  for (engine::BaseRenderer* r : room.GetComponentsInChildren<engine::BaseRenderer>(true)) {
    Vec3 centre;
    float radius = 0;
    if (!r->WorldBounds(centre, radius) || radius > kLargestProp) continue;
    pieces.push_back({&r->gameObject(), centre - origin});
    if (centre.z - origin.z > 2 && centre.y - origin.y + radius > kTallest)
      tall.push_back(centre - origin);
  }
  for (const auto& [piece, at] : pieces)
    for (const Vec3& spot : tall)
      if (glm::length(Vec3(at.x - spot.x, 0, at.z - spot.z)) < kSameSpot) {
        piece->SetActive(false);
        break;
      }
}

// Rooms of the intro: the valley's ground, anchored at its end like the run's rooms.
std::vector<engine::Prefab> IntroRooms() {
  std::vector<engine::Prefab> rooms;
  for (int v = 0; v < 3; ++v)
    rooms.push_back(
        {"IntroRoom" + std::to_string(v), [v](GameObject& root) {
           prop_kit::Empty("Anchor", &root.transform(), {room_models::kRoomLength, 0, 0});
           const room_models::ZoneLook& look = room_models::ZoneLookOf("valley");
           room_models::BuildRoomGround(root, look, v + 1);
           ClearCameraVerge(root);
           // The fields go on either side out into the fog, so the camera's slant across the
           // track never shows the ground's edge against the sky.
           for (float side : {-1.0f, 1.0f})
             prop_kit::Part(engine::PrimitiveType::Box, "Field", look.ground, &root.transform(),
                            {room_models::kRoomLength / 2, -0.5f, side * 38},
                            {room_models::kRoomLength, 1, 60});
         }});
  return rooms;
}

engine::Tween* Move(GameObject& on, Vec3 from, Vec3 to, float seconds,
                    engine::Ease ease = engine::Ease::InOutSine) {
  auto* t = on.AddComponent<engine::Tween>();
  t->SetDuration(seconds);
  t->SetEase(ease);
  t->AddPosition(from, to, true);
  return t;
}

// One boss: its figure, its brain and the tweens of its lanes and lunges.
GameObject* Boss(prop_figures::DinoKind kind, float scale, const char* name) {
  GameObject* holder = GameObject::Create(name);
  holder->transform().SetPosition(Vec3(-7, 0, 0));
  GameObject* lane = GameObject::Create("Lane", &holder->transform());
  GameObject* figure = prop_figures::BuildDino(kind, prop_figures::DinoColor(kind), scale,
                                               &lane->transform(), "Figure");
  figure->transform().SetLocalEulerAngles(Vec3(0, 180, 0));  // faces the runner, ahead in +X
  auto* brain = holder->AddComponent<UBossBrain>();
  brain->size = scale > 2 ? "big" : "small";
  const dino_animation::Animated animated =
      dino_animation::AnimateDino(*figure, dino_animation::Start::Idle);
  brain->anim = animated.body;
  // A warm rim from behind the boss on its body, whatever the weather, so it stands out from
  // the ground it chases over.
  // (The first renderer of the figure is its body.)
  auto* rim = figure->AddComponent<RimLightController>();
  rim->auto_rimDir = Vec4(0.3f, 0.8f, -0.5f, 0);
  rim->auto_rimColor = engine::Color(1, 0.72f, 0.4f, 0.9f);
  creature_sounds::GiveVoice(*animated.events, creature_sounds::Voice::CallsAndSteps);
  // Each bite kicks up the dust at its feet.
  auto* dust = prop_kit::Empty("AttackDust", &figure->transform(), Vec3(-1.2f, 0.2f, 0))
                   ->AddComponent<engine::ParticleSystem>();
  dust->playOnEnable = false;
  dust->loop = false;
  dust->duration = 0.3f;
  dust->startColor = engine::Color(0.72f, 0.62f, 0.46f, 0.8f);
  dust->startSpeed = {1.0f, 2.2f};
  dust->startLifetime = {0.4f, 0.8f};
  dust->startSize = {0.3f, 0.6f};
  dust->rateOverTime = 0;
  dust->shape = engine::ParticleSystem::Shape::Sphere;
  dust->shapeRadius = 0.5f;
  dust->SetBursts({{0, 14}});
  engine::Ref<MyPlayParticle> kick(figure->AddComponent<MyPlayParticle>());
  kick->psToPlay = dust;
  animated.events->OnAttackEvent.AddListener([kick] {
    if (kick) kick->PlayParticle();
  });
  brain->idlesNumber = 5;
  brain->tweenEntrance =
      Move(*holder, Vec3(-16, 0, 0), Vec3(-7, 0, 0), 1.2f, engine::Ease::OutQuad);
  brain->tweenAttackM = Move(*figure, Vec3(0), Vec3(1.6f, 0, 0), 0.35f, engine::Ease::OutBack);
  brain->tweenAttackL = Move(*figure, Vec3(0), Vec3(1.6f, 0, 0.6f), 0.35f, engine::Ease::OutBack);
  brain->tweenAttackR = Move(*figure, Vec3(0), Vec3(1.6f, 0, -0.6f), 0.35f, engine::Ease::OutBack);
  brain->tweenResetToL = Move(*lane, Vec3(0), Vec3(0, 0, 2.2f), 0.5f);
  brain->tweenResetToR = Move(*lane, Vec3(0, 0, 2.2f), Vec3(0, 0, -2.2f), 0.8f);
  // The lunge comes back, then the boss changes lane.
  auto* back = Move(*figure, Vec3(1.6f, 0, 0), Vec3(0), 0.5f);
  for (auto* lunge :
       {brain->tweenAttackM.get(), brain->tweenAttackL.get(), brain->tweenAttackR.get()})
    lunge->onArrived.AddListener([back] { back->PlayForward(); });
  back->onArrived.AddListener([brain] { brain->OnReset(); });
  return holder;
}

Vec3 EulerLooking(const Vec3& from, const Vec3& at) {
  GameObject* probe = GameObject::Create("CameraProbe");
  probe->transform().SetPosition(from);
  probe->transform().LookAt(at);
  const Vec3 euler = probe->transform().eulerAngles();
  engine::DestroyImmediate(probe);
  return euler;
}

// Where the opening move starts and ends and what it looks at, per window shape.
struct IntroFraming {
  Vec3 from, to, target;
  float fieldOfView = 50;
  bool boxed = true;
};

IntroFraming FramingFor(AspectClass shape) {
  if (shape == AspectClass::Portrait)
    // Further back and higher, with a wider view, so the chase fits the narrow width.
    return {Vec3(-32, 17, 18), Vec3(-25, 7.5f, 14.5f), Vec3(-1, 2.2f, 0), 62, false};
  return {Vec3(-26, 12, 13), Vec3(-19, 4.5f, 10.5f), Vec3(-2, 1.6f, 0), 50, true};
}

// The Euler angles of `to` (or of the same rotation written the other way round) nearest to
// `from`, so that a tween between them turns the short way without rolling over.
Vec3 NearestEuler(const Vec3& from, const Vec3& to) {
  auto unwrap = [&](Vec3 e) {
    for (int i = 0; i < 3; ++i)
      e[i] += 360.0f * std::round((from[i] - e[i]) / 360.0f);
    return e;
  };
  const Vec3 a = unwrap(to), b = unwrap(Vec3(180 - to.x, to.y + 180, to.z + 180));
  return glm::length(a - from) <= glm::length(b - from) ? a : b;
}

struct IntroCanvas {
  GameObject* panelBlack = nullptr;
  GameObject* loadingBar = nullptr;
  engine::Image* fill = nullptr;
  engine::Button* start = nullptr;
  engine::Text* version = nullptr;
  GameObject* cloudIcon = nullptr;
  std::vector<GameObject*> phrases;
};

// A white square sprite whose alpha (0..1) at each pixel `alpha(x, y)` gives.
template <class Alpha>
std::shared_ptr<engine::Sprite> WhiteSprite(const char* name, int size, Alpha alpha) {
  std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      uint8_t* p = &px[(static_cast<size_t>(y) * size + x) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<uint8_t>(alpha(x, y) * 255);
    }
  return engine::Sprite::FromPixels(name, size, size, std::move(px));
}

// A white disc with a soft rim.
std::shared_ptr<engine::Sprite> DiscSprite() {
  constexpr int kSize = 64;
  static std::shared_ptr<engine::Sprite> disc = WhiteSprite("Disc", kSize, [](int x, int y) {
    const float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
    const float r = std::sqrt(dx * dx + dy * dy);
    return r < 0.9f ? 1.0f : r < 1.0f ? (1.0f - r) * 10 : 0.0f;
  });
  return disc;
}

// Light diagonal stripes on clear, tiling.
std::shared_ptr<engine::Sprite> StripeSprite() {
  constexpr int kSize = 16;
  static std::shared_ptr<engine::Sprite> stripes = [] {
    auto sprite = WhiteSprite("LoadingStripes", kSize, [](int x, int y) {
      return (x + y) % kSize < kSize / 2 ? 0.18f : 0.0f;
    });
    sprite->SetRepeats(true);
    return sprite;
  }();
  return stripes;
}

// A cloud drawn of three discs: shown while the cloud copy is being taken back.
GameObject* CloudIcon(GameObject* canvas) {
  GameObject* icon = Rect("CloudIcon", canvas, Vec2(1, 1), Vec2(-90, -70), Vec2(120, 70));
  const Vec4 white(0.95f, 0.97f, 1, 1);
  struct Disc {
    Vec2 at, size;
  } discs[] = {
      {{-28, -8}, {54, 44}}, {{8, 6}, {64, 58}}, {{36, -10}, {46, 38}}, {{4, -18}, {96, 30}}};
  int i = 0;
  for (const Disc& d : discs) {
    GameObject* part = Rect("Puff" + std::to_string(i++), icon, Vec2(0.5f, 0.5f), d.at, d.size);
    auto* img = engine::ui::ImageOn(part, white);
    img->sprite = DiscSprite();
  }
  Label("Caption", icon, Vec2(0.5f, 0), Vec2(0, -14), Vec2(160, 24), "Cloud", 16);
  icon->SetActive(false);
  return icon;
}

IntroCanvas BuildCanvas() {
  IntroCanvas c;
  GameObject* canvas = engine::ui::Canvas("IntroCanvas", 5);
  Label("Title", canvas, Vec2(0.5f, 1), Vec2(0, -90), Vec2(800, 110), "QUELMAR", 84);
  c.version = Label("Version", canvas, Vec2(0, 0), Vec2(90, 24), Vec2(160, 30), "v", 18);
  c.loadingBar = Rect("LoadingBar", canvas, Vec2(0.5f, 0), Vec2(0, 90), Vec2(560, 26));
  engine::ui::ImageOn(c.loadingBar, Vec4(0.1f, 0.1f, 0.12f, 0.75f));
  // Stripes that slide along the bar while it loads, under its fill.
  GameObject* stripes = Rect("Stripes", c.loadingBar, Vec2(0.5f, 0.5f), Vec2(0), Vec2(552, 18));
  auto* strip = stripes->AddComponent<engine::RawImage>();
  strip->texture = StripeSprite();
  strip->uvRect = {0, 0, 552.0f / 36, 1};  // one stripe pair every 36 units
  strip->raycastTarget = false;
  auto* slide = stripes->AddComponent<MyScroller>();
  slide->_img = strip;
  slide->_x = -1.2f;
  GameObject* fill = Rect("Fill", c.loadingBar, Vec2(0.5f, 0.5f), Vec2(0), Vec2(552, 18));
  c.fill = engine::ui::ImageOn(fill, Vec4(1, 0.78f, 0.25f, 1));
  c.fill->type = engine::Image::Type::Filled;
  c.fill->SetFillAmount(0);
  const char* lines[3] = {"Waking the dinosaurs...", "Sweeping the valley...",
                          "Counting the ambers..."};
  for (int i = 0; i < 3; ++i) {
    engine::Text* t = Label("Phrase" + std::to_string(i), c.loadingBar, Vec2(0.5f, 1), Vec2(0, 24),
                            Vec2(560, 30), lines[i], 20);
    c.phrases.push_back(&t->gameObject());
  }
  c.start = engine::ui::Button("ButtonStart", canvas, Vec2(0.5f, 0), Vec2(0, 70), Vec2(260, 72),
                               "PLAY", Vec4(0.96f, 0.62f, 0.16f, 1), 36);
  c.cloudIcon = CloudIcon(canvas);
  c.panelBlack = engine::ui::Panel("PanelBlack", canvas, Vec4(0, 0, 0, 1));
  return c;
}

}  // namespace

void BuildIntroScene(engine::Scene&) {
  GameObject::Create("GMLoader")->AddComponent<GMLoader>()->gameManager = GameManagerPrefab();
  // The analytics starters run with the first scene; the game-analytics one then stays.
  GameObject::Create("CrashReporting")->AddComponent<FirebaseInitializer>();
  GameObject::Create("GameAnalytics")->AddComponent<GameAnalyticsManager>();
  const WorldLook looks = BuildWorldLook();

  // The camera: a holder that drifts after the boss's lane, the rig that the opening move
  // carries, and the camera itself, which dips at each of the boss's lunges.
  GameObject* followGo = GameObject::Create("IntroCameraFollow");
  auto* follow = followGo->AddComponent<CameraSmoothFollow>();
  follow->followZ = true;
  follow->smoothnessZ = 0.6f;
  GameObject* rig = GameObject::Create("IntroCameraRig", &followGo->transform());
  GameObject* cameraGo = GameObject::Create("Main Camera", &rig->transform());
  cameraGo->SetTag("MainCamera");
  auto* camera = cameraGo->AddComponent<engine::Camera>();
  camera->farClipPlane = 300;
  const IntroFraming framing = FramingFor(ClassifyAspect(ScreenAspect()));
  camera->fieldOfView = framing.fieldOfView;
  // Landscape windows show the chase boxed to the shape it is framed for; a portrait window
  // takes the whole height with its own pose.
  if (framing.boxed) cameraGo->AddComponent<AspectRatio>();
  auto* tweenInitCamera = rig->AddComponent<engine::Tween>();
  tweenInitCamera->SetDuration(3.5f);
  tweenInitCamera->SetEase(engine::Ease::OutQuad);
  // From high above down to beside the chase, looking at the boss and the runner.
  tweenInitCamera->AddPosition(framing.from, framing.to, true);
  const Vec3 startAngles = EulerLooking(framing.from, framing.target + Vec3(4, 0, 0));
  tweenInitCamera->AddRotation(
      startAngles, NearestEuler(startAngles, EulerLooking(framing.to, framing.target)), true);
  tweenInitCamera->ResetToStart();

  // Rooms that scroll by.
  GameObject* roomsGo = GameObject::Create("IntroLevelGenerator");
  GameObject* spawn = GameObject::Create("SpawnPoint", &roomsGo->transform());
  spawn->transform().SetPosition(Vec3(-30, 0, 0));
  GameObject* gone = GameObject::Create("DestroyPoint", &roomsGo->transform());
  gone->transform().SetPosition(Vec3(-52, 0, 0));
  auto* rooms = roomsGo->AddComponent<UIntroLevelGenerator>();
  rooms->array_roomsBoss = IntroRooms();
  rooms->spawnPoint = spawn;
  rooms->destroyPoint = gone;
  rooms->roomSizeX = room_models::kRoomLength;
  rooms->intRoomsToCreate = 12;

  GameObject* director = GameObject::Create("ManagerIntro");
  auto* intro = director->AddComponent<UManagerIntro>();
  intro->cloudHelper = director->AddComponent<IntroCloudDataHelper>();
  intro->TimeManagerRef = looks.look;
  intro->tweenInitCamera = tweenInitCamera;

  // The runners: one of them is shown, running.
  RegisterCharacterModels();
  for (const std::string& id : CharacterModelIds()) {
    const engine::Prefab* model = CharacterModel(id);
    if (!model) continue;
    GameObject* runner =
        engine::Instantiate(*model, Vec3(0, 0, 0), engine::QuatFromEuler(Vec3(0, 90, 0)));
    if (auto* anim = runner->GetComponentInChildren<engine::Animator>(true)) {
      anim->SetBool("isGrounded", true);
      anim->SetFloat("BlendXVelocity", 1);
    }
    intro->array_players.push_back(runner);
  }

  // The bosses: Rex, Velo, Trike.
  using prop_figures::DinoKind;
  intro->array_bosses = {Boss(DinoKind::Rex, 1.8f, "BossRex"),
                         Boss(DinoKind::Raptor, 1.5f, "BossVelo"),
                         Boss(DinoKind::Trike, 1.8f, "BossTrike")};
  auto* roar = director->AddComponent<engine::AudioSource>();
  roar->clip = engine::AudioClip::Load("dino_roar");
  roar->group = engine::AudioGroup::Effects;
  intro->asRexRoar = roar;
  // The boss's lunge jolts the view: the camera dips and comes back.
  intro->tweenBossAttack = Move(*cameraGo, Vec3(0), Vec3(0, -0.14f, 0), 0.3f);
  intro->tweenBossAttack->SetCurve([](float t) { return std::sin(t * 3.14159265f); });

  // The canvas and its timeline.
  IntroCanvas c = BuildCanvas();
  intro->panelBlack = c.panelBlack;
  intro->loadingBar = c.loadingBar;
  intro->buttonStart = c.start;
  intro->appVersionText = c.version;
  engine::Text* cloudWait = Label("CloudWait", c.version->gameObject().parent(), Vec2(0.5f, 0),
                                  Vec2(0, 150), Vec2(800, 40), "", 26);
  cloudWait->gameObject().SetActive(false);
  intro->cloudWaitText = cloudWait;
  intro->array_loadingFrases = c.phrases;
  intro->cloudHelper->cloudIcon = c.cloudIcon;
  auto* fade = c.panelBlack->AddComponent<engine::CanvasGroup>();
  auto* tweenFade = c.panelBlack->AddComponent<engine::Tween>();
  tweenFade->SetDuration(0.8f);
  tweenFade->AddAlpha(1, 0, engine::BindTarget<float>(fade, [](engine::CanvasGroup& g, float a) {
                        g.SetAlpha(a);
                      }));
  tweenFade->onArrived.AddListener([black = c.panelBlack] { black->SetActive(false); });
  auto* tweenBar = c.loadingBar->AddComponent<engine::Tween>();
  tweenBar->SetDuration(intro->loadingDuration);
  tweenBar->AddFill(0, 1, engine::BindTarget<float>(c.fill, [](engine::Image& i, float f) {
                      i.SetFillAmount(f);
                    }));
  tweenBar->onArrived.AddListener([intro] { intro->OnLoadingBarFinished(); });
  auto* buttonIn = c.start->gameObject().AddComponent<engine::Tween>();
  buttonIn->SetDuration(0.35f);
  buttonIn->SetEase(engine::Ease::OutBack);
  buttonIn->AddScale(Vec3(0.6f), Vec3(1));
  intro->tweenPlayButtonIn = buttonIn;
  c.start->onClick.AddListener([intro] {
    intro->OnClickPlay();
    intro->LoadLevel();
  });

  // What the timeline does once the director has set the show up (its start runs first).
  auto* timeline = director->AddComponent<engine::Tween>();
  timeline->SetDuration(0.05f);
  timeline->onArrived.AddListener([intro, tweenFade, tweenBar, follow] {
    tweenFade->PlayForward();
    tweenBar->PlayForward();
    intro->SetFrase(0);
    intro->CallLater("Phrase1", 1.0f, [intro] { intro->SetFrase(1); });
    intro->CallLater("Phrase2", 2.0f, [intro] { intro->SetFrase(2); });
    if (UBossBrain* brain = intro->auto_bossBrainRef.get()) {
      brain->OnEntrance();
      if (engine::Transform* lane = brain->transform().Find("Lane")) {
        follow->target = &lane->gameObject();
        follow->StartFollow();
      }
    }
    intro->SetEnvironment(intro->auto_bossToActivate);
    intro->BossRun();
    intro->CallLater("LookUp", 1.3f, [intro] { intro->BossLookUp(); });
    intro->StartAttackTimer();
  });
  timeline->PlayForward();
}

}  // namespace scenes
