/*
 * Ties each member of the record to its JSON name and its save key in one table, ForEachField,
 * which both JSON directions walk: ToJson with a const record, FromJson with a mutable one. A
 * member left out of that table is silently neither written nor read. The struct holds plain
 * values with no checks between them, so a record can equip gear it does not own or carry a level
 * outside the game's range; putting that right is left to MyObscuredPrefs::Overwrite, which takes
 * a downloaded record into the save.
 */
#pragma once
// The cloud record: the player's progress as one JSON object of 92 members, stored under
// "qm1_cloud_key_V2". The order of the members is part of the stored format.

#include <optional>
#include <string>
#include <string_view>

#include "game/foundation/SaveKeys.h"

// Adding a member takes three edits: the field, its line in ForEachField and kFieldCount. It also
// makes records stored earlier unreadable, because FromJson refuses a text that lacks a listed
// member. Names that are not listed are ignored, so dropping a member keeps older records
// readable.
struct PlayerData {
  // The counts carry no limits here: FromJson keeps a stored -5 as -5, and the hold to 0 …
  // maxCount comes with Overwrite.
  int coins = 0;
  int ambars = 0;
  int recordScore = 0;
  int recordMeters = 0;
  int recordLevels = 0;
  // The measure by which SaveToCloud tells which record is ahead while the restore choice is
  // pending: with 5000 in the cloud and 1200 here, the push is held back.
  int distanceRunned = 0;
  // Ids of the same form as the defaults "goat" and "qz1_valley". Both are empty in a fresh
  // record, and FromJson accepts any string, even one naming something not owned.
  std::string playWithChar;
  std::string playWithZone;
  // The goat has skins but no owned flag, unlike the other nine characters, because
  // SetGameStartValues grants it to everyone.
  bool goatSkinOwned_1 = false;
  bool goatSkinOwned_2 = false;
  bool goatSkinOwned_3 = false;
  bool goatSkinOwned_4 = false;
  // One number instead of four flags, so two skins can't be equipped at once; 0 is the default
  // skin.
  int goatSkinEquipped = 0;
  bool bullOwned = false;
  bool bullSkinOwned_1 = false;
  bool bullSkinOwned_2 = false;
  bool bullSkinOwned_3 = false;
  bool bullSkinOwned_4 = false;
  int bullSkinEquipped = 0;
  bool pigOwned = false;
  bool pigSkinOwned_1 = false;
  bool pigSkinOwned_2 = false;
  bool pigSkinOwned_3 = false;
  bool pigSkinOwned_4 = false;
  int pigSkinEquipped = 0;
  bool deerOwned = false;
  bool deerSkinOwned_1 = false;
  bool deerSkinOwned_2 = false;
  bool deerSkinOwned_3 = false;
  bool deerSkinOwned_4 = false;
  int deerSkinEquipped = 0;
  bool rangerOwned = false;
  bool rangerGearOwned_1 = false;
  bool rangerGearOwned_2 = false;
  bool rangerGearOwned_3 = false;
  bool rangerGearOwned_4 = false;
  // Gear has a flag per piece, unlike skins, so several pieces can be equipped together.
  bool rangerGearEquipped_1 = false;
  bool rangerGearEquipped_2 = false;
  bool rangerGearEquipped_3 = false;
  bool rangerGearEquipped_4 = false;
  bool miraOwned = false;
  bool miraGearOwned_1 = false;
  bool miraGearOwned_2 = false;
  bool miraGearOwned_3 = false;
  bool miraGearOwned_4 = false;
  bool miraGearEquipped_1 = false;
  bool miraGearEquipped_2 = false;
  bool miraGearEquipped_3 = false;
  bool miraGearEquipped_4 = false;
  bool orenOwned = false;
  bool orenGearOwned_1 = false;
  bool orenGearOwned_2 = false;
  bool orenGearOwned_3 = false;
  bool orenGearOwned_4 = false;
  bool orenGearEquipped_1 = false;
  bool orenGearEquipped_2 = false;
  bool orenGearEquipped_3 = false;
  bool orenGearEquipped_4 = false;
  bool compiOwned = false;
  bool compiSkinOwned_1 = false;
  bool compiSkinOwned_2 = false;
  bool compiSkinOwned_3 = false;
  bool compiSkinOwned_4 = false;
  int compiSkinEquipped = 0;
  bool diloOwned = false;
  bool diloSkinOwned_1 = false;
  bool diloSkinOwned_2 = false;
  bool diloSkinOwned_3 = false;
  bool diloSkinOwned_4 = false;
  int diloSkinEquipped = 0;
  bool veloOwned = false;
  bool veloSkinOwned_1 = false;
  bool veloSkinOwned_2 = false;
  bool veloSkinOwned_3 = false;
  bool veloSkinOwned_4 = false;
  int veloSkinEquipped = 0;
  // Only the four buyable zones are recorded; the first zone is granted at the start of the game
  // and has no members here.
  bool brachiZoneOwned = false;
  // The accessors clamp left and right to 0 … 3 and mid to 0 … 4, so a full zone gives 3 + 4 + 3 =
  // 10 levels and four zones give 40, which with the base of 1 makes the top player level 41.
  int brachiZoneLeft = 0;
  int brachiZoneMid = 0;
  int brachiZoneRight = 0;
  bool diloZoneOwned = false;
  int diloZoneLeft = 0;
  int diloZoneMid = 0;
  int diloZoneRight = 0;
  bool veloZoneOwned = false;
  int veloZoneLeft = 0;
  int veloZoneMid = 0;
  int veloZoneRight = 0;
  bool rexZoneOwned = false;
  int rexZoneLeft = 0;
  int rexZoneMid = 0;
  int rexZoneRight = 0;

  // Kept by hand: 6 counts, 2 selections, 5 for the goat, 6 for each of six other characters with
  // skins (36), 9 for each of three with gear (27) and 4 for each of four zones (16) add up to 92.
  static constexpr int kFieldCount = 92;

  /// Calls f(name, member, saveKey) for every member in record order; saveKey (made by
  /// SaveKey, alive for the call) is empty for the two selection strings, which mirror no save
  /// key.
  template <class Record, class F>
  static void ForEachField(Record& d, F&& f) {
    // Owns the key text while f runs. The temporary dies at the end of each call statement, so a
    // callback that wants the key for later must copy the text, not the pointer.
    struct Key {
      std::string key;
      // The owner stays empty for values that belong to the whole save, such as the coins.
      Key(SaveValue value, std::string_view owner = {}) : key(SaveKey(value, owner)) {}
      // Converts for a callback whose third parameter is const char*; one declared with auto would
      // get a Key for most members and plain text for the two selections.
      operator const char*() const { return key.c_str(); }
    };
    // ToJson inserts members as they are visited, so the order of these calls, not of the fields
    // above, sets the order in the stored text.
    f("coins", d.coins, Key(SaveValue::Coins));
    f("ambars", d.ambars, Key(SaveValue::Ambars));
    f("recordScore", d.recordScore, Key(SaveValue::RecordScore));
    f("recordMeters", d.recordMeters, Key(SaveValue::RecordMeters));
    f("recordLevels", d.recordLevels, Key(SaveValue::RecordLevels));
    f("distanceRunned", d.distanceRunned, Key(SaveValue::TotalDistanceRunned));
    // A callback that copies to or from the save must test for the empty key and handle the two
    // selections by itself.
    f("playWithChar", d.playWithChar, "");
    f("playWithZone", d.playWithZone, "");
    // The quoted name is the stored one. Renaming the C++ member is harmless, but changing this
    // text makes existing records fail as missing "goatSkinOwned_1".
    f("goatSkinOwned_1", d.goatSkinOwned_1, Key(SaveValue::SkinOwned1, "goat"));
    f("goatSkinOwned_2", d.goatSkinOwned_2, Key(SaveValue::SkinOwned2, "goat"));
    f("goatSkinOwned_3", d.goatSkinOwned_3, Key(SaveValue::SkinOwned3, "goat"));
    f("goatSkinOwned_4", d.goatSkinOwned_4, Key(SaveValue::SkinOwned4, "goat"));
    f("goatSkinEquipped", d.goatSkinEquipped, Key(SaveValue::SkinEquipped, "goat"));
    f("bullOwned", d.bullOwned, Key(SaveValue::PlayerOwned, "bull"));
    f("bullSkinOwned_1", d.bullSkinOwned_1, Key(SaveValue::SkinOwned1, "bull"));
    f("bullSkinOwned_2", d.bullSkinOwned_2, Key(SaveValue::SkinOwned2, "bull"));
    f("bullSkinOwned_3", d.bullSkinOwned_3, Key(SaveValue::SkinOwned3, "bull"));
    f("bullSkinOwned_4", d.bullSkinOwned_4, Key(SaveValue::SkinOwned4, "bull"));
    f("bullSkinEquipped", d.bullSkinEquipped, Key(SaveValue::SkinEquipped, "bull"));
    f("pigOwned", d.pigOwned, Key(SaveValue::PlayerOwned, "pig"));
    f("pigSkinOwned_1", d.pigSkinOwned_1, Key(SaveValue::SkinOwned1, "pig"));
    f("pigSkinOwned_2", d.pigSkinOwned_2, Key(SaveValue::SkinOwned2, "pig"));
    f("pigSkinOwned_3", d.pigSkinOwned_3, Key(SaveValue::SkinOwned3, "pig"));
    f("pigSkinOwned_4", d.pigSkinOwned_4, Key(SaveValue::SkinOwned4, "pig"));
    f("pigSkinEquipped", d.pigSkinEquipped, Key(SaveValue::SkinEquipped, "pig"));
    f("deerOwned", d.deerOwned, Key(SaveValue::PlayerOwned, "deer"));
    f("deerSkinOwned_1", d.deerSkinOwned_1, Key(SaveValue::SkinOwned1, "deer"));
    f("deerSkinOwned_2", d.deerSkinOwned_2, Key(SaveValue::SkinOwned2, "deer"));
    f("deerSkinOwned_3", d.deerSkinOwned_3, Key(SaveValue::SkinOwned3, "deer"));
    f("deerSkinOwned_4", d.deerSkinOwned_4, Key(SaveValue::SkinOwned4, "deer"));
    f("deerSkinEquipped", d.deerSkinEquipped, Key(SaveValue::SkinEquipped, "deer"));
    f("rangerOwned", d.rangerOwned, Key(SaveValue::PlayerOwned, "ranger"));
    // Owned and equipped flags are both bool, so the compiler can't catch a mix-up: name, member
    // and key must agree in character, kind and number on each line.
    f("rangerGearOwned_1", d.rangerGearOwned_1, Key(SaveValue::GearOwned1, "ranger"));
    f("rangerGearOwned_2", d.rangerGearOwned_2, Key(SaveValue::GearOwned2, "ranger"));
    f("rangerGearOwned_3", d.rangerGearOwned_3, Key(SaveValue::GearOwned3, "ranger"));
    f("rangerGearOwned_4", d.rangerGearOwned_4, Key(SaveValue::GearOwned4, "ranger"));
    f("rangerGearEquipped_1", d.rangerGearEquipped_1, Key(SaveValue::GearEquipped1, "ranger"));
    f("rangerGearEquipped_2", d.rangerGearEquipped_2, Key(SaveValue::GearEquipped2, "ranger"));
    f("rangerGearEquipped_3", d.rangerGearEquipped_3, Key(SaveValue::GearEquipped3, "ranger"));
    f("rangerGearEquipped_4", d.rangerGearEquipped_4, Key(SaveValue::GearEquipped4, "ranger"));
    f("miraOwned", d.miraOwned, Key(SaveValue::PlayerOwned, "mira"));
    f("miraGearOwned_1", d.miraGearOwned_1, Key(SaveValue::GearOwned1, "mira"));
    f("miraGearOwned_2", d.miraGearOwned_2, Key(SaveValue::GearOwned2, "mira"));
    f("miraGearOwned_3", d.miraGearOwned_3, Key(SaveValue::GearOwned3, "mira"));
    f("miraGearOwned_4", d.miraGearOwned_4, Key(SaveValue::GearOwned4, "mira"));
    f("miraGearEquipped_1", d.miraGearEquipped_1, Key(SaveValue::GearEquipped1, "mira"));
    f("miraGearEquipped_2", d.miraGearEquipped_2, Key(SaveValue::GearEquipped2, "mira"));
    f("miraGearEquipped_3", d.miraGearEquipped_3, Key(SaveValue::GearEquipped3, "mira"));
    f("miraGearEquipped_4", d.miraGearEquipped_4, Key(SaveValue::GearEquipped4, "mira"));
    f("orenOwned", d.orenOwned, Key(SaveValue::PlayerOwned, "oren"));
    f("orenGearOwned_1", d.orenGearOwned_1, Key(SaveValue::GearOwned1, "oren"));
    f("orenGearOwned_2", d.orenGearOwned_2, Key(SaveValue::GearOwned2, "oren"));
    f("orenGearOwned_3", d.orenGearOwned_3, Key(SaveValue::GearOwned3, "oren"));
    f("orenGearOwned_4", d.orenGearOwned_4, Key(SaveValue::GearOwned4, "oren"));
    f("orenGearEquipped_1", d.orenGearEquipped_1, Key(SaveValue::GearEquipped1, "oren"));
    f("orenGearEquipped_2", d.orenGearEquipped_2, Key(SaveValue::GearEquipped2, "oren"));
    f("orenGearEquipped_3", d.orenGearEquipped_3, Key(SaveValue::GearEquipped3, "oren"));
    f("orenGearEquipped_4", d.orenGearEquipped_4, Key(SaveValue::GearEquipped4, "oren"));
    f("compiOwned", d.compiOwned, Key(SaveValue::PlayerOwned, "compi"));
    f("compiSkinOwned_1", d.compiSkinOwned_1, Key(SaveValue::SkinOwned1, "compi"));
    f("compiSkinOwned_2", d.compiSkinOwned_2, Key(SaveValue::SkinOwned2, "compi"));
    f("compiSkinOwned_3", d.compiSkinOwned_3, Key(SaveValue::SkinOwned3, "compi"));
    f("compiSkinOwned_4", d.compiSkinOwned_4, Key(SaveValue::SkinOwned4, "compi"));
    f("compiSkinEquipped", d.compiSkinEquipped, Key(SaveValue::SkinEquipped, "compi"));
    f("diloOwned", d.diloOwned, Key(SaveValue::PlayerOwned, "dilo"));
    f("diloSkinOwned_1", d.diloSkinOwned_1, Key(SaveValue::SkinOwned1, "dilo"));
    f("diloSkinOwned_2", d.diloSkinOwned_2, Key(SaveValue::SkinOwned2, "dilo"));
    f("diloSkinOwned_3", d.diloSkinOwned_3, Key(SaveValue::SkinOwned3, "dilo"));
    f("diloSkinOwned_4", d.diloSkinOwned_4, Key(SaveValue::SkinOwned4, "dilo"));
    f("diloSkinEquipped", d.diloSkinEquipped, Key(SaveValue::SkinEquipped, "dilo"));
    f("veloOwned", d.veloOwned, Key(SaveValue::PlayerOwned, "velo"));
    f("veloSkinOwned_1", d.veloSkinOwned_1, Key(SaveValue::SkinOwned1, "velo"));
    f("veloSkinOwned_2", d.veloSkinOwned_2, Key(SaveValue::SkinOwned2, "velo"));
    f("veloSkinOwned_3", d.veloSkinOwned_3, Key(SaveValue::SkinOwned3, "velo"));
    f("veloSkinOwned_4", d.veloSkinOwned_4, Key(SaveValue::SkinOwned4, "velo"));
    f("veloSkinEquipped", d.veloSkinEquipped, Key(SaveValue::SkinEquipped, "velo"));
    // The owner is the full zone id, not the member's prefix.
    f("brachiZoneOwned", d.brachiZoneOwned, Key(SaveValue::ZoneOwned, "qz1_brachi"));
    f("brachiZoneLeft", d.brachiZoneLeft, Key(SaveValue::ZoneLevelLeft, "qz1_brachi"));
    f("brachiZoneMid", d.brachiZoneMid, Key(SaveValue::ZoneLevelMid, "qz1_brachi"));
    f("brachiZoneRight", d.brachiZoneRight, Key(SaveValue::ZoneLevelRight, "qz1_brachi"));
    // "dilo" and "velo" each name both a character and a zone; the "qz1_" prefix keeps the two
    // owners apart.
    f("diloZoneOwned", d.diloZoneOwned, Key(SaveValue::ZoneOwned, "qz1_dilo"));
    f("diloZoneLeft", d.diloZoneLeft, Key(SaveValue::ZoneLevelLeft, "qz1_dilo"));
    f("diloZoneMid", d.diloZoneMid, Key(SaveValue::ZoneLevelMid, "qz1_dilo"));
    f("diloZoneRight", d.diloZoneRight, Key(SaveValue::ZoneLevelRight, "qz1_dilo"));
    f("veloZoneOwned", d.veloZoneOwned, Key(SaveValue::ZoneOwned, "qz1_velo"));
    f("veloZoneLeft", d.veloZoneLeft, Key(SaveValue::ZoneLevelLeft, "qz1_velo"));
    f("veloZoneMid", d.veloZoneMid, Key(SaveValue::ZoneLevelMid, "qz1_velo"));
    f("veloZoneRight", d.veloZoneRight, Key(SaveValue::ZoneLevelRight, "qz1_velo"));
    f("rexZoneOwned", d.rexZoneOwned, Key(SaveValue::ZoneOwned, "qz1_rex"));
    f("rexZoneLeft", d.rexZoneLeft, Key(SaveValue::ZoneLevelLeft, "qz1_rex"));
    f("rexZoneMid", d.rexZoneMid, Key(SaveValue::ZoneLevelMid, "qz1_rex"));
    f("rexZoneRight", d.rexZoneRight, Key(SaveValue::ZoneLevelRight, "qz1_rex"));
  }

  /// Returns the record as one line of JSON, members in record order.
  std::string ToJson() const;
  /// Parses a record; a malformed, truncated or wrongly typed text, or one that lacks a
  /// member, gives no record and the reason in `error`.
  static std::optional<PlayerData> FromJson(const std::string& text, std::string* error = nullptr);
};
