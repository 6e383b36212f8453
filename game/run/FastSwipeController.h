#pragma once
// Turns the first touch on the screen into four swipe events. A swipe is recognised when the
// finger is lifted: long enough by the chosen distance rule and no longer than maxSwipeTime
// seconds of game time (so a pause holds the swipe clock).

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

struct SwipeScreenSize;

enum class SwipeDistanceMode { Pixels = 0, ScreenPercentage = 1, PhysicalDistance = 2 };

/// Returns the mode's name as the settings log writes it.
const char* SwipeDistanceModeName(SwipeDistanceMode mode);

class FastSwipeController : public engine::Component {
 public:
  SwipeDistanceMode distanceMode = SwipeDistanceMode::ScreenPercentage;
  float minSwipeDistance = 50;      ///< Pixels, in Pixels mode.
  float minSwipePercentage = 0.1f;  ///< Share of the smaller screen side, in ScreenPercentage mode.
  float minSwipeInches = 0.3f;      ///< Inches, in PhysicalDistance mode.
  float maxSwipeTime = 1;           ///< Longest swipe, game seconds (inclusive).

  engine::Vec2 startPos{0}, endPos{0};  ///< Screen pixels, y up.
  float startTime = 0;                  ///< Game time the swipe began.
  bool isSwiping = false;

  engine::Event<> OnSwipeUp, OnSwipeDown, OnSwipeLeft, OnSwipeRight;

  /// The density assumed for a screen that reports none (or a nonsense one).
  static constexpr float kDefaultDpi = 96;

  /// Returns the distance in pixels a swipe must cover, by distanceMode and the screen now.
  float GetRequiredSwipeDistance() const;
  /// The same for a given screen.
  float GetRequiredSwipeDistance(const SwipeScreenSize& screen) const;
  /// Begins a swipe at a screen position, game time now.
  void StartSwipe(const engine::Vec2& position);
  /// Ends the swipe at a screen position; raises its event when it was quick enough.
  void EndSwipe(const engine::Vec2& position);
  void CancelSwipe() { isSwiping = false; }
  /// Raises the event of the direction from startPos to endPos when it is long enough; a
  /// movement of no length is never a swipe, whatever the distance rule.
  void DetectSwipeDirection();
  /// Writes the screen and the distance rule to the log.
  void LogSwipeSettings() const;

  void OnStart() override;
  void OnUpdate() override;
};
