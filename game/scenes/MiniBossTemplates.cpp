#include "game/scenes/MiniBossTemplates.h"

#include <functional>
#include <utility>

#include "engine/anim/HeadLook.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tweens/Tween.h"
#include "game/content/EnemyFigures.h"
#include "game/content/PropFigures.h"
#include "game/content/PropKit.h"
#include "game/content/PropObstacles.h"
#include "game/run/MiniBosses.h"
#include "game/run/ObstacleLookAt.h"
#include "game/run/UGameplayManager.h"
#include "game/run/UObstacleOnTriggerEnter.h"
#include "game/scenes/RunnerTemplates.h"

namespace mini_boss_templates {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Tween;
using engine::Vec3;
using prop_figures::DinoKind;

namespace {

// Where the runner stands (its colliders do not move along X) and the height of a bite: above
// a sliding runner (whose hurt box reaches 0.8) and into a standing one (1.2).
const Vec3 kRunnerAt(-5, 0, 0);
constexpr float kBiteBottom = 0.9f, kBiteTop = 1.7f;
constexpr int kThrownLayer = 9;  // thrown bodies never touch the runner

// The rex beside the track, a little ahead of the runner; where it stands at its bite; the
// offset of its jaws from the mover at the bite (its head pitched down by kRexPitch).
const Vec3 kRexAt(-1.2f, 0, 5.5f);
const Vec3 kRexBiteAt(-1.2f, 0, 2.2f);
const Vec3 kRexJaws(-3.85f, (kBiteBottom + kBiteTop) / 2, -2.2f);
constexpr float kRexYaw = -30, kRexPitch = 48, kRexScale = 1.6f;

// The raptors' pack beside the runner, each raptor on its own side, and where a leap ends.
const Vec3 kVelosAt(-1, 0, 0);
const Vec3 kRaptorsAt[2] = {{0, 0, -4.5f}, {2, 0, 4.5f}};
const Vec3 kRaptorLeap(-3.3f, 0.4f, 0);  // local to the pack: at the runner
const Vec3 kRaptorJaws(-0.7f, (kBiteBottom + kBiteTop) / 2 - 0.4f, 0);

Tween* Move(GameObject& on, float seconds, const Vec3& from, const Vec3& to) {
  auto* t = on.AddComponent<Tween>();
  t->SetDuration(seconds);
  t->SetEase(engine::Ease::InOutSine);
  t->AddPosition(from, to);
  return t;
}

void Cue(Tween& t, float at, std::function<void()> action) {
  auto& cue = t.AddTrack<engine::CueTrack>();
  cue.at = at;
  cue.action = std::move(action);
}

// A lunge in two plays: the strike winds up and darts from `from` to `to` (the bite shows near
// its end), then the way back (the bite hides early in it). `bite` follows the mover at
// `biteOffset` when given.
struct Lunge {
  Tween* strike = nullptr;
  Tween* back = nullptr;
};
Lunge MakeLunge(GameObject& mover, const Vec3& from, const Vec3& to,
                const std::function<void(bool)>& showBite, GameObject* bite = nullptr,
                const Vec3& biteOffset = Vec3(0)) {
  Lunge l;
  l.strike = mover.AddComponent<Tween>();
  l.strike->SetDuration(0.7f);
  l.strike->SetEase(engine::Ease::InBack);
  l.strike->AddPosition(from, to);
  Cue(*l.strike, 0.7f, [showBite] { showBite(true); });
  l.back = mover.AddComponent<Tween>();
  l.back->SetDuration(0.6f);
  l.back->SetEase(engine::Ease::OutQuad);
  l.back->AddPosition(to, from);
  Cue(*l.back, 0.4f, [showBite] { showBite(false); });
  if (bite) {
    l.strike->AddPosition(from + biteOffset, to + biteOffset).SetTarget(0, bite);
    l.back->AddPosition(to + biteOffset, from + biteOffset).SetTarget(0, bite);
  }
  l.strike->onArrived.AddListener([back = l.back] { back->PlayForward(); });
  return l;
}

// The bite: a volume that knocks a runner who stays up, and shows a slide as the way out.
GameObject* Bite(const char* name, engine::Transform* parent, const Vec3& at, const Vec3& size) {
  GameObject* bite = prop_kit::Empty(name, parent, at);
  auto* box = bite->AddComponent<engine::BoxCollider>();
  box->SetSize(size);
  box->SetTrigger(true);
  auto* knock = bite->AddComponent<u_obstacle_ontriggerenter::UObstacleOnTriggerEnter>();
  knock->knockbackType = "front";
  knock->helpType = "slide";
  bite->SetActive(false);
  return bite;
}

// A warning sign over a mini-boss's head that pops up before its lunge.
GameObject* DangerSign(GameObject& over, const Vec3& at, Tween*& pop) {
  GameObject* sign = prop_kit::Empty("DangerIcon", &over.transform(), at);
  prop_kit::Part(PrimitiveType::Cone, "Sign", Color(0.95f, 0.25f, 0.1f), &sign->transform(),
                 Vec3(0), Vec3(0.5f, 0.6f, 0.5f), {180, 0, 0});
  prop_kit::Part(PrimitiveType::Sphere, "Dot", Color(1, 0.9f, 0.2f), &sign->transform(),
                 {0, -0.75f, 0}, Vec3(0.22f));
  pop = sign->AddComponent<Tween>();
  pop->SetDuration(0.8f);
  pop->SetEase(engine::Ease::OutBack);
  pop->AddScale(Vec3(0.3f), Vec3(1.2f));
  pop->onArrived.AddListener([sign] { sign->SetActive(false); });
  sign->SetActive(false);
  return sign;
}

// A head that turns toward the runner over the look blend.
ObstacleLookAt* HeadTurn(GameObject& figure) {
  auto* head = figure.AddComponent<engine::HeadLook>();
  head->maxAngle = 60;
  head->weight = 0;
  auto* look = figure.AddComponent<ObstacleLookAt>();
  look->lookAnimatoRef = head;
  return look;
}

void BuildRex(u_gameplay_manager::UGameplayManager& d, GameObject& holder) {
  auto* m = holder.AddComponent<MiniBossRex>();
  GameObject* mover = prop_kit::Empty("RexMover", &holder.transform(), kRexAt);
  GameObject* yaw = prop_kit::Empty("Yaw", &mover->transform());
  yaw->transform().SetLocalEulerAngles({0, kRexYaw, 0});
  GameObject* figure = prop_figures::BuildDino(DinoKind::Rex, Color(0.4f, 0.3f, 0.28f), kRexScale,
                                               &yaw->transform(), "MiniRex");
  m->rexMover = mover;
  m->startPosition = kRexAt - Vec3(22, 0, 0);  // behind the camera until its entry
  m->lookAtRef = HeadTurn(*figure);
  m->tweenIntro = Move(*mover, 1.8f, m->startPosition, kRexAt);
  m->tweenOutro = Move(*mover, 2.0f, kRexAt, kRexAt + Vec3(35, 0, 0));
  m->colliderGo =
      Bite("RexBite", &mover->transform(), kRexJaws, {1.4f, kBiteTop - kBiteBottom, 1.4f});
  Lunge lunge = MakeLunge(*mover, kRexAt, kRexBiteAt,
                          [bite = m->colliderGo](bool on) { bite->SetActive(on); });
  // The head comes down to the runner's height as the rex darts in.
  lunge.strike->AddRotation(Vec3(0), {0, 0, kRexPitch}).SetTarget(0, figure);
  lunge.back->AddRotation({0, 0, kRexPitch}, Vec3(0)).SetTarget(0, figure);
  Cue(*lunge.strike, 0, [m] { m->ShowDangerIcon(); });
  m->tweenAttack = lunge.strike;
  m->dangerIcon = DangerSign(*mover, {-1.2f, 5.6f, -0.8f}, m->tweenDangerIcon);
  d.miniBossRexRef = m;
}

void BuildVelos(u_gameplay_manager::UGameplayManager& d, GameObject& holder) {
  auto* m = holder.AddComponent<MiniBossVelos>();
  holder.transform().SetLocalPosition(kVelosAt);
  m->tweenIntro = Move(holder, 2.0f, kVelosAt - Vec3(20, 0, 0), kVelosAt);
  m->tweenOut = Move(holder, 2.0f, kVelosAt, kVelosAt + Vec3(35, 0, 0));
  // Their attacks start once they have caught up with the runner.
  m->tweenIntro->onArrived.AddListener([m] { m->EnableAttacks(); });
  m->colliderGo =
      Bite("RaptorBite", &holder.transform(), Vec3(0), {1.2f, kBiteTop - kBiteBottom, 1.2f});
  engine::Tween** lunges[2] = {&m->tweenAttack_up, &m->tweenAttack_down};
  for (int i = 0; i < 2; ++i) {
    GameObject* raptor =
        prop_figures::BuildDino(DinoKind::Raptor, Color(0.55f, 0.3f, 0.15f), 1.1f,
                                &holder.transform(), i == 0 ? "RaptorUp" : "RaptorDown");
    raptor->transform().SetLocalPosition(kRaptorsAt[i]);
    if (i == 0) m->lookAtRefUp = HeadTurn(*raptor);
    *lunges[i] = MakeLunge(
                     *raptor, kRaptorsAt[i], kRaptorLeap,
                     [m](bool on) { m->EnableBoxCollider(on); }, m->colliderGo, kRaptorJaws)
                     .strike;
  }
  m->dangerIcon = DangerSign(holder, {-2.5f, 2.8f, 0}, m->tweenDangerIcon);  // over the runner
  d.miniBossVeloRef = m;
}

// ---- Entrance set pieces ------------------------------------------------------------------------

// Ahead of the runner when the level starts (a start room ends where the runner stands).
constexpr float kPieceX = 27, kPieceTriggerX = 24;

GameObject* PassTrigger(GameObject& room, const char* name) {
  GameObject* t = prop_kit::Empty(name, &room.transform(), {kPieceTriggerX, 1.5f, 0});
  auto* box = t->AddComponent<engine::BoxCollider>();
  box->SetSize({1, 4, 10});
  box->SetTrigger(true);
  return t;
}

engine::ParticleSystem* Splinters(GameObject& at, const Color& color) {
  auto* ps = at.AddComponent<engine::ParticleSystem>();
  ps->playOnEnable = false;
  ps->loop = false;
  ps->duration = 0.4f;
  ps->rateOverTime = 0;
  ps->SetBursts({{0, 30}});
  ps->startColor = color;
  ps->startLifetime = {0.4f, 0.9f};
  ps->startSpeed = {3, 7};
  ps->startSize = {0.1f, 0.25f};
  ps->gravity = 1;
  return ps;
}

GameObject* Car(engine::Transform* parent, const Vec3& at) {
  const Color paint(0.2f, 0.45f, 0.75f), glass(0.7f, 0.85f, 0.95f), tyre(0.1f, 0.1f, 0.1f);
  GameObject* car = prop_kit::Empty("Car", parent, at);
  engine::Transform* c = &car->transform();
  prop_kit::Part(PrimitiveType::Box, "Body", paint, c, {0, 0.55f, 0}, {2.6f, 0.6f, 1.3f});
  prop_kit::Part(PrimitiveType::Box, "Cabin", prop_kit::Shade(paint, 0.2f), c, {0.15f, 1.05f, 0},
                 {1.4f, 0.5f, 1.2f});
  prop_kit::Part(PrimitiveType::Box, "Windscreen", glass, c, {-0.56f, 1.05f, 0},
                 {0.04f, 0.4f, 1.1f});
  for (float x : {-0.85f, 0.85f})
    for (float z : {-0.62f, 0.62f})
      prop_kit::Part(PrimitiveType::Cylinder, "Wheel", tyre, c, {x, 0.3f, z}, {0.6f, 0.1f, 0.6f},
                     {90, 0, 0});
  return car;
}

}  // namespace

void BuildMiniBosses(u_gameplay_manager::UGameplayManager& d, GameObject* veloHolder,
                     GameObject* rexHolder) {
  if (rexHolder) BuildRex(d, *rexHolder);
  if (veloHolder) BuildVelos(d, *veloHolder);
}

void RexEntrance(GameObject& room, const room_models::ZoneLook& look) {
  GameObject* t = PassTrigger(room, "RexEntrance");
  auto* piece = t->AddComponent<RexEntranceExplosion>();
  engine::Transform* r = &room.transform();
  // The fence beside the track, standing and burst.
  const Vec3 fenceAt(kPieceX, 0, 4.6f);
  GameObject* fence = prop_kit::Empty("FenceNormal", r, fenceAt);
  fence->transform().SetLocalEulerAngles({0, 90, 0});
  prop_obstacles::BuildFence(*fence, look);
  GameObject* broken = prop_kit::Empty("FenceBroken", r, fenceAt);
  for (int i = 0; i < 4; ++i)
    prop_kit::Part(PrimitiveType::Cone, "Stake", prop_kit::Shade(look.trunk, 0.05f * i),
                   &broken->transform(), {-1.2f + 0.8f * i, 0.15f, 0.3f * (i % 2)},
                   {0.22f, 0.9f, 0.22f}, {75.0f + 10 * i, 20.0f * i, 0});
  piece->fenceNormal = fence;
  piece->fenceBroken = broken;
  piece->fenceExplosion = Splinters(*prop_kit::Empty("Splinters", r, fenceAt + Vec3(0, 0.5f, 0)),
                                    prop_kit::Shade(look.trunk, 0.1f));
  auto* crash = fence->AddComponent<engine::AudioSource>();
  crash->clip = engine::AudioClip::Load("hit");
  crash->pitch = 0.6f;
  crash->group = engine::AudioGroup::Effects;
  piece->asFenceBreak = crash;
  // The car behind it, thrown up, away from the track and back with the ground.
  const Vec3 carAt(kPieceX + 1, 0, 6.6f);
  GameObject* car = Car(r, carAt);
  car->SetLayer(kThrownLayer);
  engine::Physics::IgnoreLayerCollision(kThrownLayer, runner_template::kRunnerLayer);
  auto* body = car->AddComponent<engine::Rigidbody>();
  body->SetMass(100);
  body->SetKinematic(true);
  auto* solid = car->AddComponent<engine::BoxCollider>();
  solid->SetCenter({0, 0.65f, 0});
  solid->SetSize({2.6f, 1.1f, 1.3f});
  piece->carHolder = car;
  piece->carStartPos = prop_kit::Empty("CarStart", r, carAt);
  piece->carRb = body;
  GameObject* hit = prop_kit::Empty("CarHitPoint", r, carAt + Vec3(0.6f, 0.4f, -0.5f));
  hit->transform().LookAt(hit->transform().position() + Vec3(-0.55f, 0.55f, 0.63f));
  piece->carHitPoint = hit;
  piece->carHitForce = 650;
}

void VeloEntrance(GameObject& room, const room_models::ZoneLook& look) {
  GameObject* t = PassTrigger(room, "VeloEntrance");
  auto* piece = t->AddComponent<VeloEntranceAttack>();
  piece->boxCollider = t->GetComponent<engine::BoxCollider>();
  engine::Transform* r = &room.transform();
  // A lookout of crates beside the track, the worker on top.
  const Vec3 lookout(kPieceX, 0, -5.2f);
  for (int i = 0; i < 2; ++i)
    prop_kit::Part(PrimitiveType::Box, "Crate", prop_kit::Shade(look.trunk, 0.1f * i), r,
                   lookout + Vec3(0, 0.6f + 1.2f * i, 0), Vec3(1.2f));
  GameObject* holder = prop_kit::Empty("WorkerHolder", r, lookout + Vec3(0, 2.4f, 0));
  GameObject* worker = enemy_figures::BuildCompanyGuard(enemy_figures::GuardKind::Runner,
                                                        &holder->transform(), "Worker");
  if (engine::Transform* marker = worker->transform().Find("RewardMarker"))
    marker->gameObject().SetActive(false);
  // The fall: over backwards, off the lookout, away from the track.
  auto* fall = holder->AddComponent<Tween>();
  fall->SetDuration(0.9f);
  fall->SetEase(engine::Ease::InQuad);
  fall->AddPosition(lookout + Vec3(0, 2.4f, 0), lookout + Vec3(0.4f, 0.15f, -1.6f));
  fall->AddRotation(Vec3(0), {-90, 0, 0});
  piece->tweenHit = fall;
  piece->clipScream.Volume = 1;
  piece->clipScream.Pitch = 1.7f;
  if (auto clip = engine::AudioClip::Load("hit")) piece->clipScream.Clip = {clip};
}

}  // namespace mini_boss_templates
