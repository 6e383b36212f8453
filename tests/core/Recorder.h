/*
 * Writes an "id.hook" entry into a shared log for the hooks it receives, so the order across
 * several components can be compared as one string. A callback runs after its hook is noted, so
 * whatever it sets off is logged behind that entry. The log is not owned and must outlive the
 * component, as OnDestroy still writes to it.
 */
#pragma once
// A component that records its hooks into a shared log, to check their order.

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "support/TestLog.h"

using testing_support::TestLog;

class Recorder : public engine::Component {
 public:
  Recorder(TestLog* log, std::string id) : log_(log), id_(std::move(id)) {}
  void OnWake() override { Note("wake"); }
  void OnEnable() override {
    Note("enable");
    if (onEnable) onEnable();
  }
  void OnStart() override {
    Note("start");
    if (onStart) onStart();
  }
  void OnUpdate() override {
    Note("update");
    if (onUpdate) onUpdate();
  }
  void OnFixedStep() override { Note("fixed"); }
  void OnLateUpdate() override { Note("late"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
  std::function<void()> onEnable, onStart, onUpdate;
  bool quiet = false;  // skip per-frame hooks in the log

 private:
  void Note(const std::string& hook) {
    // Quiet only drops the entry; onUpdate still runs.
    if (quiet && (hook == "update" || hook == "fixed" || hook == "late")) return;
    log_->Add(id_ + "." + hook);
  }
  TestLog* log_;
  std::string id_;
};
