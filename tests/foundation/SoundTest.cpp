/*
 * Checks sound effects and music by playing them in a running engine and looking at the audio
 * sources that result. Effects go through the audio manager, which takes sources from a pool and
 * exposes the latest one, so tests inspect it right after each call. Music tests build one
 * component through the fixture, start fades and then advance time, reading volume and play state
 * from the shared source pointer.
 */
#include <map>

#include "FoundationFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/pools/Pools.h"
#include "game/foundation/MyAudioManager.h"
#include "game/foundation/MyMusicComponent.h"

namespace {

// The sample count sets the length: 30 seconds at 22050 Hz is 661500 samples. Tests rely on it to
// know when a one-shot has ended.
std::shared_ptr<engine::AudioClip> Clip(const char* name, float seconds) {
  return engine::AudioClip::FromSamples(name, std::vector<int16_t>(size_t(22050 * seconds), 1000),
                                        22050);
}

class Sound : public FoundationTest {
 protected:
  // A music component whose source is set before it wakes, as in its scene.
  MyMusicComponent* Music(float volume, bool playOnAwake = false) {
    auto* go = engine::GameObject::Create("Music");
    // Kept inactive while it is wired up; otherwise waking would run before asToPlay and
    // playOnAwake are set.
    go->SetActive(false);
    source = go->AddComponent<engine::AudioSource>();
    source->clip = Clip("track", 30);
    source->loop = true;
    source->volume = volume;
    source->playOnAwake = playOnAwake;
    auto* m = go->AddComponent<MyMusicComponent>();
    m->asToPlay = source;
    go->SetActive(true);
    return m;
  }
  // Belongs to the latest Music() call; a second call in the same test replaces it.
  engine::AudioSource* source = nullptr;
};

TEST_F(Sound, OneClipAlwaysPlaysAndRandomPitchStaysInRange) {
  auto* am = Make<MyAudioManager>();
  SoundSO s;
  auto step = Clip("step", 0.2f);
  s.Clip = {step};
  s.RandomizePitch = true;
  s.Volume = 0.7f;
  s.Position = {1, 2, 3};
  for (int i = 0; i < 100; ++i) {
    am->PlaySound(s);
    // An assert, not an expect, because the next lines dereference it.
    ASSERT_TRUE(am->auto_spawnedAs);
    EXPECT_EQ(am->auto_spawnedAs->clip, step);
    EXPECT_GE(am->auto_spawnedAs->pitch, 0.85f);
    EXPECT_LE(am->auto_spawnedAs->pitch, 1.15f);
    EXPECT_FLOAT_EQ(am->auto_spawnedAs->volume, 0.7f);
    EXPECT_TRUE(am->auto_spawnedAs->isPlaying());
    EXPECT_EQ(am->auto_spawnedSound->transform().position(), engine::Vec3(1, 2, 3));
  }
  s.RandomizePitch = false;
  s.Pitch = 1.3f;
  s.Clip = {Clip("a", 0.1f), Clip("b", 0.1f), Clip("c", 0.1f)};
  std::map<engine::AudioClip*, int> seen;
  // An even choice gives about 100 plays for each clip; the bound of 50 leaves wide room for
  // chance.
  for (int i = 0; i < 300; ++i) {
    am->PlaySound(s);
    EXPECT_FLOAT_EQ(am->auto_spawnedAs->pitch, 1.3f);
    ++seen[am->auto_spawnedAs->clip.get()];
  }
  EXPECT_EQ(seen.size(), 3u);
  for (auto& [clip, n] : seen)
    EXPECT_GT(n, 50);
}

TEST_F(Sound, PooledSourcesComeBackAndLoopsKeepPlaying) {
  auto* am = Make<MyAudioManager>();
  SoundSO shot;
  shot.Clip = {Clip("shot", 0.25f)};
  SoundSO loop = shot;
  loop.Loop = true;
  am->PlaySound(loop);
  // Keeps hold of the looping source, since each later PlaySound replaces auto_spawnedAs.
  engine::Ref<engine::AudioSource> looping = am->auto_spawnedAs;
  for (int i = 0; i < 10; ++i)
    am->PlaySound(shot);
  auto& pool = engine::Pools::Get(MyAudioManager::kPoolName);
  EXPECT_EQ(pool.spawnedCount(), 11);
  e->RunSeconds(1);
  EXPECT_EQ(pool.spawnedCount(), 1);  // the one-shots went back by themselves
  ASSERT_TRUE(looping);
  EXPECT_TRUE(looping->isPlaying());
  // No time passes between these calls, so no shot can finish and only the pool's limit holds the
  // count down.
  for (int i = 0; i < 3 * MyAudioManager::kPoolLimit; ++i)
    am->PlaySound(shot);
  EXPECT_LE(pool.spawnedCount(), MyAudioManager::kPoolLimit);
}

TEST_F(Sound, MusicStopsAtWakeUnlessItPlaysOnCreation) {
  Music(0.6f);
  EXPECT_FALSE(source->isPlaying());
  auto* m = Music(0.6f, true);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(m->volumeDefault, 0.6f);
  e->RunSeconds(1);
  // The fade from silence takes about two seconds, so after one it is near half of 0.6; at 2.1
  // seconds it has reached the full default volume.
  EXPECT_NEAR(source->volume, 0.3f, 0.02f);
  e->RunSeconds(1.1);
  EXPECT_FLOAT_EQ(source->volume, 0.6f);
}

TEST_F(Sound, ADelayedFadeIsCancelledWhenSwitchedOff) {
  auto* m = Music(1);
  m->FadeInMusicWithDelay(1);
  e->RunSeconds(0.5);
  // Half a second in, the one-second delay is still pending. Switching off drops it, and switching
  // on again does not bring it back.
  m->gameObject().SetActive(false);
  m->gameObject().SetActive(true);
  e->RunSeconds(2);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(Sound, AFadeOutThatEndsStopsTheTrackEvenAfterANewFadeIn) {
  auto* m = Music(1);
  m->FadeInMusic();
  e->RunSeconds(2.1);
  m->FadeOutMusic();
  e->RunSeconds(1);
  m->FadeInMusic();
  EXPECT_TRUE(source->isPlaying());
  // A new fade does not cancel the one under way. The fade-out ends about two seconds after its
  // start, 1 + 1.1 seconds here, and stops the track although the fade-in is still running.
  EXPECT_EQ(m->runningFades(), 2);
  e->RunSeconds(1.1);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(Sound, FadesHoldWhilePaused) {
  auto* m = Music(1);
  m->FadeInMusic();
  e->RunSeconds(0.5);
  engine::Time::SetTimeScale(0);
  // Fades follow scaled time, so frames run at scale 0 leave the volume here. Once time resumes,
  // 0.5 + 2 seconds is enough to finish.
  const float held = source->volume;
  e->RunSeconds(1);
  EXPECT_FLOAT_EQ(source->volume, held);
  engine::Time::SetTimeScale(1);
  e->RunSeconds(2);
  EXPECT_FLOAT_EQ(source->volume, 1);
}

}  // namespace
