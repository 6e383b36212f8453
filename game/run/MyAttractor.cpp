#include "game/run/MyAttractor.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/run/UGameplayManager.h"

void MyAttractor::SetAmbarsSpawnPosition(bool isAmbarsOnly) {
  if (auto_spawnPos) {
    const engine::Vec3 world = auto_spawnPos->position() + screenOffset;
    if (cam && parent && psToMove) {
      // Through the viewport, so the point lands on the screen the display is laid out for.
      const engine::Vec3 viewport = cam->WorldToViewportPoint(world);
      const engine::Vec2 screen =
          engine::Vec2(viewport.x, viewport.y) * engine::UiSystem::Get().screenSize();
      engine::Vec2 local{0, 0};
      // The run display is a screen overlay: the point converts without a camera.
      if (engine::UiSystem::ScreenPointToLocalPointInRectangle(*parent, screen, local))
        psToMove->anchoredPosition = local;
    }
    onPlaced.Invoke(world);
  }
  if (managerRef) managerRef->SpawnAmbar(isAmbarsOnly);
}
