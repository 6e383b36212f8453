#pragma once
// Ready-made objects: a primitive mesh with a World material of one colour, for models built
// in code. The meshes are shared per kind; each call makes its own material unless given one.

#include <memory>
#include <string>

#include "engine/render/Color.h"

namespace engine {

class GameObject;
class Transform;
class Material;
class Mesh;

enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Cone, Plane, Quad };

/// Returns the shared mesh of a primitive kind (made on first use).
std::shared_ptr<Mesh> PrimitiveMesh(PrimitiveType type);
/// Makes an object with a MeshRenderer of the primitive and a World material of `color`.
GameObject* CreatePrimitive(PrimitiveType type, const std::string& name,
                            const Color& color = Color::White(), Transform* parent = nullptr);
/// The same with a given (shared) material: objects sharing it are drawn in one batch.
GameObject* CreatePrimitive(PrimitiveType type, const std::string& name,
                            std::shared_ptr<Material> material, Transform* parent = nullptr);

}  // namespace engine
