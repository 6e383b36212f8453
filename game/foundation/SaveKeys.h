#pragma once
// The keys of the save file, all made by one function: the save store reads and writes its
// values under them, and the cloud record names the key of each of its members with it, so a
// prefix changed here changes both and a restore still finds every value.

#include <string>
#include <string_view>

/// The values the save file holds. From PlayerOwned on, a value belongs to a character, a
/// zone or a power, named as the key's owner.
enum class SaveValue {
  Coins,                ///< "it_c"
  Ambars,               ///< "it_a"
  RecordScore,          ///< "st_rs3r"
  RecordMeters,         ///< "st_rm3r"
  RecordLevels,         ///< "st_rl3r"
  TotalDistanceRunned,  ///< "st_tdr"
  PlayWithChar,         ///< "pw_c"
  PlayWithZone,         ///< "pw_z"
  PlayerOwned,          ///< "pl_ow_<character>"
  SkinOwned1,           ///< "pl_sk1_ow_<character>", and so on to slot 4
  SkinOwned2,
  SkinOwned3,
  SkinOwned4,
  SkinEquipped,  ///< "pl_sk_eq_<character>"
  GearOwned1,    ///< "pl_gr1_ow_<character>", and so on to slot 4
  GearOwned2,
  GearOwned3,
  GearOwned4,
  GearEquipped1,  ///< "pl_gr1_eq_<character>", and so on to slot 4
  GearEquipped2,
  GearEquipped3,
  GearEquipped4,
  PowerDoubleCoins,  ///< "po_dc_<power>"
  PowerMagnet,       ///< "po_ma_<power>"
  PowerShield,       ///< "po_sh_<power>"
  ZoneOwned,         ///< "zn_ow_<zone>"
  ZoneLevelLeft,     ///< "zn_lvl_l_<zone>"
  ZoneLevelMid,      ///< "zn_lvl_m_<zone>"
  ZoneLevelRight,    ///< "zn_lvl_r_<zone>"
};

/// Returns the save key of a value; `owner` names the character, zone or power of the values
/// that belong to one ("goat", "qz1_brachi") and is left empty for the others.
std::string SaveKey(SaveValue value, std::string_view owner = {});

/// The values of skin slot 0 … 3, gear slot 0 … 3 (owned or equipped); false for another slot.
bool SkinOwnedValue(int slot, SaveValue& out);
bool GearOwnedValue(int slot, SaveValue& out);
bool GearEquippedValue(int slot, SaveValue& out);
