#pragma once
// The look of a scene that shows the world, shared by the intro, menu and gameplay builders:
// the look service with its sky, clouds, sun, moon and ambience loop, the sunlight, and the
// curved-world controller with its per-level-type presets.

namespace engine {
class AudioSource;
class CurvedWorldController;
class GameObject;
}  // namespace engine

class myEnvironmentColors;
class MyCurvedWorldHelper;

struct WorldLook {
  engine::GameObject* root = nullptr;
  myEnvironmentColors* look = nullptr;
  MyCurvedWorldHelper* curved = nullptr;
  engine::CurvedWorldController* controller = nullptr;
  engine::AudioSource* ambience = nullptr;
};

/// Builds the look objects of a world scene; the bend starts at the normal preset.
WorldLook BuildWorldLook();

/// Holds the sun and the moon in the gaps of the sky that the run's display leaves free: the
/// moon left of the score, the sun right of it (under the counts and the hearts on a portrait
/// window).
void KeepSkyBodiesClearOfTheRunDisplay(const WorldLook& look);
