#pragma once
// The catalogue: what the player can own. One PlayersSO per character (data/players.json) and
// one ZonesSO per zone (data/zones.json), read-only, loaded and checked at start. Their ids are
// the suffixes of the save keys, so each of the ten characters and five zones must be there.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

/// A reference into the string tables (table and key).
struct CatalogueText {
  std::string table, key;
};

enum class PlayerType { Animal = 0, Human = 1, Dinosaur = 2 };

struct Skin {
  std::string skinDisplayName;
  CatalogueText skinrLocalizedName;
  std::string skinIcon;  ///< Name of the drawn icon.
  int skinPrice = 0;     ///< Coins.
};

struct Asset {
  std::string assetDisplayName;
  CatalogueText assetLocalizedName;
  std::string assetIcon;
  int assetPrice = 0;  ///< Coins.
};

struct PlayersSO {
  std::string playerID;
  PlayerType playerType = PlayerType::Animal;
  std::string playerDisplayName;
  CatalogueText playerLocalizedName;
  std::string playerToSpawn;  ///< Name of the character model's template.
  int levelForPurchase = 0;
  int playerPrice = 0;
  std::vector<Skin> array_skinsData;    ///< Up to 4, slot order; empty for humans.
  std::vector<Asset> array_assetsData;  ///< Up to 4, slot order; humans only.
  engine::Vec3 colliderNormalCenter{0}, colliderNormalSize{0};
  engine::Vec3 colliderSlidingCenter{0}, colliderSlidingSize{0};
  engine::Vec3 hitPointPosition{0};
  std::string soundDeath;  ///< Name of the SoundSO.
  bool isFemale = false;
};

struct ZonesSO {
  std::string zoneID;
  int zoneOrder = 0;
  std::string zoneIcon;
  std::string bgType;
  std::vector<int> zonePriceLeft;
  std::vector<std::string> priceTypeLeft;
  std::vector<int> zonePrice;
  std::vector<std::string> priceType;
  std::vector<int> zonePriceRight;
  std::vector<std::string> priceTypeRight;
};

class CatalogueAssets {
 public:
  static constexpr std::array<const char*, 10> kPlayerIds = {
      "goat", "bull", "pig", "deer", "ranger", "mira", "oren", "compi", "dilo", "velo"};
  static constexpr std::array<const char*, 5> kZoneIds = {"qz1_valley", "qz1_brachi", "qz1_dilo",
                                                          "qz1_velo", "qz1_rex"};

  std::vector<PlayersSO> players;  ///< In the order of kPlayerIds.
  std::vector<ZonesSO> zones;      ///< In zoneOrder.

  /// Loads and checks players.json and zones.json from a folder. On failure returns false and
  /// a message naming the file and the field in `error`; `out` is then left unchanged.
  static bool Load(const std::string& folder, CatalogueAssets& out, std::string& error);
  /// Loads from the game's data folder once per process; later calls return the same result.
  static bool LoadMain(std::string& error);
  /// The catalogue loaded by LoadMain (empty before).
  static const CatalogueAssets& Main();

  const PlayersSO* FindPlayer(const std::string& id) const;
  const ZonesSO* FindZone(const std::string& id) const;
};
