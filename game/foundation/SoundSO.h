#pragma once
// A one-shot sound: its clips (one drawn per play), volume, pitch or pitch range, spatial
// blend, loop flag and position.

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"

struct SoundSO {
  std::vector<std::shared_ptr<engine::AudioClip>> Clip;
  float SpatialBlend = 0;  ///< 0 flat … 1 fully positional.
  bool Loop = false;
  bool RandomizePitch = false;
  engine::Vec2 RandomPitch{0.85f, 1.15f};
  float Volume = 1;
  float Pitch = 1;
  engine::Vec3 Position{0};
};
