#include "game/scenes/MenuScenery.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/HeadLook.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "game/content/CreatureSounds.h"
#include "game/content/DinoAnimation.h"
#include "game/content/FlyerFigure.h"
#include "game/content/PropFigures.h"
#include "game/content/PropKit.h"
#include "game/world/LookCompanions.h"
#include "game/world/SceneryCreatures.h"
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
void Raptors(GameObject& camera) {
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
}

// Further back on the meadow behind the raptors, lying until the menu shows.
void Brachis() {
  const Vec3 atA(2.5f, 0, 13.5f), atB(6, 0, 14.5f);
  const Vec3 ahead(40, 0, 14);
  GameObject* first =
      Standing(DinoKind::Brachi, 0.8f, atA, ahead, dino_animation::Start::Lie, "MenuBrachiA");
  GameObject* second =
      Standing(DinoKind::Brachi, 0.75f, atB, ahead, dino_animation::Start::Lie, "MenuBrachiB");
  auto* getUp = GameObject::Create("MenuBrachisHelper")->AddComponent<MenuBrachisHelper>();
  getUp->animRefFirst = first->GetComponent<engine::Animator>();
  getUp->animRefSecond = second->GetComponent<engine::Animator>();
  getUp->secondsToWait = 1.5f;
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

}  // namespace

void BuildMenuScenery(GameObject& camera, GameObject* torches) {
  Raptors(camera);
  Brachis();
  Flyer(camera);
  if (torches) Flares(*torches);
}
