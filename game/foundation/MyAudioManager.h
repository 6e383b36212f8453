#pragma once
// Plays one-shot sounds: a clip drawn at random, a pitch drawn or fixed, on a pooled source.

#include "engine/core/Component.h"
#include "game/foundation/AudioOutputPort.h"
#include "game/foundation/SoundSO.h"

class MyAudioManager : public engine::Component {
 public:
  SoundPlay auto_lastPlay;  ///< What the last PlaySound asked for.

  /// Plays a sound; a sound without clips plays nothing.
  void PlaySound(const SoundSO& soundSO);
};

/// Plays a sound when its animation state is entered (bound to the animator's state events).
class OnAnimationStateEnter {
 public:
  const SoundSO* soundToPlay = nullptr;
  void OnStateEnter();
};
