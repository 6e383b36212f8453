/*
 * Records decibel values by parameter name and holds the one mixer in use, which Install replaces
 * and Current creates on demand.
 */
#include "game/foundation/AudioMixerPort.h"

#include <algorithm>
#include <cmath>

namespace {
std::shared_ptr<AudioMixerPort>& Installed() {
  static std::shared_ptr<AudioMixerPort> mixer;
  return mixer;
}
bool Exposed(const std::string& name) {
  return name == "volumeMaster" || name == "volumeMusic" || name == "volumeSFX" ||
         name == "MasterVolume";
}
}  // namespace

bool AudioMixerPort::SetFloat(const std::string& name, float decibels) {
  if (!Exposed(name)) return false;
  values_[name] = decibels;
  return true;
}

bool AudioMixerPort::GetFloat(const std::string& name, float& out) const {
  auto it = values_.find(name);
  if (it == values_.end()) return false;
  out = it->second;
  return true;
}

AudioMixerPort& AudioMixerPort::Current() {
  // After Install(nullptr) the next call builds a fresh recording mixer, so the reference is valid
  // until the next Install.
  if (!Installed()) Installed() = std::make_shared<AudioMixerPort>();
  return *Installed();
}

void AudioMixerPort::Install(std::shared_ptr<AudioMixerPort> mixer) {
  Installed() = std::move(mixer);
}

float AudioMixerPort::LinearToDecibels(float linear, float multiplier) {
  // Written as a negated test because every comparison with NaN is false. Example: 0.5 with
  // multiplier 20 gives about -6 dB.
  if (!(linear >= 0.0001f)) linear = 0.0001f;  // also catches NaN
  linear = std::min(linear, 1.0f);
  return std::log10(linear) * multiplier;
}
