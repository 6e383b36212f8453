#pragma once
// What plays the sound: OpenAL Soft, or a silent twin that keeps the same states. The audio
// system decides when voices start, pause and end (on the real clock); a backend only follows.

#include <memory>

#include "engine/core/Math.h"

namespace engine {

class AudioClip;

enum class AudioBackendKind { Silent, OpenAL };
enum class VoiceState { Stopped, Playing, Paused };

/// What a voice plays with; positions are relative to the listener (x right, y up, z ahead).
struct VoiceParams {
  float gain = 1;
  float pitch = 1;
  bool loop = false;
  Vec3 position{0, 0, 0};
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual AudioBackendKind kind() const = 0;
  /// Makes a voice; returns its id (> 0).
  virtual int OpenVoice() = 0;
  virtual void CloseVoice(int voice) = 0;
  /// Starts a clip from `offset` seconds.
  virtual void Start(int voice, const AudioClip& clip, float offset) = 0;
  virtual void Pause(int voice) = 0;
  virtual void Resume(int voice) = 0;
  virtual void Stop(int voice) = 0;
  virtual void Apply(int voice, const VoiceParams& params) = 0;
  /// Returns the state as the backend itself reports it.
  virtual VoiceState State(int voice) const = 0;
};

/// Keeps every voice's state and parameters and makes no sound.
std::unique_ptr<AudioBackend> MakeSilentBackend();
/// Opens the default device through OpenAL Soft; null (logged) when no device opens.
std::unique_ptr<AudioBackend> MakeOpenAlBackend();

}  // namespace engine
