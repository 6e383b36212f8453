/*
 * Lets tests check the order of pool events: each hook adds "id.event" to a log that several
 * components can share. The callbacks, if set, run after their line is written. The log is held by
 * plain pointer and must outlive the component.
 */
#pragma once
// A pooled component that writes its hooks and pool notices into a shared log.

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/pools/Pools.h"
#include "support/TestLog.h"

using testing_support::TestLog;

class PoolNoter : public engine::Component, public engine::IPoolable {
 public:
  PoolNoter(TestLog* log, std::string id) : log_(log), id_(std::move(id)) {}
  void OnEnable() override {
    log_->Add(id_ + ".enable");
    // Kept so that a test can tell whether the object was already in place when it was switched
    // on.
    enabledAt = transform().position();
  }
  void OnDisable() override { log_->Add(id_ + ".disable"); }
  void OnSpawned() override {
    log_->Add(id_ + ".spawned");
    if (onSpawned) onSpawned();
  }
  void OnDespawned() override {
    log_->Add(id_ + ".despawned");
    if (onDespawned) onDespawned();
  }
  engine::Vec3 enabledAt{0};
  std::function<void()> onSpawned, onDespawned;

 private:
  TestLog* log_;
  std::string id_;
};
