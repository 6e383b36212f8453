#include "FoundationFixture.h"
#include "engine/core/Time.h"
#include "game/foundation/MyAudioManager.h"
#include "game/foundation/MyMusicComponent.h"

namespace {

class Sound : public FoundationTest {
 protected:
  void SetUp() override {
    FoundationTest::SetUp();
    output = std::make_shared<SoundOutput>();
    SoundOutput::Install(output);
  }
  void TearDown() override {
    SoundOutput::Install(nullptr);
    FoundationTest::TearDown();
  }
  // A music component whose source is set before it wakes, as in its scene.
  MyMusicComponent* Music(float volume, bool playOnAwake = false) {
    auto* go = engine::GameObject::Create("Music");
    go->SetActive(false);
    source = std::make_shared<MusicSource>();
    source->volume_ = volume;
    source->playOnAwake_ = playOnAwake;
    auto* m = go->AddComponent<MyMusicComponent>();
    m->asToPlay = source;
    go->SetActive(true);
    return m;
  }
  std::shared_ptr<SoundOutput> output;
  std::shared_ptr<MusicSource> source;
};

TEST_F(Sound, OneClipAlwaysPlaysAndRandomPitchStaysInRange) {
  auto* am = Make<MyAudioManager>();
  SoundSO s;
  s.Clip = {"step"};
  s.RandomizePitch = true;
  s.Loop = true;
  s.Volume = 0.7f;
  s.Position = {1, 2, 3};
  for (int i = 0; i < 200; ++i)
    am->PlaySound(s);
  ASSERT_EQ(output->played.size(), 200u);
  for (const auto& p : output->played) {
    EXPECT_EQ(p.clip, "step");
    EXPECT_GE(p.pitch, 0.85f);
    EXPECT_LE(p.pitch, 1.15f);
    EXPECT_TRUE(p.loop);
    EXPECT_FLOAT_EQ(p.volume, 0.7f);
    EXPECT_EQ(p.position, engine::Vec3(1, 2, 3));
  }
  s.RandomizePitch = false;
  s.Pitch = 1.3f;
  s.Clip = {"a", "b", "c"};
  int seen[3] = {0, 0, 0};
  for (int i = 0; i < 300; ++i) {
    am->PlaySound(s);
    EXPECT_FLOAT_EQ(output->played.back().pitch, 1.3f);
    ++seen[output->played.back().clip[0] - 'a'];
  }
  for (int n : seen)
    EXPECT_GT(n, 50);
  s.Clip.clear();
  const size_t before = output->played.size();
  am->PlaySound(s);  // nothing to draw from
  EXPECT_EQ(output->played.size(), before);
}

TEST_F(Sound, MusicStopsAtWakeUnlessItPlaysOnCreation) {
  Music(0.6f);
  EXPECT_FALSE(source->isPlaying());
  auto* m = Music(0.6f, true);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(m->volumeDefault, 0.6f);
  e->RunSeconds(1);
  EXPECT_NEAR(source->volume(), 0.3f, 0.02f);
  e->RunSeconds(1.1);
  EXPECT_FLOAT_EQ(source->volume(), 0.6f);
}

TEST_F(Sound, ADelayedFadeIsCancelledWhenSwitchedOff) {
  auto* m = Music(1);
  m->FadeInMusicWithDelay(1);
  e->RunSeconds(0.5);
  m->gameObject().SetActive(false);
  m->gameObject().SetActive(true);
  e->RunSeconds(2);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->plays, 0);
}

TEST_F(Sound, AFadeOutThatEndsStopsTheTrackEvenAfterANewFadeIn) {
  auto* m = Music(1);
  m->FadeInMusic();
  e->RunSeconds(2.1);
  m->FadeOutMusic();
  e->RunSeconds(1);
  m->FadeInMusic();
  EXPECT_EQ(m->runningFades(), 2);
  e->RunSeconds(1.1);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(Sound, FadesHoldWhilePausedAndGoOnWhenSwitchedOff) {
  auto* m = Music(1);
  m->FadeInMusic();
  e->RunSeconds(0.5);
  engine::Time::SetTimeScale(0);
  const float held = source->volume();
  e->RunSeconds(1);
  EXPECT_FLOAT_EQ(source->volume(), held);
  engine::Time::SetTimeScale(1);
  m->gameObject().SetActive(false);
  e->RunSeconds(2);
  EXPECT_FLOAT_EQ(source->volume(), 1);
}

}  // namespace
