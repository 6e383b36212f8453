#include "app/DataChecks.h"

#include <functional>

#include "engine/audio/AudioClip.h"
#include "engine/core/Paths.h"
#include "engine/i18n/Localization.h"
#include "game/content/CreatureSounds.h"
#include "game/foundation/CatalogueAssets.h"
#include "game/scenes/LevelTemplates.h"
#include "game/world/TimePresets.h"
#include "sdk/ServiceConfig.h"

namespace app {

std::string CheckDataFiles() {
  // Each check reads its files with engine::JsonFields, so every complaint has one shape.
  const std::function<std::string()> checks[] = {
      [] {
        std::string error;
        return CatalogueAssets::LoadMain(error) ? std::string() : error;
      },
      [] {
        level_templates::LevelTuning tuning;
        return level_templates::ReadLevelTuning(engine::Paths::AssetFile("levels.json"), tuning);
      },
      [] {
        TimePresets weathers;
        std::string error;
        return TimePresets::Load(engine::Paths::assetsDir(), weathers, error) ? std::string()
                                                                              : error;
      },
      [] { return sdk::ServiceConfig::CheckDefaults(); },
      [] { return engine::Localization::CheckStringTables(); },
      [] { return engine::AudioClip::CheckRecipes(); },
      [] {
        // The recipes the creatures' relays play must be there (the check above only reads
        // the ones that are).
        for (const std::string& name : creature_sounds::Recipes())
          if (!engine::AudioClip::Load(name)) return "audio/" + name + ".json: missing";
        return std::string();
      },
  };
  for (const auto& check : checks)
    if (std::string error = check(); !error.empty()) return error;
  return {};
}

}  // namespace app
