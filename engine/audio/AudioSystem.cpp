/*
 * Keeps the sources and listeners that are switched on, the mixer values and the global pause, and
 * turns them into calls on one backend. A change of state in a source reaches its voice through
 * Sync; Update then advances time_ in the audio step, ends plays that ran out and sends fresh
 * parameters. The end of a play is decided by time_, not by what the backend reports. The lists
 * hold plain pointers, so a component must unregister before it dies.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
AudioBackendKind& DefaultKind() {
  static AudioBackendKind kind = AudioBackendKind::OpenAL;
  return kind;
}
AudioSystem*& LiveSystem() {
  static AudioSystem* live = nullptr;
  return live;
}
constexpr float kMinPitch = 0.01f, kMaxPitch = 3.0f;
}  // namespace

AudioSystem::AudioSystem() {
  if (DefaultKind() == AudioBackendKind::OpenAL) backend_ = MakeOpenAlBackend();
  // Also taken when OpenAL was chosen but could not start, so backend_ is set from here on.
  if (!backend_) backend_ = MakeSilentBackend();
  decibels_ = {
      {"volumeMaster", 0.0f}, {"MasterVolume", 0.0f}, {"volumeMusic", 0.0f}, {"volumeSFX", 0.0f}};
  LiveSystem() = this;
  audioToken_ = Engine::Current().onAudio.AddListener([this] { Update(); });
}

AudioSystem::~AudioSystem() {
  if (Engine::Exists()) Engine::Current().onAudio.RemoveListener(audioToken_);
  // Sources may outlive the service while the engine tears down: leave them without a voice.
  for (AudioSource* s : sources_) {
    s->voice_ = 0;
    s->voiceStarted_ = false;
    // With registered_ false, the source's destructor does not look for a service to leave.
    s->registered_ = false;
  }
  for (AudioListener* l : listeners_)
    l->registered_ = false;
  // A system created later may have taken this slot, and its pointer must stay.
  if (LiveSystem() == this) LiveSystem() = nullptr;
}

void AudioSystem::SetDefaultBackend(AudioBackendKind kind) {
  DefaultKind() = kind;
}
AudioBackendKind AudioSystem::defaultBackend() {
  return DefaultKind();
}
AudioSystem* AudioSystem::Live() {
  return LiveSystem();
}

// ---- Mixer -------------------------------------------------------------------------------------

bool AudioSystem::SetParameter(const std::string& name, float decibels) {
  auto it = decibels_.find(name);
  if (it == decibels_.end()) return false;
  if (std::isnan(decibels)) {
    LogWarning("Audio: mixer parameter {} set to NaN; kept at {} dB", name, it->second);
    return false;
  }
  // -200 is stored as -80 and 35 as 20; infinities are clamped too.
  it->second = std::clamp(decibels, AudioMixer::kSilentDecibels, AudioMixer::kMaxDecibels);
  return true;
}

bool AudioSystem::GetParameter(const std::string& name, float& out) const {
  auto it = decibels_.find(name);
  if (it == decibels_.end()) return false;
  out = it->second;
  return true;
}

float AudioSystem::GroupGain(AudioGroup group) const {
  // at() finds these names because the constructor inserts them and nothing erases them.
  auto gain = [this](const char* name) { return AudioMixer::DecibelsToGain(decibels_.at(name)); };
  // With volumeMaster and volumeMusic at -20 dB and MasterVolume at 0, the music gain is 0.1 x 1 x
  // 0.1 = 0.01.
  float master = gain("volumeMaster") * gain("MasterVolume");
  switch (group) {
    case AudioGroup::Master:
      return master;
    case AudioGroup::Music:
      return master * gain("volumeMusic");
    case AudioGroup::Effects:
      return master * gain("volumeSFX");
  }
  return master;
}

// ---- Pause -------------------------------------------------------------------------------------

void AudioSystem::SetPause(bool paused) {
  if (paused_ == paused) return;
  // Set before the loop, because Sync reads paused_ to choose between holding and resuming.
  paused_ = paused;
  for (AudioSource* s : sources_)
    Sync(*s, false);
}

// ---- Sources -----------------------------------------------------------------------------------

void AudioSystem::Register(AudioSource& s) {
  if (s.registered_) return;
  sources_.push_back(&s);
  s.registered_ = true;
}

void AudioSystem::Unregister(AudioSource& s) {
  if (!s.registered_) return;
  std::erase(sources_, &s);
  if (s.voice_) backend_->CloseVoice(s.voice_);
  s.voice_ = 0;
  s.voiceStarted_ = false;
  s.registered_ = false;
}

void AudioSystem::Register(AudioListener& l) {
  if (l.registered_) return;
  listeners_.push_back(&l);
  l.registered_ = true;
}

void AudioSystem::Unregister(AudioListener& l) {
  if (!l.registered_) return;
  std::erase(listeners_, &l);
  l.registered_ = false;
}

void AudioSystem::Sync(AudioSource& s, bool restart) {
  // A voice is opened on first need; ids start at 1, so 0 can mean none.
  if (!s.voice_) s.voice_ = backend_->OpenVoice();
  // Parameters go first, so a voice about to start does not sound with an old gain or position.
  ApplyParams(s);
  switch (s.state_) {
    case AudioSource::State::Stopped:
      backend_->Stop(s.voice_);
      s.voiceStarted_ = false;
      break;
    case AudioSource::State::Playing:
      if (restart || !s.voiceStarted_) {
        if (paused_) {  // held: it starts where it stands when the pause ends
          backend_->Stop(s.voice_);
          s.voiceStarted_ = false;
        } else {
          backend_->Start(s.voice_, *s.playing_, s.time_);
          s.voiceStarted_ = true;
        }
      } else if (paused_) {
        backend_->Pause(s.voice_);
      } else {
        // The voice goes on from where the backend held it; UnPause and the end of the global
        // pause both lead here.
        backend_->Resume(s.voice_);
      }
      break;
    case AudioSource::State::Paused:
      // A source paused before its voice started has nothing to hold. voiceStarted_ stays false,
      // so a later Sync in the Playing state can start it at time_.
      if (s.voiceStarted_) backend_->Pause(s.voice_);
      break;
  }
}

void AudioSystem::ApplyParams(AudioSource& s) {
  backend_->Apply(s.voice_, ParamsOf(s));
}

VoiceParams AudioSystem::ParamsOf(const AudioSource& s) const {
  VoiceParams p;
  p.gain = EffectiveGain(s);
  p.pitch = std::clamp(s.pitch, kMinPitch, kMaxPitch);
  p.loop = s.loop;
  float blend = std::clamp(s.spatialBlend, 0.0f, 1.0f);
  if (blend > 0) {
    Vec3 ear(0, 0, 0);
    Quat facing = QuatIdentity();
    if (!listeners_.empty()) {
      // The listener registered longest is the one used; without any, the ear sits unrotated at
      // the origin.
      ear = listeners_.front()->transform().position();
      facing = listeners_.front()->transform().rotation();
    }
    // Turns the offset into the listener's space, then shrinks it towards the ear: a source 4
    // units straight ahead at blend 0.5 lands at (0, 0, 2).
    p.position = blend * (glm::inverse(facing) * (s.transform().position() - ear));
  }
  return p;
}

float AudioSystem::EffectiveGain(const AudioSource& s) const {
  return std::clamp(s.volume, 0.0f, 1.0f) * GroupGain(s.group);
}

VoiceState AudioSystem::BackendState(const AudioSource& s) const {
  return s.voice_ ? backend_->State(s.voice_) : VoiceState::Stopped;
}

void AudioSystem::Update() {
  const float dt = Time::unscaledDeltaTime();
  const int64_t frame = Time::frameCount();
  for (AudioSource* s : sources_) {
    if (s->state_ == AudioSource::State::Playing && !paused_ && s->playFrame_ != frame) {
      // Uses the same pitch limits as ParamsOf, so time_ keeps pace with the voice: 0.02 s at
      // pitch 2 adds 0.04.
      s->time_ += dt * std::clamp(s->pitch, kMinPitch, kMaxPitch);
      float length = s->playing_->length();
      if (s->time_ >= length) {
        // A clip of zero length ends even when looping, since fmod by 0 gives NaN.
        if (s->loop && length > 0) {
          // Keeps the overshoot: 2.3 s in a 2 s loop becomes 0.3. The backend loops by itself, so
          // no Sync follows.
          s->time_ = std::fmod(s->time_, length);
        } else {
          s->state_ = AudioSource::State::Stopped;
          s->time_ = 0;
          Sync(*s, false);
          continue;
        }
      }
    }
    // Volume, pitch, mixer values and positions change without a Sync, so open voices are
    // refreshed here.
    if (s->voice_) ApplyParams(*s);
  }
}

}  // namespace engine
