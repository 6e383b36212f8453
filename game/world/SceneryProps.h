#pragma once
// Scenery props that vary at every showing and small ambient actors: a random variant, place,
// heading, mesh or texture when a pooled room or prop is switched on; birds that take off one
// after another or fly along random paths; running animals in turn; sparks; blinking car
// lights; a car that drives past again and again; spinners and movers; shadows and decor held
// in place; physical props that start at rest. Waits are in game time and end when the object
// is switched off.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/util/NoRepeatPicker.h"

namespace engine {
class BaseRenderer;
class MeshRenderer;
class Mesh;
class ParticleSystem;
class RawImage;
class Rigidbody;
class Texture;
class Tween;
}  // namespace engine
class RandomIntPicker;

class MyRandomEnabeler : public engine::Component {
 public:
  std::vector<engine::GameObject*> objects;
  bool usePositionOffset = false;
  std::vector<float> array_posOffsetsX, array_posOffsetsY, array_posOffsetsZ;
  bool useScaleOffset = false;
  std::vector<float> array_scaleOffsets;
  engine::GameObject* selectedGo = nullptr;
  void OnEnable() override;
};

class MyTransfomRandomActivator : public engine::Component {
 public:
  engine::Ref<engine::GameObject> objectToMove;
  std::vector<engine::GameObject*> array_transforms;
  void OnEnable() override;
};

class MyRandomRotator : public engine::Component {
 public:
  engine::Ref<engine::GameObject> objToRotate;
  void OnEnable() override;
};

class MyMeshChanger : public engine::Component {
 public:
  std::vector<std::shared_ptr<engine::Mesh>> array_meshesToSwap;
  engine::Ref<engine::MeshRenderer> myMeshFilter;
  void OnEnable() override;
};

class MyTextureChanger : public engine::Component {
 public:
  std::vector<std::shared_ptr<engine::Texture>> array_texturesToSwap;
  engine::Ref<engine::BaseRenderer> myRenderer;
  std::string myTextureID = "_Texture";
  int newIndex = 0, oldIndex = 0;
  void OnEnable() override;
  /// An index that avoids the previous one (at most four draws, so it can still come back).
  int GetRandomInt();
};

class MyCablesHelper : public engine::Component {
 public:
  engine::Ref<engine::GameObject> cablesEntire, cablesBroken;
  void SetCables(bool isBroken);
};

class MySparksSpawner : public engine::Component {
 public:
  std::vector<engine::ParticleSystem*> particlesToPlay;
  engine::Vec2 startTime{0.5f, 2}, waitTime{1.5f, 4};
  void OnEnable() override;
  void OnDisable() override { CancelCalls("SpawnSpark"); }
  void SpawnSpark();
};

class MyPathSpawner : public engine::Component {
 public:
  std::vector<engine::GameObject*> array_runnersGo;
  engine::Vec2 startTime{0.5f, 2}, waitTime{3, 6};
  int auto_randomInt = 0;
  void OnEnable() override;
  void OnDisable() override { CancelCalls("PlayTween"); }
  void PlayTween();

 private:
  engine::NoRepeatPicker picker_;
};

class MyBirdsSpawner : public engine::Component {
 public:
  std::vector<engine::GameObject*> array_birdsGo;      ///< Two birds.
  std::vector<std::vector<engine::Vec3>> array_paths;  ///< Local points of each path.
  std::vector<engine::Tween*> array_moveScriptsRefs;   ///< Each bird's path mover.
  engine::Vec2 startTime{0.5f, 2}, waitTime{4, 8};
  engine::Ref<RandomIntPicker> randomIntRef;
  int auto_randomIntPath = 0, auto_randomIntBird = 0;
  void OnEnable() override;
  void OnDisable() override { CancelCalls("Spawn"); }
  void Spawn();
  void ResetWaitTime();
  void ResetSpawners();
};

class MyBirdsActivator : public engine::Component {
 public:
  std::vector<engine::GameObject*> birds;
  engine::Vec2 minMaxBirdsCount{2, 4}, timeBetweenActivation{0.05f, 0.2f};
  engine::Ref<engine::Tween> tweenToPlay;
  int auto_randomMaxCount = 0, auto_counter = 0;
  void OnEnable() override;
  void OnDisable() override;
  void CheckIfStop();

 private:
  engine::Routine Activate();
  engine::RoutineHandle activate_;
};

class MyCarBlinker : public engine::Component {
 public:
  std::vector<engine::GameObject*> array_lights;
  engine::Vec2 minMaxRepeatTime{1.5f, 3}, minMaxBlinkTime{0.08f, 0.15f};
  engine::GameObject* auto_selectedLight = nullptr;
  void OnEnable() override { ResetEnumerator(); }
  void ResetEnumerator();

 private:
  engine::Routine BlinkLight();
};

class MyDiloJeep : public engine::Component {
 public:
  float speed = 3;
  engine::Vec2 waitTime{2, 5};
  engine::Ref<engine::GameObject> CarToDisable;
  float startPosX = 15, finishPosX = -15;
  void OnEnable() override;
  void OnUpdate() override;

 private:
  engine::Routine Wait();
};

class ItemRotator : public engine::Component {
 public:
  float auto_startRotationY = 0;
  float rotationSpeed = -3;  ///< Degrees per frame.
  void OnEnable() override;
  void OnUpdate() override;
};

class MyRotate : public engine::Component {
 public:
  float xAngleSpeed = 0, yAngleSpeed = 0, zAngleSpeed = 0;  ///< Degrees per frame.
  void OnUpdate() override;
};

class SimpleMove : public engine::Component {
 public:
  float speed = 1;
  bool isSpaceLocal = false;
  void OnUpdate() override;
};

class Movement : public engine::Component {
 public:
  engine::Vec3 movementVector{0};
  void OnUpdate() override;
};

class MyScroller : public engine::Component {
 public:
  engine::Ref<engine::RawImage> _img;
  float _x = 0, _y = 0;
  void OnUpdate() override;
};

class myShadowFollower : public engine::Component {
 public:
  float auto_yStartPos = 0;
  void OnStart() override;
  void OnUpdate() override;
};

class MyLockPosition : public engine::Component {
 public:
  engine::Ref<engine::GameObject> objectToLock;
  bool lockX = false;
  float posX = 0;
  bool lockY = false;
  float posY = 0;
  bool lockZ = false;
  float posZ = 0;
  void OnUpdate() override;
};

class ReCenterComponent : public engine::Component {
 public:
  void OnEnable() override;
};

class ResetRigidbodies : public engine::Component {
 public:
  engine::Rigidbody* rb = nullptr;
  void OnWake() override;
  void OnEnable() override;
};
