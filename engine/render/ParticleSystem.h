#pragma once
// Particle systems: simulated in game time (they stand still at time scale 0) and drawn by
// the renderer as camera-facing quads, blended, in world space.
//
// Play starts emission (rate over time and the bursts, timed from the Play); a non-looping
// system stops emitting after `duration`. Stop ends emission at once (live particles fade
// out unless `clear`). isPlaying is true from Play until Stop, or until a finished
// non-looping system has no particles left. Emit(n) adds particles at once, playing or not.
// Particles draw from a random sequence of their own, never from the run's.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Color.h"

namespace engine {

class Material;
class Texture;

class ParticleSystem : public Component {
 public:
  struct Burst {
    float time = 0;  ///< Game seconds after Play (within each loop).
    int count = 10;
  };
  struct Particle {
    Vec3 position, velocity;
    float age = 0, lifetime = 1, size = 0.2f;
    Color color;
  };
  enum class Shape { Sphere, Cone };

  ParticleSystem();

  // ---- Settings ----------------------------------------------------------------------------
  float duration = 1;  ///< Game seconds of one emission cycle.
  bool loop = true;
  bool playOnEnable = true;
  Vec2 startLifetime{1, 1};  ///< Range (inclusive), game seconds.
  Vec2 startSpeed{2, 2};
  Vec2 startSize{0.2f, 0.2f};
  Color startColor = Color::White();
  float endAlpha = 0;  ///< Alpha share at the end of life (fade out).
  float endSize = 1;   ///< Size share at the end of life.
  float gravity = 0;   ///< Multiplies 9.81 m/s^2 downward.
  float rateOverTime = 10;
  int maxParticles = 500;
  Shape shape = Shape::Cone;
  float shapeRadius = 0.1f;
  float coneAngle = 25;  ///< Degrees around the local forward (+z) axis.

  /// The drawing material (ShaderKind::Particle, a soft disc); replace to change the look.
  std::shared_ptr<Material> material;

  // ---- Control -----------------------------------------------------------------------------
  void Play();
  void Stop(bool clear = false);
  /// Adds n particles now.
  void Emit(int n);
  /// Replaces the bursts of the emission cycle.
  void SetBursts(std::vector<Burst> bursts) { bursts_ = std::move(bursts); }
  const std::vector<Burst>& bursts() const { return bursts_; }
  void Clear() { particles_.clear(); }
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  /// Advances the system by `dt` game seconds (the update hook does this every frame).
  void Simulate(float dt);

  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  void OnPoolReady() override;

 private:
  void EmitOne();
  /// The most particles the settings can have alive at once (bursts and rate over the
  /// longest lifetime), within the cap.
  size_t PeakCount(int cap) const;
  std::vector<Burst> bursts_;
  std::vector<Particle> particles_;
  bool playing_ = false, emitting_ = false;
  float cycleTime_ = 0;
  float rateCarry_ = 0;
};

}  // namespace engine
