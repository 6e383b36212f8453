#pragma once
// Global shader values by name (see ShaderGlobals.h for the names the world shaders read).
// They live in the engine and stay until set again.

#include <string>

#include "engine/core/Math.h"
#include "engine/render/Color.h"

namespace engine {

class PropertySet;

class Shader {
 public:
  static void SetGlobalColor(const std::string& name, const Color& c);
  static void SetGlobalFloat(const std::string& name, float v);
  static void SetGlobalVector(const std::string& name, const Vec4& v);
  /// Returns the value set last, or the default the shaders use.
  static Color GetGlobalColor(const std::string& name);
  static float GetGlobalFloat(const std::string& name);
  static Vec4 GetGlobalVector(const std::string& name);
  /// Every global value (the renderer reads them once a frame).
  static const PropertySet& globals();
};

}  // namespace engine
