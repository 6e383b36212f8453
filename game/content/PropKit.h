#pragma once
// The building blocks of the world's procedural models: a coloured primitive placed under a
// parent, with one shared material per colour so that the props of a room draw in few batches.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/render/Primitives.h"

namespace engine {
class GameObject;
class Material;
class Mesh;
class Transform;
}  // namespace engine

namespace prop_kit {

/// Returns the shared World material of a colour (made on first use, kept for the process).
std::shared_ptr<engine::Material> SharedMaterial(const engine::Color& color);

/// Makes a coloured primitive under `parent` at a local position, scale and Euler rotation.
engine::GameObject* Part(engine::PrimitiveType type, const std::string& name,
                         const engine::Color& color, engine::Transform* parent,
                         const engine::Vec3& position, const engine::Vec3& scale,
                         const engine::Vec3& eulerDegrees = engine::Vec3(0));

/// A piece of a merged prop: a primitive of one colour placed in the prop's own frame.
struct Piece {
  engine::PrimitiveType type;
  engine::Color color;
  engine::Vec3 position, scale;
  engine::Vec3 eulerDegrees{0};
};

/// The pieces as one mesh with their colours in its vertices (made once for each list of
/// pieces): a prop whose parts never move apart then costs one renderer and, with its like,
/// one batch. Its simpler versions simplify each piece as the piece's own renderer would at
/// the prop's size (a piece a third of the prop's size or less one step earlier), never
/// coarser.
std::shared_ptr<engine::Mesh> MergedMesh(const std::vector<Piece>& pieces);

/// Makes an object under `parent` drawing MergedMesh(pieces) with the shared white material,
/// at a local position and a uniform scale.
engine::GameObject* MergedPart(const std::string& name, const std::vector<Piece>& pieces,
                               engine::Transform* parent, const engine::Vec3& position,
                               float scale = 1);

/// Makes an empty object under `parent` at a local position.
engine::GameObject* Empty(const std::string& name, engine::Transform* parent,
                          const engine::Vec3& position = engine::Vec3(0));

/// Makes a soft dark disc lying on the ground under `parent` (a blob shadow); `size` is its
/// length along x and its width along z, `darkness` its alpha at the centre. Shadows of one
/// darkness share one material, so they batch.
engine::GameObject* GroundShadow(engine::Transform* parent, const engine::Vec3& position,
                                 const engine::Vec2& size, float darkness = 0.5f);

/// Gives `owner` a blob shadow that shows from quality level `minQuality` up (the figures of the
/// action from the middle level, the scenery's at the highest).
engine::GameObject* QualityShadow(engine::GameObject& owner, const engine::Vec3& position,
                                  const engine::Vec2& size, int minQuality);

/// Shows `part` only from quality level `minQuality` up, following the level while `owner` is
/// on (the small parts of a figure, its shadow). One gate per level serves all of an owner's.
void ShowFrom(engine::GameObject& owner, engine::GameObject* part, int minQuality);

/// Colours shifted a little for variety (t in -1..1 darkens or lightens).
engine::Color Shade(const engine::Color& c, float t);

}  // namespace prop_kit
