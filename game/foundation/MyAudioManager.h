#pragma once
// Plays one-shot sounds on audio sources from the "PoolAudio" pool: a clip drawn at random and
// a pitch drawn or fixed. Nothing hands a source back, so the pool recycles by itself: a
// finished one-shot returns after its clip, and a full pool reuses its oldest source.

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "game/foundation/SoundSO.h"

namespace engine {
class Pool;
}

class MyAudioManager : public engine::Component {
 public:
  static constexpr const char* kPoolName = "PoolAudio";
  static constexpr int kPoolLimit = 32;

  /// The audio-source object the pool hands out.
  engine::Prefab audioSourceTemplate;
  engine::Pool* audioPool = nullptr;  ///< Looked up on first use.
  engine::Ref<engine::GameObject> auto_spawnedSound;
  engine::Ref<engine::AudioSource> auto_spawnedAs;

  MyAudioManager();
  /// Plays a sound; a sound without clips plays nothing.
  void PlaySound(const SoundSO& soundSO);
  void OnStart() override;

 private:
  /// Finds the pool and fills it with its sources.
  void OpenPool();
};

/// Plays a sound when its animation state is entered (bound to the animator's state events).
class OnAnimationStateEnter {
 public:
  const SoundSO* soundToPlay = nullptr;
  void OnStateEnter();
};
