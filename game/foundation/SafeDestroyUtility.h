#pragma once
// Hides an object now and destroys it some frames or seconds later, from a hidden runner
// object that survives scene changes (so a scene change never cuts the wait short).

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class SafeDestroyUtility {
 public:
  /// The runner that carries the waits; one per process, created on first use.
  class SafeDestroyRunner : public engine::Component {
   public:
    static engine::Ref<SafeDestroyRunner> _instance;
  };

  /// Switches the object off at once and destroys it `delayFrames` frames later (0: at the
  /// end of this frame).
  static void SafeDestroy(engine::GameObject* object, int delayFrames);
  /// Destroys a component `delayFrames` frames later, without switching anything off.
  static void SafeDestroy(engine::Component* component, int delayFrames);
  /// Waits `delaySeconds` of game time, switches the object off, and destroys it a frame later.
  static void SafeDestroy(engine::GameObject* object, float delaySeconds);

  /// Returns the runner, creating it when needed.
  static SafeDestroyRunner& Runner();
};
