#pragma once
// Lights. The world shader takes the brightest directional light and up to four point lights.

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace engine {

class Light : public Component {
 public:
  enum class Type { Directional, Point };
  Type type = Type::Directional;
  Color color = Color::White();
  float intensity = 1;
  float range = 10;  ///< Point lights fade to nothing at this distance.

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
