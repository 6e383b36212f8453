/*
 * Keeps a light registered with the renderer while it is enabled.
 */
#include "engine/render/Light.h"

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

namespace engine {

void Light::OnEnable() {
  Engine::Current().Service<Renderer>().Add(this);
}

void Light::OnDisable() {
  // The engine or its renderer may already be gone.
  if (!Engine::Exists()) return;
  if (auto* r = Engine::Current().FindService<Renderer>()) r->Remove(this);
}

}  // namespace engine
