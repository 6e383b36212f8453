#pragma once
// The audio mixer's exposed decibel parameters, as the game manager sets them. The app
// forwards to the engine's AudioMixer; the base class records the values (headless, tests).

#include <map>
#include <memory>
#include <string>

class AudioMixerPort {
 public:
  virtual ~AudioMixerPort() = default;
  /// Sets an exposed parameter in decibels; false (and no effect) for a name not exposed.
  virtual bool SetFloat(const std::string& name, float decibels);
  /// Reads an exposed parameter; false for a name not exposed or never set.
  virtual bool GetFloat(const std::string& name, float& out) const;

  static AudioMixerPort& Current();
  static void Install(std::shared_ptr<AudioMixerPort> mixer);

  /// Converts a linear volume to decibels, `multiplier` dB per decade; the volume is clamped
  /// to [0.0001, 1] first, so silence is -80 dB and never minus infinity.
  static float LinearToDecibels(float linear, float multiplier = 20);

 private:
  std::map<std::string, float> values_;
};
