#pragma once
// A fresh engine whose audio plays through a chosen backend (silent unless a test asks).

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "support/TestEngine.h"

class AudioTest : public testing_support::EngineTest {
 protected:
  AudioTest() {
    // OpenAL's null device, also when the test runs outside ctest; set before any OpenAL call.
    setenv("ALSOFT_DRIVERS", "null", 0);
    engine::AudioSystem::SetDefaultBackend(engine::AudioBackendKind::Silent);
  }
  ~AudioTest() override {
    engine.reset();
    engine::AudioSystem::SetDefaultBackend(engine::AudioBackendKind::OpenAL);
  }

  /// Starts over with a new engine whose audio uses `kind`.
  void Restart(engine::AudioBackendKind kind) {
    engine.reset();
    engine::AudioSystem::SetDefaultBackend(kind);
    engine = std::make_unique<engine::Engine>();
  }

  engine::AudioSystem& audio() { return engine->Service<engine::AudioSystem>(); }

  /// A clip of silence `seconds` long.
  static std::shared_ptr<engine::AudioClip> Clip(float seconds, int rate = 8000) {
    return engine::AudioClip::FromSamples(
        "test", std::vector<int16_t>(static_cast<size_t>(seconds * rate)), rate);
  }

  engine::AudioSource* Source(float clipSeconds,
                              engine::AudioGroup group = engine::AudioGroup::Master,
                              bool loop = false) {
    auto* s = engine::GameObject::Create("Source")->AddComponent<engine::AudioSource>();
    s->clip = Clip(clipSeconds);
    s->group = group;
    s->loop = loop;
    return s;
  }
};
