#pragma once
// A fresh engine with a game manager and a save store, plus small room templates: a room is
// 10 units long (its anchor, the first child, sits at local X 10) and may carry spawn points.

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/pools/Spawner.h"
#include "game/foundation/GameManager.h"
#include "game/foundation/MyObscuredPrefs.h"
#include "game/run/LevelsSO.h"
#include "game/run/UNormalLocalSpawner.h"
#include "support/GameManagerFixture.h"

class RoomsTest : public testing_support::GameManagerTest {
 protected:
  /// A room template with `spawnPoints` spawn points that spawn into "PoolTestObstacles".
  engine::Prefab* Room(const std::string& name, int spawnPoints = 0) {
    rooms_.push_back({name, [spawnPoints](engine::GameObject& root) {
                        auto* anchor = engine::GameObject::Create("Anchor", &root.transform());
                        anchor->transform().SetLocalPosition({10, 0, 0});
                        for (int i = 0; i < spawnPoints; ++i) {
                          auto* p = engine::GameObject::Create("SpawnPoint", &root.transform());
                          p->transform().SetLocalPosition({2.0f + 3.0f * i, 0, 0});
                          auto* s = p->AddComponent<engine::Spawner>();
                          s->pool = "PoolTestObstacles";
                          s->spawnAsChild = true;
                          auto* local =
                              p->AddComponent<u_normal_local_spawner::UNormalLocalSpawner>();
                          local->normalSpawner = s;
                        }
                      }});
    return &rooms_.back();
  }
  /// An empty template (an obstacle or pickup stand-in).
  engine::Prefab* Thing(const std::string& name) {
    rooms_.push_back({name, [](engine::GameObject&) {}});
    return &rooms_.back();
  }
  LevelsSO* Level(const std::string& id, const std::string& varType = "") {
    levels_.push_back({});
    LevelsSO& l = levels_.back();
    l.levelID = id;
    l.varType = varType;
    l.levelStartRooms = {Room(id + "_start")};
    l.levelMidRooms = {Room(id + "_mid")};
    l.levelEndRooms = {Room(id + "_end")};
    return &l;
  }

 private:
  std::deque<engine::Prefab> rooms_;  // deque: pointers stay valid
  std::deque<LevelsSO> levels_;
};
