/*
 * Turns the two catalogue files into checked, ordered lists of characters and zones. Load sends
 * each file through ParseList, which calls ParsePlayer or ParseZone per entry; a broken rule
 * throws, and Load turns that into a message. LoadMain does this once for a process-wide
 * catalogue, which Main then hands out. Call LoadMain before relying on Main or on pointers from
 * the Find methods.
 */
#include "game/foundation/CatalogueAssets.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Paths.h"
#include "engine/util/JsonFields.h"

namespace {

using nlohmann::json;

using BadField = engine::DataFileError;
using Fields = engine::JsonFields;

// Collider boxes, centres and the hit point lie within this many metres of the character.
constexpr double kVectorLimit = 100;

// The nested reader is given the member's full name, so an error inside it can say where it lies.
CatalogueText Text(const Fields& f, const std::string& member) {
  Fields t(f.Get(member), f.Name(member));
  return {t.String("table"), t.String("key")};
}

std::string Lower(std::string s) {
  // std::tolower is undefined for negative values, hence the cast to unsigned char.
  for (char& c : s)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The spelling must match exactly, capitals included. No return follows Fail, so this relies on it
// throwing.
PlayerType ParsePlayerType(const Fields& f) {
  const std::string t = f.String("playerType");
  if (t == "Animal") return PlayerType::Animal;
  if (t == "Human") return PlayerType::Human;
  if (t == "Dinosaur") return PlayerType::Dinosaur;
  Fields::Fail(f.Name("playerType"),
               "expected \"Animal\", \"Human\" or \"Dinosaur\", found \"" + t + "\"");
}

// Any id not listed counts as an animal, so check the id against kPlayerIds first, as ParsePlayer
// does. A new human or dinosaur has to be added here as well, or its entry is rejected.
PlayerType KindOfId(const std::string& id) {
  if (id == "ranger" || id == "mira" || id == "oren") return PlayerType::Human;
  if (id == "compi" || id == "dilo" || id == "velo") return PlayerType::Dinosaur;
  return PlayerType::Animal;
}

PlayersSO ParsePlayer(const Fields& f) {
  PlayersSO p;
  p.playerID = f.String("playerID");
  const auto& ids = CatalogueAssets::kPlayerIds;
  if (std::find(ids.begin(), ids.end(), p.playerID) == ids.end())
    Fields::Fail(f.Name("playerID"), "unknown character \"" + p.playerID + "\"");
  p.playerType = ParsePlayerType(f);
  // The file states the kind and the id implies it; both must agree, because the kind decides
  // below whether skins or gear are allowed.
  if (p.playerType != KindOfId(p.playerID))
    Fields::Fail(f.Name("playerType"), "does not match the kind of \"" + p.playerID + "\"");
  p.playerDisplayName = f.String("playerDisplayName");
  p.playerLocalizedName = Text(f, "playerLocalizedName");
  p.playerToSpawn = f.String("playerToSpawn");
  p.levelForPurchase = f.Int("levelForPurchase", 0, 41);
  p.playerPrice = f.Int("playerPrice", 0);
  const bool human = p.playerType == PlayerType::Human;
  // The upper bound depends on the kind: a human with even one skin is rejected, while other
  // characters may have up to 4. The gear list below mirrors this.
  const json& skins = f.Array("array_skinsData", 0, human ? 0 : 4);
  for (size_t i = 0; i < skins.size(); ++i) {
    Fields s(skins[i], fmt::format("{}[{}]", f.Name("array_skinsData"), i));
    p.array_skinsData.push_back({s.String("skinDisplayName"), Text(s, "skinrLocalizedName"),
                                 s.String("skinIcon"), s.Int("skinPrice", 0)});
  }
  const json& gear = f.Array("array_assetsData", 0, human ? 4 : 0);
  for (size_t i = 0; i < gear.size(); ++i) {
    Fields a(gear[i], fmt::format("{}[{}]", f.Name("array_assetsData"), i));
    p.array_assetsData.push_back({a.String("assetDisplayName"), Text(a, "assetLocalizedName"),
                                  a.String("assetIcon"), a.Int("assetPrice", 0)});
  }
  p.colliderNormalCenter = f.Vector3("colliderNormalCenter", kVectorLimit);
  p.colliderNormalSize = f.Vector3("colliderNormalSize", kVectorLimit);
  p.colliderSlidingCenter = f.Vector3("colliderSlidingCenter", kVectorLimit);
  p.colliderSlidingSize = f.Vector3("colliderSlidingSize", kVectorLimit);
  p.hitPointPosition = f.Vector3("hitPointPosition", kVectorLimit);
  p.soundDeath = f.String("soundDeath");
  p.isFemale = f.Bool("isFemale");
  return p;
}

// Reads two parallel arrays of exactly `parts` entries: price i is paid in currency i. Equal
// lengths are what let callers index both with one number.
void ParseFence(const Fields& f, const char* prices, const char* types, size_t parts,
                std::vector<int>& outPrices, std::vector<std::string>& outTypes) {
  const json& p = f.Array(prices, parts, parts);
  const json& t = f.Array(types, parts, parts);
  for (size_t i = 0; i < parts; ++i) {
    outPrices.push_back(
        Fields::IntValue(p[i], fmt::format("{}[{}]", f.Name(prices), i), 0, Fields::kMaxCount));
    const std::string where = fmt::format("{}[{}]", f.Name(types), i);
    if (!t[i].is_string()) Fields::Fail(where, "expected a string");
    const std::string currency = t[i].get<std::string>();
    // Case is ignored only for the check. "Coins" passes and is stored as "Coins", so code that
    // reads the currency must not expect lower case.
    if (Lower(currency) != "coins" && Lower(currency) != "ambars")
      Fields::Fail(where, "expected \"coins\" or \"ambars\", found \"" + currency + "\"");
    outTypes.push_back(currency);
  }
}

ZonesSO ParseZone(const Fields& f) {
  ZonesSO z;
  z.zoneID = f.String("zoneID");
  const auto& ids = CatalogueAssets::kZoneIds;
  if (std::find(ids.begin(), ids.end(), z.zoneID) == ids.end())
    Fields::Fail(f.Name("zoneID"), "unknown zone \"" + z.zoneID + "\"");
  // The range matches the five zones; Load also rejects repeats, so together they use each of 0 to
  // 4 once.
  z.zoneOrder = f.Int("zoneOrder", 0, 4);
  z.zoneIcon = f.String("zoneIcon");
  z.bgType = f.String("bgType");
  ParseFence(f, "zonePriceLeft", "priceTypeLeft", 3, z.zonePriceLeft, z.priceTypeLeft);
  ParseFence(f, "zonePrice", "priceType", 4, z.zonePrice, z.priceType);
  ParseFence(f, "zonePriceRight", "priceTypeRight", 3, z.zonePriceRight, z.priceTypeRight);
  return z;
}

// Demands exactly `count` entries and no repeated id. Since the parsers accept only known ids and
// `count` is the number of those ids, a list that passes holds each of them once; for example, ten
// different known characters must be all ten.
template <class T, class Parse, class Id>
std::vector<T> ParseList(const json& root, const char* member, size_t count, Parse parse, Id id) {
  Fields top(root, "");
  const json& list = top.Array(member, count, count);
  std::vector<T> out;
  std::set<std::string> seen;
  for (size_t i = 0; i < list.size(); ++i) {
    Fields f(list[i], fmt::format("{}[{}]", member, i));
    T item = parse(f);
    if (!seen.insert(id(item)).second) Fields::Fail(f.path(), "\"" + id(item) + "\" appears twice");
    out.push_back(std::move(item));
  }
  return out;
}

CatalogueAssets& MainCatalogue() {
  static CatalogueAssets catalogue;
  return catalogue;
}

}  // namespace

bool CatalogueAssets::Load(const std::string& folder, CatalogueAssets& out, std::string& error) {
  // Everything is built here and moved to `out` only after both files pass, which is how a failure
  // leaves `out` untouched.
  CatalogueAssets loaded;
  // Names the file being read, so the handler below can report it; set it before each read.
  std::string file;
  try {
    file = "players.json";
    loaded.players = ParseList<PlayersSO>(engine::ReadJsonFile(folder + "/" + file), "players",
                                          kPlayerIds.size(), ParsePlayer,
                                          [](const PlayersSO& p) { return p.playerID; });
    std::stable_sort(
        loaded.players.begin(), loaded.players.end(), [](const PlayersSO& a, const PlayersSO& b) {
          // The rank is the position in kPlayerIds, so "pig" (2) comes before "ranger" (4)
          // whatever the file's order. The search finds a match because ParsePlayer has refused
          // unknown ids.
          auto rank = [](const std::string& id) {
            return std::find(kPlayerIds.begin(), kPlayerIds.end(), id) - kPlayerIds.begin();
          };
          return rank(a.playerID) < rank(b.playerID);
        });
    file = "zones.json";
    loaded.zones =
        ParseList<ZonesSO>(engine::ReadJsonFile(folder + "/" + file), "zones", kZoneIds.size(),
                           ParseZone, [](const ZonesSO& z) { return z.zoneID; });
    // Checked before sorting, so the index in the message is still the entry's position in the
    // file. Five distinct orders from 0 to 4 mean that after the sort zones[i] has order i.
    std::set<int> orders;
    for (size_t i = 0; i < loaded.zones.size(); ++i)
      if (!orders.insert(loaded.zones[i].zoneOrder).second)
        Fields::Fail(fmt::format("zones[{}].zoneOrder", i), "repeats another zone's order");
    std::sort(loaded.zones.begin(), loaded.zones.end(),
              [](const ZonesSO& a, const ZonesSO& b) { return a.zoneOrder < b.zoneOrder; });
  } catch (const BadField& e) {
    // Only data file errors become a message; any other exception type passes on to the caller.
    error = fmt::format("{}/{}: {}", folder, file, e.what());
    return false;
  }
  out = std::move(loaded);
  return true;
}

bool CatalogueAssets::LoadMain(std::string& error) {
  static bool done = false, ok = false;
  static std::string lastError;
  // A failure is remembered like a success, so the files are not read again in this process.
  if (!done) {
    ok = Load(engine::Paths::assetsDir(), MainCatalogue(), lastError);
    done = true;
  }
  // Load writes the text only on failure, so a successful call clears the caller's `error`.
  error = lastError;
  return ok;
}

const CatalogueAssets& CatalogueAssets::Main() {
  return MainCatalogue();
}

// Returns null for an unknown id. The pointer leads into `players`, so it is valid only while that
// vector is unchanged.
const PlayersSO* CatalogueAssets::FindPlayer(const std::string& id) const {
  for (const auto& p : players)
    if (p.playerID == id) return &p;
  return nullptr;
}

// Like FindPlayer, gives null or a pointer into the list.
const ZonesSO* CatalogueAssets::FindZone(const std::string& id) const {
  for (const auto& z : zones)
    if (z.zoneID == id) return &z;
  return nullptr;
}
