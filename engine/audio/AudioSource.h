#pragma once
// A component that plays one clip at a time.
//
// Playback runs on the real clock: a playing source advances by real seconds times its pitch,
// also while game time is paused, and a non-looping source stops by itself at the end of its
// clip. The global pause (AudioListener::SetPause) holds every source where it is without
// changing what isPlaying() reports. Switching the source off stops it.

#include <memory>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;

class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;        ///< What Play starts.
  AudioGroup group = AudioGroup::Master;  ///< The mixer group it feeds.
  float volume = 1;                       ///< Linear, 0..1.
  float pitch = 1;                        ///< Playback rate, 0.01..3.
  bool loop = false;
  float spatialBlend = 0;    ///< 0 plays flat, 1 fully placed at the object.
  bool playOnAwake = false;  ///< Plays each time the source is switched on.

  ~AudioSource() override;

  /// Plays the clip from its start (again, when already playing). Refused (logged) when the
  /// source is switched off or has no clip.
  void Play();
  /// Holds a playing source where it is; isPlaying() reads false until UnPause.
  void Pause();
  /// Goes on from where Pause held it.
  void UnPause();
  /// Stops and rewinds.
  void Stop();
  /// True from Play until Stop, Pause or the end of a non-looping clip.
  bool isPlaying() const { return state_ == State::Playing; }
  /// True while held by Pause.
  bool isPaused() const { return state_ == State::Paused; }
  /// Returns the playback position in seconds of the clip being played.
  float time() const { return time_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  enum class State { Stopped, Playing, Paused };
  State state_ = State::Stopped;
  float time_ = 0;
  std::shared_ptr<AudioClip> playing_;  // the clip of the current play
  int voice_ = 0;                       // the backend's voice, 0 when none
  bool voiceStarted_ = false;           // the backend voice was started for this play
  bool registered_ = false;
  int64_t playFrame_ = -1;  // the frame Play was called; it does not advance in that frame
};

}  // namespace engine
