#pragma once
// The backgrounds of the run: a far background that follows the runner's x while a run is
// played, a mountain band whose texture slides one way in normal levels and the other way in
// stampede and boss levels, a background placed per background type, and the herds of
// background dinosaurs that rooms show in runs of two to four with pauses between.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class BaseRenderer;
class GameObject;
class Material;
class Spawner;
}  // namespace engine
namespace u_gameplay_manager {
class UGameplayManager;
}

/// Keeps its object at the followed object's x plus an offset while a run is being played.
class myBGFollow : public engine::Component {
 public:
  engine::Ref<engine::GameObject> objectToFollow;
  float xOffset = 0;
  void OnUpdate() override;
};

/// Slides the mountain band's "_MainTexture" offset in physics steps while scrolling.
class MyBgScrollHelper : public engine::Component {
 public:
  bool startScrolling = false;
  engine::Vec2 scrollSpeed_Mountains{-0.01f, 0};  ///< Offset per second, normal levels.
  engine::Vec2 scrollSpeed_MountainsInv{0.01f, 0};
  engine::Ref<engine::BaseRenderer> rendMountains;
  bool auto_isScrolling = false;
  engine::Vec2 currentSpeedMountains{0};
  engine::Vec2 offsetMountains{0};

  void OnStart() override;
  void OnFixedStep() override;
  /// Starts sliding, the inverted way in stampede and boss levels.
  void StatScroll(bool invert);
  void StopScroll() { auto_isScrolling = false; }
  void RestartScroll() { auto_isScrolling = true; }

 private:
  void Write();
};

/// Slides a band drawn as repeated tiles with the "_MainTexture" offset of its renderer's
/// material, as the texture of one flat strip would slide: one tile width against each unit of
/// offset, wrapped, so that the tiles (one more than the band holds) always cover the band.
class BandTileSlide : public engine::Component {
 public:
  engine::Ref<engine::BaseRenderer> rend;
  float tileWidth = 1;  ///< In the local units of the tiles' parent.
  void OnLateUpdate() override;
};

/// Places the background and sets the fog offset of its two materials per background type.
class MyBgType : public engine::Component {
 public:
  struct TypeValues {
    bool execute = false;
    engine::Vec3 position{0};
    float fogOffset = 0, fogOffsetMountains = 0;
  };
  engine::Ref<engine::GameObject> background;
  engine::Ref<engine::BaseRenderer> BgMat, BgMountainsMat;
  TypeValues intro, valley, brachi;

  void OnStart() override;
  /// "intro", "valley" or "brachi"; any other type changes nothing.
  void SetBgType(const std::string& myType);
};

/// The run-wide counter of background herds: yes for a run of rooms, then no for a pause.
class BgDinoSpawner : public engine::Component {
 public:
  engine::Vec2 minMaxToSpawn{2, 5};
  int auto_minMaxToSpawnSelected = 0;
  int auto_toSpawnCounter = 0;
  engine::Vec2 minMaxCooldown{1, 3};
  int auto_minMaxCooldownSelected = 0;
  int auto_cooldownCounter = 0;

  void OnEnable() override { ResetSpawner(); }
  bool CheckIfCanSpawn();
  void ResetSpawner();
  void CheckForCooldown();
};

/// On a room: a second after the room shows (real time), asks the run's herd counter and
/// spawns the room's herd when it answers yes.
class BgDinoEnabler : public engine::Component {
 public:
  bool isMenu = false;
  engine::Ref<engine::Spawner> bgDinoSpawner;
  engine::Ref<u_gameplay_manager::UGameplayManager> auto_gameplayManRef;

  void OnEnable() override;
  void SpawnDino();
};

/// On a background dinosaur: a new size, heading and place at every showing.
class BgDinoComponent : public engine::Component {
 public:
  std::vector<engine::Vec3> scaleOffsets;
  engine::Vec2 xOffsetRange{-1, 1}, yOffsetRange{0, 0}, zOffsetRange{-1, 1};
  engine::Vec3 auto_originalScale{1}, auto_randomRotation{0}, auto_spawnPosition{0};

  void OnWake() override;
  void OnEnable() override { ApplyRandomTransform(); }
  void ApplyRandomTransform();
};
