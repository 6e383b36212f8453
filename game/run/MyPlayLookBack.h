#pragma once
// The runner's glances back over the shoulder at what chases it, in stampede and boss levels:
// a loop that looks ahead for a while, then at one of the look-back points for a while. Game
// time; the loop ends when the model is switched off.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class HeadLook;
}

class MyPlayLookBack : public engine::Component {
 public:
  bool canStartLookingBack = false;
  bool randomizeStartLookingBack = false;
  engine::Ref<engine::HeadLook> lookAnimatorRef;   ///< Empty: the head-look of this object.
  std::vector<engine::GameObject*> objectsToLook;  ///< Set by the runner at spawn.
  engine::Vec2 lookingBackWaitTime{0.6f, 1.1f};    ///< Game seconds looking back.
  engine::Vec2 lookingNormalWaitTime{1.5f, 3.5f};  ///< Game seconds looking ahead.
  engine::GameObject* auto_playerLookAt = nullptr;
  int auto_randomInt = 0;

  void OnWake() override;
  void OnEnable() override;
  /// Starts a loop (a running one goes on too).
  void StartLookBack();
  /// Looks ahead and stops every loop.
  void StopLookBack();
  bool isLookingBack() const { return RunningRoutines("LookBack") > 0; }

 private:
  engine::Routine LookBack();
  void LookAt(engine::GameObject* target);
};
