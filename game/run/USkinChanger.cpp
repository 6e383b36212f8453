/*
 * Dresses a character model in its skin and gear and blinks it after a hit. Skins are textures set
 * through renderer property blocks; gear pieces are objects switched on or off. The game setters
 * read the stored choices for playerSO, so that must be set first, while the preview setters take
 * an index and store nothing. SetGameAssets also rebuilds the list of parts that the blink routine
 * toggles.
 */
#include "game/run/USkinChanger.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/foundation/CatalogueAssets.h"
#include "game/foundation/GameManager.h"
#include "game/foundation/MyObscuredPrefs.h"

namespace u_skin_changer {

namespace {
// 15 rounds of 0.2 s make a blink of 3 s. The count is odd, so parts that began visible end hidden
// and need the final ShowAll.
constexpr int kBlinkRounds = 15;
constexpr float kBlinkStep = 0.2f;  // game seconds
constexpr int kCloseHandSlot = 2;

// Null without a game manager or its stored preferences; callers then fall back to skin 0 and no
// gear.
const MyObscuredPrefs* Prefs() {
  GameManager* gm = GameManager::instance.get();
  return gm ? gm->obscuredPrefsRef.get() : nullptr;
}

void SetCloseHand(engine::Animator* a, bool on) {
  if (a && a->HasParameter("CloseHand")) a->SetBool("CloseHand", on);
}
}  // namespace

void USkinChanger::Texture(const std::vector<engine::MeshRenderer*>& renderers,
                           const std::vector<std::shared_ptr<engine::Texture>>& textures,
                           int skin) {
  // With three textures, indices 0 to 2 are accepted.
  if (skin < 0 || skin >= static_cast<int>(textures.size())) {
    engine::LogWarning("Skin {} has no texture ({} given); the model keeps its look", skin,
                       textures.size());
    return;
  }
  for (engine::MeshRenderer* r : renderers) {
    if (!r) continue;
    // The block is read before it is changed, so other values on the renderer, such as the
    // greyscale, survive.
    r->GetPropertyBlock(propBlock);
    propBlock.SetTexture("_MainTexture", textures[skin]);
    r->SetPropertyBlock(propBlock);
  }
}

void USkinChanger::ApplySkin(int skin) {
  if (!array_skinsTextures.empty()) Texture(array_playSkinsMats, array_skinsTextures, skin);
  if (!array_skinsTexturesExtra.empty())
    Texture(array_playSkinsMatsExtra, array_skinsTexturesExtra, skin);
}

void USkinChanger::SetGameSkin() {
  const bool hasSkins = playerSO && !playerSO->array_skinsData.empty();
  if (hasSkins) {
    const MyObscuredPrefs* prefs = Prefs();
    auto_equippedSkin = prefs ? prefs->CheckPlayerEquippedSkin(playerSO->playerID) : 0;
    if (!array_skinsTextures.empty())
      Texture(array_playSkinsMats, array_skinsTextures, auto_equippedSkin);
  }
  // The extra renderers are textured even for a character without skin data, using index 0.
  if (!array_skinsTexturesExtra.empty())
    Texture(array_playSkinsMatsExtra, array_skinsTexturesExtra, hasSkins ? auto_equippedSkin : 0);
}

void USkinChanger::SetPreviewSkin(int skinIndex) {
  ApplySkin(skinIndex);
}

void USkinChanger::SetGameAssets() {
  // Starts afresh on each call. Appending would list gear twice, and a part toggled twice in a
  // round would not blink.
  list_objectsToBlink = defaultBodyParts;
  if (!playerSO || playerSO->array_assetsData.empty()) return;
  const MyObscuredPrefs* prefs = Prefs();
  for (size_t g = 0; g < array_assetsGo.size(); ++g) {
    const bool on =
        prefs && prefs->CheckPlayerEquippedGear(static_cast<int>(g), playerSO->playerID);
    if (engine::GameObject* gear = array_assetsGo[g]) {
      gear->SetActive(on);
      // Only worn gear is listed, because ShowAll switches on everything in the list.
      if (on) list_objectsToBlink.push_back(gear);
    }
    if (g == kCloseHandSlot) SetCloseHand(animRef, on);
  }
}

// Shows one piece at a time; an index that matches no slot, such as -1, hides them all.
void USkinChanger::SetPreviewAsset(int assetIndex) {
  if (!playerSO || playerSO->array_assetsData.empty()) return;
  for (size_t g = 0; g < array_assetsGo.size(); ++g)
    if (engine::GameObject* gear = array_assetsGo[g])
      gear->SetActive(static_cast<int>(g) == assetIndex);
  SetCloseHand(animRef, assetIndex == kCloseHandSlot);
}

void USkinChanger::SetGreyscale(float grayscaleValue) {
  if (!objectToSetGray) return;
  objectToSetGray->GetPropertyBlock(propBlock);
  propBlock.SetFloat("_Desaturate", grayscaleValue);
  objectToSetGray->SetPropertyBlock(propBlock);
}

void USkinChanger::PlayBlink() {
  StopRoutine("Blink");
  // The blink flips each part's current state, so one restarted while parts are hidden must first
  // show them again.
  ShowAll();
  StartRoutine("Blink", Blink());
}

engine::Routine USkinChanger::Blink() {
  blinking_ = true;
  for (int round = 0; round < kBlinkRounds; ++round) {
    for (engine::GameObject* part : list_objectsToBlink)
      if (part) part->SetActive(!part->activeSelf());
    co_await engine::Seconds(kBlinkStep);
  }
  ShowAll();
  blinking_ = false;
}

void USkinChanger::ShowAll() {
  for (engine::GameObject* part : list_objectsToBlink)
    if (part) part->SetActive(true);
}

void USkinChanger::EnableShadowCuad() {
  if (shadowGO) shadowGO->SetActive(true);
}

void USkinChanger::DisableShadowCuad() {
  if (shadowGO) shadowGO->SetActive(false);
}

// Picks up stored choices each time the model is switched on. If playerSO is not set yet, the gear
// is left as it is and the setters must be called again afterwards.
void USkinChanger::OnEnable() {
  SetGameSkin();
  SetGameAssets();
}

void USkinChanger::OnDisable() {
  // Switching the model off ends the blink routine wherever it was: never leave a part hidden.
  if (!blinking_) return;
  blinking_ = false;
  ShowAll();
}

}  // namespace u_skin_changer
