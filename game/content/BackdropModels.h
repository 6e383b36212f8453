#pragma once
// The backdrops of the world scenes: a band of far mountains drawn on one wide textured strip
// (its texture slides to make the horizon drift), low hills of the far background, and the
// small herds of background dinosaurs that graze beside the rooms.

#include <string>

#include "engine/core/Prefab.h"

namespace engine {
class GameObject;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace backdrop_models {

/// Builds the mountain band under `parent`: a strip facing -X at about 230 m ahead, above the
/// fog and the bend of the ground; its material repeats a mountain texture sideways.
engine::MeshRenderer* BuildMountainBand(engine::Transform* parent);

/// Builds the far background under `parent`: a strip of low hills in front of the mountains.
engine::MeshRenderer* BuildFarHills(engine::Transform* parent);

/// A herd of two or three background dinosaurs of a kind, each varied at every showing.
const engine::Prefab& BgHerdPrefab(int kind);
constexpr int kBgHerdKinds = 3;

}  // namespace backdrop_models
