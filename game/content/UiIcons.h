#pragma once
// The drawn icons of the screens: shapes rasterised once into sprites with soft edges, cached
// by name. Currencies ("coin", "ambar"), "heart", "lock", "star", the three powers
// ("power_double", "power_magnet", "power_shield"), the three weathers ("weather_day",
// "weather_sunset", "weather_night"), marks and controls ("check", "arrow_left",
// "arrow_right", "play", "gear", "close", "danger", "trophy", "video", "map", "avatar",
// "controls_buttons", "controls_swipe", "sound", "globe", "book", "shirt", "hat"), the services'
// entries ("medal", "podium", "camera", "mail", "cloud", "wrench") and the five zone icons
// ("icon_zone_qz1_valley" ...).

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}

namespace ui_icons {

/// Returns the icon of that name, drawn on first use; an unknown name gets a plain badge.
std::shared_ptr<engine::Sprite> Icon(const std::string& name);
/// Returns the names of every drawn icon.
std::vector<std::string> IconNames();

}  // namespace ui_icons
