#pragma once
// The mixer: a master group with the music and effects groups under it.
//
// Exposed parameters, in decibels (0 dB is gain 1, -80 dB or less is silence; values are kept
// within [-80, 20]):
//   "volumeMaster"  the master group (every source)
//   "MasterVolume"  a second master attenuation (the mute switch), multiplied with the first
//   "volumeMusic"   the music group
//   "volumeSFX"     the effects group
// A source's gain is its own volume times its group's gain times the master gain.

#include <string>

namespace engine {

enum class AudioGroup { Master, Music, Effects };

class AudioMixer {
 public:
  static constexpr float kSilentDecibels = -80.0f;
  static constexpr float kMaxDecibels = 20.0f;

  /// Sets an exposed parameter in decibels; false (and nothing changes) for an unknown name
  /// or a value that is not a number.
  static bool SetFloat(const std::string& name, float decibels);
  /// Reads an exposed parameter in decibels; false (out untouched) for an unknown name.
  static bool GetFloat(const std::string& name, float& out);
  /// Returns the linear gain of a group, the master gain included.
  static float GroupGain(AudioGroup group);
  /// Converts decibels to a linear gain: 10^(dB/20), 0 at -80 dB or below.
  static float DecibelsToGain(float decibels);
  /// Converts a linear gain to decibels, -80 for silence.
  static float GainToDecibels(float gain);
};

}  // namespace engine
