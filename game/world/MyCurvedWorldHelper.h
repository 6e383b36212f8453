#pragma once
// The bend of the world per level type: a preset for normal levels and the corridor, one for
// stampede levels and one for boss levels, each set on the scene's curved-world controller at
// once or blended to over the mode's duration (game time). A blend is never cancelled: a set
// during a blend is overtaken by the blend's next step.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class CurvedWorldController;
}

class MyCurvedWorldHelper : public engine::Component {
 public:
  engine::Ref<engine::CurvedWorldController> cwController;
  float tweenDurationNormal = 4;  ///< Game seconds of each mode's blend.
  float tweenDurationStampede = 7;
  float tweenDurationBoss = 7;
  // Per mode and direction: x the bend size, y the bend offset (metres ahead where it begins).
  engine::Vec2 normalHorizontalSizeOffset{0.8f, 15}, normalVerticalSizeOffset{1.2f, 12};
  engine::Vec2 stampedeHorizontalSizeOffset{-1.2f, 12}, stampedeVerticalSizeOffset{1.8f, 10};
  engine::Vec2 bossHorizontalSizeOffset{0.3f, 18}, bossVerticalSizeOffset{0.9f, 14};

  /// Sets the mode's bend at once.
  void SetCurvedNormal();
  void SetCurvedStampede();
  void SetCurvedBoss();
  /// Blends the four bend values to the mode's preset over its duration (game time).
  void PlayCurvedWorldNormal();
  void PlayCurvedWorldStampede();
  void PlayCurvedWorldBoss();

 private:
  void Set(const engine::Vec2& horizontal, const engine::Vec2& vertical);
  void Blend(const engine::Vec2& horizontal, const engine::Vec2& vertical, float seconds);
};

/// Writes the little-planet and classic-runner bends into the global values every frame while
/// their switches are on; both start off.
class MyCurvedController : public engine::Component {
 public:
  bool littlePlanetExecute = false;
  float littlePlanetSize = 0, littlePlanetOffset = 0;
  bool classicRunnerExecute = false;
  float classicRunnerSizeX = 0, classicRunnerSizeY = 0;
  float classicRunnerOffsetX = 0, classicRunnerOffsetY = 0;

  void OnStart() override;
  void OnUpdate() override;
  void SetLittlePlanetCurve();
  void SetClassicRunnerCurve();
};
