/*
 * Simulates particles on the CPU and keeps them in one vector that the renderer can read. Each
 * update ages, moves and removes the live particles first, then adds what the bursts and the rate
 * owe for that step. Play, Simulate and outside callers all add particles through Emit, which
 * applies the cap and switches to the particles' own random sequence before EmitOne draws from it.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

struct ParticleDefaults : Service {
  std::shared_ptr<Material> material;
  ParticleDefaults() {
    material = Material::Create(ShaderKind::Particle);
    material->transparent = true;
    material->SetMainTexture(Texture::SoftCircle(32));
  }
};

// The least room a system emitting by hand gets at its first particle.
constexpr size_t kHandRoom = 32;

// Particles draw from a sequence of their own: what they look like never shifts the draws of
// a seeded run, however long a system emits.
RandomSequence& ParticleDraws() {
  static RandomSequence draws(0x9a27c1e5u);
  return draws;
}

float InRange(const Vec2& r) {
  // A range with equal ends takes no draw from the sequence.
  return r.x == r.y ? r.x : Random::Range(r.x, r.y);
}

}  // namespace

ParticleSystem::ParticleSystem() = default;

void ParticleSystem::Play() {
  playing_ = emitting_ = true;
  cycleTime_ = 0;
  rateCarry_ = 0;
  // Simulate fires bursts strictly after the previous cycle time, so those at time 0 would be
  // missed unless they were emitted here.
  for (const Burst& b : bursts_)
    if (b.time <= 0) Emit(b.count);
}

void ParticleSystem::Stop(bool clear) {
  playing_ = emitting_ = false;
  if (clear) particles_.clear();
}

void ParticleSystem::Emit(int n) {
  if (n <= 0) return;
  // While this scope lives, the Random calls in EmitOne draw from the particles' sequence.
  RandomSequence::Scope own(ParticleDraws());
  int cap = maxParticles;
  // The lowest quality level halves the cap, 500 to 250, but leaves room for at least one
  // particle.
  if (QualitySettings::GetQualityLevel() == 0) cap = std::max(1, cap / 2);
  // Room for the most the settings can hold (or twice the room, for particles emitted by
  // hand) at once; a pooled system plays again in the same storage.
  const size_t wanted = std::min<size_t>(particles_.size() + std::max(n, 0), std::max(cap, 0));
  if (particles_.capacity() < wanted)
    particles_.reserve(
        std::min<size_t>(std::max({wanted, PeakCount(cap), particles_.capacity() * 2, kHandRoom}),
                         std::max(cap, 0)));
  for (int i = 0; i < n && static_cast<int>(particles_.size()) < cap; ++i)
    EmitOne();
}

size_t ParticleSystem::PeakCount(int cap) const {
  // Rate times the longest lifetime, plus one round of bursts: 10 per second living 1 second and a
  // burst of 10 make 20.
  double peak = std::max(0.0f, rateOverTime) * std::max(startLifetime.x, startLifetime.y);
  for (const Burst& b : bursts_)
    peak += std::max(b.count, 0);
  return static_cast<size_t>(std::clamp(std::ceil(peak), 0.0, double(std::max(cap, 0))));
}

void ParticleSystem::OnPoolReady() {
  particles_.reserve(PeakCount(maxParticles));
}

void ParticleSystem::EmitOne() {
  const Transform& t = transform();
  Particle p;
  Vec3 dir;
  if (shape == Shape::Sphere) {
    // A direction uniform on the sphere.
    float z = Random::Range(-1.0f, 1.0f), a = Random::Range(0.0f, 6.2831853f);
    // An even z with the matching circle radius covers the sphere evenly; drawing two angles
    // evenly would crowd the poles.
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    dir = Vec3(r * std::cos(a), r * std::sin(a), z);
  } else {
    // The tangent grows without bound toward 90 degrees, hence the limit of 89.
    float spread = std::tan(glm::radians(std::clamp(coneAngle, 0.0f, 89.0f)));
    // The square root spreads points evenly over the cone's disc. Without it they would gather
    // around the axis.
    float a = Random::Range(0.0f, 6.2831853f), d = std::sqrt(Random::Value()) * spread;
    dir = glm::normalize(Vec3(std::cos(a) * d, std::sin(a) * d, 1));
  }
  Vec3 worldDir = t.TransformDirection(dir);
  p.position = t.position() + worldDir * (shapeRadius * Random::Value());
  p.velocity = worldDir * InRange(startSpeed);
  // The floor keeps a lifetime above zero, so age divided by lifetime stays defined.
  p.lifetime = std::max(0.01f, InRange(startLifetime));
  p.size = InRange(startSize);
  p.color = startColor;
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  // Existing particles move before new ones are emitted, so a new particle starts at age 0 and the
  // expired ones have already made room under the cap.
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y -= 9.81f * gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (emitting_) {
    const float before = cycleTime_, after = cycleTime_ + dt;
    // The window excludes its start and includes its end, so a burst on the border of two steps
    // fires once.
    for (const Burst& b : bursts_)
      if (b.time > before && b.time <= after && b.time <= duration) Emit(b.count);
    // The fraction carries over: at 10 per second and steps of 0.016, each adds 0.16, and the
    // seventh reaches 1.12, emits one and keeps 0.12.
    rateCarry_ += rateOverTime * dt;
    const int due = static_cast<int>(rateCarry_);
    rateCarry_ -= due;
    Emit(due);
    cycleTime_ = after;
    if (cycleTime_ >= duration) {
      if (loop && duration > 0) {
        // The overshoot is kept so loops do not drift: 0.98 plus 0.04 with duration 1 wraps to
        // 0.02. Bursts up to that point, including those at time 0, fire now, since the next step
        // looks only past it.
        cycleTime_ = std::fmod(cycleTime_, duration);
        for (const Burst& b : bursts_)
          if (b.time <= cycleTime_) Emit(b.count);
      } else {
        emitting_ = false;
      }
    }
  }
  // A finished system still counts as playing until its last particle is gone.
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::OnEnable() {
  // A material set beforehand is kept; otherwise systems share the default one, so editing it
  // changes them together.
  if (!material) material = Engine::Current().Service<ParticleDefaults>().material;
  Engine::Current().Service<Renderer>().Add(this);
  if (playOnEnable) Play();
}

void ParticleSystem::OnDisable() {
  if (!Engine::Exists()) return;
  if (auto* r = Engine::Current().FindService<Renderer>()) r->Remove(this);
}

void ParticleSystem::OnUpdate() {
  Simulate(Time::deltaTime());
}

}  // namespace engine
