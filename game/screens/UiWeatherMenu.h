#pragma once
// The weather menu: which of the three weathers (day, sunset, night) the runs and the menu may
// show; at least one always stays on. The game manager's flags and the plain settings are the
// lasting copy, written at every press. And the two travel-map helpers that tint map icons by
// zone ownership.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Sprite;
class Tween;
}  // namespace engine
class myEnvironmentColors;
struct ZonesSO;

class UiWeatherMenu : public engine::Component {
 public:
  struct WeatherOption {
    engine::Ref<engine::Image> previewImage;
    engine::Ref<engine::Image> buttonImage;
    engine::Ref<engine::GameObject> checkmark;
    engine::Vec4 enabledColor{1, 1, 1, 1};
  };
  engine::Vec4 disabledColor{0.5f, 0.5f, 0.5f, 1};
  std::vector<WeatherOption> weatherOptions;  ///< Day, sunset, night.
  std::vector<int> states;                    ///< 1 on, anything else off; one per option.
  engine::Ref<engine::GameObject> weatherChanger;
  engine::Ref<engine::Tween> tweenWeatherChanger;
  engine::Ref<myEnvironmentColors> golbalColorsRef;

  /// Sizes the state list from the options (once they are set in the scene).
  void OnWake() override;
  void OnEnable() override;
  void OnWeatherClicked(int index);
  /// Shows the changer and, 1 s of real time later, applies a new random enabled weather.
  void PlayWeatherChanger();
  void EnsureAtLeastOne();
  void UpdateVisuals();
  int CountEnabled() const;
  void SaveStates();
};

class UUiTravelMap : public engine::Component {
 public:
  std::vector<const ZonesSO*> array_zonesQz1;
  std::vector<engine::Ref<engine::Image>> array_mapIconsQz1;
  std::vector<std::shared_ptr<engine::Sprite>> array_zonesSprites;
  engine::Ref<engine::Image> imageOrigin, imageDestination;
  int index = 0;
  /// Tints owned zones' icons at full alpha, locked ones at 130/255, and shows both pictures.
  void StartTraveling(int origin, int destination);
};

class UiMapUpdater : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> array_maps;
  std::vector<engine::Ref<engine::GameObject>> array_iconsMapQz1, array_iconsMapQz2,
      array_iconsMapQz3;
  std::vector<bool> array_Qz1AutoBools;
  std::vector<engine::Ref<engine::Image>> array_Qz1AutoImages;

  void MapUpdate(int map, const std::string& zoneId);
  void HideIcons(int map);
  /// Tints the first map's icons by the zones owned now (read from the save store).
  void QZ1ZoneUpdate(const std::string& zoneId);
};
