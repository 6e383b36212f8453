/*
 * Tracks voice states and parameters without making sound. Voices are numbered and reused as in
 * the OpenAL backend, so the audio system drives both alike. A voice does not end by itself here:
 * it reads as playing until the audio system, which keeps its own time, pauses, stops or closes
 * it.
 */
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {
namespace {

class SilentBackend final : public AudioBackend {
 public:
  SilentBackend() {
    voices_.reserve(kKeptVoices);
    free_.reserve(kKeptVoices);
  }
  AudioBackendKind kind() const override { return AudioBackendKind::Silent; }
  // Voices are slots reused after they close, so a sound's first play in a level allocates
  // nothing; a reused voice starts stopped with the default parameters.
  int OpenVoice() override {
    int voice;
    if (!free_.empty()) {
      voice = free_.back();
      free_.pop_back();
    } else {
      voices_.emplace_back();
      // The id is the size after the push, so the first is 1 and 0 can mean no voice.
      voice = static_cast<int>(voices_.size());
    }
    voices_[voice - 1] = Voice{};
    voices_[voice - 1].open = true;
    return voice;
  }
  void CloseVoice(int voice) override {
    // Find returns null for a closed voice, so a second close does not put the id in free_ twice.
    if (Voice* v = Find(voice)) {
      *v = Voice{};
      free_.push_back(voice);
    }
  }
  void Start(int voice, const AudioClip&, float) override { Set(voice, VoiceState::Playing); }
  void Pause(int voice) override {
    if (State(voice) == VoiceState::Playing) Set(voice, VoiceState::Paused);
  }
  void Resume(int voice) override {
    // Resuming a stopped voice leaves it stopped; it needs a Start.
    if (State(voice) == VoiceState::Paused) Set(voice, VoiceState::Playing);
  }
  void Stop(int voice) override { Set(voice, VoiceState::Stopped); }
  void Apply(int voice, const VoiceParams& params) override {
    if (Voice* v = Find(voice)) v->params = params;
  }
  VoiceState State(int voice) const override {
    // Find changes nothing itself; the cast lets this const method share its range and open
    // checks.
    const Voice* v = const_cast<SilentBackend*>(this)->Find(voice);
    return v ? v->state : VoiceState::Stopped;
  }

 private:
  static constexpr size_t kKeptVoices = 64;
  struct Voice {
    bool open = false;
    VoiceState state = VoiceState::Stopped;
    VoiceParams params;
  };
  Voice* Find(int voice) {
    if (voice < 1 || voice > static_cast<int>(voices_.size())) return nullptr;
    Voice& v = voices_[voice - 1];
    return v.open ? &v : nullptr;
  }
  void Set(int voice, VoiceState s) {
    if (Voice* v = Find(voice)) v->state = s;
  }
  std::vector<Voice> voices_;
  std::vector<int> free_;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeSilentBackend() {
  return std::make_unique<SilentBackend>();
}

}  // namespace engine
