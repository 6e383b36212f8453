#pragma once
// A pooled component that writes its hooks and pool notices into a shared log.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/pools/Pools.h"

struct NoteLog {
  std::vector<std::string> lines;
  void Add(const std::string& s) { lines.push_back(s); }
  std::string Joined() const {
    std::string out;
    for (auto& l : lines)
      out += (out.empty() ? "" : " ") + l;
    return out;
  }
  void Clear() { lines.clear(); }
};

class PoolNoter : public engine::Component, public engine::IPoolable {
 public:
  PoolNoter(NoteLog* log, std::string id) : log_(log), id_(std::move(id)) {}
  void OnEnable() override {
    log_->Add(id_ + ".enable");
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
  NoteLog* log_;
  std::string id_;
};
