/*
 * Builds save keys by joining a fixed prefix for each value with the name of its owner. For values
 * that come in four slots, the slot functions first turn a slot number into the matching
 * SaveValue, which can then be passed to SaveKey.
 */
#include "game/foundation/SaveKeys.h"

namespace {

// These strings name data already written to saves, so changing one leaves values stored under the
// old key unread. The switch has no default, which lets a compiler warn about an enumerator
// without a case.
const char* Prefix(SaveValue value) {
  switch (value) {
    case SaveValue::Coins:
      return "it_c";
    case SaveValue::Ambars:
      return "it_a";
    case SaveValue::RecordScore:
      return "st_rs3r";
    case SaveValue::RecordMeters:
      return "st_rm3r";
    case SaveValue::RecordLevels:
      return "st_rl3r";
    case SaveValue::TotalDistanceRunned:
      return "st_tdr";
    case SaveValue::PlayWithChar:
      return "pw_c";
    case SaveValue::PlayWithZone:
      return "pw_z";
    case SaveValue::PlayerOwned:
      return "pl_ow_";
    case SaveValue::SkinOwned1:
      return "pl_sk1_ow_";
    case SaveValue::SkinOwned2:
      return "pl_sk2_ow_";
    case SaveValue::SkinOwned3:
      return "pl_sk3_ow_";
    case SaveValue::SkinOwned4:
      return "pl_sk4_ow_";
    case SaveValue::SkinEquipped:
      return "pl_sk_eq_";
    case SaveValue::GearOwned1:
      return "pl_gr1_ow_";
    case SaveValue::GearOwned2:
      return "pl_gr2_ow_";
    case SaveValue::GearOwned3:
      return "pl_gr3_ow_";
    case SaveValue::GearOwned4:
      return "pl_gr4_ow_";
    case SaveValue::GearEquipped1:
      return "pl_gr1_eq_";
    case SaveValue::GearEquipped2:
      return "pl_gr2_eq_";
    case SaveValue::GearEquipped3:
      return "pl_gr3_eq_";
    case SaveValue::GearEquipped4:
      return "pl_gr4_eq_";
    case SaveValue::PowerDoubleCoins:
      return "po_dc_";
    case SaveValue::PowerMagnet:
      return "po_ma_";
    case SaveValue::PowerShield:
      return "po_sh_";
    case SaveValue::ZoneOwned:
      return "zn_ow_";
    case SaveValue::ZoneLevelLeft:
      return "zn_lvl_l_";
    case SaveValue::ZoneLevelMid:
      return "zn_lvl_m_";
    case SaveValue::ZoneLevelRight:
      return "zn_lvl_r_";
  }
  return "";
}

// The value of slot 0 … 3 in a run of four values that starts at `first`.
bool SlotValue(SaveValue first, int slot, SaveValue& out) {
  // A refused slot leaves `out` untouched, so the caller has to test the result before using it.
  if (slot < 0 || slot > 3) return false;
  // Relies on the four enumerators standing next to each other in SaveValue: from SkinOwned1, slot
  // 2 gives SkinOwned3. Reordering them or inserting one inside a run would silently select
  // another value's key.
  out = static_cast<SaveValue>(static_cast<int>(first) + slot);
  return true;
}

}  // namespace

std::string SaveKey(SaveValue value, std::string_view owner) {
  std::string key = Prefix(value);
  // No separator is added here, so a prefix that takes an owner must end in its own underscore:
  // ZoneLevelMid with "qz1_brachi" gives "zn_lvl_m_qz1_brachi".
  key += owner;
  return key;
}

bool SkinOwnedValue(int slot, SaveValue& out) {
  return SlotValue(SaveValue::SkinOwned1, slot, out);
}
bool GearOwnedValue(int slot, SaveValue& out) {
  return SlotValue(SaveValue::GearOwned1, slot, out);
}
bool GearEquippedValue(int slot, SaveValue& out) {
  return SlotValue(SaveValue::GearEquipped1, slot, out);
}
