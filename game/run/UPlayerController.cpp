/*
 * Turns swipes, keys and contacts into jumps, slides, attacks and lane changes, and turns hits
 * into a lost life or a death. OnUpdate checks the ground first, because gravity and the choice
 * between jump and double jump, or slide and fast fall, rest on that result. Actions set flags,
 * speeds and a target lane, which later frames carry out through ApplyPose and GlideToLane.
 * KnockBackV2 either opens an invulnerable window or marks the runner dead, and OnResurrect brings
 * it back. SpawnPlayer rebuilds the model and refreshes the component pointers the other methods
 * use; they stay null when no model is built.
 */
#include "game/run/UPlayerController.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/HeadLook.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tweens/Tween.h"
#include "game/foundation/GameManager.h"
#include "game/foundation/MyAudioManager.h"
#include "game/foundation/MyObscuredPrefs.h"
#include "game/foundation/SafeDestroyUtility.h"
#include "game/foundation/WaitExtansion.h"
#include "game/run/FastSwipeController.h"
#include "game/run/MyPlayLookBack.h"
#include "game/run/MyPlayerRagdoll.h"
#include "game/run/UGameplayManager.h"
#include "game/run/USkinChanger.h"
#include "game/screens/UUiInGame.h"

namespace u_player_controller {

namespace {

constexpr float kInvulnerableSeconds = 3;  // real time
constexpr float kProbeHeight = 1;
constexpr float kProbeLength = 2.5f;
// Applied on top of jumpGravityMultiplier: with a default gravity of -10 and a multiplier of 2,
// the air gives -20 and a fast fall -200.
constexpr float kHyperDownFactor = 10;
constexpr const char* kDefaultCharacter = "goat";
// The track's surface is at height 0 in every room and the corridor, on a ground slab 1 m
// thick with the death line under it: a runner this far down has gone through the ground.
constexpr float kBelowTrack = -2;

void PlayFx(engine::ParticleSystem* fx) {
  if (fx) fx->Play();
}
void StopFx(engine::ParticleSystem* fx) {
  if (fx) fx->Stop();
}
void SetActive(engine::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}
void PlayTween(engine::Tween* t) {
  if (t) t->PlayForward();
}
// Replaces the vertical speed instead of adding to it, so a jump has the same strength whatever
// the runner was doing: falling at -8 with a force of 6 gives +6, not -2.
void SetVerticalVelocity(engine::Rigidbody* rb, float vy) {
  if (!rb) return;
  engine::Vec3 v = rb->velocity();
  v.y = vy;
  rb->SetVelocity(v);
}

}  // namespace

// ---- Hooks -------------------------------------------------------------------------------------

void UPlayerController::OnWake() {
  if (GameManager::instance) {
    GameManager::instance->auto_playerGO = &gameObject();
    GameManager::instance->auto_playerLookAtPoint = playerLookAtPoint;
  }
  auto_rb = GetComponent<engine::Rigidbody>();
  auto_collider = GetComponent<engine::SphereCollider>();
  if (swipeControllerRef) {
    // The order Up, Down, Left, Right matters, because OnDestroy removes the listeners by index.
    swipeTokens_ = {
        swipeControllerRef->OnSwipeUp.AddListener([this] { OnJump(); }),
        swipeControllerRef->OnSwipeDown.AddListener([this] { OnSlide(); }),
        swipeControllerRef->OnSwipeLeft.AddListener([this] { OnMoveLeft(); }),
        swipeControllerRef->OnSwipeRight.AddListener([this] { OnMoveRight(); }),
    };
    // Remembers the controller that holds the listeners, so OnDestroy unsubscribes from that one
    // even if swipeControllerRef is changed later. It stays unset when nothing was subscribed,
    // which also keeps OnDestroy from indexing an empty token list.
    subscribedSwipe_ = swipeControllerRef;
  }
}

void UPlayerController::OnDestroy() {
  if (FastSwipeController* swipe = subscribedSwipe_.get()) {
    swipe->OnSwipeUp.RemoveListener(swipeTokens_[0]);
    swipe->OnSwipeDown.RemoveListener(swipeTokens_[1]);
    swipe->OnSwipeLeft.RemoveListener(swipeTokens_[2]);
    swipe->OnSwipeRight.RemoveListener(swipeTokens_[3]);
  }
  subscribedSwipe_.Reset();
}

void UPlayerController::OnStart() {
  currentLaneIndex = 2;
  // Slides and attacks start out refused by the field defaults and open only here.
  canDie = auto_canSlide = auto_canHit = true;
  // The world's gravity is back to its default at every scene load, so a jump of the last run
  // never leaks into this one's default.
  defaultGravityValue = auto_currentGravity = engine::Physics::gravity().y;
  SpawnPlayer();
}

void UPlayerController::OnDisable() {
  // Switching the runner off (the corridor fade does it) ends the real-time wait that would
  // make it vulnerable again; drop the invulnerability with it rather than keep it for good.
  if (!invulnerable_) return;
  invulnerable_ = false;
  // A wait that is still pending now carries an old number, so its callback does nothing.
  ++invulnerableEpoch_;
  canDie = true;
}

void UPlayerController::OnUpdate() {
  CheckGround();

  if (auto_isGrounded) {
    // Landing is what ends a fast fall; until then each frame in the air keeps the stronger
    // gravity.
    hyperDown = false;
    auto_currentGravity = defaultGravityValue;
    if (auto_isDead) {
      // The body rests where it landed.
      if (auto_rb) auto_rb->SetKinematic(true);
      // OnResurrect switches both the body and the collider back on.
      if (auto_collider) auto_collider->SetEnabled(false);
    } else if (fxRunningDust && !fxRunningDust->isPlaying()) {
      // A jump stops the dust, and this restarts it on the first grounded frame. Asking isPlaying
      // first avoids restarting it every frame.
      fxRunningDust->Play();
    }
  } else {
    auto_currentGravity = defaultGravityValue * jumpGravityMultiplier;
    if (hyperDown) auto_currentGravity *= kHyperDownFactor;
  }

  // The runner drives the gravity of the whole scene.
  const engine::Vec3 g = engine::Physics::gravity();
  // Only the vertical part is replaced. This runs before the game-state test below, so a body can
  // still fall and come to rest when the game is no longer in play.
  engine::Physics::SetGravity(engine::Vec3(g.x, auto_currentGravity, g.z));

  // Pins the effect to the track surface while its X and Z are left alone, so it does not rise
  // with a jump.
  if (fxOnGroundGO) {
    engine::Vec3 p = fxOnGroundGO->transform().position();
    p.y = 0;
    fxOnGroundGO->transform().SetPosition(p);
  }

  if (!GameManager::instance || GameManager::instance->estadoActual != EstadosDelJuego::Jugando)
    return;
  ApplyPose();
  if (auto_isControlsEnabled) ReadKeys();
  GlideToLane();
}

void UPlayerController::OnFixedStep() {
  // These flags are refreshed each physics step; MoveLane does not read them but probes again at
  // the moment of the move.
  isEnemyDetectedL = CheckForEnemyL();
  isEnemyDetectedR = CheckForEnemyR();
  if (!auto_isDead && auto_rb) {
    engine::Vec3 v = auto_rb->velocity();
    // Removes any push along X, since the rooms move and the runner should not. Vertical and
    // lane-direction speeds are kept.
    v.x = 0;
    auto_rb->SetVelocity(v);
    // The death line under the ground has already taken its life (the step that carried the
    // runner into it reported the contact); it cannot climb back, so it runs on from the track.
    PutBackOnTrack();
  }
  // The request is cleared before the call, so a jump that OnJump refuses is dropped rather than
  // retried on later steps.
  if (auto_jumpRequest) {
    auto_jumpRequest = false;
    OnJump();
  }
}

// ---- Every frame -------------------------------------------------------------------------------

void UPlayerController::CheckGround() {
  const engine::Vec3 p = transform().position();
  const float centreY = auto_collider ? auto_collider->center().y : 0;
  const float radius = auto_collider ? auto_collider->radius() : 0;
  raycastStartPoint = engine::Vec3(p.x, p.y + centreY, p.z);
  // The ray starts at the collider's centre, so it passes the bottom of the sphere only while
  // groundCheckDistance is more than half the radius. With a radius of 0.3 and a distance of 0.2
  // it is 0.35 long and reaches 0.05 below the sphere. Without a collider it starts at the
  // object's position and is groundCheckDistance long.
  combinedCheckDistance = radius * 0.5f + groundCheckDistance;
  auto_isGrounded = engine::Physics::Raycast(raycastStartPoint, engine::Vec3(0, -1, 0),
                                             combinedCheckDistance, whatIsGround);
}

// The hurt box is chosen anew from auto_isSliding on each call, so whatever ends a slide only has
// to clear that flag for the standing size to return.
void UPlayerController::ApplyPose() {
  if (hurtBoxCollider) {
    hurtBoxCollider->SetCenter(auto_isSliding ? auto_currentPlayerSO.colliderSlidingCenter
                                              : auto_currentPlayerSO.colliderNormalCenter);
    hurtBoxCollider->SetSize(auto_isSliding ? auto_currentPlayerSO.colliderSlidingSize
                                            : auto_currentPlayerSO.colliderNormalSize);
  }
  if (auto_animator) {
    auto_animator->SetBool("isGrounded", auto_isGrounded);
    auto_animator->SetFloat("BlendXVelocity", auto_xVelocityHelper);
    auto_animator->SetFloat("BlendYVelocity", auto_rb ? auto_rb->velocity().y : 0);
    auto_animator->SetBool("isSliding", auto_isSliding);
  }
}

// Only a time scale of zero or less counts as paused; slow motion still accepts actions.
bool UPlayerController::Paused() {
  return engine::Time::timeScale() <= 0;
}

void UPlayerController::ReadKeys() {
  using engine::Input;
  using engine::Key;
  // The jump is only recorded here and carried out in OnFixedStep. The pause is tested now because
  // a request recorded while time stands still would otherwise fire at the resume. The other keys
  // act at once, and their methods test the pause themselves.
  if (Input::GetKeyDown(Key::Up) && !Paused()) auto_jumpRequest = true;
  if (Input::GetKeyDown(Key::Down)) OnSlide();
  if (Input::GetKeyDown(Key::H)) OnHit();
  if (Input::GetKeyDown(Key::Left)) OnMoveLeft();
  if (Input::GetKeyDown(Key::Right)) OnMoveRight();
}

void UPlayerController::GlideToLane() {
  engine::Vec3 p = transform().position();
  // Each frame covers a share of the distance left, so the move starts fast and eases in. At speed
  // 20 and a frame of 0.02 s the share is 0.4: from 0 toward 2 the runner goes to 0.8, then 1.28.
  // The clamp makes a frame longer than 0.05 s land on the lane instead of overshooting it.
  const float t = std::clamp(engine::Time::deltaTime() * laneMoveSpeed, 0.0f, 1.0f);
  auto_currentZPos = p.z + (auto_destinationZPos - p.z) * t;
  p.z = auto_currentZPos;
  transform().SetPosition(p);
}

// ---- Character ---------------------------------------------------------------------------------

const PlayersSO* UPlayerController::ChoosePlayer() {
  // The result points into array_playersSO and holds only while that vector is unchanged. Null
  // comes back only for an empty catalogue; an unknown forced or selected character falls back to
  // the first entry.
  if (array_playersSO.empty()) {
    engine::LogError("Runner: the character catalogue is empty; no model is built");
    return nullptr;
  }
  const int count = static_cast<int>(array_playersSO.size());
  // Without a game manager the mode is Auto, so the forced branch below can use the instance
  // without testing it again.
  const PlayerMode mode =
      GameManager::instance ? GameManager::instance->playerMode : PlayerMode::Auto;
  if (mode == PlayerMode::ForceRandomPlayer)
    return &array_playersSO[engine::Random::Range(0, count)];
  if (mode == PlayerMode::ForcePlayer) {
    const int index = GameManager::instance->playerToForce;
    if (index >= 0 && index < count) return &array_playersSO[index];
    engine::LogWarning("Runner: forced character {} is not in the catalogue of {}; using \"{}\"",
                       index, count, array_playersSO.front().playerID);
    return &array_playersSO.front();
  }

  MyObscuredPrefs* prefs =
      GameManager::instance ? GameManager::instance->obscuredPrefsRef.get() : nullptr;
  auto_charPlayWith = prefs ? prefs->CheckCharPlayWith() : std::string();
  if (auto_charPlayWith.empty()) {
    auto_charPlayWith = kDefaultCharacter;
    // Stores the default, so the next lookup finds a selection.
    if (prefs) prefs->SetCharPlayWith(auto_charPlayWith);
  }
  const PlayersSO* chosen = nullptr;
  for (const PlayersSO& p : array_playersSO)
    if (p.playerID == auto_charPlayWith) chosen = &p;  // the last match wins
  if (chosen) return chosen;
  engine::LogWarning("Runner: the selected character \"{}\" is not in the catalogue; using \"{}\"",
                     auto_charPlayWith, array_playersSO.front().playerID);
  return &array_playersSO.front();
}

void UPlayerController::SpawnPlayer() {
  if (dummyGO) SafeDestroyUtility::SafeDestroy(dummyGO, 0);
  dummyGO = nullptr;
  if (auto_playerGO) SafeDestroyUtility::SafeDestroy(auto_playerGO, 0);
  auto_playerGO = nullptr;
  // Cleared before any of the early returns below, so a failed spawn leaves no pointer into the
  // model just destroyed.
  auto_animator = nullptr;
  auto_playerRagdollRef = nullptr;
  auto_lookAt = nullptr;
  auto_lookAnimatorRef = nullptr;
  auto_skinChangerRef = nullptr;

  const PlayersSO* chosen = ChoosePlayer();
  if (!chosen) return;
  // A copy owned by the runner: the skin changer is given its address below, and the address stays
  // good however array_playersSO changes.
  auto_currentPlayerSO = *chosen;

  const engine::Prefab* model = engine::PrefabRegistry::Find(chosen->playerToSpawn);
  if (!model) {
    engine::LogError("Runner: no character model \"{}\" for \"{}\"", chosen->playerToSpawn,
                     chosen->playerID);
    return;
  }
  engine::Transform* mover = playerMoverGo ? &playerMoverGo->transform() : &transform();
  auto_playerGO = engine::Instantiate(*model, mover->position(), engine::QuatIdentity(), mover);
  // The components are looked up on the model's first child, not on its root; a model without
  // children leaves them null.
  if (!auto_playerGO->children().empty()) {
    engine::GameObject& rig = *auto_playerGO->children().front();
    auto_animator = rig.GetComponent<engine::Animator>();
    auto_playerRagdollRef = rig.GetComponent<MyPlayerRagdoll>();
    auto_lookAt = rig.GetComponent<engine::HeadLook>();
    auto_lookAnimatorRef = rig.GetComponent<MyPlayLookBack>();
    auto_skinChangerRef = rig.GetComponent<u_skin_changer::USkinChanger>();
  }
  if (auto_lookAnimatorRef) auto_lookAnimatorRef->objectsToLook = array_lookBackPoints;
  if (auto_skinChangerRef) {  // dressed in the stored skin and gear of this character
    // Must come before the two calls below, which read playerSO to find the character's stored
    // choices.
    auto_skinChangerRef->playerSO = &auto_currentPlayerSO;
    auto_skinChangerRef->SetGameSkin();
    auto_skinChangerRef->SetGameAssets();
  }
  if (attackPoint) attackPoint->transform().SetLocalPosition(chosen->hitPointPosition);
}

// ---- Actions -----------------------------------------------------------------------------------

void UPlayerController::OnJump() {
  if (auto_isDead || auto_isKnocked || Paused()) return;
  if (auto_isGrounded) {
    // A jump from the ground arms the double jump, and the next jump in the air spends it.
    canDoubleJump = enableDoubleJump;
    // Ends a slide that may be running, so the loop sound stops and the hurt box goes back to
    // standing size.
    OnSlideComplete();
    SetVerticalVelocity(auto_rb, jumpForce);
    // Cleared at once instead of waiting for CheckGround, so a second call before the next check
    // counts as a jump in the air.
    auto_isGrounded = false;
    PlayFx(fxJump);
    StopFx(fxSlide);
    StopFx(fxRunningDust);
    Play(clipJump);
  } else if (canDoubleJump) {
    canDoubleJump = false;
    SetVerticalVelocity(auto_rb, doubleJumpForce);
    auto_isGrounded = false;
    PlayFx(fxDoubleJump);
    Play(clipJump);
  }
}

void UPlayerController::OnSlide() {
  if (auto_isDead || auto_isKnocked || Paused()) return;
  if (auto_isGrounded) {
    // A running slide is not restarted. OnSlideComplete reopens this, and jumps and attacks call
    // it too.
    if (!auto_canSlide) return;
    auto_canSlide = false;
    auto_isSliding = true;
    PlayFx(fxSlide);
    PlayTween(tweenSlide);
    if (clipSlideLoop) {
      clipSlideLoop->pitch = engine::Random::Range(0.9f, 1.1f);
      clipSlideLoop->Play();
    }
    Play(clipSlide);
  } else {
    // Sets no speed itself: OnUpdate multiplies gravity while the flag is up.
    hyperDown = true;
    Play(clipSlide);
  }
}

// Does no harm when no slide is running, so callers use it without asking first.
void UPlayerController::OnSlideComplete() {
  StopFx(fxSlide);
  if (clipSlideLoop) clipSlideLoop->Stop();
  auto_canSlide = true;
  auto_isSliding = false;
}

void UPlayerController::OnHit() {
  if (auto_isDead || auto_isKnocked || !auto_canHit || Paused()) return;
  // Blocks a further attack until OnHitComplete or OnSideMoveComplete reopens it.
  auto_canHit = false;
  OnSlideComplete();
  auto_isHitting = true;
  if (hitBoxCollider) hitBoxCollider->SetEnabled(true);
  if (auto_animator) auto_animator->SetTrigger("Attack");
  PlayFx(fxHitWind);
  Play(clipSlide);
  AttackVoice();
  PlayTween(tweenHit);
}

void UPlayerController::OnHitComplete() {
  if (hitBoxCollider) hitBoxCollider->SetEnabled(false);
  auto_canHit = true;
  auto_isHitting = false;
}

void UPlayerController::AttackVoice() {
  if (auto_currentPlayerSO.playerType != PlayerType::Human) return;
  Play(auto_currentPlayerSO.isFemale ? clipAttackFemale : clipAttackMale);
}

// The attack made during a lane move. Unlike OnHit it neither tests nor closes auto_canHit and
// plays no tweenHit; OnSideMoveComplete is what switches its hit box off.
void UPlayerController::AutoAttack() {
  OnSlideComplete();
  auto_isHitting = true;
  if (hitBoxCollider) hitBoxCollider->SetEnabled(true);
  if (auto_animator) auto_animator->SetTrigger("Attack");
  AttackVoice();
}

bool UPlayerController::MoveLane(int step) {
  auto_preCurrentLane = currentLaneIndex;
  const int low = static_cast<int>(auto_linesClamp.x), high = static_cast<int>(auto_linesClamp.y);
  // With limits 1 and 3, a step right from lane 3 gives 4, clamps back to 3 and returns false with
  // no sound or tween. The inner max keeps the upper bound from falling below the lower one, for
  // which std::clamp is undefined.
  const int lane = std::clamp(currentLaneIndex + step, low, std::max(low, high));
  if (lane == currentLaneIndex) return false;
  currentLaneIndex = lane;
  // Probes before the glide begins, from where the runner is now, so an enemy beside it is struck
  // on the way across.
  if (step < 0 ? CheckForEnemyL() : CheckForEnemyR()) AutoAttack();
  auto_destinationZPos = LaneZ(lane);
  PlayTween(step < 0 ? tweenMoveLeft : tweenMoveRight);
  Play(clipJump);
  return true;
}

void UPlayerController::OnMoveLeft() {
  if (auto_isNormalControls || auto_isDead || auto_isKnocked) return;
  if (!auto_isControlsEnabled || Paused()) return;
  MoveLane(-1);
}

void UPlayerController::OnMoveRight() {
  // Comes before the controls gate, so this attack works even while lane moves are switched off;
  // OnHit makes its own checks.
  if (auto_isNormalControls) {
    OnHit();
    return;
  }
  if (auto_isDead || auto_isKnocked) return;
  if (!auto_isControlsEnabled || Paused()) return;
  MoveLane(+1);
}

void UPlayerController::OnSideMoveComplete() {
  auto_isHitting = false;
  if (hitBoxCollider) hitBoxCollider->SetEnabled(false);
  auto_canHit = true;
}

void UPlayerController::OnDodgeComplete() {
  auto_canDodge = true;
  auto_isDodging = false;
}

// Sets only the target, ignoring the lane limits; GlideToLane then carries the runner there while
// the game is in play.
void UPlayerController::ForceResetToCenterLane() {
  currentLaneIndex = 2;
  auto_destinationZPos = LaneZ(2);
}

float UPlayerController::LaneZ(int lane) const {
  if (lane >= 0 && lane < static_cast<int>(array_lanesZPos.size())) return array_lanesZPos[lane];
  engine::LogWarning("Runner: lane {} has no position (the runner has {} lanes)", lane,
                     array_lanesZPos.size());
  // An unknown lane keeps the present target, so the runner holds its course.
  return auto_destinationZPos;
}

// The ray starts from the runner's actual position, so in mid-glide it measures from between the
// lanes.
bool UPlayerController::CheckForEnemyL() const {
  const engine::Vec3 from = transform().position() + engine::Vec3(0, kProbeHeight, 0);
  return engine::Physics::Raycast(from, engine::Vec3(0, 0, -1), kProbeLength, enemyLayers);
}

bool UPlayerController::CheckForEnemyR() const {
  const engine::Vec3 from = transform().position() + engine::Vec3(0, kProbeHeight, 0);
  return engine::Physics::Raycast(from, engine::Vec3(0, 0, 1), kProbeLength, enemyLayers);
}

// ---- Effects -----------------------------------------------------------------------------------

void UPlayerController::ShowHitEffect() {
  PlayFx(fxHit);
  SetActive(textHitFx, true);
  PlayTween(tweenTextHit);
}

void UPlayerController::SpawnCollectedCoin() {
  if (fxCollectCoin) fxCollectCoin->Emit(1);
}

void UPlayerController::SpawnCollectedAmbar() {
  if (fxCollectAmbar) fxCollectAmbar->Emit(1);
}

void UPlayerController::Play(const SoundSO& sound) {
  if (GameManager::instance && GameManager::instance->myAudioManager)
    GameManager::instance->myAudioManager->PlaySound(sound);
}

// ---- Hits, death and revive --------------------------------------------------------------------

void UPlayerController::StartInvulnerability() {
  canDie = false;
  invulnerable_ = true;
  // Each window gets its own number. If window 4 is still waiting when a revive opens window 5,
  // the callback of 4 finds 5 and leaves, so the new window is not cut short.
  const uint32_t epoch = ++invulnerableEpoch_;
  const engine::RoutineHandle wait = WaitExtansion::Wait(this, kInvulnerableSeconds, [this, epoch] {
    if (epoch != invulnerableEpoch_) return;  // a later hit or revive owns the window now
    invulnerable_ = false;
    canDie = true;
  });
  if (!wait) {  // the runner is switched off: nothing would ever end the window
    invulnerable_ = false;
    canDie = true;
  }
}

void UPlayerController::KnockBackV2(const std::string& knockType) {
  if (auto_isDead || !canDie) return;

  Play(clipBodyHit);
  // The character's death sound is played on every hit that counts, including one it survives.
  if (auto it = deathSounds.find(auto_currentPlayerSO.soundDeath); it != deathSounds.end())
    Play(it->second);
  SetActive(panelHurt, true);
  PlayTween(tweenPanelHurt);

  // Stays 0 without a run director, which makes any hit fatal. With one, 2 lives become 1 and the
  // runner survives, while 1 or 0 gives 0 and it dies.
  int livesLeft = 0;
  if (gameplayManRef) {
    // Lives left never read below none: after a revive (which gives none back) a hit kills.
    livesLeft = gameplayManRef->collectedLifes = std::max(0, gameplayManRef->collectedLifes - 1);
    if (gameplayManRef->uiGameplayRef) gameplayManRef->uiGameplayRef->SetLifes();
  }

  if (livesLeft > 0) {
    StartInvulnerability();
    if (auto_animator && auto_animator->HasParameter("Hit")) auto_animator->SetTrigger("Hit");
    if (auto_skinChangerRef) auto_skinChangerRef->PlayBlink();
    PlayTween(tweenMoveRestLife);
    return;
  }

  // From here on further hits and actions are refused, and OnUpdate freezes the body once it is
  // grounded.
  auto_isDead = true;
  if (auto_skinChangerRef) auto_skinChangerRef->DisableShadowCuad();
  StopFx(fxRunningDust);
  SetActive(buttonPause, false);
  auto_isKnocked = true;
  if (gameplayManRef) {
    // Handed over before the call, so the director already holds this death's help type when it is
    // told.
    gameplayManRef->auto_helpType = auto_helpTypePasser;
    gameplayManRef->OnKnockbackPlayer();
  }
  if (auto_lookAnimatorRef) auto_lookAnimatorRef->StopLookBack();
  if (auto_lookAt) auto_lookAt->SetEnabled(false);

  // Picks the strike point and its force: "back" uses point 0 at full force, "front" point 1 at
  // full force, and "middle" point 1 at half, so 50 with the default of 100.
  int point = -1;
  float force = 0;
  if (knockType == "back") {
    point = 0;
    PlayTween(tweenLookAtDeadBack);
    force = deathHitForce;
  } else if (knockType == "middle") {
    point = 1;
    force = deathHitForce * 0.5f;
  } else if (knockType == "front") {
    point = 1;
    PlayTween(tweenLookAtDeadFront);
    force = deathHitForce;
  } else {
    engine::LogWarning("Runner: unknown knock type \"{}\"; no death blow", knockType);
    // The death itself already stands and the director knows of it; only the ragdoll blow is left
    // out.
    return;
  }
  auto_deathHitPoint =
      point < static_cast<int>(array_deathHitPoints.size()) ? array_deathHitPoints[point] : nullptr;
  if (auto_playerRagdollRef && auto_deathHitPoint) {
    const engine::Transform& at = auto_deathHitPoint->transform();
    // The blow follows the forward direction of the strike point, so turning that object in the
    // scene changes where the body flies.
    auto_playerRagdollRef->HitPlayer(force * at.forward(), at.position());
  }
}

void UPlayerController::PutBackOnTrack() {
  engine::Vec3 p = transform().position();
  if (p.y >= kBelowTrack) return;
  p.y = 0;
  transform().SetPosition(p);
  // Without this the speed of the fall would carry the runner straight down again. Clearing
  // hyperDown likewise drops the fast-fall gravity.
  SetVerticalVelocity(auto_rb, 0);
  hyperDown = false;
}

void UPlayerController::OnResurrect() {
  // A body that died under the track (the death line's blow) resumes the level on it.
  PutBackOnTrack();
  if (playerMoverGo) {
    playerMoverGo->transform().SetLocalPosition(engine::Vec3(0));
    playerMoverGo->transform().SetLocalRotation(engine::QuatIdentity());
  }
  if (playerLookAtPoint) playerLookAtPoint->transform().SetPosition(engine::Vec3(0, 0.7f, 0));
  SetActive(buttonPause, true);
  if (auto_animator) {
    // The zero-length step after the rebind evaluates the pose at once without advancing the
    // animation.
    auto_animator->Rebind();
    auto_animator->Step(0);
  }
  // Undoes the freeze that OnUpdate put on the landed body. The dead flag must be cleared before
  // the next OnUpdate too, or a grounded runner would be frozen again.
  if (auto_rb) auto_rb->SetKinematic(false);
  if (auto_collider) auto_collider->SetEnabled(true);
  if (auto_playerRagdollRef) auto_playerRagdollRef->ResurrectFromHit();
  auto_isDead = auto_isKnocked = false;
  if (auto_skinChangerRef) {
    auto_skinChangerRef->EnableShadowCuad();
    auto_skinChangerRef->PlayBlink();
  }
  StartInvulnerability();
}

}  // namespace u_player_controller
