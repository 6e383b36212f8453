#pragma once
// Dresses a character model: the stored skin as a texture on the model's renderers (through
// per-renderer property blocks, so the shared materials are never changed), the stored gear
// pieces, previews of a skin or a gear piece that store nothing, the greyscale of a locked
// character, the ground shadow, and the blink of the runner's invulnerability.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"

struct PlayersSO;
namespace engine {
class Animator;
class MeshRenderer;
class Texture;
}  // namespace engine

namespace u_skin_changer {

class USkinChanger : public engine::Component {
 public:
  const PlayersSO* playerSO = nullptr;
  std::vector<engine::MeshRenderer*> array_playSkinsMats;             ///< Take array_skinsTextures.
  std::vector<std::shared_ptr<engine::Texture>> array_skinsTextures;  ///< By skin number.
  std::vector<engine::MeshRenderer*> array_playSkinsMatsExtra;        ///< Take the extra textures.
  std::vector<std::shared_ptr<engine::Texture>> array_skinsTexturesExtra;
  engine::MaterialPropertyBlock propBlock;
  int auto_equippedSkin = 0;
  std::vector<engine::GameObject*> array_assetsGo;       ///< One gear object per gear slot.
  std::vector<engine::GameObject*> defaultBodyParts;     ///< Always blink.
  std::vector<engine::GameObject*> list_objectsToBlink;  ///< Body parts plus shown gear.
  engine::Animator* animRef = nullptr;  ///< "CloseHand" is on while gear slot 2 shows.
  engine::MeshRenderer* objectToSetGray = nullptr;
  engine::GameObject* shadowGO = nullptr;
  float auto_blinkWaitTime = 0.3f;  ///< Not read.

  /// Applies the stored skin (characters with skins only).
  void SetGameSkin();
  /// Shows the stored gear pieces and rebuilds the blink list.
  void SetGameAssets();
  /// Shows a skin without storing it.
  void SetPreviewSkin(int skinIndex);
  /// Shows one gear piece alone without storing it.
  void SetPreviewAsset(int assetIndex);
  /// Sets "_Desaturate" of objectToSetGray (0 colour, 1 grey).
  void SetGreyscale(float grayscaleValue);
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
  void ApplySkin(int skin);
  void Texture(const std::vector<engine::MeshRenderer*>& renderers,
               const std::vector<std::shared_ptr<engine::Texture>>& textures, int skin);
  void ShowAll();
  bool blinking_ = false;
};

}  // namespace u_skin_changer
