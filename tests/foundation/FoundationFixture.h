#pragma once
// A fresh engine on the simulated clock with its own data folder, a memory cloud, a memory
// device and a memory mixer, for the foundation's tests.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "game/foundation/CloudKeyValueStore.h"
#include "game/foundation/DevicePlatform.h"

class FoundationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dataDir = std::filesystem::temp_directory_path() /
              ("quelmar_foundation_" + std::to_string(getpid()) + "_" + info->test_suite_name() +
               "_" + info->name());
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    engine::Paths::SetDataDir(dataDir.string());
    engine::Log::SetQuiet(true);
    engine::Log::ResetCounts();
    cloud = std::make_shared<MemoryCloudKeyValueStore>();
    CloudKeyValue::Install(cloud);
    device = std::make_shared<DevicePlatform>();
    DevicePlatform::Install(device);
    StartEngine();
  }
  void TearDown() override {
    e.reset();
    CloudKeyValue::Install(nullptr);
    DevicePlatform::Install(nullptr);
    engine::Log::SetQuiet(false);
    std::filesystem::remove_all(dataDir);
  }
  /// Ends the engine (the app quits) and starts a new one on the same data folder.
  void Restart() {
    e.reset();
    StartEngine();
  }
  /// Ends the engine without its quit notices reaching the stores' files: a crash.
  void StartEngine() {
    e.emplace();
    engine::Random::Seed(1234);
  }
  template <class T>
  T* Make(const char* name = "Obj") {
    return engine::GameObject::Create(name)->AddComponent<T>();
  }

  std::filesystem::path dataDir;
  std::optional<engine::Engine> e;
  std::shared_ptr<MemoryCloudKeyValueStore> cloud;
  std::shared_ptr<DevicePlatform> device;
};
