/*
 * Turns weathers.json into ready TimeSO presets and hands them out by name. Load parses the file
 * and passes each entry to PresetOf, which pulls typed fields through small helpers and builds the
 * sky and clouds materials. A helper that meets a wrong value throws Bad, which Load catches and
 * turns into the error text, so the first wrong field rejects the whole file. Main runs Load once
 * and keeps the result for Find.
 */
#include "game/world/TimePresets.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/render/Material.h"

namespace {

using nlohmann::json;

// Carries a failure from any depth of the readers up to Load. The field is a dotted path and the
// text completes the sentence, as in "day.skyMat.top" followed by "is missing".
struct Bad {
  std::string field, what;
};

// Every other reader goes through here, so no key is optional. The returned reference points into
// the parsed document and is good only while that document lives.
const json& Field(const json& o, const std::string& preset, const char* key) {
  auto it = o.find(key);
  if (it == o.end()) throw Bad{preset + "." + key, "is missing"};
  return *it;
}

// Integers and fractions both pass, so 400 and 400.5 are accepted, while a quoted "400" is
// refused. No range is checked.
float Number(const json& o, const std::string& preset, const char* key) {
  const json& v = Field(o, preset, key);
  if (!v.is_number()) throw Bad{preset + "." + key, "must be a number"};
  return v.get<float>();
}

bool Flag(const json& o, const std::string& preset, const char* key) {
  const json& v = Field(o, preset, key);
  if (!v.is_boolean()) throw Bad{preset + "." + key, "must be true or false"};
  return v.get<bool>();
}

// The size check must come before the loop, since it keeps the index inside the four floats. Alpha
// starts at 1, so [0.2, 0.4, 0.6] gives an opaque colour. Components are not clamped to 0..1.
engine::Color ColorOf(const json& v, const std::string& field) {
  if (!v.is_array() || v.size() < 3 || v.size() > 4)
    throw Bad{field, "must be a colour [r, g, b] or [r, g, b, a]"};
  float c[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_number()) throw Bad{field, "must hold numbers"};
    c[i] = v[i].get<float>();
  }
  return engine::Color(c[0], c[1], c[2], c[3]);
}

engine::Color Colour(const json& o, const std::string& preset, const char* key) {
  return ColorOf(Field(o, preset, key), preset + "." + key);
}

// Passes its own dotted path down as the preset name, so a bad "horizon" of "day" is reported as
// day.skyMat.horizon rather than day.horizon.
std::shared_ptr<engine::Material> SkyOf(const json& o, const std::string& preset) {
  const json& sky = Field(o, preset, "skyMat");
  const std::string where = preset + ".skyMat";
  if (!sky.is_object()) throw Bad{where, "must be an object with top, horizon, bottom, exponent"};
  auto m = engine::Material::Create(engine::ShaderKind::Sky);
  m->name = "Sky_" + preset;
  m->SetColor("_TopColor", Colour(sky, where, "top"));
  m->SetColor("_HorizonColor", Colour(sky, where, "horizon"));
  m->SetColor("_BottomColor", Colour(sky, where, "bottom"));
  m->SetFloat("_Exponent", Number(sky, where, "exponent"));
  return m;
}

// Fills a fresh TimeSO, so a throw halfway drops the partial preset and nothing outside sees it. A
// new field added here becomes required in every preset of the file, and one old entry without it
// makes Load fail.
std::shared_ptr<TimeSO> PresetOf(const json& o, const std::string& name) {
  if (!o.is_object()) throw Bad{name, "must be an object"};
  auto t = std::make_shared<TimeSO>(name);
  t->skyMat = SkyOf(o, name);
  t->cloudsMat = engine::Material::Create(engine::ShaderKind::Unlit, Colour(o, name, "cloudsMat"));
  t->cloudsMat->name = "Clouds_" + name;
  t->cloudsMat->SetFloat("_FogOffset", 400);  // the clouds stand beyond the fog
  t->cloudsMat->SetFloat("_BendScale", 0);    // and above the bend of the ground
  t->directionalLightColor = Colour(o, name, "directionalLightColor");
  t->directionalLightIntensity = Number(o, name, "directionalLightIntensity");
  t->ambientLightColor = Colour(o, name, "ambientLightColor");
  t->rimLightColor = Colour(o, name, "rimLightColor");
  t->fogColor = Colour(o, name, "fogColor");
  t->fogDistanceStart = Number(o, name, "fogDistanceStart");
  t->fogDistanceEnd = Number(o, name, "fogDistanceEnd");
  t->haightFogDistanceStart = Number(o, name, "haightFogDistanceStart");
  t->haightFogDistanceEnd = Number(o, name, "haightFogDistanceEnd");
  t->haightFogHeightStart = Number(o, name, "haightFogHeightStart");
  t->haightFogHeightEnd = Number(o, name, "haightFogHeightEnd");
  t->enableSun = Flag(o, name, "enableSun");
  t->enableMoon = Flag(o, name, "enableMoon");
  const json& clip = Field(o, name, "acAmbience");
  if (!clip.is_string()) throw Bad{name + ".acAmbience", "must be a sound name or \"\""};
  // An empty name is the way to ask for no ambience and leaves acAmbience unset. A name that does
  // not load is an error, so a misspelt sound cannot pass for silence.
  if (!clip.get<std::string>().empty()) {
    t->acAmbience = engine::AudioClip::Load(clip.get<std::string>());
    if (!t->acAmbience) throw Bad{name + ".acAmbience", "names no sound of data/audio"};
  }
  return t;
}

}  // namespace

bool TimePresets::Load(const std::string& folder, TimePresets& out, std::string& error) {
  const std::string path = folder + "/weathers.json";
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  // With exceptions switched off, a syntax error comes back as a discarded value, which the next
  // check turns into a message. The catch below handles only Bad.
  json doc = json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = path + ": is not a JSON object";
    return false;
  }
  // Presets gather in a local object and reach the caller's only after every check has passed,
  // which keeps the caller's presets intact on failure.
  TimePresets loaded;
  try {
    // Keys that are empty or begin with an underscore are skipped unchecked, so an entry such as
    // "_note" may hold any JSON value. Other names beyond the required five are kept and can be
    // found too.
    for (auto it = doc.begin(); it != doc.end(); ++it)
      if (!it.key().empty() && it.key()[0] != '_')
        loaded.presets[it.key()] = PresetOf(it.value(), it.key());
    for (const char* name : kRequired)
      if (!loaded.presets.count(name)) throw Bad{name, "is missing"};
  } catch (const Bad& bad) {
    error = path + ": " + bad.field + " " + bad.what;
    return false;
  }
  out = std::move(loaded);
  return true;
}

const TimePresets& TimePresets::Main() {
  // The static initialiser runs at the first call and once only, so later edits to the JSON file
  // have no effect until the next start.
  static const TimePresets main = [] {
    TimePresets p;
    std::string error;
    if (!Load(engine::Paths::assetsDir(), p, error)) {
      engine::LogError("{}; the world takes plain looks", error);
      // Load left the presets empty on failure, so each required name gets a TimeSO with its
      // default values and Find still returns an object for those five.
      for (const char* name : kRequired)
        p.presets[name] = std::make_shared<TimeSO>(name);
    }
    return p;
  }();
  return main;
}

std::shared_ptr<const TimeSO> TimePresets::Find(const std::string& name) const {
  auto it = presets.find(name);
  return it == presets.end() ? nullptr : it->second;
}
