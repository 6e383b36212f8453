#pragma once
// Global shader values by name (see ShaderGlobals.h for the names the world shaders read).
// They live in the engine and stay until set again.

#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Color.h"

namespace engine {

class PropertySet;

class Shader {
 public:
  static void SetGlobalColor(std::string_view name, const Color& c);
  static void SetGlobalFloat(std::string_view name, float v);
  static void SetGlobalVector(std::string_view name, const Vec4& v);
  /// Returns the value set last, or the default the shaders use.
  static Color GetGlobalColor(std::string_view name);
  static float GetGlobalFloat(std::string_view name);
  static Vec4 GetGlobalVector(std::string_view name);
  /// Every global value (the renderer reads them once a frame).
  static const PropertySet& globals();
};

}  // namespace engine
