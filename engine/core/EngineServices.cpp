// The engine's core services, made at start in one fixed order (see Engine.h).
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/pools/Pools.h"
#include "engine/render/Renderer.h"
#include "engine/tweens/TweenSystem.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Engine::CreateCoreServices() {
  Input::Install();
  Service<Renderer>();
  Service<UiSystem>();
  Service<PhysicsWorld>();
  Service<TweenSystem>();
  Service<AudioSystem>();
  Pools::Install();
}

}  // namespace engine
