#pragma once
// A fresh engine and data folder per test, with the services' switches back at their defaults.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "sdk/ServiceConfig.h"
#include "support/TestEngine.h"

class SdkTest : public testing_support::EngineTest {
 protected:
  SdkTest() { sdk::ServiceConfig::ClearCommandLine(); }
  ~SdkTest() override { sdk::ServiceConfig::ClearCommandLine(); }

  /// Ends this engine and starts a new one on the same data folder (a restart of the game).
  void Restart() {
    engine.reset();
    engine = std::make_unique<engine::Engine>();
  }
  /// Runs frames until `pred` holds, at most `seconds` of real time; true when it held.
  template <class Pred>
  bool RunUntil(Pred pred, double seconds = 5) {
    for (int i = 0; i < int(seconds * 60) && !pred(); ++i)
      engine->Tick(1.0 / 60);
    return pred();
  }
  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};
