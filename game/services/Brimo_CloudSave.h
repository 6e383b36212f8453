#pragma once
// The older cloud wrapper: mirrors individual save keys to cloud keys of the same names. The
// game does not call its operations (the save store keeps one cloud record); placed in a scene
// it logs the cloud store's notices, and its operations can be bound to controls.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class Brimo_CloudSave : public engine::Component {
 public:
  int cloudTotalDistanceRunned = 0;
  std::vector<std::string> arraykeys_items;         ///< Int values.
  std::vector<std::string> arraykeys_players;       ///< Bool values.
  std::vector<std::string> arraykeys_powers;        ///< Int values.
  std::vector<std::string> arraykeys_qz1map_ints;   ///< Int values.
  std::vector<std::string> arraykeys_qz1map_bools;  ///< Bool values.

  void OnEnable() override;
  void OnDisable() override;

  void Synchronize();
  bool CheckCloudAvailability() const;
  /// Reads "qm1glob_stats_total_distance_runned" when the store is available; the last value.
  int CheckIfCloudDataExists();
  /// Copies the listed save keys to the cloud.
  void SaveCloudData();
  /// Copies the listed cloud keys into the save file and writes it.
  void LoadGetCloudData();
  /// Removes every key of the cloud store.
  void RemoveAllCloudData();

 private:
  engine::ListenerToken userToken_ = 0, changeToken_ = 0, syncToken_ = 0;
};
