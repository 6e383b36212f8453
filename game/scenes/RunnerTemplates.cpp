/*
 * Turns a plain game object into the runner: a physics body, a runner component, and child objects
 * for the model mount, trigger boxes, effects and sounds, each handed to that component through
 * its fields. Small helpers make a child, a timing tween, a particle emitter or a sound entry, and
 * the setup steps combine them. The steps share the component and run in a fixed order, because
 * the effects hang on the attack point that the collider step creates. Tweens report back by
 * calling the component's completion methods. Track objects reach the runner the other way,
 * through callbacks that look it up from whichever collider was touched.
 */
#include "game/scenes/RunnerTemplates.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Color.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/tweens/Tween.h"
#include "game/content/CharacterModels.h"
#include "game/foundation/CatalogueAssets.h"
#include "game/run/FastSwipeController.h"
#include "game/run/RunnerContact.h"
#include "game/run/UGameplayManager.h"
#include "game/run/UPlayerController.h"
#include "game/screens/UUiInGame.h"
#include "game/world/SceneryCreatures.h"

using engine::Color;
using engine::GameObject;
using engine::Tween;
using engine::Vec3;
using runner_template::kRunnerLayer;
using u_gameplay_manager::UGameplayManager;
using u_player_controller::UPlayerController;

namespace {

// ---- Tuning --------------------------------------------------------------------------------
constexpr float kLaneSpacing = 1.3f;  // metres between lanes, as the rooms lay them out
// Serves as both the sphere's radius and the height of its centre, so the sphere's lowest point
// sits exactly at the root's origin.
constexpr float kSphereRadius = 0.3f;
constexpr float kJumpSpeed = 8.0f;        // m/s: about 1.5 m high
constexpr float kDoubleJumpSpeed = 7.0f;  // m/s
// With gravity of 9.81 m/s² this gives about 21.6 m/s², and a jump at 8 m/s rises 64 / 43.2, about
// 1.5 m. Changing the factor changes the jump height as well as the fall.
constexpr float kAirGravityFactor = 2.2f;
constexpr float kSlideSeconds = 0.9f;
constexpr float kAttackSeconds = 0.5f;
constexpr float kLaneMoveSeconds = 0.2f;

// The position is local to the parent, so a child of a turned parent is placed along the turned
// axes.
GameObject* Child(const std::string& name, GameObject& parent, const Vec3& at = Vec3(0)) {
  GameObject* o = GameObject::Create(name, &parent.transform());
  o->transform().SetLocalPosition(at);
  return o;
}

/// A tween that only times an action (no tracks), ending in `done`.
Tween* Timer(GameObject& on, float seconds, std::function<void()> done) {
  // Each call adds a new tween, so one object can carry several independent timers. Callers may
  // still add tracks to the result, as the lane leans do.
  auto* t = on.AddComponent<Tween>();
  t->SetDuration(seconds);
  t->onArrived.AddListener(std::move(done));
  return t;
}

// A looping emitter lives on its rate, a one-shot on its burst at time zero. With a rate of 0 and
// no burst, as for the collect effects, the emitter is configured but has no emission of its own.
engine::ParticleSystem* Fx(const std::string& name, GameObject& parent, const Vec3& at,
                           const Color& color, float speed, float rate, bool loop, int burst = 0) {
  GameObject* o = Child(name, parent, at);
  auto* ps = o->AddComponent<engine::ParticleSystem>();
  ps->playOnEnable = false;
  ps->loop = loop;
  ps->duration = loop ? 1.0f : 0.3f;
  ps->startColor = color;
  // The given speed is the upper bound: 2.0 yields particles between 1.2 and 2.0.
  ps->startSpeed = {speed * 0.6f, speed};
  ps->startLifetime = {0.3f, 0.6f};
  ps->startSize = {0.12f, 0.25f};
  ps->rateOverTime = rate;
  ps->shape = engine::ParticleSystem::Shape::Sphere;
  ps->shapeRadius = 0.2f;
  if (burst > 0) ps->SetBursts({{0, burst}});
  return ps;
}

SoundSO Sound(const std::string& clip, float volume = 1, bool randomPitch = true) {
  SoundSO s;
  s.Clip = {engine::AudioClip::Load(clip)};
  s.Volume = volume;
  s.RandomizePitch = randomPitch;
  return s;
}

void SetupBody(GameObject& root) {
  root.SetTag("Player");
  root.SetLayer(kRunnerLayer);
  auto* rb = root.AddComponent<engine::Rigidbody>();
  rb->SetMass(1);
  // Collisions must not tip the body over. Leans and falls are played on the mover child instead,
  // leaving the root upright.
  rb->SetConstraints(engine::kFreezeRotation);
  // A fast fall reaches some 25 m/s: without a sweep the body would sink half a metre into the
  // ground in one step, where the seam of two rooms can push it through.
  rb->SetContinuousCollision(true);
  auto* sphere = root.AddComponent<engine::SphereCollider>();
  sphere->SetRadius(kSphereRadius);
  sphere->SetCenter(Vec3(0, kSphereRadius, 0));
}

void SetupLanesAndJumps(UPlayerController& pc) {
  // Lanes lie across the run on Z, at -2.6, -1.3, 0, 1.3 and 2.6, so index 2 is the middle one.
  pc.array_lanesZPos = {-2 * kLaneSpacing, -kLaneSpacing, 0, kLaneSpacing, 2 * kLaneSpacing};
  pc.jumpForce = kJumpSpeed;
  pc.doubleJumpForce = kDoubleJumpSpeed;
  pc.enableDoubleJump = true;
  pc.jumpGravityMultiplier = kAirGravityFactor;
  pc.groundCheckDistance = 0.2f;
}

void SetupMover(GameObject& root, UPlayerController& pc) {
  GameObject* mover = Child("PlayerMover", root);
  pc.playerMoverGo = mover;
  GameObject* dummy = engine::CreatePrimitive(engine::PrimitiveType::Capsule, "DummyModel",
                                              Color::Gray(), &mover->transform());
  dummy->transform().SetLocalPosition(Vec3(0, 0.9f, 0));
  dummy->transform().SetLocalScale(Vec3(0.6f, 0.45f, 0.6f));
  pc.dummyGO = dummy;
  // Scenery asks the runner's first child for a glance; the mover passes it to the model's head.
  auto* glance = mover->AddComponent<LookAtMe>();
  glance->isRandom = true;
  glance->lookingTime = 2.5f;

  // Lane leans, the knock of a lost life and the falls of a death blow move the mover; the
  // revive puts it back.
  pc.tweenMoveLeft = Timer(*mover, kLaneMoveSeconds, [&pc] { pc.OnSideMoveComplete(); });
  // The lean is full at the start and eases out to upright within the 0.2 seconds. The tween holds
  // no sideways movement; its end only tells the runner that the lane change is over.
  pc.tweenMoveLeft->AddRotation(Vec3(-12, 0, 0), Vec3(0));
  pc.tweenMoveRight = Timer(*mover, kLaneMoveSeconds, [&pc] { pc.OnSideMoveComplete(); });
  pc.tweenMoveRight->AddRotation(Vec3(12, 0, 0), Vec3(0));
  pc.tweenMoveRestLife = mover->AddComponent<Tween>();
  pc.tweenMoveRestLife->SetDuration(0.35f);
  pc.tweenMoveRestLife->SetEase(engine::Ease::OutQuad);
  // Starts the mover half a metre behind and slightly above its place, then brings it back to
  // zero, so the knock leaves no lasting offset.
  pc.tweenMoveRestLife->AddPosition(Vec3(-0.5f, 0.15f, 0), Vec3(0));
  pc.tweenLookAtDeadBack = mover->AddComponent<Tween>();  // struck from behind: falls forward
  pc.tweenLookAtDeadBack->SetDuration(0.45f);
  pc.tweenLookAtDeadBack->SetEase(engine::Ease::OutQuad);
  // A negative turn about Z swings the head toward +X, the direction of the run; the positive one
  // below swings it backward. Both end at 85 degrees and do not return by themselves.
  pc.tweenLookAtDeadBack->AddRotation(Vec3(0), Vec3(0, 0, -85));
  pc.tweenLookAtDeadFront = mover->AddComponent<Tween>();  // struck from the front: falls back
  pc.tweenLookAtDeadFront->SetDuration(0.45f);
  pc.tweenLookAtDeadFront->SetEase(engine::Ease::OutQuad);
  pc.tweenLookAtDeadFront->AddRotation(Vec3(0), Vec3(0, 0, 85));

  GameObject* back = Child("DeathHitBack", root, Vec3(-0.5f, 0.8f, 0));
  back->transform().SetLocalEulerAngles(Vec3(0, 90, 0));  // pushes toward +X
  GameObject* front = Child("DeathHitFront", root, Vec3(0.5f, 0.8f, 0));
  front->transform().SetLocalEulerAngles(Vec3(0, -90, 0));  // pushes toward -X
  // Order matters to users of the array: index 0 is the point behind the runner, index 1 the one
  // in front.
  pc.array_deathHitPoints = {back, front};

  pc.playerLookAtPoint = Child("PlayerLookAtPoint", root, Vec3(0, 0.7f, 0));
  pc.array_lookBackPoints = {Child("LookBackLeft", root, Vec3(-3, 1, -2)),
                             Child("LookBackRight", root, Vec3(-3, 1, 2))};
}

void SetupColliders(GameObject& root, UPlayerController& pc) {
  GameObject* hurt = Child("HurtBox", root);
  hurt->SetTag("Player");
  hurt->SetLayer(kRunnerLayer);
  pc.hurtBoxCollider = hurt->AddComponent<engine::BoxCollider>();
  // A trigger reports overlaps without pushing, so only the body sphere takes part in solid
  // contact. The box reaches from the ground to 1.2 m.
  pc.hurtBoxCollider->SetTrigger(true);
  pc.hurtBoxCollider->SetCenter(Vec3(0, 0.6f, 0));
  pc.hurtBoxCollider->SetSize(Vec3(0.8f, 1.2f, 0.8f));

  GameObject* facing = Child("AttackFacing", root);
  facing->transform().SetLocalEulerAngles(Vec3(0, 90, 0));  // the characters' forward is +X
  // The parent's 90 degree yaw turns local +Z into +X, so this point lies 0.9 m ahead of the
  // runner. The 1.2 m box around it covers 0.3 to 1.5 m ahead and 0.6 m to each side, short of the
  // next lane's centre at 1.3 m.
  pc.attackPoint = Child("AttackPoint", *facing, Vec3(0, 0.8f, 0.9f));
  pc.attackPoint->SetTag("PlayerHitPoint");
  pc.attackPoint->SetLayer(kRunnerLayer);
  pc.hitBoxCollider = pc.attackPoint->AddComponent<engine::BoxCollider>();
  pc.hitBoxCollider->SetTrigger(true);
  pc.hitBoxCollider->SetSize(Vec3(1.2f, 1.2f, 1.2f));
  // Off from the start, so that merely running into something does not count as a strike.
  pc.hitBoxCollider->SetEnabled(false);
  pc.tweenHit = Timer(root, kAttackSeconds, [&pc] { pc.OnHitComplete(); });
  pc.tweenSlide = Timer(root, kSlideSeconds, [&pc] { pc.OnSlideComplete(); });
}

void SetupEffects(GameObject& root, UPlayerController& pc) {
  GameObject* ground = Child("FxOnGround", root);
  // Both looping dusts hang under this one object, so switching it affects them together.
  pc.fxOnGroundGO = ground;
  pc.fxRunningDust = Fx("RunningDust", *ground, Vec3(-0.4f, 0.05f, 0),
                        Color(0.8f, 0.72f, 0.6f, 0.7f), 1.0f, 14, true);
  pc.fxSlide = Fx("SlideDust", *ground, Vec3(0.2f, 0.05f, 0), Color(0.85f, 0.8f, 0.7f, 0.8f), 2.0f,
                  40, true);
  pc.fxJump = Fx("JumpPuff", root, Vec3(0, 0.1f, 0), Color(1, 1, 1, 0.8f), 2.0f, 0, false, 12);
  pc.fxDoubleJump =
      Fx("DoubleJumpRing", root, Vec3(0, 0.3f, 0), Color(0.6f, 0.85f, 1, 0.9f), 3.0f, 0, false, 16);
  // Needs the attack point to exist already, and moves with it.
  pc.fxHit = Fx("HitSpark", *pc.attackPoint, Vec3(0), Color(1, 0.9f, 0.3f, 1), 4.0f, 0, false, 18);
  pc.fxHitWind = Fx("HitWind", root, Vec3(0.6f, 0.8f, 0), Color(1, 1, 1, 0.6f), 3.0f, 0, false, 10);
  pc.fxCollectCoin =
      Fx("CollectCoin", root, Vec3(0, 1.2f, 0), Color(1, 0.85f, 0.1f, 1), 2.5f, 0, false);
  pc.fxCollectAmbar =
      Fx("CollectAmbar", root, Vec3(0, 1.2f, 0), Color(1, 0.55f, 0.1f, 1), 2.5f, 0, false);

  GameObject* text = engine::CreatePrimitive(engine::PrimitiveType::Sphere, "HitText",
                                             Color(1, 0.85f, 0.2f), &root.transform());
  text->transform().SetLocalPosition(Vec3(0.8f, 1.8f, 0));
  pc.textHitFx = text;
  pc.tweenTextHit = text->AddComponent<Tween>();
  pc.tweenTextHit->SetDuration(0.4f);
  pc.tweenTextHit->SetEase(engine::Ease::OutQuad);
  pc.tweenTextHit->AddScale(Vec3(0.1f), Vec3(0.5f));
  // The marker grows from 0.1 to 0.5 in 0.4 seconds and then hides itself, so it has to be
  // activated again for each showing.
  pc.tweenTextHit->onArrived.AddListener([text] { text->SetActive(false); });
  text->SetActive(false);
}

void SetupSounds(GameObject& root, UPlayerController& pc) {
  pc.clipJump = Sound("jump", 0.8f);
  pc.clipSlide = Sound("whoosh", 0.7f);
  pc.clipBodyHit = Sound("hit");
  pc.clipAttackMale = Sound("whoosh", 0.9f);
  pc.clipAttackMale.Pitch = 0.8f;
  pc.clipAttackFemale = Sound("whoosh", 0.9f);
  pc.clipAttackFemale.RandomPitch = {1.2f, 1.35f};
  pc.deathSounds = {{"sfx_death_animal", Sound("hit", 1)},
                    {"sfx_death_human", Sound("hit", 1)},
                    {"sfx_death_dino", Sound("hit", 1)}};
  // All three deaths use the same clip and differ by pitch: animals higher, dinosaurs lower,
  // humans with the entry's default range.
  pc.deathSounds["sfx_death_animal"].RandomPitch = {1.1f, 1.25f};
  pc.deathSounds["sfx_death_dino"].RandomPitch = {0.6f, 0.7f};

  auto* loop = Child("SlideLoop", root)->AddComponent<engine::AudioSource>();
  loop->clip = engine::AudioClip::Load("whoosh");
  loop->loop = true;
  loop->volume = 0.4f;
  loop->group = engine::AudioGroup::Effects;
  pc.clipSlideLoop = loop;
}

// Returns null for anything that does not belong to a runner, so each callback below tests the
// result before using it.
UPlayerController* RunnerOf(GameObject& go) {
  return go.GetComponentInParent<UPlayerController>();
}

/// What the track's obstacles and pickups ask of the runner, installed here alone; they may
/// touch any of its colliders (the body sphere, the hurt box), so the runner is looked up from
/// there. A collected coin or ambar shows the runner's collect particle, then counts for the
/// run's director (with its sound) when the runner has one.
void InstallRunnerContact() {
  RunnerContact calls;
  calls.isRunner = [](GameObject& go) { return RunnerOf(go) != nullptr; };
  // An object that is not a runner counts as not dead.
  calls.isDead = [](GameObject& go) {
    UPlayerController* pc = RunnerOf(go);
    return pc && pc->auto_isDead;
  };
  calls.knockBack = [](GameObject& go, const std::string& knockType, const std::string& help) {
    if (UPlayerController* pc = RunnerOf(go)) {
      // Set before the knock, so the help type is already in place while the knock is handled.
      pc->auto_helpTypePasser = help;
      pc->KnockBackV2(knockType);
    }
  };
  calls.spawnCollectedCoin = [](GameObject& go) {
    UPlayerController* pc = RunnerOf(go);
    if (!pc) return;
    pc->SpawnCollectedCoin();
    // Without a director the particle still shows but nothing is counted; without the in-game
    // screen the coin counts silently.
    if (UGameplayManager* dm = pc->gameplayManRef) {
      dm->AddCoin();
      if (dm->uiGameplayRef) dm->uiGameplayRef->PlaySoundCoin();
    }
  };
  calls.spawnCollectedAmbar = [](GameObject& go) {
    UPlayerController* pc = RunnerOf(go);
    if (!pc) return;
    pc->SpawnCollectedAmbar();
    if (UGameplayManager* dm = pc->gameplayManRef) {
      dm->AddAmbar();
      if (dm->uiGameplayRef) dm->uiGameplayRef->PlaySoundAmbar();
    }
  };
  // The callbacks capture no runner and search anew on every call, so building another runner and
  // installing them again does not tie them to an old one.
  RunnerContact::Install(std::move(calls));
}

}  // namespace

UPlayerController* BuildRunnerObject(GameObject& root) {
  RegisterCharacterModels();
  InstallRunnerContact();
  SetupBody(root);
  // Added before the setup steps, which write into its fields and bind tweens to it by reference.
  // Those tweens sit on the root or its children.
  auto* pc = root.AddComponent<UPlayerController>();
  pc->array_playersSO = CatalogueAssets::Main().players;
  // An empty catalogue is only logged; the rest of the runner is still built.
  if (pc->array_playersSO.empty())
    engine::LogWarning("Runner: the character catalogue is not loaded; the runner has no model");
  SetupLanesAndJumps(*pc);
  // Comes before the other steps that add children, so the mover becomes the first child, where
  // scenery looks for the glance component.
  SetupMover(root, *pc);
  // Must precede the effects, which dereference the attack point made here.
  SetupColliders(root, *pc);
  SetupEffects(root, *pc);
  SetupSounds(root, *pc);
  // The swipe detector rides with the runner; a scene that has its own sets
  // swipeControllerRef before its build ends.
  pc->swipeControllerRef = Child("SwipeInput", root)->AddComponent<FastSwipeController>();
  return pc;
}
