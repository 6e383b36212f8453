#pragma once
// The shared engine fixture with a memory cloud, a memory device and a quiet log, for the
// foundation's tests.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "game/foundation/CloudKeyValueStore.h"
#include "game/foundation/DevicePlatform.h"
#include "support/TestEngine.h"

class FoundationTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    engine::Log::SetQuiet(true);
    cloud = std::make_shared<MemoryCloudKeyValueStore>();
    CloudKeyValue::Install(cloud);
    device = std::make_shared<DevicePlatform>();
    DevicePlatform::Install(device);
    engine::Random::Seed(1234);
  }
  void TearDown() override {
    e.reset();
    CloudKeyValue::Install(nullptr);
    DevicePlatform::Install(nullptr);
    engine::Log::SetQuiet(false);
  }
  /// Ends the engine (the app quits) and starts a new one on the same data folder.
  void Restart() {
    e.reset();
    StartEngine();
  }
  /// Starts a fresh engine after the last one ended (without quit notices: a crash).
  void StartEngine() {
    EngineTest::StartEngine();
    engine::Random::Seed(1234);
  }
  template <class T>
  T* Make(const char* name = "Obj") {
    return engine::GameObject::Create(name)->AddComponent<T>();
  }

  /// The engine, by the short name these tests use.
  std::unique_ptr<engine::Engine>& e = engine;
  std::shared_ptr<MemoryCloudKeyValueStore> cloud;
  std::shared_ptr<DevicePlatform> device;
};
