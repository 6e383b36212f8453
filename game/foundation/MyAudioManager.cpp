/*
 * Turns a sound description into a playing pooled source. The constructor defines the template,
 * OpenPool finds and fills the pool, and PlaySound spawns a source, copies the sound's settings
 * onto it and schedules its return. Animation states reach the same path through the game manager.
 */
#include "game/foundation/MyAudioManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/pools/Pools.h"
#include "game/foundation/GameManager.h"

MyAudioManager::MyAudioManager() {
  audioSourceTemplate = {"PooledAudioSource", [](engine::GameObject& root) {
                           root.AddComponent<engine::AudioSource>()->group =
                               engine::AudioGroup::Effects;
                         }};
}

void MyAudioManager::OnStart() {
  if (!audioPool) OpenPool();
}

void MyAudioManager::OpenPool() {
  audioPool = &engine::Pools::Get(kPoolName);
  audioPool->SetLimit(kPoolLimit);
  audioPool->KeepAcrossScenes();
  // Every source the pool may hand out is made now, so a level's sounds make none.
  audioPool->Preload(audioSourceTemplate, kPoolLimit);
}

void MyAudioManager::PlaySound(const SoundSO& soundSO) {
  if (soundSO.Clip.empty()) {
    engine::LogWarning("PlaySound: a sound without clips");
    return;
  }
  // A sound may be requested before OnStart has run, so the pool is opened here too.
  if (!audioPool) OpenPool();
  const int clipIndex = engine::Random::Range(0, static_cast<int>(soundSO.Clip.size()));
  const float pitch = soundSO.RandomizePitch
                          ? engine::Random::Range(soundSO.RandomPitch.x, soundSO.RandomPitch.y)
                          : soundSO.Pitch;
  engine::GameObject* go =
      audioPool->Spawn(audioSourceTemplate, soundSO.Position, transform().rotation(), nullptr);
  auto* source = go ? go->GetComponent<engine::AudioSource>() : nullptr;
  auto_spawnedSound = go;
  auto_spawnedAs = source;
  if (!source) {
    engine::LogWarning("PlaySound: the pooled template has no audio source");
    return;
  }
  source->clip = soundSO.Clip[clipIndex];
  source->spatialBlend = soundSO.SpatialBlend;
  source->volume = soundSO.Volume;
  source->loop = soundSO.Loop;
  source->pitch = pitch;
  source->Play();
  // Pitch changes the playing speed, so the clip's length is divided by it: a 2 s clip at pitch 2
  // goes back after 1.1 s. Loops and pitches of zero or less get no timed return.
  if (!soundSO.Loop && source->clip && pitch > 0)
    audioPool->Despawn(go, source->clip->length() / pitch + 0.1f);
}

void OnAnimationStateEnter::OnStateEnter() {
  if (soundToPlay && GameManager::instance && GameManager::instance->myAudioManager)
    GameManager::instance->myAudioManager->PlaySound(*soundToPlay);
}
