#pragma once
// An outline around the opaque objects a camera draws, switched on or off as a whole with the
// component's enabled flag. Put it on the camera's object.

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace engine {

class OutlineEffect : public Component {
 public:
  Color color = Color::Black();
  float width = 0.03f;               ///< World units the hull grows along the normals.
  uint32_t layerMask = 0xFFFFFFFFu;  ///< Layers outlined.
};

}  // namespace engine
