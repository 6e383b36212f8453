#pragma once
// The backdrops of the world scenes: a band of far mountains (its ridges slide sideways with
// the offset of its material's texture, so the horizon drifts), low hills of the far
// background, and the small herds of background dinosaurs that graze beside the rooms. The
// bands are opaque meshes whose top edge is the ridge line, with vertex colours, repeated as
// tiles side by side: the far pixels they cover cost nothing more, and the tiles out of view
// are not drawn.

#include <string>

#include "engine/core/Prefab.h"

namespace engine {
class GameObject;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace backdrop_models {

struct Band {
  engine::GameObject* root = nullptr;        ///< Placed, shown and hidden as a whole.
  engine::GameObject* tiles = nullptr;       ///< The tiles' parent, which slides.
  engine::MeshRenderer* renderer = nullptr;  ///< The first tile: its material is every tile's.
};

/// Builds the mountain band under `parent`: a strip facing -X at about 240 m ahead, above the
/// fog and the bend of the ground, three repeats of its ridges across (and one more, to slide).
Band BuildMountainBand(engine::Transform* parent);

/// Builds the far background under `parent`: a strip of low hills in front of the mountains.
Band BuildFarHills(engine::Transform* parent);

/// A herd of two or three background dinosaurs of a kind, each varied at every showing.
const engine::Prefab& BgHerdPrefab(int kind);
constexpr int kBgHerdKinds = 3;

}  // namespace backdrop_models
