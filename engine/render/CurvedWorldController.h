#pragma once
// The bend of the world: four values (vertical and horizontal bend size and offset) that the
// world shaders read as global values (see ShaderGlobals.h). One controller per scene that
// bends; it writes its values when set and every frame while enabled, so a blend moving them
// shows at once and a scene loaded after it starts from its own values.

#include "engine/core/Component.h"

namespace engine {

class CurvedWorldController : public Component {
 public:
  float bendVerticalSize() const { return verticalSize_; }
  float bendVerticalOffset() const { return verticalOffset_; }
  float bendHorizontalSize() const { return horizontalSize_; }
  float bendHorizontalOffset() const { return horizontalOffset_; }
  /// Each setter writes its global value at once.
  void SetBendVerticalSize(float v);
  void SetBendVerticalOffset(float v);
  void SetBendHorizontalSize(float v);
  void SetBendHorizontalOffset(float v);

  void OnEnable() override { Write(); }
  void OnLateUpdate() override { Write(); }
  /// Leaves the world straight when the controller goes.
  void OnDisable() override;

 private:
  void Write() const;
  float verticalSize_ = 0, verticalOffset_ = 0, horizontalSize_ = 0, horizontalOffset_ = 0;
};

}  // namespace engine
