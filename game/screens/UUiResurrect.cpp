#include "game/screens/UUiResurrect.h"

#include "engine/core/Log.h"
#include "game/run/UGameplayManager.h"

namespace u_ui_resurrect {

void UUiResurrect::OnEnable() {
  engine::LogInfo("[Revive] no rewarded ad and no amber revive yet: the run ends");
  if (gameplayManagerRef) gameplayManagerRef->ShowGameOver();
}

}  // namespace u_ui_resurrect
