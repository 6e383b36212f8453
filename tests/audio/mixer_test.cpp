/*
 * Checks how volumes in decibels turn into the gain of a source. Parameters are set by name
 * through static calls, then read back directly, as the gain of a group, or through the audio
 * system as the final gain of one source. That final gain is the product of the master parameters,
 * the source's group and its own volume, so a test has to know the state of each factor before it
 * compares.
 */
#include <cmath>
#include <limits>

#include "AudioFixture.h"
#include "engine/audio/AudioMixer.h"

using namespace engine;

// The gain is 10^(dB/20), so -20 dB gives 0.1. At -80 dB it is cut to exactly 0 where the formula
// would still give 0.0001, a gap the 1e-6 tolerance can tell apart.
TEST(AudioMixerGain, DecibelsToGain) {
  struct Case {
    float decibels, gain;
  } cases[] = {
      {0, 1},
      {20.0f * std::log10(0.5f), 0.5f},
      {-20, 0.1f},
      {20, 10},
      {-79.9f, 1.0116e-4f},
      {-80, 0},
      {-120, 0},
      {-std::numeric_limits<float>::infinity(), 0},  // log10(0) from a slider at zero
  };
  for (const Case& c : cases)
    EXPECT_NEAR(AudioMixer::DecibelsToGain(c.decibels), c.gain, 1e-6f) << c.decibels << " dB";
}

TEST_F(AudioTest, ExposedParametersRoundTripAndUnknownNamesDoNothing) {
  for (const char* name : {"volumeMaster", "volumeMusic", "volumeSFX", "MasterVolume"}) {
    float out = 99;
    EXPECT_TRUE(AudioMixer::GetFloat(name, out)) << name;
    EXPECT_EQ(out, 0.0f) << name << " starts at 0 dB";
    EXPECT_TRUE(AudioMixer::SetFloat(name, -12.5f)) << name;
    EXPECT_TRUE(AudioMixer::GetFloat(name, out));
    EXPECT_EQ(out, -12.5f) << name;
  }
  // The loop left the parameters at -12.5 dB. With both masters back at 0 the music gain is about
  // 0.237, a nonzero value in which an unwanted change would show.
  AudioMixer::SetFloat("volumeMaster", 0);
  AudioMixer::SetFloat("MasterVolume", 0);
  float before = AudioMixer::GroupGain(AudioGroup::Music);

  float out = 42;
  EXPECT_FALSE(AudioMixer::SetFloat("volumeVoice", -80));
  EXPECT_FALSE(AudioMixer::SetFloat("", -80));
  EXPECT_FALSE(AudioMixer::GetFloat("volumeVoice", out));
  EXPECT_EQ(out, 42) << "an unknown parameter leaves the output alone";
  // A known name does not help a NaN: once stored, it would turn every gain multiplied by it into
  // NaN.
  EXPECT_FALSE(AudioMixer::SetFloat("volumeMusic", std::nanf("")));
  EXPECT_EQ(AudioMixer::GroupGain(AudioGroup::Music), before);
}

TEST_F(AudioTest, ValuesBelowSilenceAreKeptAtMinus80) {
  AudioMixer::SetFloat("volumeSFX", -std::numeric_limits<float>::infinity());
  float out = 0;
  AudioMixer::GetFloat("volumeSFX", out);
  EXPECT_EQ(out, -80.0f);
  EXPECT_EQ(AudioMixer::GroupGain(AudioGroup::Effects), 0.0f);
}

TEST_F(AudioTest, GroupVolumesMultiply) {
  const float half = 20.0f * std::log10(0.5f), quarter = 20.0f * std::log10(0.25f);
  AudioMixer::SetFloat("volumeMaster", half);
  AudioMixer::SetFloat("volumeMusic", half);
  AudioMixer::SetFloat("volumeSFX", quarter);

  AudioSource* master = Source(1, AudioGroup::Master);
  AudioSource* music = Source(1, AudioGroup::Music);
  AudioSource* sfx = Source(1, AudioGroup::Effects);
  music->volume = 0.8f;
  // A source in the master group takes the master volume once: 0.5, not 0.25.
  EXPECT_NEAR(audio().EffectiveGain(*master), 0.5f, 1e-5f);
  EXPECT_NEAR(audio().EffectiveGain(*music), 0.5f * 0.5f * 0.8f, 1e-5f);
  EXPECT_NEAR(audio().EffectiveGain(*sfx), 0.5f * 0.25f, 1e-5f);

  // The mute switch is a second master attenuation: it silences every group at once.
  AudioMixer::SetFloat("MasterVolume", -80);
  for (AudioSource* s : {master, music, sfx})
    EXPECT_EQ(audio().EffectiveGain(*s), 0.0f);
  // Lifting the mute brings the earlier volumes back, since it never touched volumeMaster: the
  // effects return to 0.5 * 0.25 = 0.125.
  AudioMixer::SetFloat("MasterVolume", 0);
  AudioMixer::SetFloat("volumeMusic", -80);
  EXPECT_EQ(audio().EffectiveGain(*music), 0.0f);
  EXPECT_NEAR(audio().EffectiveGain(*sfx), 0.125f, 1e-5f);
}
