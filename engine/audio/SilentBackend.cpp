#include <map>

#include "engine/audio/AudioBackend.h"

namespace engine {
namespace {

class SilentBackend final : public AudioBackend {
 public:
  AudioBackendKind kind() const override { return AudioBackendKind::Silent; }
  int OpenVoice() override {
    voices_[++last_] = {};
    return last_;
  }
  void CloseVoice(int voice) override { voices_.erase(voice); }
  void Start(int voice, const AudioClip&, float) override { Set(voice, VoiceState::Playing); }
  void Pause(int voice) override {
    if (State(voice) == VoiceState::Playing) Set(voice, VoiceState::Paused);
  }
  void Resume(int voice) override {
    if (State(voice) == VoiceState::Paused) Set(voice, VoiceState::Playing);
  }
  void Stop(int voice) override { Set(voice, VoiceState::Stopped); }
  void Apply(int voice, const VoiceParams& params) override {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.params = params;
  }
  VoiceState State(int voice) const override {
    auto it = voices_.find(voice);
    return it == voices_.end() ? VoiceState::Stopped : it->second.state;
  }

 private:
  struct Voice {
    VoiceState state = VoiceState::Stopped;
    VoiceParams params;
  };
  void Set(int voice, VoiceState s) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.state = s;
  }
  std::map<int, Voice> voices_;
  int last_ = 0;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeSilentBackend() {
  return std::make_unique<SilentBackend>();
}

}  // namespace engine
