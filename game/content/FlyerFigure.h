#pragma once
// A flying reptile of the sky: a body with a crested head and two long wings on shoulder
// pivots ("WingL", "WingR"), facing +X, and its two pose clips: a glide with the wings held
// out and a flap. Its wingspan is about 4 m.

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace flyer_figure {

inline constexpr const char* kGlide = "flyer_glide";
inline constexpr const char* kFlap = "flyer_flap";

/// Builds the figure under `parent` with a clip player on its root, its clips registered.
engine::GameObject* BuildFlyer(engine::Transform* parent);

}  // namespace flyer_figure
