#include "game/foundation/MyAudioManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/foundation/GameManager.h"

void MyAudioManager::PlaySound(const SoundSO& soundSO) {
  if (soundSO.Clip.empty()) {
    engine::LogWarning("PlaySound: a sound without clips");
    return;
  }
  const int clip = engine::Random::Range(0, static_cast<int>(soundSO.Clip.size()));
  const float pitch = soundSO.RandomizePitch
                          ? engine::Random::Range(soundSO.RandomPitch.x, soundSO.RandomPitch.y)
                          : soundSO.Pitch;
  SoundPlay play;
  play.clip = soundSO.Clip[clip];
  play.spatialBlend = soundSO.SpatialBlend;
  play.volume = soundSO.Volume;
  play.loop = soundSO.Loop;
  play.pitch = pitch;
  play.position = soundSO.Position;
  play.rotation = transform().rotation();
  auto_lastPlay = play;
  SoundOutput::Current().Play(play);
}

void OnAnimationStateEnter::OnStateEnter() {
  if (soundToPlay && GameManager::instance && GameManager::instance->myAudioManager)
    GameManager::instance->myAudioManager->PlaySound(*soundToPlay);
}
