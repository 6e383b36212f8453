#pragma once
// Dresses a character model. In the run it only makes the body blink during the runner's
// invulnerability and shows or hides the ground shadow; skins and gear come with the
// character screen.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

struct PlayersSO;
namespace engine {
class Animator;
}

namespace u_skin_changer {

class USkinChanger : public engine::Component {
 public:
  const PlayersSO* playerSO = nullptr;
  std::vector<engine::GameObject*> defaultBodyParts;     ///< Always blink.
  std::vector<engine::GameObject*> list_objectsToBlink;  ///< Body parts plus shown gear.
  engine::Animator* animRef = nullptr;
  engine::GameObject* shadowGO = nullptr;
  float auto_blinkWaitTime = 0.3f;  ///< Not read.

  /// Rebuilds the blink list from the body parts.
  void SetGameAssets();
  /// Shows the stored skin (the model's own colours until skins are dressed).
  void SetGameSkin() { auto_previewSkin = -1; }
  /// Shows a skin without storing it.
  void SetPreviewSkin(int skin) { auto_previewSkin = skin; }
  /// Shows one gear item alone, without storing it.
  void SetPreviewAsset(int asset) { auto_previewAsset = asset; }
  int auto_previewSkin = -1;   ///< The skin previewed, -1 for the stored one.
  int auto_previewAsset = -1;  ///< The gear item previewed alone, -1 for the stored set.
  /// Starts the blink, ending one already running.
  void PlayBlink();
  /// 15 rounds of switching every blinking part over, 0.2 s of game time apart, then all
  /// parts on. Ends when the model is switched off; the parts are shown again then.
  engine::Routine Blink();
  void EnableShadowCuad();
  void DisableShadowCuad();
  bool isBlinking() const { return blinking_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowAll();
  bool blinking_ = false;
};

}  // namespace u_skin_changer
