#pragma once
// Names of the global shader values the world shaders read, and what each does.
//
// Look (the weather presets write these):
//   global_ColorTint         colour  multiplies the lit colour (the sun's colour)
//   global_Brightness        float   multiplies the lit colour (the sun's intensity), default 1
//   global_RimColor          colour  rim light colour (alpha scales it); per renderer
//                                    "_RimColor"
//   global_RimDirection      vector  rim light direction (world); per renderer "_RimDirection"
//   global_FogColor          colour  colour of the distance fog at the height-fog top
//   global_FogHeightColor    colour  colour of the distance fog at ground level
//   global_FogDistanceStart  float   distance where that fog begins
//   global_FogDistanceEnd    float   distance where it is whole (no fog when end <= start)
//   global_FogHeightStart    float   height below which the fog has the ground-level colour
//   global_FogHeightEnd      float   height above which it has the top colour (between the
//                                    two the colours mix; at the lowest quality: the top colour)
//
// Bend of the world, applied in the vertex stage along the camera's horizontal forward axis;
// a point d metres ahead of the camera moves by size * max(0, d - offset)^2 / 1000:
//   global_CurvedVerticalSize / global_CurvedVerticalOffset      down (positive) or up
//   global_CurvedHorizontalSize / global_CurvedHorizontalOffset  right (positive) or left
//   global_littlePlanetSize / global_littlePlanetOffset          down, by distance in the
//                                                                ground plane
//   global_classicRunnerSizeX / global_classicRunnerOffsetX      sideways
//   global_classicRunnerSizeY / global_classicRunnerOffsetY      down
//
// Linear fog, ambient light and the sky come from RenderSettings.

namespace engine::shader_globals {

inline constexpr const char* kColorTint = "global_ColorTint";
inline constexpr const char* kBrightness = "global_Brightness";
inline constexpr const char* kRimColor = "global_RimColor";
inline constexpr const char* kRimDirection = "global_RimDirection";
inline constexpr const char* kFogColor = "global_FogColor";
inline constexpr const char* kFogHeightColor = "global_FogHeightColor";
inline constexpr const char* kFogDistanceStart = "global_FogDistanceStart";
inline constexpr const char* kFogDistanceEnd = "global_FogDistanceEnd";
inline constexpr const char* kFogHeightStart = "global_FogHeightStart";
inline constexpr const char* kFogHeightEnd = "global_FogHeightEnd";
inline constexpr const char* kCurvedVerticalSize = "global_CurvedVerticalSize";
inline constexpr const char* kCurvedVerticalOffset = "global_CurvedVerticalOffset";
inline constexpr const char* kCurvedHorizontalSize = "global_CurvedHorizontalSize";
inline constexpr const char* kCurvedHorizontalOffset = "global_CurvedHorizontalOffset";
inline constexpr const char* kLittlePlanetSize = "global_littlePlanetSize";
inline constexpr const char* kLittlePlanetOffset = "global_littlePlanetOffset";
inline constexpr const char* kClassicRunnerSizeX = "global_classicRunnerSizeX";
inline constexpr const char* kClassicRunnerSizeY = "global_classicRunnerSizeY";
inline constexpr const char* kClassicRunnerOffsetX = "global_classicRunnerOffsetX";
inline constexpr const char* kClassicRunnerOffsetY = "global_classicRunnerOffsetY";

}  // namespace engine::shader_globals
