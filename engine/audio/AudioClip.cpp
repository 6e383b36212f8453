/*
 * Turns JSON sound recipes into 16-bit mono samples and caches the resulting clips by file path. A
 * recipe is checked and its length found first; then each layer is added into one float buffer,
 * which is scaled, clamped and converted at the end. Faults in a recipe travel as exceptions
 * inside the synthesis and become a null clip with a message at FromRecipe. Load and CheckRecipes
 * share one loading path, so checking also fills the cache.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/util/JsonFields.h"

namespace engine {
namespace {

using nlohmann::json;

constexpr float kMaxLength = 30.0f;  // seconds; longer recipes are refused, not truncated
constexpr double kTwoPi = 6.283185307179586;

// Ids start at 1 and are not reused, so a recipe loaded again after ClearCache gets a new one.
uint64_t NextClipId() {
  static uint64_t next = 0;
  return ++next;
}

std::map<std::string, std::shared_ptr<AudioClip>>& Cache() {
  static std::map<std::string, std::shared_ptr<AudioClip>> cache;
  return cache;
}

// Thrown by the recipe readers below and caught in FromRecipe, which passes the text on.
struct RecipeError {
  std::string what;
};

// Reads a number field, with a default when absent; refuses non-numbers and out-of-range values.
double Number(const json& obj, const char* field, double def, double lo, double hi,
              const std::string& where) {
  // The default is returned without a range check, so a caller with a computed default has to
  // check it itself.
  auto it = obj.find(field);
  if (it == obj.end()) return def;
  if (!it->is_number()) throw RecipeError{where + "." + field + " is not a number"};
  double v = it->get<double>();
  // NaN would pass both comparisons, so it has to be refused separately.
  if (!std::isfinite(v) || v < lo || v > hi)
    throw RecipeError{fmt::format("{}.{} = {} is outside [{}, {}]", where, field, v, lo, hi)};
  return v;
}

struct Envelope {
  double attack = 0.005, decay = 0, sustain = 1, release = 0.01;

  // Level at time t of a sound that lasts `length` seconds.
  double At(double t, double length) const {
    // With attack 0.1, decay 0.2 and sustain 0.5, the level at t = 0.2 is 1 - 0.5 * 0.1 / 0.2 =
    // 0.75. An attack or decay of 0 never reaches its division, because its branch cannot be
    // taken.
    double level;
    if (t < attack)
      level = t / attack;
    else if (t < attack + decay)
      level = 1.0 - (1.0 - sustain) * (t - attack) / decay;
    else
      level = sustain;
    double left = length - t;
    // The release lies inside the length and scales whatever level is reached, so it also works
    // when it overlaps the attack or decay.
    if (release > 0 && left < release) level *= std::max(0.0, left / release);
    return level;
  }
};

Envelope ReadEnvelope(const json& layer, const std::string& where) {
  Envelope e;
  auto it = layer.find("envelope");
  if (it == layer.end()) return e;
  if (!it->is_object()) throw RecipeError{where + ".envelope is not an object"};
  std::string w = where + ".envelope";
  e.attack = Number(*it, "attack", e.attack, 0, kMaxLength, w);
  e.decay = Number(*it, "decay", e.decay, 0, kMaxLength, w);
  e.sustain = Number(*it, "sustain", e.sustain, 0, 1, w);
  e.release = Number(*it, "release", e.release, 0, kMaxLength, w);
  return e;
}

enum class Wave { Sine, Square, Triangle, Saw };

Wave ReadWave(const json& layer, const std::string& where) {
  auto it = layer.find("wave");
  if (it == layer.end()) return Wave::Sine;
  // A value that is not a string becomes empty and ends in the same error as an unknown name.
  std::string w = it->is_string() ? it->get<std::string>() : "";
  if (w == "sine") return Wave::Sine;
  if (w == "square") return Wave::Square;
  if (w == "triangle") return Wave::Triangle;
  if (w == "saw") return Wave::Saw;
  throw RecipeError{where + ".wave must be sine, square, triangle or saw"};
}

double WaveAt(Wave w, double phase) {  // phase in [0, 1)
  switch (w) {
    case Wave::Sine:
      return std::sin(kTwoPi * phase);
    case Wave::Square:
      return phase < 0.5 ? 1.0 : -1.0;
    case Wave::Triangle:
      // Rises from -1 at phase 0 to 1 at 0.5, then falls back to -1.
      return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
    case Wave::Saw:
      return 2.0 * phase - 1.0;
  }
  return 0;
}

// Frequency of a note name such as "A4", "C#5" or "Eb3"; 0 for a rest ("-").
double NoteFrequency(const std::string& note, const std::string& where) {
  if (note == "-") return 0;
  // Semitones above C of the same octave, since octave numbers change at C and not at A.
  static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (note.size() < 2 || note[0] < 'A' || note[0] > 'G')
    throw RecipeError{where + ": bad note \"" + note + "\""};
  int semis = kSemitone[note[0] - 'A'];
  size_t i = 1;
  if (note[i] == '#') {
    ++semis;
    ++i;
  } else if (note[i] == 'b') {
    --semis;
    ++i;
  }
  // Exactly one octave digit must remain. The size test comes first, so "C#" is refused before a
  // character past its end is compared.
  if (i + 1 != note.size() || note[i] < '0' || note[i] > '8')
    throw RecipeError{where + ": bad note \"" + note + "\""};
  // A4 gives 9 + 5 * 12 = 69, the reference note at 440 Hz; each 12 steps double the frequency.
  // Cb4 gives 59, the same as B3.
  int midi = semis + (note[i] - '0' + 1) * 12;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// A small generator of its own, so that loading a sound never moves the game's sequence.
struct NoiseSource {
  // Must not be 0: the shifts and xors would then give 0 for ever.
  uint32_t state;
  double Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // Maps the 32-bit state to the range -1 to 1.
    return state / 2147483647.5 - 1.0;
  }
};

class Mixer {
 public:
  // Keeps a reference to the buffer, which must outlive the mixer and keep its size.
  Mixer(std::vector<float>& out, int rate) : out_(out), rate_(rate) {}

  void Tone(Wave w, double from, double to, double start, double length, double volume,
            const Envelope& env) {
    size_t first = static_cast<size_t>(start * rate_);
    size_t count = static_cast<size_t>(length * rate_);
    double phase = 0;
    // The second test cuts a layer off at the end of the buffer, which happens when the recipe
    // sets a length shorter than its layers.
    for (size_t i = 0; i < count && first + i < out_.size(); ++i) {
      double t = static_cast<double>(i) / rate_;
      // The frequency moves in a straight line from one end to the other; equal ends give a steady
      // tone.
      double f = from + (to - from) * (length > 0 ? t / length : 0);
      out_[first + i] += static_cast<float>(volume * env.At(t, length) * WaveAt(w, phase));
      // Adding up the phase sample by sample keeps the wave continuous while the frequency
      // changes. At 440 Hz and 22050 samples per second each step is about 0.02 of a cycle.
      phase += f / rate_;
      // Brings the phase back into [0, 1), which WaveAt expects.
      phase -= std::floor(phase);
    }
  }

  // The generator is taken by value, so the caller's copy does not advance.
  void Noise(NoiseSource noise, double lowpass, double start, double length, double volume,
             const Envelope& env) {
    size_t first = static_cast<size_t>(start * rate_);
    size_t count = static_cast<size_t>(length * rate_);
    double y = 0;
    for (size_t i = 0; i < count && first + i < out_.size(); ++i) {
      // A one-pole low-pass: y moves by this fraction toward each new random value. 1 passes the
      // noise unchanged, and smaller values make it duller and quieter.
      y += lowpass * (noise.Next() - y);
      double t = static_cast<double>(i) / rate_;
      out_[first + i] += static_cast<float>(volume * env.At(t, length) * y);
    }
  }

 private:
  std::vector<float>& out_;
  int rate_;
};

// End time of a layer, checked before anything is allocated.
double LayerEnd(const json& layer, const std::string& where) {
  double start = Number(layer, "start", 0, 0, kMaxLength, where);
  std::string type = layer.value("type", "");
  if (type == "notes") {
    double step = Number(layer, "step", 0.25, 0.001, kMaxLength, where);
    auto it = layer.find("notes");
    if (it == layer.end() || !it->is_array() || it->empty())
      throw RecipeError{where + ".notes must be a non-empty array"};
    // Counts steps, not held notes: four notes of 0.25 s end at 1 s. A last note held for longer
    // is cut there unless another layer or the recipe's length reaches further.
    return start + step * static_cast<double>(it->size());
  }
  if (layer.find("duration") == layer.end()) throw RecipeError{where + ".duration is missing"};
  return start + Number(layer, "duration", 0, 0, kMaxLength, where);
}

void MixLayer(Mixer& mix, const json& layer, const std::string& where, int rate, uint32_t seed) {
  std::string type = layer.value("type", "");
  double start = Number(layer, "start", 0, 0, kMaxLength, where);
  double volume = Number(layer, "volume", 1, 0, 16, where);
  Envelope env = ReadEnvelope(layer, where);
  // Half the sample rate is the highest frequency the samples can represent, so it is the upper
  // limit for tones.
  double nyquist = rate / 2.0;
  if (type == "tone") {
    double f = Number(layer, "freq", 440, 1, nyquist, where);
    mix.Tone(ReadWave(layer, where), f, f, start,
             Number(layer, "duration", 0, 0, kMaxLength, where), volume, env);
  } else if (type == "sweep") {
    double from = Number(layer, "from", 440, 1, nyquist, where);
    double to = Number(layer, "to", 440, 1, nyquist, where);
    mix.Tone(ReadWave(layer, where), from, to, start,
             Number(layer, "duration", 0, 0, kMaxLength, where), volume, env);
  } else if (type == "noise") {
    double lowpass = Number(layer, "lowpass", 1, 0.001, 1, where);
    // Setting the lowest bit guarantees the non-zero state the generator needs.
    mix.Noise(NoiseSource{seed | 1u}, lowpass, start,
              Number(layer, "duration", 0, 0, kMaxLength, where), volume, env);
  } else if (type == "notes") {
    Wave w = ReadWave(layer, where);
    double step = Number(layer, "step", 0.25, 0.001, kMaxLength, where);
    double hold = Number(layer, "hold", 1, 0.01, 16, where) * step;  // note length in steps
    // Indexing a const object requires the key to exist; LayerEnd has already checked that it does
    // and is an array.
    const json& notes = layer["notes"];
    for (size_t i = 0; i < notes.size(); ++i) {
      std::string w2 = fmt::format("{}.notes[{}]", where, i);
      if (!notes[i].is_string()) throw RecipeError{w2 + " is not a note name"};
      double f = NoteFrequency(notes[i].get<std::string>(), w2);
      // A rest adds nothing but still takes its step, since start times come from the index.
      if (f <= 0) continue;
      if (f > nyquist) throw RecipeError{w2 + " is above half the sample rate"};
      mix.Tone(w, f, f, start + step * static_cast<double>(i), hold, volume, env);
    }
  } else {
    throw RecipeError{where + ".type must be tone, sweep, noise or notes"};
  }
}

std::shared_ptr<AudioClip> Synthesise(const std::string& name, const json& recipe) {
  if (!recipe.is_object()) throw RecipeError{"the recipe is not an object"};
  int rate = static_cast<int>(Number(recipe, "sampleRate", 22050, 8000, 48000, "recipe"));
  double gain = Number(recipe, "gain", 1, 0, 16, "recipe");
  auto layersIt = recipe.find("layers");
  if (layersIt == recipe.end() || !layersIt->is_array() || layersIt->empty())
    throw RecipeError{"recipe.layers must be a non-empty array"};
  const json& layers = *layersIt;

  // Every layer is measured before the buffer is made, so an overlong recipe fails without
  // allocating it.
  double end = 0;
  for (size_t i = 0; i < layers.size(); ++i) {
    std::string where = fmt::format("layers[{}]", i);
    if (!layers[i].is_object()) throw RecipeError{where + " is not an object"};
    end = std::max(end, LayerEnd(layers[i], where));
  }
  double length = Number(recipe, "length", end, 0.001, kMaxLength, "recipe");
  // Catches the case where length is absent and end, which Number does not check, is used. The
  // longest clip is thus 30 * 48000 = 1,440,000 samples.
  if (length > kMaxLength)
    throw RecipeError{fmt::format("the layers end at {} s, beyond {} s", length, kMaxLength)};

  std::vector<float> mixed(static_cast<size_t>(std::ceil(length * rate)), 0.0f);
  Mixer mix(mixed, rate);
  // A double holds every 32-bit integer exactly, so no seed is rounded.
  uint32_t seed = static_cast<uint32_t>(Number(recipe, "seed", 1, 0, 4294967295.0, "recipe"));
  // The noise seed depends only on the recipe's seed and the layer's index, so a recipe sounds the
  // same at every load. The unsigned multiplication may wrap.
  for (size_t i = 0; i < layers.size(); ++i)
    MixLayer(mix, layers[i], fmt::format("layers[{}]", i), rate,
             seed * 2654435761u + static_cast<uint32_t>(i));

  std::vector<int16_t> samples(mixed.size());
  for (size_t i = 0; i < mixed.size(); ++i) {
    // Clamped only after all layers are summed and the gain applied: a sum of 1.5 at gain 1
    // becomes 32767, while gain 0.5 would bring it to 0.75 without clipping.
    float v = std::clamp(static_cast<float>(mixed[i] * gain), -1.0f, 1.0f);
    samples[i] = static_cast<int16_t>(std::lround(v * 32767.0f));
  }
  return std::make_shared<AudioClip>(name, std::move(samples), rate);
}

}  // namespace

// A rate of 0 or less is replaced by 22050, which also keeps length() from dividing by zero.
AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      sampleRate_(sampleRate > 0 ? sampleRate : 22050),
      id_(NextClipId()) {}

float AudioClip::length() const {
  return static_cast<float>(static_cast<double>(samples_.size()) / sampleRate_);
}

std::shared_ptr<AudioClip> AudioClip::FromRecipe(const std::string& name, const json& recipe,
                                                 std::string* error) {
  // The json exceptions cover fields read without a check of their own, such as a type that is not
  // a string. error may be null and is left alone on success.
  try {
    return Synthesise(name, recipe);
  } catch (const RecipeError& e) {
    if (error) *error = e.what;
  } catch (const json::exception& e) {
    if (error) *error = e.what();
  }
  return nullptr;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(const std::string& name,
                                                  std::vector<int16_t> samples, int sampleRate) {
  return std::make_shared<AudioClip>(name, std::move(samples), sampleRate);
}

namespace {

// Loads and keeps one recipe's clip; "" or "<file>: <what is wrong>".
std::string LoadRecipe(const std::string& name, std::shared_ptr<AudioClip>& out) {
  const std::string path = Paths::AssetFile("audio/" + name + ".json");
  auto& cache = Cache();
  if (auto it = cache.find(path); it != cache.end()) {
    out = it->second;
    return {};
  }
  return CheckDataFile(path, [&](const json& recipe) {
    std::string error;
    out = AudioClip::FromRecipe(name, recipe, &error);
    if (!out) throw DataFileError(error);
    // Only a good clip is kept, so a recipe that failed is read again on the next call and can be
    // corrected meanwhile.
    cache.emplace(path, out);
  });
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& name) {
  std::shared_ptr<AudioClip> clip;
  if (const std::string error = LoadRecipe(name, clip); !error.empty()) {
    LogError("Audio: bad sound recipe {}", error);
    return nullptr;
  }
  return clip;
}

std::string AudioClip::CheckRecipes() {
  std::vector<std::string> names;
  std::error_code ec;
  // When the directory cannot be opened, ec is set and the loop has no entries; the error is then
  // returned below.
  for (const auto& entry : std::filesystem::directory_iterator(Paths::AssetFile("audio"), ec))
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  if (ec) return fmt::format("{}: cannot be read ({})", Paths::AssetFile("audio"), ec.message());
  // Directory order is unspecified, so sorting makes the first fault reported the same on each
  // run.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    std::shared_ptr<AudioClip> clip;
    if (std::string error = LoadRecipe(name, clip); !error.empty()) return error;
  }
  return {};
}

void AudioClip::ClearCache() {
  // Clips still held elsewhere stay valid through their shared pointers; a later Load builds a
  // separate clip from the file.
  Cache().clear();
}

}  // namespace engine
