/*
 * Lets the test scene change the screen size, the time scale, a ragdoll and a physics-driven
 * runner from engine callbacks. The components don't call each other, but several write
 * engine-wide state: the resolution, the time scale and the world's gravity. The resolution and
 * runner code record the original values in OnStart and compute from that record afterwards, so
 * repeated calls don't compound. OnStart therefore has to run before SetRes or OnUpdate.
 */
#include "game/devtools/TestComponents.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Ragdoll.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/foundation/DevicePlatform.h"

namespace {
std::string SizeText(int w, int h) {
  return std::to_string(w) + " X " + std::to_string(h);
}
}  // namespace

void MyTestScreenRes::OnStart() {
  DevicePlatform& device = DevicePlatform::Current();
  auto_originalScreenResX = float(device.screenWidth());
  auto_originalScreenResY = float(device.screenHeight());
  if (originalResText)
    originalResText->text = "original device resolution: " +
                            SizeText(int(auto_originalScreenResX), int(auto_originalScreenResY));
  // Full size matches the slider's top value of 1; setting it silently keeps the start from
  // raising a change.
  if (resSlider) resSlider->SetValueWithoutNotify(1);
}

void MyTestScreenRes::SetRes() {
  // A slider at 0 would ask for a 0 x 0 screen.
  const float fraction = std::max(resSlider ? resSlider->value() : 1.0f, kSmallestFraction);
  // Example: at 0.5, a remembered side of 1125 gives 562.5, which rounds to 562.
  const int w = int(std::nearbyint(fraction * auto_originalScreenResX));  // halves to even
  const int h = int(std::nearbyint(fraction * auto_originalScreenResY));
  DevicePlatform& device = DevicePlatform::Current();
  device.SetResolution(w, h, true);
  // The size is read back from the device, so the label shows what the device reports and not what
  // was requested.
  if (currentResText)
    currentResText->text =
        "current device resolution: " + SizeText(device.screenWidth(), device.screenHeight());
}

void MyTimeScaleTester::OnUpdate() {
  engine::Time::SetTimeScale(gameTimeScale);
}

void PlayerOnTriggerEnter::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().CompareTag("Enemy"))
    engine::LogInfo("Player triggered");
  else
    engine::LogInfo("Something else triggered");
}

void TestScript::OnHit() {
  if (ragdollAnimator) ragdollAnimator->SetEnabled(false);
  if (!ragdollRef) return;
  ragdollRef->SetEnabled(true);
  ragdollRef->SetDynamic(true);
  StartRoutine(Impact());
}

engine::Routine TestScript::Impact() {
  co_await engine::NextFrame();
  co_await engine::FixedStep();
  // Checked again because the routine resumes later, when the reference may have been cleared.
  if (ragdollRef) ragdollRef->AddImpact(impactVelocity, duration, forceMode);
}

void TestScript::OnMagnet() {
  // testPlayer is only a condition here; the magnet call itself uses the bone and the point.
  if (!ragdollRef || !testPlayer || !testBone) return;
  ragdollRef->SetMagnet(testBone, magnetPoint);
}

void SimplePlayerController::OnStart() {
  defaultGravityValue = auto_currentGravity = engine::Physics::gravity().y;
}

// The order matters: the ground test feeds gravity, then the capsule is sized, then keys are read.
// A slide or jump key pressed now therefore changes the capsule on the next frame.
void SimplePlayerController::OnUpdate() {
  const engine::Vec3 at = transform().position();
  const float height = cc ? cc->height() : capsuleNormalSize.height;
  const float centreY = at.y + (cc ? cc->center().y : 0.0f);
  raycastStartPoint = {at.x, centreY, at.z};
  // The ray runs from the capsule's centre to just below its foot. With the default sizes it ends
  // 1.1 below the object in both poses: standing 0 + 1 + 0.1, sliding 0.5 + 0.5 + 0.1.
  combinedCheckDistance = height * 0.5f + groundCheckDistance;
  isGrounded = engine::Physics::Raycast(raycastStartPoint, {0, -1, 0}, combinedCheckDistance,
                                        whatIsGround, engine::QueryTriggers::Ignore);
  // Scaled from the value saved at start. Scaling the current gravity instead would multiply it
  // again on each airborne frame.
  auto_currentGravity = defaultGravityValue * (isGrounded ? 1.0f : jumpGravityMultiplier);
  engine::Vec3 g = engine::Physics::gravity();
  g.y = auto_currentGravity;
  engine::Physics::SetGravity(g);
  if (cc) {
    const CapsuleSizeStruct& size = isSliding ? capsuleSlideSize : capsuleNormalSize;
    cc->SetCenter(size.center);
    cc->SetRadius(size.radius);
    cc->SetHeight(size.height);
  }
  if (!rb) return;
  engine::Vec3 v = rb->velocity();
  // isGrounded still holds this frame's ray result, so pressing both arrows together jumps and
  // also starts a slide.
  if (engine::Input::GetKeyDown(engine::Key::Up) && isGrounded) {
    isSliding = false;
    v.y = jumpForce;
  }
  if (engine::Input::GetKeyDown(engine::Key::Down) && isGrounded) isSliding = true;
  v.x = moveSpeed;
  rb->SetVelocity(v);
}

void SimplePlayerController::OnDestroy() {
  // Without OnStart the saved value is still 0, and writing it back would switch off vertical
  // gravity.
  if (!started()) return;
  engine::Vec3 g = engine::Physics::gravity();
  g.y = defaultGravityValue;
  engine::Physics::SetGravity(g);
}

// Distance is measured to each body's origin; null entries are skipped and on a tie the earlier
// body wins.
void SimpleThisRef::Hit(const engine::Vec3& force, const engine::Vec3& hitPosition) {
  engine::Rigidbody* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (engine::Rigidbody* body : listRigidbodies) {
    if (!body) continue;
    const float d = glm::distance(body->gameObject().transform().position(), hitPosition);
    if (d < best) {
      best = d;
      nearest = body;
    }
  }
  if (nearest) nearest->AddForceAtPosition(force, hitPosition, engine::ForceMode::Impulse);
  if (auto_randomIntNoRepeat < 0 || auto_randomIntNoRepeat >= int(auto_disponibleLines.size()))
    return;
  // Copied first, because std::erase compares by value while it shifts elements, and a reference
  // into the vector would change under it. Equal duplicates of the lane are removed too.
  const engine::Vec3 lane = auto_disponibleLines[auto_randomIntNoRepeat];
  std::erase(auto_disponibleLines, lane);
}

void SimpleThisRef::SetAndSpawnObstacle(const engine::Vec3&, bool) {}
