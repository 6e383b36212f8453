/*
 * Destroys objects and components after a delay by running a routine on one runner object, created
 * on first use. Each overload checks its argument and hands a Ref to a routine, which waits and
 * tests that Ref again before it destroys anything, because the target may have gone in the
 * meantime.
 */
#include "game/foundation/SafeDestroyUtility.h"

engine::Ref<SafeDestroyUtility::SafeDestroyRunner> SafeDestroyUtility::SafeDestroyRunner::_instance;

namespace {

engine::Routine DestroyAfterFrames(engine::Ref<engine::GameObject> object, int frames) {
  co_await engine::Frames(frames);
  if (object) engine::Destroy(object.get());
}

engine::Routine DestroyComponentAfterFrames(engine::Ref<engine::Component> component, int frames) {
  co_await engine::Frames(frames);
  if (component) engine::Destroy(component.get());
}

engine::Routine DestroyAfterSeconds(engine::Ref<engine::GameObject> object, float seconds) {
  co_await engine::Seconds(seconds);
  // The first test guards SetActive after the long wait; the second, below, is needed because the
  // object can also go during the extra frame.
  if (!object) co_return;
  object->SetActive(false);
  co_await engine::NextFrame();
  if (object) engine::Destroy(object.get());
}

}  // namespace

SafeDestroyUtility::SafeDestroyRunner& SafeDestroyUtility::Runner() {
  if (!SafeDestroyRunner::_instance) {
    engine::GameObject* go = engine::GameObject::Create("[SafeDestroyRunner]");
    engine::KeepAcrossScenes(go);
    SafeDestroyRunner::_instance = go->AddComponent<SafeDestroyRunner>();
  }
  return *SafeDestroyRunner::_instance;
}

void SafeDestroyUtility::SafeDestroy(engine::GameObject* object, int delayFrames) {
  if (!object || object->destroyPending()) return;
  object->SetActive(false);
  if (delayFrames <= 0) {
    engine::Destroy(object);
    return;
  }
  Runner().StartRoutine(DestroyAfterFrames(object, delayFrames));
}

void SafeDestroyUtility::SafeDestroy(engine::Component* component, int delayFrames) {
  if (!component) return;
  if (delayFrames <= 0) {
    engine::Destroy(component);
    return;
  }
  Runner().StartRoutine(DestroyComponentAfterFrames(component, delayFrames));
}

// The type of the delay picks the overload: SafeDestroy(object, 2) counts frames,
// SafeDestroy(object, 2.0f) counts seconds and leaves the object active until they are over.
void SafeDestroyUtility::SafeDestroy(engine::GameObject* object, float delaySeconds) {
  if (!object || object->destroyPending()) return;
  Runner().StartRoutine(DestroyAfterSeconds(object, delaySeconds));
}
