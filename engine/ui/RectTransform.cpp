#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine {

Vec2 RectTransform::LocalToScreen(const Vec2& local) const {
  const glm::vec3 p = world_ * glm::vec3(local, 1.0f);
  return {p.x, p.y};
}

bool RectTransform::ScreenToLocal(const Vec2& screen, Vec2& local) const {
  const float det = world_[0][0] * world_[1][1] - world_[1][0] * world_[0][1];
  // A widget scaled to nothing has no frame to map into.
  if (!std::isfinite(det) || std::fabs(det) < 1e-12f) return false;
  const glm::vec3 p = glm::inverse(world_) * glm::vec3(screen, 1.0f);
  local = {p.x, p.y};
  return true;
}

}  // namespace engine
