#pragma once
// Camera shakes: one-shot jolts (a footstep, a roar, a hit) played on a camera from presets.
// A CameraShaker on the camera's object adds the sum of its running shakes to the object's
// local pose after the tweens of the frame and takes it off again before the next frame's
// tweens, so tweens and parents that move the camera never see the shake. Game time: shakes
// hold while the game is paused.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// One shake: smooth noise on each axis, at full strength after `fadeIn` and fading to nothing
/// at `duration` (quadratically).
struct CameraShakePreset {
  std::string name;
  float duration = 0.4f;          ///< Game seconds.
  float fadeIn = 0.02f;           ///< Game seconds to full strength.
  float frequency = 18;           ///< Noise cycles per second.
  Vec3 positionAmplitude{0.05f};  ///< Largest local offset per axis, metres.
  Vec3 rotationAmplitude{0.8f};   ///< Largest local turn per axis, degrees.

  /// The presets of the game: a heavy footstep, a long roar, a sharp hit.
  static CameraShakePreset Step();
  static CameraShakePreset Roar();
  static CameraShakePreset Hit();
};

class CameraShaker : public Component {
 public:
  /// Starts a shake; several run at once and add up.
  void Play(const CameraShakePreset& preset);
  /// Stops every shake; the pose is back at rest from the next frame.
  void StopAll() { shakes_.clear(); }
  int runningCount() const { return static_cast<int>(shakes_.size()); }
  /// The offset added this frame (zero when at rest).
  const Vec3& currentOffset() const { return offset_; }

  /// The shaker of the main camera, or null.
  static CameraShaker* OfMainCamera();

  void OnWake() override { shakes_.reserve(kRoomForShakes); }
  void OnUpdate() override;      // takes last frame's shake off
  void OnLateUpdate() override;  // adds this frame's shake
  void OnDisable() override;

 private:
  struct Running {
    CameraShakePreset preset;
    float time = 0;
    float seed = 0;
  };
  void Restore();
  // Footsteps, a roar and a hit can overlap: room for that many, made once, so the first
  // shakes of a level allocate nothing.
  static constexpr size_t kRoomForShakes = 4;
  std::vector<Running> shakes_;
  Vec3 offset_{0}, turn_{0};
  bool applied_ = false;
  float nextSeed_ = 3;
};

}  // namespace engine
