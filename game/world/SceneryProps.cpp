/*
 * Varies and moves props: a showing picks a variant, place, mesh or texture, ambient actors repeat
 * through delayed calls or routines, and movers shift their transforms each frame. Functions that
 * draw open their own SceneryDraws even when OnEnable had one, because a delayed call runs after
 * that scope has ended. Spawners and variant pickers switch their objects off first, so a reused
 * prop does not keep what it showed last time.
 */
#include "game/world/SceneryProps.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tweens/Tween.h"
#include "engine/tweens/TweenTracks.h"
#include "engine/ui/RawImage.h"
#include "game/foundation/RandomIntPicker.h"
#include "game/run/ShuffleExtension.h"
#include "game/world/SceneryCreatures.h"
#include "game/world/SceneryDraws.h"

using engine::Random;
using engine::Vec3;

namespace {
template <class T>
const T& PickOf(const std::vector<T>& list) {
  // An empty list has no valid index, so callers test for one before they pick.
  return list[Random::Range(0, static_cast<int>(list.size()))];
}
void SetActive(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}
// A draw for a routine's wait, from the scenery's sequence (a scope cannot span an await).
float SceneryDrawIn(const engine::Vec2& range) {
  SceneryDraws own;
  return DrawIn(range);
}
}  // namespace

// ---- Variants of a showing ----------------------------------------------------------------------

void MyRandomEnabeler::OnEnable() {
  SceneryDraws own;
  for (auto* o : objects)
    SetActive(o, false);
  if (objects.empty()) return;
  selectedGo = PickOf(objects);
  // The list may hold null entries; drawing one leaves this showing with none of the objects on.
  if (!selectedGo) return;
  selectedGo->SetActive(true);
  // The picked values replace the local position and are not added to it. All three lists must
  // have entries, and each axis draws by itself, so three values per axis give 27 places.
  if (usePositionOffset && !array_posOffsetsX.empty() && !array_posOffsetsY.empty() &&
      !array_posOffsetsZ.empty())
    selectedGo->transform().SetLocalPosition(
        Vec3(PickOf(array_posOffsetsX), PickOf(array_posOffsetsY), PickOf(array_posOffsetsZ)));
  // A single draw serves the three axes, so the object keeps its proportions.
  if (useScaleOffset && !array_scaleOffsets.empty())
    selectedGo->transform().SetLocalScale(Vec3(PickOf(array_scaleOffsets)));
}

void MyTransfomRandomActivator::OnEnable() {
  SceneryDraws own;
  if (!objectToMove || array_transforms.empty()) return;
  engine::GameObject* at = PickOf(array_transforms);
  if (!at) return;
  // Only the world position and rotation are copied; the object keeps its parent and scale.
  objectToMove->transform().SetPosition(at->transform().position());
  objectToMove->transform().SetRotation(at->transform().rotation());
}

void MyRandomRotator::OnEnable() {
  SceneryDraws own;
  // Sets the whole rotation, so a tilt about x or z is lost along with the old heading.
  if (objToRotate) objToRotate->transform().SetEulerAngles(Vec3(0, Random::Range(0.0f, 360.0f), 0));
}

void MyMeshChanger::OnEnable() {
  SceneryDraws own;
  if (myMeshFilter && !array_meshesToSwap.empty()) myMeshFilter->mesh = PickOf(array_meshesToSwap);
}

int MyTextureChanger::GetRandomInt() {
  SceneryDraws own;
  const int n = static_cast<int>(array_texturesToSwap.size());
  if (n == 0) return 0;
  // Tries up to four draws to avoid the texture shown last. With two textures a repeat still
  // happens once in 16 times, and the limit also ends the loop when there is just one.
  for (int draw = 0; draw < 4; ++draw) {
    newIndex = Random::Range(0, n);
    if (newIndex != oldIndex) break;
  }
  return newIndex;
}

void MyTextureChanger::OnEnable() {
  if (array_texturesToSwap.empty() || !myRenderer) return;
  const int i = GetRandomInt();
  myRenderer->material()->SetTexture(myTextureID, array_texturesToSwap[i]);
  oldIndex = newIndex;
}

void MyCablesHelper::SetCables(bool isBroken) {
  SetActive(cablesEntire.get(), !isBroken);
  SetActive(cablesBroken.get(), isBroken);
}

// ---- Ambient actors -----------------------------------------------------------------------------

void MySparksSpawner::OnEnable() {
  SceneryDraws own;
  // Drops a repeat left from an earlier showing, so that two do not run side by side.
  CancelCalls("SpawnSpark");
  // The start delay and the interval are drawn once here; the interval then stays fixed while the
  // particle system is drawn anew for each spark.
  CallRepeating("SpawnSpark", DrawIn(startTime), DrawIn(waitTime), [this] { SpawnSpark(); });
}

void MySparksSpawner::SpawnSpark() {
  SceneryDraws own;
  if (particlesToPlay.empty()) return;
  if (engine::ParticleSystem* ps = PickOf(particlesToPlay)) ps->Play();
}

void MyPathSpawner::OnEnable() {
  SceneryDraws own;
  picker_.SetCount(static_cast<int>(array_runnersGo.size()));
  for (auto* r : array_runnersGo)
    SetActive(r, false);
  CallLater("PlayTween", DrawIn(startTime), [this] { PlayTween(); });
}

void MyPathSpawner::PlayTween() {
  SceneryDraws own;
  if (array_runnersGo.empty()) return;
  // A negative pick is raised to 0, which is a valid index because the list was found not empty
  // above.
  auto_randomInt = std::max(0, picker_.Next());
  SetActive(array_runnersGo[auto_randomInt], true);
  // Each run schedules the next with a fresh wait, so the gaps between runners vary.
  CallLater("PlayTween", DrawIn(waitTime), [this] { PlayTween(); });
}

void MyBirdsSpawner::OnEnable() {
  SceneryDraws own;
  if (randomIntRef) randomIntRef->SetRandomizerLength(static_cast<int>(array_paths.size()));
  ResetSpawners();
  CallLater("Spawn", DrawIn(startTime), [this] { Spawn(); });
}

void MyBirdsSpawner::Spawn() {
  SceneryDraws own;
  // The bird index below is 0 or 1, so two birds are required.
  if (array_birdsGo.size() < 2 || array_paths.empty()) return;
  auto_randomIntPath = randomIntRef ? randomIntRef->GetRandomInt() : 0;
  // A path number outside the list, which the external picker could return, falls back to the
  // first path.
  if (auto_randomIntPath < 0 || auto_randomIntPath >= static_cast<int>(array_paths.size()))
    auto_randomIntPath = 0;
  // Draws 0, 1 or 2: 0 selects bird 1 and the other two bird 0, so bird 0 flies about two times in
  // three.
  auto_randomIntBird = Random::Range(0, 3);
  const int bird = auto_randomIntBird == 0 ? 1 : 0;
  // The path is put into the tween before the bird is shown and the tween played, so the flight
  // begins on the new path.
  if (bird < static_cast<int>(array_moveScriptsRefs.size()) && array_moveScriptsRefs[bird])
    if (auto* path = array_moveScriptsRefs[bird]->FindTrack<engine::PathTrack>())
      path->points = array_paths[auto_randomIntPath];
  SetActive(array_birdsGo[bird], true);
  if (bird < static_cast<int>(array_moveScriptsRefs.size()) && array_moveScriptsRefs[bird])
    array_moveScriptsRefs[bird]->PlayForward();
}

void MyBirdsSpawner::ResetWaitTime() {
  SceneryDraws own;
  // Spawn schedules no successor itself; another flight comes after this is called.
  CallLater("Spawn", DrawIn(waitTime), [this] { Spawn(); });
}

void MyBirdsSpawner::ResetSpawners() {
  for (auto* b : array_birdsGo)
    SetActive(b, false);
}

void MyBirdsActivator::OnEnable() {
  SceneryDraws own;
  for (auto* b : birds)
    SetActive(b, false);
  // Birds are switched on from the front of the list, so shuffling changes which ones a small
  // count shows.
  ShuffleExtension::Shuffle(birds, 6);
  // The fraction is cut off: a draw of 3.9 gives 3.
  auto_randomMaxCount = static_cast<int>(DrawIn(minMaxBirdsCount));
  auto_counter = 0;
  activate_ = StartRoutine(Activate());
}

void MyBirdsActivator::OnDisable() {
  // Puts the tween back at its beginning so the next showing does not start where this one ended.
  if (tweenToPlay) tweenToPlay->ResetToStart();
  if (activate_) StopRoutine(activate_);
  activate_ = {};
}

void MyBirdsActivator::CheckIfStop() {
  // The test is strictly greater, so a count of 3 shows four birds, at counters 0 to 3, and the
  // fifth call plays the tween. Activate makes ten calls, so the tween is reached with counts up
  // to 8.
  if (auto_counter > auto_randomMaxCount) {
    // This runs inside the routine it stops; clearing the handle keeps OnDisable from stopping it
    // again.
    if (activate_) StopRoutine(activate_);
    activate_ = {};
    if (tweenToPlay) tweenToPlay->PlayForward();
    return;
  }
  if (auto_counter < static_cast<int>(birds.size())) SetActive(birds[auto_counter], true);
  ++auto_counter;
}

engine::Routine MyBirdsActivator::Activate() {
  for (int i = 0; i < 10; ++i) {
    CheckIfStop();
    co_await engine::Seconds(SceneryDrawIn(timeBetweenActivation));
  }
}

void MyCarBlinker::ResetEnumerator() {
  SceneryDraws own;
  // Lights all go on first, because a routine cut short may have left its light off.
  for (auto* l : array_lights)
    SetActive(l, true);
  if (array_lights.empty()) return;
  auto_selectedLight = PickOf(array_lights);
  if (gameObject().activeInHierarchy()) StartRoutine("BlinkLight", BlinkLight());
}

engine::Routine MyCarBlinker::BlinkLight() {
  // Off, on, off, on makes two blinks with a fresh wait after each change. After the longer pause
  // ResetEnumerator picks a light again and starts a new routine, and the chain ends when the
  // object is inactive.
  SetActive(auto_selectedLight, false);
  co_await engine::Seconds(SceneryDrawIn(minMaxBlinkTime));
  SetActive(auto_selectedLight, true);
  co_await engine::Seconds(SceneryDrawIn(minMaxBlinkTime));
  SetActive(auto_selectedLight, false);
  co_await engine::Seconds(SceneryDrawIn(minMaxBlinkTime));
  SetActive(auto_selectedLight, true);
  co_await engine::Seconds(SceneryDrawIn(minMaxRepeatTime));
  ResetEnumerator();
}

// ---- The passing car ----------------------------------------------------------------------------

void MyDiloJeep::OnEnable() {
  StartRoutine("Wait", Wait());
}

engine::Routine MyDiloJeep::Wait() {
  engine::GameObject* car = CarToDisable.get();
  if (!car) co_return;
  // The car is hidden before it is moved back, so the jump to startPosX is not seen.
  car->SetActive(false);
  Vec3 p = car->transform().position();
  p.x = startPosX;
  car->transform().SetPosition(p);
  co_await engine::Seconds(SceneryDrawIn(waitTime));
  // Asked for again because the car may have gone during the wait.
  if (engine::GameObject* again = CarToDisable.get()) again->SetActive(true);
}

void MyDiloJeep::OnUpdate() {
  engine::GameObject* car = CarToDisable.get();
  // A hidden car is not moved, which holds it at the start until Wait shows it.
  if (!car || !car->activeInHierarchy()) return;
  // Toward the finish whatever the sign of the speed, so a car always arrives.
  const float direction = finishPosX >= startPosX ? 1.0f : -1.0f;
  Vec3 p = car->transform().position();
  p.x += direction * std::fabs(speed) * engine::Time::deltaTime();
  car->transform().SetPosition(p);
  // The comparison follows the direction of travel: from 50 to -50 the car has arrived once x is
  // below -50.
  const bool arrived = direction > 0 ? p.x > finishPosX : p.x < finishPosX;
  if (arrived) {
    StartRoutine("Wait", Wait());
    car->SetActive(false);
  }
}

// ---- Spinners and movers ------------------------------------------------------------------------

void ItemRotator::OnEnable() {
  const engine::Quat q = transform().rotation();
  auto_startRotationY = q.y;
  const Vec3 e = transform().eulerAngles();
  transform().SetEulerAngles(Vec3(e.x, auto_startRotationY, e.z));
}

void ItemRotator::OnUpdate() {
  // The same turn is added each frame without the frame time, so the speed follows the frame rate.
  // Multiplying on the right turns about the object's own axis.
  transform().SetLocalRotation(transform().localRotation() *
                               engine::QuatFromEuler(Vec3(0, rotationSpeed, 0)));
}

void MyRotate::OnUpdate() {
  // As in ItemRotator, the angles are per frame and about the object's own axes.
  transform().SetLocalRotation(transform().localRotation() *
                               engine::QuatFromEuler(Vec3(xAngleSpeed, yAngleSpeed, zAngleSpeed)));
}

void SimpleMove::OnUpdate() {
  // Either the object's own right, which changes as it turns, or the world's x axis.
  const Vec3 axis = isSpaceLocal ? transform().right() : Vec3(1, 0, 0);
  transform().SetPosition(transform().position() + axis * (speed * engine::Time::deltaTime()));
}

void Movement::OnUpdate() {
  transform().SetPosition(transform().position() + movementVector * engine::Time::deltaTime());
}

void MyScroller::OnUpdate() {
  if (engine::RawImage* img = _img.get()) {
    const float dt = engine::Time::deltaTime();
    img->uvRect.x += _x * dt;
    img->uvRect.y += _y * dt;
  }
}

// ---- Held in place ------------------------------------------------------------------------------

void myShadowFollower::OnStart() {
  // The height is read once at the start; OnUpdate then undoes vertical movement while x and z
  // stay free.
  auto_yStartPos = transform().position().y;
}

void myShadowFollower::OnUpdate() {
  Vec3 p = transform().position();
  p.y = auto_yStartPos;
  transform().SetPosition(p);
}

void MyLockPosition::OnUpdate() {
  engine::GameObject* go = objectToLock.get();
  if (!go) return;
  Vec3 p = go->transform().position();
  // Axes are locked one by one in world space; an unlocked one keeps its current value.
  if (lockX) p.x = posX;
  if (lockY) p.y = posY;
  if (lockZ) p.z = posZ;
  go->transform().SetPosition(p);
}

void ReCenterComponent::OnEnable() {
  Vec3 p = transform().position();
  // Only z is reset, at each showing; x and y stay where they were placed.
  p.z = 0;
  transform().SetPosition(p);
}

void ResetRigidbodies::OnWake() {
  // Has to run before OnEnable, which does nothing while rb is empty.
  rb = GetComponent<engine::Rigidbody>();
}

void ResetRigidbodies::OnEnable() {
  if (!rb) return;
  // Clears both kinds of motion so that a body shown again does not carry on with its old
  // movement.
  rb->SetVelocity(Vec3(0));
  rb->SetAngularVelocity(Vec3(0));
}
