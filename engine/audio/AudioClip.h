#pragma once
// Sound clips: mono 16-bit samples, synthesised from small JSON recipes in data/audio/.
//
// A recipe is an object with an optional "sampleRate" (8000..48000, default 22050), "gain"
// (default 1), "length" (seconds; default: the end of the last layer) and "layers", each one
// of:
//   {"type": "tone",  "wave": "sine|square|triangle|saw", "freq": Hz, "start": s, "duration": s}
//   {"type": "sweep", "wave": ..., "from": Hz, "to": Hz, "start": s, "duration": s}
//   {"type": "noise", "start": s, "duration": s, "lowpass": 0..1 (1 = unfiltered)}
//   {"type": "notes", "wave": ..., "start": s, "step": s, "notes": ["C4", "-", "E4", ...]}
// Every layer takes "volume" (default 1) and an "envelope" {"attack", "decay", "sustain",
// "release"} (seconds, except sustain, a level 0..1); a note's envelope applies per note.
// Synthesis is deterministic and never draws from the game's generator.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class AudioClip {
 public:
  /// Loads data/audio/<name>.json once and keeps it; null (logged) when missing or invalid.
  static std::shared_ptr<AudioClip> Load(const std::string& name);
  /// Loads every recipe of data/audio (keeping each clip for later Loads); returns "" or
  /// "<file>: <what is wrong>" for the first that is missing, damaged or out of range.
  static std::string CheckRecipes();
  /// Synthesises a clip from a recipe; null with `error` set when the recipe is invalid.
  static std::shared_ptr<AudioClip> FromRecipe(const std::string& name,
                                               const nlohmann::json& recipe,
                                               std::string* error = nullptr);
  /// Wraps raw samples (tests, generated sounds).
  static std::shared_ptr<AudioClip> FromSamples(const std::string& name,
                                                std::vector<int16_t> samples, int sampleRate);
  /// Forgets every loaded clip (clips still in use stay alive with their users).
  static void ClearCache();

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  const std::vector<int16_t>& samples() const { return samples_; }
  /// Returns the length in seconds.
  float length() const;
  /// Identifies this clip for the lifetime of the process (backends key their buffers by it).
  uint64_t id() const { return id_; }

  AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate);

 private:
  std::string name_;
  std::vector<int16_t> samples_;
  int sampleRate_;
  uint64_t id_;
};

}  // namespace engine
