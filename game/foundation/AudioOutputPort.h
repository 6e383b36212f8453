#pragma once
// Where the game's sounds and music meet the audio engine. MyAudioManager hands each one-shot
// to SoundOutput (the app's plays it on a source from the "PoolAudio" pool); MyMusicComponent
// drives a MusicSource. The base classes only record (headless runs, tests).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

/// One play of a sound, with the values to set on the pooled source, in this order: clip,
/// spatial blend, volume, loop, pitch; then play.
struct SoundPlay {
  std::string clip;
  float spatialBlend = 0, volume = 1;
  bool loop = false;
  float pitch = 1;
  engine::Vec3 position{0};
  engine::Quat rotation{1, 0, 0, 0};
};

class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  /// Spawns a source from the "PoolAudio" pool at the position and plays the clip on it.
  virtual void Play(const SoundPlay& play) { played.push_back(play); }

  static SoundOutput& Current();
  static void Install(std::shared_ptr<SoundOutput> output);

  std::vector<SoundPlay> played;
};

/// The music track's source as MyMusicComponent sees it.
class MusicSource {
 public:
  virtual ~MusicSource() = default;
  virtual float volume() const { return volume_; }
  virtual void SetVolume(float v) { volume_ = v; }
  virtual void Play() { playing_ = true, paused_ = false, ++plays; }
  virtual void Stop() { playing_ = false, paused_ = false; }
  virtual void Pause() { paused_ = playing_; }
  virtual void UnPause() { paused_ = false; }
  virtual bool isPlaying() const { return playing_ && !paused_; }
  /// Whether the source was set to play when created.
  virtual bool playOnAwake() const { return playOnAwake_; }

  float volume_ = 1;
  bool playing_ = false, paused_ = false, playOnAwake_ = false;
  int plays = 0;
};
