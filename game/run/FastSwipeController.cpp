/*
 * Follows touch 0 from press to lift and raises at most one direction event per swipe. OnUpdate
 * feeds the touch phases to StartSwipe, EndSwipe and CancelSwipe; EndSwipe checks the time, then
 * DetectSwipeDirection checks the length against GetRequiredSwipeDistance and picks the direction.
 * The required distance is worked out from the current screen on each check, so a rotation or a
 * changed mode takes effect at the next swipe.
 */
#include "game/run/FastSwipeController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/run/SwipeScreen.h"

const char* SwipeDistanceModeName(SwipeDistanceMode mode) {
  switch (mode) {
    case SwipeDistanceMode::Pixels:
      return "Pixels";
    case SwipeDistanceMode::ScreenPercentage:
      return "ScreenPercentage";
    case SwipeDistanceMode::PhysicalDistance:
      return "PhysicalDistance";
  }
  return "Unknown";
}

namespace {
// Zero, negative and NaN densities fail the first test and infinity fails the second, so the
// caller can multiply by an accepted density.
bool HasDensity(const SwipeScreenSize& screen) {
  return screen.dpi > 0 && std::isfinite(screen.dpi);
}
}  // namespace

float FastSwipeController::GetRequiredSwipeDistance() const {
  return GetRequiredSwipeDistance(CurrentSwipeScreen());
}

float FastSwipeController::GetRequiredSwipeDistance(const SwipeScreenSize& screen) const {
  switch (distanceMode) {
    case SwipeDistanceMode::Pixels:
      return minSwipeDistance;
    case SwipeDistanceMode::ScreenPercentage:
      // The smaller side makes the distance the same in portrait and landscape: at 0.1, a
      // 1080x1920 screen asks for 108 pixels either way round.
      return minSwipePercentage * static_cast<float>(std::min(screen.width, screen.height));
    case SwipeDistanceMode::PhysicalDistance:
      // Without a usable density, the default 0.3 inches becomes 0.3 * 96 = 28.8 pixels.
      return minSwipeInches * (HasDensity(screen) ? screen.dpi : kDefaultDpi);
  }
  return minSwipeDistance;
}

void FastSwipeController::StartSwipe(const engine::Vec2& position) {
  startPos = position;
  startTime = engine::Time::time();
  isSwiping = true;
}

void FastSwipeController::EndSwipe(const engine::Vec2& position) {
  endPos = position;
  if (engine::Time::time() - startTime <= maxSwipeTime) DetectSwipeDirection();
  // Cleared after the event has been raised, so a listener still sees isSwiping as true.
  isSwiping = false;
}

void FastSwipeController::DetectSwipeDirection() {
  const engine::Vec2 d = endPos - startPos;
  const float length = glm::length(d);
  // A tap is no swipe, even where no distance is required.
  if (length <= 0.00001f || length < GetRequiredSwipeDistance()) return;
  // The length test above has ruled out a division by zero. With 50 pixels required, a movement of
  // (30, 40) has length 50 and passes, giving (0.6, 0.8): an upward swipe.
  const engine::Vec2 dir = d / length;
  // Equal extents count as vertical: jumps and slides win over lane changes.
  if (std::fabs(dir.x) > std::fabs(dir.y)) {
    if (dir.x > 0) {
      engine::LogInfo("Swipe Right");
      OnSwipeRight.Invoke();
    } else {
      engine::LogInfo("Swipe Left");
      OnSwipeLeft.Invoke();
    }
  } else if (dir.y > 0) {
    engine::LogInfo("Swipe Up");
    OnSwipeUp.Invoke();
  } else {
    engine::LogInfo("Swipe Down");
    OnSwipeDown.Invoke();
  }
}

void FastSwipeController::LogSwipeSettings() const {
  const SwipeScreenSize screen = CurrentSwipeScreen();
  const float required = GetRequiredSwipeDistance();
  engine::LogInfo("Screen: {}x{}, DPI: {}", screen.width, screen.height, screen.dpi);
  if (distanceMode == SwipeDistanceMode::PhysicalDistance && !HasDensity(screen))
    engine::LogWarning("The screen reports no density; swipes are measured at {} DPI", kDefaultDpi);
  engine::LogInfo("Required swipe distance: {:.1f} pixels ({} mode)", required,
                  SwipeDistanceModeName(distanceMode));
  const int smaller = std::min(screen.width, screen.height);
  // A screen side of zero would make the division below meaningless.
  if (distanceMode == SwipeDistanceMode::ScreenPercentage && smaller > 0)
    engine::LogInfo("That's {:.1f}% of smaller screen dimension",
                    required / static_cast<float>(smaller) * 100.0f);
}

void FastSwipeController::OnStart() {
  LogSwipeSettings();
}

void FastSwipeController::OnUpdate() {
  if (engine::Input::touchCount() == 0) return;
  const engine::Touch touch = engine::Input::GetTouch(0);
  switch (touch.phase) {
    case engine::TouchPhase::Began:
      StartSwipe(touch.position);
      break;
    case engine::TouchPhase::Ended:
      // A lift counts only after a StartSwipe that was not cancelled; otherwise startPos and
      // startTime would belong to an earlier touch.
      if (isSwiping) EndSwipe(touch.position);
      break;
    case engine::TouchPhase::Canceled:
      CancelSwipe();
      break;
    case engine::TouchPhase::Moved:
    case engine::TouchPhase::Stationary:
      break;
  }
}
