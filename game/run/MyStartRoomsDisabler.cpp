#include "game/run/MyStartRoomsDisabler.h"

#include "engine/core/Time.h"
#include "game/run/DecorMotion.h"

using decor_motion::MoveWorldX;
using decor_motion::Playing;
using decor_motion::ScrollSpeed;

void MyStartRoomsDisabler::OnUpdate() {
  float speed = 0;
  if (isIntro) {
    if (!isIntroLevelGenRef || !isIntroLevelGenRef->isActiveAndEnabled() || !introScrollSpeedKmh)
      return;
    speed = introScrollSpeedKmh();
  } else {
    if (!Playing()) return;
    speed = ScrollSpeed();
  }
  MoveWorldX(transform(), -(speed / 3.6f) * engine::Time::deltaTime());
  if (destroyPoint && transform().position().x < destroyPoint->transform().position().x)
    gameObject().SetActive(false);
}
