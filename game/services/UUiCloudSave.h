#pragma once
// The cloud-save choice screen: the device's progress beside the cloud copy's (coins, ambers,
// characters, zones), with "use cloud" and "use local". The save store downloads the record and
// computes both summaries; this screen asks for them and shows them. It hangs under the game
// manager's tree; the menu's controls switch its panel on and off.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace u_ui_cloudsave {

class UUiCloudSave : public engine::Component {
 public:
  engine::Text* textCloudCoins = nullptr;
  engine::Text* textCloudAmbars = nullptr;
  engine::Text* textCloudPlayers = nullptr;
  engine::Text* textCloudZones = nullptr;
  engine::Text* textLocalCoins = nullptr;
  engine::Text* textLocalAmbars = nullptr;
  engine::Text* textLocalPlayers = nullptr;
  engine::Text* textLocalZones = nullptr;
  std::string auto_cloudCoins, auto_cloudAmbars, auto_cloudPlayers, auto_cloudZones;
  std::string auto_localCoins, auto_localAmbars, auto_localPlayers, auto_localZones;

  /// Every label "0", then the save store's cloud read.
  void OnEnable() override;
  /// Fills the labels from the save store's summaries; a zero leaves its label as it is. Bound
  /// to the save store's refresh, so it runs after every cloud read, also while hidden.
  void UpdateCloudData();
  /// Overwrites the device's progress with the record read in this opening of the screen.
  void OnClickUseCloudData();
  /// Keeps the device's progress.
  void OnClickUseLocalData();

  /// True when this opening's read found a record "use cloud" may take.
  bool hasFetchedRecord() const { return fetchedThisOpening_; }
  /// The screen's state for the dump: shown, the read, the labels, the last choice.
  nlohmann::json DumpState() const;

 private:
  bool fetchedThisOpening_ = false;
  std::string lastChoice_;
};

}  // namespace u_ui_cloudsave
