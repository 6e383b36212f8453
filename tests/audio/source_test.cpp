/*
 * Drives sources through play, pause, stop and frames, and compares two views of them: what the
 * source reports (isPlaying, time) and what its voice in the backend does (BackendState). The two
 * views part under the global pause, where a source still reports playing while its voice is held.
 * Playback moves only while frames run, so each test issues its calls, runs some seconds and then
 * reads the position. The last two tests set the silent backend against OpenAL, first with one
 * script run through whole engines, then on bare voices.
 */
#include <functional>
#include <string>
#include <vector>

#include "AudioFixture.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using namespace engine;

TEST_F(AudioTest, PlayingAdvancesByRealTimeTimesPitchAndEndsByItself) {
  AudioSource* s = Source(1.0f);
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  Time::SetTimeScale(0);  // a paused game still plays its sounds
  RunSeconds(0.5);
  EXPECT_NEAR(s->time(), 0.5f, 0.02f);
  EXPECT_TRUE(s->isPlaying());
  // 0.5 s and 0.6 s add up to 1.1 s, past the end of the 1 s clip.
  RunSeconds(0.6);
  EXPECT_FALSE(s->isPlaying()) << "a non-looping clip stops at its end";
  EXPECT_EQ(s->time(), 0.0f);
  EXPECT_EQ(audio().BackendState(*s), VoiceState::Stopped);

  s->pitch = 2;
  s->Play();
  // At pitch 2 the 1 s clip lasts 0.5 s, so 0.55 s is enough; at pitch 1 it would still be
  // playing.
  RunSeconds(0.55);
  EXPECT_FALSE(s->isPlaying()) << "twice the pitch, half the time";
}

TEST_F(AudioTest, LoopingSourceWrapsAndKeepsPlaying) {
  AudioSource* s = Source(0.5f, AudioGroup::Music, true);
  s->Play();
  // 1.25 s is two full passes of the 0.5 s clip and 0.25 s of the third.
  RunSeconds(1.25);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.25f, 0.02f);
}

TEST_F(AudioTest, PauseHoldsUnPauseGoesOnStopRewinds) {
  AudioSource* s = Source(2.0f);
  s->Play();
  RunSeconds(0.5);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(audio().BackendState(*s), VoiceState::Paused);
  // A full second goes by while paused, and the position must not move with it.
  RunSeconds(1.0);
  EXPECT_NEAR(s->time(), 0.5f, 0.02f);
  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  RunSeconds(0.5);
  EXPECT_NEAR(s->time(), 1.0f, 0.02f);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0f);
  // UnPause only continues a paused source; after Stop there is no held position to go on from.
  s->UnPause();
  EXPECT_FALSE(s->isPlaying()) << "a stopped source does not resume";
}

TEST_F(AudioTest, SwitchingTheSourceOffStopsItAndAnOffSourceRefusesToPlay) {
  Log::SetQuiet(true);
  AudioSource* s = Source(2.0f);
  s->Play();
  RunFrames(3);
  s->gameObject().SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  // The object is switched on again before the clip is taken away, so the last refusal can only
  // come from the missing clip.
  s->gameObject().SetActive(true);
  s->clip = nullptr;
  s->Play();
  EXPECT_FALSE(s->isPlaying()) << "no clip, nothing to play";
  Log::SetQuiet(false);
}

TEST_F(AudioTest, SpatialBlendPlacesTheSoundAroundTheListener) {
  GameObject* ears = GameObject::Create("Camera");
  ears->AddComponent<AudioListener>();
  ears->transform().SetPosition(Vec3(1, 0, 0));
  ears->transform().SetEulerAngles(Vec3(0, 90, 0));  // looking down +x
  AudioSource* s = Source(1.0f);
  s->transform().SetPosition(Vec3(1, 0, 5));  // to the listener's left
  struct Case {
    float blend;
    Vec3 heard;
  } cases[] = {{0, {0, 0, 0}}, {0.5f, {-2.5f, 0, 0}}, {1, {-5, 0, 0}}, {3, {-5, 0, 0}}};
  for (const Case& c : cases) {
    // The position is given in the listener's own space. The source lies 5 units along world +z,
    // which is -x for a listener turned to face +x, hence (-5, 0, 0) at full blend. The blend
    // scales that offset: 0 puts the sound at the listener, 0.5 gives -2.5, and 3 is treated as 1.
    s->spatialBlend = c.blend;
    Vec3 p = audio().ParamsOf(*s).position;
    EXPECT_NEAR(glm::length(p - c.heard), 0, 1e-4f) << "blend " << c.blend;
  }
}

namespace {
// Plays its object's source as soon as it wakes, the way a music track set to play on
// creation starts.
struct PlayOnWake : Component {
  void OnWake() override { GetComponent<AudioSource>()->Play(); }
};
}  // namespace

TEST_F(AudioTest, ASiblingCanPlayTheSourceFromItsWake) {
  Prefab track{"Track", [](GameObject& root) {
                 // PlayOnWake is added before the source, so it wakes first and calls Play on a
                 // source that has not woken yet. The source's own wake and enable, which follow,
                 // must not undo that.
                 root.AddComponent<PlayOnWake>();
                 root.AddComponent<AudioSource>()->clip = Clip(1.0f);
               }};
  GameObject* o = Instantiate(track, Vec3(0, 0, 0), QuatIdentity(), nullptr);
  EXPECT_TRUE(o->GetComponent<AudioSource>()->isPlaying());
  RunSeconds(0.5);
  EXPECT_TRUE(o->GetComponent<AudioSource>()->isPlaying());
  EXPECT_NEAR(o->GetComponent<AudioSource>()->time(), 0.5f, 0.02f);
}

TEST_F(AudioTest, GlobalPauseHoldsEverySource) {
  AudioSource* music = Source(10.0f, AudioGroup::Music, true);
  AudioSource* sfx = Source(1.0f, AudioGroup::Effects);
  AudioSource* heldByItself = Source(5.0f);
  music->Play();
  sfx->Play();
  heldByItself->Play();
  RunSeconds(0.5);
  // From here this source has a pause of its own besides the global one, and it may sound only
  // when both are lifted.
  heldByItself->Pause();

  AudioListener::SetPause(true);
  EXPECT_TRUE(AudioListener::pause());
  AudioSource* late = Source(1.0f);
  late->Play();  // started during the pause: held from its start
  RunSeconds(3.0);
  for (AudioSource* s : {music, sfx}) {
    EXPECT_TRUE(s->isPlaying()) << "the global pause does not change what a source reports";
    EXPECT_NEAR(s->time(), 0.5f, 0.02f);
    EXPECT_EQ(audio().BackendState(*s), VoiceState::Paused);
  }
  EXPECT_EQ(late->time(), 0.0f);
  EXPECT_TRUE(late->isPlaying());
  // A voice that never got to sound may be stopped or paused while held; the test accepts either,
  // as long as it is not playing.
  EXPECT_NE(audio().BackendState(*late), VoiceState::Playing);
  heldByItself->UnPause();  // its own pause ends, the global one still holds it
  EXPECT_NE(audio().BackendState(*heldByItself), VoiceState::Playing);

  AudioListener::SetPause(false);
  for (AudioSource* s : {music, sfx, late, heldByItself})
    EXPECT_EQ(audio().BackendState(*s), VoiceState::Playing);
  // Each source goes on from where it was held: the first three started sources from 0.5 s to 0.75
  // s, the late one from 0 to 0.25 s.
  RunSeconds(0.25);
  EXPECT_NEAR(music->time(), 0.75f, 0.02f);
  EXPECT_NEAR(sfx->time(), 0.75f, 0.02f);
  EXPECT_NEAR(late->time(), 0.25f, 0.02f);
  EXPECT_NEAR(heldByItself->time(), 0.75f, 0.02f);
}

// Runs one script of calls and frames and writes down what the sources and the backend say.
using MakeSource = std::function<AudioSource*(float, AudioGroup, bool)>;
// Each note adds two entries, the long clip's and then the short clip's, so step n (from zero)
// fills entries 2n and 2n+1. The caller's checks rely on this: "pause" is step 3, so the long
// clip's entry is 6. A new step in the middle shifts the indexes after it.
std::vector<std::string> RunScript(const MakeSource& make, const std::function<void(int)>& frames) {
  std::vector<std::string> seen;
  AudioSource* longClip = make(20.0f, AudioGroup::Music, true);
  AudioSource* shortClip = make(0.2f, AudioGroup::Effects, false);
  auto note = [&](const char* step) {
    // The engine is looked up at each note, because the caller replaces it between two runs of the
    // script.
    for (AudioSource* s : {longClip, shortClip})
      seen.push_back(std::string(step) + (s->isPlaying() ? " playing " : " quiet ") +
                     std::to_string(static_cast<int>(
                         Engine::Current().Service<AudioSystem>().BackendState(*s))));
  };
  note("start");
  longClip->Play();
  shortClip->Play();
  note("play");
  // Six frames of 1/60 s are 0.1 s, so the 0.2 s clip is still playing at the next note.
  frames(6);
  note("frames");
  longClip->Pause();
  note("pause");
  longClip->UnPause();
  note("unpause");
  AudioListener::SetPause(true);
  note("global pause");
  // The short clip is played again under the global pause, so the sound that ends later is this
  // one, started while held.
  shortClip->Play();
  note("play while held");
  AudioListener::SetPause(false);
  note("global resume");
  frames(30);  // the short clip ends on the real clock
  note("short ended");
  longClip->Stop();
  note("stop");
  return seen;
}

TEST_F(AudioTest, SilentBackendReportsTheSameStatesAsOpenAL) {
  auto frames = [this](int n) { RunFrames(n); };
  MakeSource make = [this](float len, AudioGroup g, bool loop) { return Source(len, g, loop); };
  // Restart destroys the old engine with its sources, so the script returns plain strings, which
  // can still be compared after both engines have run.
  Restart(AudioBackendKind::OpenAL);
  // The engine may come up with another backend than the one asked for, and comparing silent with
  // silent would prove nothing.
  if (audio().backendKind() != AudioBackendKind::OpenAL)
    QUELMAR_MISSING_DEVICE("no OpenAL device opens here (ALSOFT_DRIVERS=null gives one)");
  std::vector<std::string> openal = RunScript(make, frames);
  Restart(AudioBackendKind::Silent);
  ASSERT_EQ(audio().backendKind(), AudioBackendKind::Silent);
  std::vector<std::string> silent = RunScript(make, frames);
  EXPECT_EQ(silent, openal);
  // And the states are the ones a player would expect.
  EXPECT_EQ(silent[2], "play playing 1");
  // The digit is the voice state: 0 stopped, 1 playing, 2 paused. Under the global pause the long
  // clip reads "playing 2": the source reports playing while its voice is paused.
  EXPECT_EQ(silent[6], "pause quiet 2");
  EXPECT_EQ(silent[10], "global pause playing 2");
  EXPECT_EQ(silent[17], "short ended quiet 0");
}

// A closed voice is handed to the next sound that opens one (pooled sources come and go all
// through a level): it must come back stopped, without the old sound's pause or clip.
TEST_F(AudioTest, AReusedVoiceCarriesNothingOfTheSoundBefore) {
  struct Case {
    const char* name;
    std::unique_ptr<AudioBackend> (*make)();
  } cases[] = {{"silent", MakeSilentBackend}, {"OpenAL", MakeOpenAlBackend}};
  auto clip = Clip(2.0f);
  for (const Case& c : cases) {
    std::unique_ptr<AudioBackend> backend = c.make();
    if (!backend)
      QUELMAR_MISSING_DEVICE(c.name << ": no device opens here (ALSOFT_DRIVERS=null gives one)");
    const int first = backend->OpenVoice();
    // The first sound gets a loop flag, a start offset and a pause, so that the voice has
    // something to leave behind.
    VoiceParams looping;
    looping.loop = true;
    backend->Apply(first, looping);
    backend->Start(first, *clip, 0.5f);
    backend->Pause(first);
    ASSERT_EQ(backend->State(first), VoiceState::Paused) << c.name;
    // Opened while the first voice is still in use, so it must get another number; only a closed
    // number is given out again.
    const int other = backend->OpenVoice();
    EXPECT_NE(other, first) << c.name;
    backend->CloseVoice(first);
    EXPECT_EQ(backend->State(first), VoiceState::Stopped) << c.name << ": a closed voice is quiet";

    const int reused = backend->OpenVoice();
    EXPECT_EQ(reused, first) << c.name << ": the closed voice is reused";
    EXPECT_EQ(backend->State(reused), VoiceState::Stopped) << c.name;
    backend->Resume(reused);
    EXPECT_EQ(backend->State(reused), VoiceState::Stopped)
        << c.name << ": the old sound's pause does not resume in the new one";
    backend->Start(reused, *clip, 0);
    EXPECT_EQ(backend->State(reused), VoiceState::Playing) << c.name;
    // The other voice was never started, so a call that reached the wrong voice would show here.
    EXPECT_EQ(backend->State(other), VoiceState::Stopped) << c.name;
    backend->CloseVoice(reused);
    backend->CloseVoice(other);
  }
}
