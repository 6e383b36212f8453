#pragma once
// The hand-held sway of the gameplay and zone-screen cameras: while active and with trauma
// above 0, the object's local position and rotation follow smooth noise scaled by the trauma,
// which decays; otherwise the object eases back to rest at the fraction frame time per frame.
// Game time.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class MyJiggle : public engine::Component {
 public:
  bool camShakeAcive = true;
  float trauma = 0.1f;  ///< 0..1; see Trauma.
  float jiggleSpeed = 1;
  float jiggleAmountX = 0.8f, jiggleAmountY = 0.8f, jiggleAmountZ = 0.8f;     ///< At trauma 1.
  float jiggleRotAmountX = 17, jiggleRotAmountY = 17, jiggleRotAmountZ = 17;  ///< Degrees.
  float traumaDepthMag = 0.6f;
  float traumaDecay = 1.3f;
  float timeCounter = 0;

  float Trauma() const { return trauma; }
  /// Sets the trauma, clamped to 0..1.
  void SetTrauma(float value);

  void StartJiggle() { camShakeAcive = true; }
  void StopJiggle() { camShakeAcive = false; }
  /// Puts the object back at rest and restarts the noise walk; trauma and switch stay.
  void ResetJiggle();

  float GetFloat(float seed) const;
  engine::Vec3 GetVecPosition() const;
  engine::Vec3 GetVec3() const;

  void OnUpdate() override;
};
