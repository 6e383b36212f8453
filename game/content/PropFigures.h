#pragma once
// Still figures of the world made of primitives: the dinosaurs of the zones (obstacles,
// mini-bosses, the stampede herd, the boss) and the guards. Each faces -X, toward the runner,
// with its feet on y = 0 at the figure's origin.

#include <string>

#include "engine/render/Color.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace prop_figures {

enum class DinoKind { Raptor, Rex, Trike, Brachi, Para, Galli, Dilo, Compi };

/// Builds a dinosaur under `parent`; `scale` 1 is about runner height at the hip. Its legs
/// ("LegL", "LegR", or "LegFL", "LegFR", "LegBL", "LegBR") are pivots at the hip.
engine::GameObject* BuildDino(DinoKind kind, const engine::Color& color, float scale,
                              engine::Transform* parent, const std::string& name = "Dino");

/// Builds a guard: a human in a tunic with a spear and a round shield.
engine::GameObject* BuildGuard(const engine::Color& tunic, engine::Transform* parent,
                               const std::string& name = "Guard");

/// Returns the zone's usual colour for a kind of dinosaur.
engine::Color DinoColor(DinoKind kind);

}  // namespace prop_figures
