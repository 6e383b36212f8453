#include "game/scenes/MenuScenery.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/HeadLook.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tweens/Tween.h"
#include "engine/tweens/TweenTracks.h"
#include "game/content/CreatureSounds.h"
#include "game/content/DinoAnimation.h"
#include "game/content/FlyerFigure.h"
#include "game/content/PropFigures.h"
#include "game/content/PropKit.h"
#include "game/content/RoomModels.h"
#include "game/foundation/RandomIntPicker.h"
#include "game/world/LookCompanions.h"
#include "game/world/SceneryCreatures.h"
#include "game/world/SceneryProps.h"
#include "game/world/TimePresets.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using prop_figures::DinoKind;

// A dinosaur standing at `at`, turned to face `facing` (the figures face -X).
GameObject* Standing(DinoKind kind, float scale, const Vec3& at, const Vec3& facing,
                     dino_animation::Start start, const char* name) {
  GameObject* holder = prop_kit::Empty(name, nullptr, at);
  const Vec3 d = facing - at;
  holder->transform().SetEulerAngles(Vec3(0, glm::degrees(std::atan2(d.z, -d.x)), 0));
  GameObject* figure = prop_figures::BuildDino(kind, prop_figures::DinoColor(kind), scale,
                                               &holder->transform(), "Figure");
  const dino_animation::Animated a = dino_animation::AnimateDino(*figure, start);
  creature_sounds::GiveVoice(*a.events, creature_sounds::Voice::Calls);
  return figure;
}

// A point a little above a figure's head, for the other one to look at.
GameObject* HeadPoint(GameObject& figure, const char* name) {
  engine::Transform* head = figure.transform().Find("Head");
  const Vec3 at = head ? head->position() : figure.transform().position() + Vec3(0, 1, 0);
  return prop_kit::Empty(name, nullptr, at);
}

// On the meadow beyond the track, right of the character, turned side-on to the player.
std::vector<GameObject*> Raptors(GameObject& camera) {
  const Vec3 eye = camera.transform().position();
  const Vec3 atL(1.2f, 0, 7.9f), atR(3.4f, 0, 7.5f);
  GameObject* left =
      Standing(DinoKind::Raptor, 0.8f, atL, atR, dino_animation::Start::Idle, "MenuVeloL");
  GameObject* right =
      Standing(DinoKind::Raptor, 0.8f, atR, atL, dino_animation::Start::Idle, "MenuVeloR");
  auto* looker = GameObject::Create("MenuVelosLooker")->AddComponent<MenuVelosLooker>();
  looker->lookAnimatoRef_L = left->AddComponent<engine::HeadLook>();
  looker->lookAnimatoRef_R = right->AddComponent<engine::HeadLook>();
  looker->lookAtPointPlayer = prop_kit::Empty("LookAtPlayer", nullptr, eye);
  looker->lookAtPointLeft = HeadPoint(*left, "LookAtVeloL");
  looker->lookAtPointRight = HeadPoint(*right, "LookAtVeloR");
  return {left, right};
}

// Further back on the meadow behind the raptors, between the zone strip and the free-reward
// buttons as the camera sees them, lying until the menu shows. They face the camera, so their
// long necks stay within that gap.
std::vector<GameObject*> Brachis(GameObject& camera) {
  const Vec3 atA(0.9f, 0, 13.8f), atB(2.1f, 0, 16.7f);
  const Vec3 eye = camera.transform().position();
  GameObject* first =
      Standing(DinoKind::Brachi, 0.8f, atA, eye, dino_animation::Start::Lie, "MenuBrachiA");
  GameObject* second =
      Standing(DinoKind::Brachi, 0.75f, atB, eye, dino_animation::Start::Lie, "MenuBrachiB");
  auto* getUp = GameObject::Create("MenuBrachisHelper")->AddComponent<MenuBrachisHelper>();
  getUp->animRefFirst = first->GetComponent<engine::Animator>();
  getUp->animRefSecond = second->GetComponent<engine::Animator>();
  getUp->secondsToWait = 1.5f;
  return {first, second};
}

// A flying reptile crossing the sky beyond the meadow, gliding and flapping by turns; the
// character looks up when it comes into view, and once out of view it starts its pass again.
void Flyer(GameObject& camera) {
  const Vec3 eye = camera.transform().position();
  Vec3 ahead = camera.transform().forward();
  ahead.y = 0;
  ahead = glm::normalize(ahead);
  const Vec3 across(ahead.z, 0, -ahead.x);
  const Vec3 middle = eye + ahead * 34.0f + Vec3(0, 11, 0);
  const Vec3 start = middle - across * 45.0f;
  GameObject* holder = prop_kit::Empty("MenuFlyer", nullptr, start);
  holder->transform().SetEulerAngles(Vec3(0, glm::degrees(std::atan2(-across.z, across.x)), 0));
  GameObject* figure = flyer_figure::BuildFlyer(&holder->transform());
  figure->transform().SetLocalScale(Vec3(1.4f));
  auto* fly = holder->AddComponent<MyAnimationsPlayer>();
  fly->flyingSpeed = 4.5f;
  fly->anim = figure->GetComponent<engine::ClipPlayer>();
  fly->arrayIdleAnimations = {flyer_figure::kGlide};
  fly->arrayFlockAnimations = {flyer_figure::kFlap};
  fly->idleWaitMinMax = {2.5f, 4.5f};
  fly->flockWaitMinMax = {1.4f, 2.8f};

  // Its shadow passes over the meadow under it, held on the ground.
  GameObject* shadow = prop_kit::GroundShadow(&holder->transform(), Vec3(0), {3.2f, 2.4f}, 0.35f);
  auto* onGround = holder->AddComponent<MyLockPosition>();
  onGround->objectToLock = shadow;
  onGround->lockY = true;
  onGround->posY = 0.03f;

  GameObject* glance = prop_kit::Empty("Glance", &holder->transform());
  glance->SetActive(false);
  glance->AddComponent<LookMePlayer>();
  engine::Transform* torso = figure->transform().Find("Body/Torso");
  if (!torso) return;
  auto* seen = torso->gameObject().AddComponent<MyOnBecameVisible>();
  engine::Ref<GameObject> glanceRef(glance), holderRef(holder);
  seen->eventToSendOnVisible.AddListener([glanceRef] {
    if (GameObject* g = glanceRef.get()) {
      g->SetActive(false);
      g->SetActive(true);
    }
  });
  seen->eventToSendOnInvisible.AddListener([holderRef, start] {
    if (GameObject* h = holderRef.get()) h->transform().SetPosition(start);
  });
}

// A ranger's jeep that drives along the far side of the meadow again and again, its two roof
// lights blinking.
void PassingJeep() {
  using engine::PrimitiveType;
  GameObject* road = prop_kit::Empty("MenuRoad", nullptr, Vec3(0, 0, 11.5f));
  GameObject* jeep = prop_kit::Empty("Jeep", &road->transform());
  const engine::Color paint(0.36f, 0.42f, 0.24f), dark(0.12f, 0.12f, 0.12f);
  prop_kit::Part(PrimitiveType::Box, "Body", paint, &jeep->transform(), Vec3(0, 0.75f, 0),
                 Vec3(3.2f, 0.8f, 1.7f));
  prop_kit::Part(PrimitiveType::Box, "Cabin", prop_kit::Shade(paint, 0.15f), &jeep->transform(),
                 Vec3(0.35f, 1.45f, 0), Vec3(1.5f, 0.65f, 1.6f));
  for (int i = 0; i < 4; ++i)
    prop_kit::Part(PrimitiveType::Cylinder, "Wheel", dark, &jeep->transform(),
                   Vec3(i < 2 ? -1.05f : 1.05f, 0.42f, i % 2 ? 0.85f : -0.85f),
                   Vec3(0.8f, 0.18f, 0.8f), Vec3(90, 0, 0));
  auto* blinker = jeep->AddComponent<MyCarBlinker>();
  for (float z : {-0.5f, 0.5f})
    blinker->array_lights.push_back(
        prop_kit::Part(PrimitiveType::Sphere, "RoofLight", engine::Color(1, 0.62f, 0.1f),
                       &jeep->transform(), Vec3(0.35f, 1.86f, z), Vec3(0.22f)));
  auto* drive = road->AddComponent<MyDiloJeep>();
  drive->CarToDisable = jeep;
  drive->speed = 7;
  drive->startPosX = 30;
  drive->finishPosX = -45;
  drive->waitTime = {3, 8};
}

// Little dinosaurs that dash across the meadow one at a time; each goes back to its start and
// hides once it has run out of view.
void DashingCompis() {
  GameObject* meadow = prop_kit::Empty("MenuCompis", nullptr, Vec3(0, 0, 10));
  auto* dashes = meadow->AddComponent<MyPathSpawner>();
  dashes->startTime = {2, 4};
  dashes->waitTime = {5, 9};
  for (int i = 0; i < 3; ++i) {
    const Vec3 start(14.0f + 2 * i, 0, 9.8f + 0.5f * (i - 1));
    GameObject* runner = prop_kit::Empty("Compi" + std::to_string(i), &meadow->transform());
    runner->transform().SetPosition(start);
    GameObject* figure =
        prop_figures::BuildDino(DinoKind::Compi, prop_figures::DinoColor(DinoKind::Compi), 0.45f,
                                &runner->transform(), "Figure");
    dino_animation::AnimateDino(*figure, dino_animation::Start::Run);
    auto* run = runner->AddComponent<SimpleMove>();
    run->speed = -(6.5f + i);
    engine::Transform* body = figure->transform().Find("Body");
    auto* seen = (body ? &body->gameObject() : figure)->AddComponent<MyOnBecameVisible>();
    engine::Ref<GameObject> runnerRef(runner);
    seen->eventToSendOnInvisible.AddListener([runnerRef, start] {
      if (GameObject* r = runnerRef.get()) {
        r->transform().SetPosition(start);
        r->SetActive(false);
      }
    });
    dashes->array_runnersGo.push_back(runner);
  }
}

// Two birds that fly over the meadow along one of three paths at a time.
void BirdsOnPaths() {
  using engine::PrimitiveType;
  GameObject* sky = prop_kit::Empty("MenuBirds", nullptr);
  auto* spawner = sky->AddComponent<MyBirdsSpawner>();
  spawner->randomIntRef = sky->AddComponent<RandomIntPicker>();
  spawner->startTime = {1, 3};
  spawner->waitTime = {3, 7};
  spawner->array_paths = {{Vec3(12, 7, 6), Vec3(2, 6, 14), Vec3(-10, 7.5f, 18), Vec3(-26, 9, 20)},
                          {Vec3(-24, 10, 22), Vec3(-8, 8, 16), Vec3(4, 6.5f, 12), Vec3(14, 7, 6)},
                          {Vec3(10, 9, 24), Vec3(-2, 7, 17), Vec3(-12, 6, 12), Vec3(-22, 6.5f, 8)}};
  engine::Ref<MyBirdsSpawner> spawnerRef(spawner);
  for (int i = 0; i < 2; ++i) {
    GameObject* bird = prop_kit::Empty("Bird" + std::to_string(i), &sky->transform());
    const engine::Color feathers =
        i ? engine::Color(0.85f, 0.85f, 0.82f) : engine::Color(0.2f, 0.2f, 0.24f);
    prop_kit::Part(PrimitiveType::Sphere, "Body", feathers, &bird->transform(), Vec3(0),
                   Vec3(0.32f, 0.2f, 0.2f));
    prop_kit::Part(PrimitiveType::Box, "Wings", prop_kit::Shade(feathers, -0.2f),
                   &bird->transform(), Vec3(0, 0.04f, 0), Vec3(0.14f, 0.03f, 0.8f));
    auto* path = bird->AddComponent<engine::Tween>();
    path->SetDuration(7);
    engine::PathTrack& track = path->AddPath(spawner->array_paths[0], true, true);
    track.orientToPath = true;
    path->onArrived.AddListener([spawnerRef] {
      if (!spawnerRef) return;
      spawnerRef->ResetSpawners();
      spawnerRef->ResetWaitTime();
    });
    bird->SetActive(false);
    spawner->array_birdsGo.push_back(bird);
    spawner->array_moveScriptsRefs.push_back(path);
  }
}

// A power pole far out on the meadow's edge, left of the zone strip and under the player's
// panel as the camera sees it, whose cables the dinosaurs tore down: the broken ends hang and
// spark now and then.
void SparkingPole() {
  using engine::PrimitiveType;
  const engine::Color wood(0.38f, 0.27f, 0.18f), wire(0.1f, 0.1f, 0.1f);
  GameObject* pole = prop_kit::Part(PrimitiveType::Cylinder, "PowerPole", wood, nullptr,
                                    Vec3(-26, 2, 18), Vec3(0.22f, 2, 0.22f));
  GameObject* top = prop_kit::Empty("Top", &pole->transform(), Vec3(0, 0.95f, 0));
  prop_kit::Part(PrimitiveType::Box, "Arm", wood, &top->transform(), Vec3(0), Vec3(6, 0.04f, 0.6f));
  GameObject* entire = prop_kit::Empty("CablesEntire", &top->transform());
  GameObject* broken = prop_kit::Empty("CablesBroken", &top->transform());
  for (float side : {-1.0f, 1.0f}) {
    prop_kit::Part(PrimitiveType::Box, "Cable", wire, &entire->transform(),
                   Vec3(0, 0, side * 0.25f), Vec3(30, 0.01f, 0.05f));
    prop_kit::Part(PrimitiveType::Box, "Cable", wire, &broken->transform(),
                   Vec3(side * 2, -0.18f, side * 0.25f), Vec3(4, 0.01f, 0.05f),
                   Vec3(0, 0, side * -35));
  }
  auto* cables = pole->AddComponent<MyCablesHelper>();
  cables->cablesEntire = entire;
  cables->cablesBroken = broken;
  cables->SetCables(true);
  auto* sparks = pole->AddComponent<MySparksSpawner>();
  sparks->startTime = {1, 3};
  sparks->waitTime = {1.5f, 3.5f};
  for (float side : {-1.0f, 1.0f}) {
    GameObject* end =
        prop_kit::Empty("CableEnd", &broken->transform(), Vec3(side * 3.6f, -0.45f, side * 0.25f));
    auto* ps = end->AddComponent<engine::ParticleSystem>();
    ps->playOnEnable = false;
    ps->loop = false;
    ps->duration = 0.2f;
    ps->rateOverTime = 0;  // one burst per spark
    ps->SetBursts({{0, 12}});
    ps->startColor = engine::Color(1, 0.85f, 0.35f);
    ps->startSpeed = {1.5f, 3.5f};
    ps->startLifetime = {0.15f, 0.35f};
    ps->startSize = {0.05f, 0.1f};
    ps->shape = engine::ParticleSystem::Shape::Sphere;
    sparks->particlesToPlay.push_back(ps);
  }
}

// The meadow goes on beyond the start room's left side, out to where the pole stands, in
// each zone's own ground colour.
void FarMeadow(const std::vector<GameObject*>& rooms) {
  const std::string prefix = "StartRoom_";
  for (GameObject* room : rooms) {
    const std::string& name = room->name();
    const std::string zone = name.rfind(prefix, 0) == 0 ? name.substr(prefix.size()) : "valley";
    const room_models::ZoneLook& look = room_models::ZoneLookOf(zone);
    // The room stands at x -8: its ground begins at its local x 0.
    prop_kit::Part(engine::PrimitiveType::Box, "FarMeadow", look.ground, &room->transform(),
                   Vec3(-20, -0.03f, 12), Vec3(40, 0.06f, 40));
  }
}

void Flares(GameObject& torches) {
  const TimePresets& presets = TimePresets::Main();
  for (int i = 0; i < torches.transform().childCount(); ++i) {
    GameObject& torch = torches.transform().GetChild(i)->gameObject();
    engine::Transform* flame = torch.transform().Find("Flame");
    GameObject* light = prop_kit::Empty("FlareLight", flame ? flame : &torch.transform());
    auto* point = light->AddComponent<engine::Light>();
    point->type = engine::Light::Type::Point;
    point->color = engine::Color(1, 0.62f, 0.25f);
    point->intensity = 2.2f;
    point->range = 6;
    light->SetActive(false);
    auto* flare = torch.AddComponent<MyFlareFireHelper>();
    flare->pointLightGo = light;
    flare->nightTimeSo = presets.Find("night");
    flare->levelLockedTimeSo = presets.Find("locked");
  }
}

// The distance from a point to the segment from `a` to `b`.
float DistanceToSegment(const Vec3& p, const Vec3& a, const Vec3& b) {
  const Vec3 ab = b - a;
  const float t = glm::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
  return glm::length(p - (a + ab * t));
}

// Switches off every prop of the rooms that crosses a sight line from the eye to a figure (its
// feet, middle and head): the piece that crosses and the pieces standing on the same spot (a
// tree's trunk with its crown). The ground and the track, larger than any prop, stay.
void ClearSightLines(const Vec3& eye, const std::vector<GameObject*>& figures,
                     const std::vector<GameObject*>& rooms) {
  constexpr float kLargestProp = 4;  // radius of bounds: larger is ground or track
  constexpr float kFigureHalfWidth = 0.8f;
  constexpr float kSameSpot = 0.8f;  // metres apart on the ground: one prop
  std::vector<std::pair<Vec3, Vec3>> sights;
  for (GameObject* figure : figures) {
    Vec3 centre;
    float radius = 0;
    const Vec3 feet = figure->transform().position();
    Vec3 top = feet + Vec3(0, 1, 0);
    for (engine::BaseRenderer* r : figure->GetComponentsInChildren<engine::BaseRenderer>(true))
      if (r->WorldBounds(centre, radius)) top.y = std::max(top.y, centre.y + radius * 0.5f);
    for (float f : {0.1f, 0.5f, 1.0f})
      sights.push_back({eye, feet + (top - feet) * f});
  }
  for (GameObject* room : rooms) {
    std::vector<engine::BaseRenderer*> pieces;
    std::vector<Vec3> hidden;
    for (engine::BaseRenderer* r : room->GetComponentsInChildren<engine::BaseRenderer>(true)) {
      Vec3 centre;
      float radius = 0;
      if (!r->WorldBounds(centre, radius) || radius > kLargestProp) continue;
      pieces.push_back(r);
      for (const auto& [from, to] : sights)
        if (DistanceToSegment(centre, from, to) < radius + kFigureHalfWidth) {
          hidden.push_back(r->transform().position());
          break;
        }
    }
    for (engine::BaseRenderer* r : pieces) {
      const Vec3 at = r->transform().position();
      for (const Vec3& spot : hidden)
        if (glm::length(Vec3(at.x - spot.x, 0, at.z - spot.z)) < kSameSpot) {
          r->gameObject().SetActive(false);
          break;
        }
    }
  }
}

}  // namespace

void BuildMenuScenery(GameObject& camera, GameObject* torches,
                      const std::vector<GameObject*>& rooms) {
  std::vector<GameObject*> figures = Raptors(camera);
  for (GameObject* brachi : Brachis(camera))
    figures.push_back(brachi);
  Flyer(camera);
  PassingJeep();
  DashingCompis();
  BirdsOnPaths();
  SparkingPole();
  FarMeadow(rooms);
  if (torches) Flares(*torches);
  ClearSightLines(camera.transform().position(), figures, rooms);
}
