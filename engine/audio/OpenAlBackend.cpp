/*
 * Plays voices through OpenAL. A voice is a number from 1 that indexes voices_; behind it sits an
 * OpenAL source that is kept when the voice closes. Start attaches the clip's buffer, which
 * BufferOf uploads once per clip id and shares between voices. Calls on a closed or unknown voice
 * do nothing, because SourceOf gives 0 for it. The context must be current before the class is
 * built, as its OpenAL calls act on the current context.
 */
#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

class OpenAlBackend final : public AudioBackend {
 public:
  // Takes over the device and context; the destructor releases both.
  OpenAlBackend(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    // Room for 64 voices without reallocation, not a limit.
    voices_.reserve(kKeptVoices);
    free_.reserve(kKeptVoices);
  }
  // Sources go before buffers, since OpenAL refuses to delete a buffer still attached to a source.
  // The context is made non-current before it is destroyed, and the device closes last.
  ~OpenAlBackend() override {
    for (Voice& v : voices_)
      if (v.source) {
        alSourceStop(v.source);
        alDeleteSources(1, &v.source);
      }
    for (auto& [id, buffer] : buffers_)
      alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
  }

  AudioBackendKind kind() const override { return AudioBackendKind::OpenAL; }

  // A closed voice keeps its OpenAL source for the next voice, so sounds that come and go with
  // pooled objects make no source after the first ones. A reused voice starts stopped, with no
  // clip and the default parameters.
  int OpenVoice() override {
    int voice;
    if (!free_.empty()) {
      voice = free_.back();
      free_.pop_back();
    } else {
      voices_.push_back({});
      voice = static_cast<int>(voices_.size());
    }
    Voice& v = voices_[voice - 1];
    v.open = true;
    // A slot left without a source by an earlier failure tries again here.
    if (!v.source) v.source = MakeSource();
    if (v.source) {
      alSourcei(v.source, AL_BUFFER, 0);
      alSourcef(v.source, AL_GAIN, 1.0f);
      alSourcef(v.source, AL_PITCH, 1.0f);
      alSourcei(v.source, AL_LOOPING, AL_FALSE);
      alSource3f(v.source, AL_POSITION, 0, 0, 0);
    }
    return voice;
  }

  void CloseVoice(int voice) override {
    // The open test stops a second close from putting the same id in free_ twice, which would hand
    // one voice to two sounds.
    if (voice < 1 || voice > static_cast<int>(voices_.size()) || !voices_[voice - 1].open) return;
    Voice& v = voices_[voice - 1];
    if (v.source) {
      alSourceStop(v.source);
      alSourcei(v.source, AL_BUFFER, 0);
    }
    v.open = false;
    free_.push_back(voice);
  }

  void Start(int voice, const AudioClip& clip, float offset) override {
    ALuint source = SourceOf(voice);
    if (!source) return;
    // OpenAL rejects a new buffer on a playing or paused source, so it is stopped first. The
    // offset set before alSourcePlay takes effect when playback starts.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(BufferOf(clip)));
    alSourcef(source, AL_SEC_OFFSET, std::clamp(offset, 0.0f, clip.length()));
    alSourcePlay(source);
  }
  void Pause(int voice) override {
    if (ALuint s = SourceOf(voice); s && StateOf(s) == AL_PLAYING) alSourcePause(s);
  }
  void Resume(int voice) override {
    // alSourcePlay would restart a source that is playing or has ended, so the call is kept to
    // paused ones.
    if (ALuint s = SourceOf(voice); s && StateOf(s) == AL_PAUSED) alSourcePlay(s);
  }
  void Stop(int voice) override {
    if (ALuint s = SourceOf(voice)) alSourceStop(s);
  }
  void Apply(int voice, const VoiceParams& p) override {
    ALuint s = SourceOf(voice);
    if (!s) return;
    alSourcef(s, AL_GAIN, p.gain);
    alSourcef(s, AL_PITCH, p.pitch);
    alSourcei(s, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
    // OpenAL looks down -z; our listener looks down +z.
    alSource3f(s, AL_POSITION, p.position.x, p.position.y, -p.position.z);
  }
  VoiceState State(int voice) const override {
    const ALuint source = SourceOf(voice);
    if (!source) return VoiceState::Stopped;
    switch (StateOf(source)) {
      case AL_PLAYING:
        return VoiceState::Playing;
      case AL_PAUSED:
        return VoiceState::Paused;
      // Also covers AL_INITIAL, the state of a source not yet played.
      default:
        return VoiceState::Stopped;
    }
  }

 private:
  static ALint StateOf(ALuint source) {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
  }
  static ALuint MakeSource() {
    ALuint source = 0;
    // Clears an older error, so the check below speaks for alGenSources alone.
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
      // Out of hardware voices: the voice exists but stays quiet; its state still follows.
      LogWarning("Audio: OpenAL has no free source; a sound stays silent");
      return 0;
    }
    // ParamsOf already gives positions relative to the ear, so the OpenAL listener can stay at its
    // defaults.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    // With OpenAL's default rolloff the gain falls as 1/distance: 1 up to distance 1, 0.5 at 2,
    // and no lower past 500.
    alSourcef(source, AL_REFERENCE_DISTANCE, 1.0f);
    alSourcef(source, AL_MAX_DISTANCE, 500.0f);
    return source;
  }
  ALuint SourceOf(int voice) const {
    if (voice < 1 || voice > static_cast<int>(voices_.size())) return 0;
    const Voice& v = voices_[voice - 1];
    return v.open ? v.source : 0;
  }
  ALuint BufferOf(const AudioClip& clip) {
    if (auto it = buffers_.find(clip.id()); it != buffers_.end()) return it->second;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const auto& s = clip.samples();
    alBufferData(buffer, AL_FORMAT_MONO16, s.data(), static_cast<ALsizei>(s.size() * sizeof(s[0])),
                 clip.sampleRate());
    // Kept until the backend is destroyed, even if the clip goes away, so an id must not come back
    // with other samples.
    buffers_[clip.id()] = buffer;
    return buffer;
  }

  static constexpr size_t kKeptVoices = 64;
  ALCdevice* device_;
  ALCcontext* context_;
  struct Voice {
    ALuint source = 0;
    bool open = false;
  };
  std::vector<Voice> voices_;
  std::vector<int> free_;
  std::map<uint64_t, ALuint> buffers_;
};

}  // namespace

// Returns null on failure, after releasing what was opened; the audio system then uses the silent
// backend.
std::unique_ptr<AudioBackend> MakeOpenAlBackend() {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    LogWarning("Audio: no sound device opens; playing silently");
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    LogWarning("Audio: the sound device gives no context; playing silently");
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
  LogInfo("Audio: OpenAL on \"{}\"", name ? name : "?");
  return std::make_unique<OpenAlBackend>(device, context);
}

}  // namespace engine
