#pragma once
// The audio service: owns the backend, the mixer values, the global pause and the playback
// state of every live source. It updates in the audio step (Engine::onAudio), on the real clock.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"

namespace engine {

class AudioSource;
class AudioListener;

class AudioSystem : public Service {
 public:
  AudioSystem();
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  /// Chooses the backend of systems created from now on (Silent for --mute). OpenAL falls back
  /// to Silent when no device opens.
  static void SetDefaultBackend(AudioBackendKind kind);
  static AudioBackendKind defaultBackend();
  /// The audio system of the live engine, or null when none exists.
  static AudioSystem* Live();

  AudioBackendKind backendKind() const { return backend_->kind(); }

  // ---- Mixer ----------------------------------------------------------------------------------
  bool SetParameter(const std::string& name, float decibels);
  bool GetParameter(const std::string& name, float& out) const;
  float GroupGain(AudioGroup group) const;

  // ---- Global pause ---------------------------------------------------------------------------
  void SetPause(bool paused);
  bool paused() const { return paused_; }

  // ---- Inspection -----------------------------------------------------------------------------
  /// Returns the gain the backend plays a source with (volume x group x master).
  float EffectiveGain(const AudioSource& source) const;
  /// Returns what the backend is given for a source: gain, pitch, loop, position by the ears.
  VoiceParams ParamsOf(const AudioSource& source) const;
  /// Returns the state of a source's voice as the backend reports it.
  VoiceState BackendState(const AudioSource& source) const;
  int liveSources() const { return static_cast<int>(sources_.size()); }

  /// Advances every playing source by the real time of this frame; called in the audio step
  /// (Engine::onAudio).
  void Update();

 private:
  friend class AudioSource;
  friend class AudioListener;
  void Register(AudioSource& s);
  void Unregister(AudioSource& s);
  void Register(AudioListener& l);
  void Unregister(AudioListener& l);
  /// Brings the backend voice in line with the source's state; `restart` plays from time_.
  void Sync(AudioSource& s, bool restart);
  void ApplyParams(AudioSource& s);

  std::unique_ptr<AudioBackend> backend_;
  std::map<std::string, float> decibels_;
  std::vector<AudioSource*> sources_;
  std::vector<AudioListener*> listeners_;
  bool paused_ = false;
  ListenerToken audioToken_ = 0;
};

}  // namespace engine
