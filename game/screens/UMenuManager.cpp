/*
 * Runs the main menu: it sets up the panels on start, leads the player out to gameplay or through
 * a tunnel to another zone, and reports its state as JSON. Leaving and travelling are split into
 * steps: a click starts the tweens and records what was chosen, and separate methods later load
 * the scene or switch the zone. The leaving flag also keeps the delayed banner from appearing once
 * play was pressed. The camera, the idle animations and the choice of the first zone's dinosaur
 * run on their own beside it.
 */
#include "game/screens/UMenuManager.h"

#include "engine/anim/Animator.h"

#include <algorithm>
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/storage/PlainSettings.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/CatalogueAssets.h"
#include "game/foundation/GameManager.h"
#include "game/foundation/LoadingSceneManager.h"
#include "game/foundation/MyObscuredPrefs.h"
#include "game/foundation/WaitExtansion.h"
#include "game/scenes/GameplayScene.h"
#include "game/screens/MenuServices.h"
#include "game/screens/UUiCharacters.h"
#include "game/screens/UUiZoneUnlock.h"
#include "game/services/Brimo_GameServices.h"
#include "game/services/MyAdsManager.h"

namespace u_menu_manager {
namespace {

// Plain settings hold 1 under this key once the panel was shown; a different key would make it
// show once more for everybody.
constexpr const char* kWhatsNewKey = "myLOCAL_WhatsNew_4";

void SetOn(const engine::Ref<engine::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}

void Restart(const engine::Ref<engine::Tween>& t) {
  if (t) t->PlayForward();
}

void SetFogScroll(const std::shared_ptr<engine::Material>& fog, float speed) {
  if (fog) fog->SetFloat("_ScrollSpeedX", speed);
}

}  // namespace

void UMenuManager::OnStart() {
  GameManager* gm = GameManager::instance.get();
  if (gm) {
    gm->auto_menuManagerRef = &gameObject();
    gm->LoadStartVolume();
  }
  SetFogScroll(matScrollingFog, -0.025f);

  if (engine::GameObject* canvas = canvasGo.get()) {
    engine::Transform& t = canvas->transform();
    // Stops one short of the end, so the canvas's last child keeps the state the scene gave it.
    // This sweep must precede the block below, which switches the needed panels back on.
    for (int i = 0; i + 1 < t.childCount(); ++i)
      t.GetChild(i)->gameObject().SetActive(false);
  }
  for (auto* panel : {&panel_topMenu, &panel_rewards, &panel_lowLevels, &panel_black})
    SetOn(*panel, true);
  Restart(tweenLevelIn);

  if (engine::PlainSettings::GetInt(kWhatsNewKey, 0) == 0) {
    SetOn(panel_WhatsNew, true);
    engine::PlainSettings::SetInt(kWhatsNewKey, 1);
    // Written out at once, so the panel does not return if the game ends soon after.
    engine::PlainSettings::Save();
  }

  WaitExtansion::Wait(this, 1, [this] {
    // Play within the first second: the menu is leaving and the banner stays hidden.
    if (auto_isLeaving) return;
    SetOn(panel_topWithAds, true);
    if (MyAdsManager* ads = MenuAds()) ads->ShowBannerTop();
  });
}

void UMenuManager::OnClickPlayButton() {
  // Set before anything else, because the delayed call from OnStart reads it to decide whether the
  // banner may still appear.
  auto_isLeaving = true;
  if (MyAdsManager* ads = MenuAds()) ads->HideBanner();
  AnimRunningOn();
  Restart(tweenPlayerGoToPlay);
  SetOn(panel_black, true);
  // Only the way out is started here; the scene change itself is LoadGamepLevel.
  Restart(tweenLevelOut);
}

void UMenuManager::LoadGamepLevel() {
  LoadingSceneManager::LoadScene(kGameplayScene);
}

engine::Animator* UMenuManager::ModelAnimator() const {
  // Null without a character screen or a model, in which case both running methods do nothing.
  return charactersRef ? charactersRef->auto_animator.get() : nullptr;
}

void UMenuManager::AnimRunningOn() {
  // The grounded flag is set along with the speed, so the model runs or stands rather than staying
  // in an airborne pose.
  if (engine::Animator* a = ModelAnimator()) {
    a->SetBool("isGrounded", true);
    a->SetFloat("BlendXVelocity", 1);
  }
}

void UMenuManager::AnimRunningOff() {
  if (engine::Animator* a = ModelAnimator()) {
    a->SetBool("isGrounded", true);
    a->SetFloat("BlendXVelocity", 0);
  }
}

void UMenuManager::OnClickQz1Valley() {
  Travel("qz1_valley", 0, true, {});
}

void UMenuManager::OnClickQz1Brachi() {
  Travel("qz1_brachi", 1, true, {});
}

void UMenuManager::OnClickQz1Dilo() {
  Travel("qz1_dilo", 2, true, {});
}

void UMenuManager::OnClickQz1Velo() {
  MyObscuredPrefs* store = MenuStore();
  const bool open =
      store && store->CheckOwnedZone("qz1_brachi") && store->CheckOwnedZone("qz1_dilo");
  Travel("qz1_velo", 3, open, stringToUnlockVelo);
}

void UMenuManager::OnClickQz1Rex() {
  MyObscuredPrefs* store = MenuStore();
  Travel("qz1_rex", 4, store && store->CheckOwnedZone("qz1_velo"), stringToUnlockRex);
}

// A refusal only stores and shows the message, leaving the travel target as it was. An allowed
// trip records the zone id, blocks touches, sends the player into the tunnel and brings up the map
// a second later. The zone itself changes only when ChengeLevel runs.
void UMenuManager::Travel(const std::string& zoneId, int zoneIndex, bool allowed,
                          const engine::LocalizedString& refusal) {
  if (!allowed) {
    auto_lastMessage = engine::Localization::Get(refusal);
    if (textMessageInfo) textMessageInfo->text = auto_lastMessage;
    if (GameManager* gm = GameManager::instance.get()) gm->ShowMessageInfo();
    return;
  }
  auto_levelToTravel = zoneId;
  // The index is checked against the loaded zones: index 4 needs at least five entries, otherwise
  // the icon keeps its previous sprite and the trip goes on.
  if (imageMapChangerIcon && zonesRef &&
      zoneIndex < static_cast<int>(zonesRef->array_zonesInfo.size()))
    imageMapChangerIcon->sprite = zonesRef->ZoneIconSprite(*zonesRef->array_zonesInfo[zoneIndex]);
  // Raised before the wait, so that a second zone cannot be picked while the first trip is under
  // way.
  SetOn(panel_TouchProtector, true);
  Restart(tweenPlayerGoInTunnel);
  AnimRunningOn();
  WaitExtansion::Wait(this, 1, [this] {
    SetOn(panel_MainMap, true);
    Restart(tweenMapChanger);
  });
}

void UMenuManager::ChengeLevel() {
  // The id is empty until a first trip was allowed, and it is kept afterwards.
  if (zonesRef && !auto_levelToTravel.empty()) zonesRef->OnClickZone(auto_levelToTravel);
}

void UMenuManager::ShowLeaderboard() {
  MyObscuredPrefs* store = MenuStore();
  if (!store) return;
  // The order must match leaderboardIds: score, metres, levels.
  const int records[3] = {store->CheckRecordScore(), store->CheckRecordMeters(),
                          store->CheckRecordLevels()};
  GameManager* gm = GameManager::instance.get();
  auto* services = gm ? dynamic_cast<Brimo_GameServices*>(gm->brimoGameServices.get()) : nullptr;
  if (!services) return;
  for (int i = 0; i < 3; ++i)
    services->SubmitScore(leaderboardIds[i], records[i]);
  // Shown after the three submissions, so the player's latest records are sent first.
  services->DisplayDefaultLeaderboard();
}

void UMenuManager::CheckAllLevelUpIcons() {
  if (lowLevelUpCheckerRef) lowLevelUpCheckerRef->CheckAllLevelUpButtons();
  // Selecting the current zone again refreshes its display, which is needed only while the fence
  // is visible.
  if (fenceGo && fenceGo->activeInHierarchy() && zonesRef && zonesRef->auto_currentZonesInfo)
    zonesRef->OnClickZone(zonesRef->auto_currentZonesInfo->zoneID);
}

void UMenuManager::EnableMenuTopPanel(bool enable) {
  SetOn(panel_topMenu, enable);
}

// Reads without changing anything. A missing zone or character becomes null, while a missing
// character screen gives an empty characterPlayedWith.
nlohmann::json UMenuManager::DumpState() const {
  nlohmann::json menu;
  menu["zone"] = zonesRef && zonesRef->auto_currentZonesInfo
                     ? nlohmann::json(zonesRef->auto_currentZonesInfo->zoneID)
                     : nlohmann::json(nullptr);
  menu["character"] = charactersRef && charactersRef->auto_currentPlayerSO
                          ? nlohmann::json(charactersRef->auto_currentPlayerSO->playerID)
                          : nlohmann::json(nullptr);
  menu["characterPlayedWith"] = charactersRef ? charactersRef->auto_playerId : "";
  nlohmann::json open = nlohmann::json::array();
  if (const engine::GameObject* canvas = canvasGo.get())
    for (int i = 0; i < canvas->transform().childCount(); ++i) {
      const engine::GameObject& panel = canvas->transform().GetChild(i)->gameObject();
      // Tests the panel's own switch, so panels are listed even when the canvas above them is off.
      if (panel.activeSelf()) open.push_back(panel.name());
    }
  menu["panels"] = open;
  menu["leaving"] = auto_isLeaving;
  menu["travelTo"] = auto_levelToTravel;
  menu["message"] = auto_lastMessage;
  return menu;
}

// ---- Menu camera ------------------------------------------------------------------------------

void UCameraFollow::OnLateUpdate() {
  if (!playerRef) return;
  auto_playerPos = playerRef->transform().position();
  // Until the player passes the threshold the camera stays put; from then on only x follows. With
  // offsetX 2, a player at x 10 puts the camera at 12, with y and z unchanged.
  if (startFollow && auto_playerPos.x > xPosStartFollow) {
    auto_miCamaraPos = transform().position();
    transform().SetPosition(
        engine::Vec3(auto_playerPos.x + offsetX, auto_miCamaraPos.y, auto_miCamaraPos.z));
  }
}

void UCameraFollow::StartBgs() {
  Restart(tweenBgScrollMountains);
  Restart(tweenBgScrollJungle);
  // Twice the idle speed of -0.025 that OnStart and StopBgs set.
  SetFogScroll(matScrollingFog, -0.05f);
}

void UCameraFollow::StopBgs() {
  // Sampling each tween at its own current time holds the layers where they are instead of jumping
  // back to the start.
  for (auto* t : {tweenBgScrollMountains.get(), tweenBgScrollJungle.get()})
    if (t) t->Sample(t->normalizedTime());
  SetFogScroll(matScrollingFog, -0.025f);
}

void UCameraFollow::ResetCameraPos() {
  transform().SetPosition(engine::Vec3(0));
}

}  // namespace u_menu_manager

// ---- Idle variety -------------------------------------------------------------------------------

void u_menu_playRandomIdleAnim::OnEnable() {
  CallLater("PlayRandomAnimations", engine::Random::Range(3.0f, 7.0f),
            [this] { PlayRandomAnimations(); });
}

void u_menu_playRandomIdleAnim::OnDisable() {
  CancelCalls();
}

void u_menu_playRandomIdleAnim::PlayRandomAnimations() {
  // At least one animation is assumed, so the range is not empty: a count of 0 gives top 2, a
  // count of 3 gives top 4.
  const int top = std::max(numberIdleAnims, 1) + 1;
  auto_newIntAnim = engine::Random::Range(1, top);
  // Up to two redraws make a repeat less likely without ruling it out. A loop until the number
  // differs would not end with a single animation.
  if (auto_newIntAnim == auto_oldIntAnim) auto_newIntAnim = engine::Random::Range(1, top);
  if (auto_newIntAnim == auto_oldIntAnim) auto_newIntAnim = engine::Random::Range(1, top);
  if (anim) {
    // The number goes in before the trigger, so the transition already finds the new choice.
    anim->SetInteger("IdleCounter", auto_newIntAnim);
    anim->SetTrigger("PlayIdle");
  }
  auto_oldIntAnim = auto_newIntAnim;
  CallLater("RestartAnims", 1, [this] { RestartAnims(); });
}

// Called one second after an idle was triggered, so the full gap between two idles is that second
// plus the random wait.
void u_menu_playRandomIdleAnim::RestartAnims() {
  CallLater("PlayRandomAnimations", engine::Random::Range(minWait, maxWait),
            [this] { PlayRandomAnimations(); });
}

// ---- First-zone dinosaurs -----------------------------------------------------------------------

void UValleyStartDinos::OnEnable() {
  // Both go off first, so each enabling starts clean and ends with at most one dinosaur showing.
  if (trike) trike->SetActive(false);
  if (brachi) brachi->SetActive(false);
  engine::GameObject* chosen = engine::Random::Range(0, 2) == 0 ? brachi.get() : trike.get();
  if (chosen) chosen->SetActive(true);
}
