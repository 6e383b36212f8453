/*
 * Keeps the four bend values in members and mirrors them into the shader globals, so the members
 * are the source and Write can restore the globals from them.
 */
#include "engine/render/CurvedWorldController.h"

#include "engine/render/Shader.h"
#include "engine/render/ShaderGlobals.h"

namespace engine {

namespace g = shader_globals;

void CurvedWorldController::SetBendVerticalSize(float v) {
  verticalSize_ = v;
  Shader::SetGlobalFloat(g::kCurvedVerticalSize, v);
}

// The bend starts this far ahead of the camera: with size 2, offset 10 and bend scale 1, a point
// 30 ahead drops 0.001 * 2 * 20 * 20 = 0.8.
void CurvedWorldController::SetBendVerticalOffset(float v) {
  verticalOffset_ = v;
  Shader::SetGlobalFloat(g::kCurvedVerticalOffset, v);
}

void CurvedWorldController::SetBendHorizontalSize(float v) {
  horizontalSize_ = v;
  Shader::SetGlobalFloat(g::kCurvedHorizontalSize, v);
}

void CurvedWorldController::SetBendHorizontalOffset(float v) {
  horizontalOffset_ = v;
  Shader::SetGlobalFloat(g::kCurvedHorizontalOffset, v);
}

void CurvedWorldController::Write() const {
  Shader::SetGlobalFloat(g::kCurvedVerticalSize, verticalSize_);
  Shader::SetGlobalFloat(g::kCurvedVerticalOffset, verticalOffset_);
  Shader::SetGlobalFloat(g::kCurvedHorizontalSize, horizontalSize_);
  Shader::SetGlobalFloat(g::kCurvedHorizontalOffset, horizontalOffset_);
}

// Zeroes only the globals; the members keep their values, so OnEnable brings the same bend back
// through Write.
void CurvedWorldController::OnDisable() {
  for (const char* name : {g::kCurvedVerticalSize, g::kCurvedVerticalOffset,
                           g::kCurvedHorizontalSize, g::kCurvedHorizontalOffset})
    Shader::SetGlobalFloat(name, 0);
}

}  // namespace engine
