/*
 * Backs small panels with game-wide effects: stopping and resuming play, saving before quitting,
 * and opening web links. The exit panel and the pause helper share one switch that moves time
 * scale and audio pause together, so whichever acts last decides whether the game runs. Links pass
 * one address check before they reach the system browser.
 */
#include "game/screens/SmallPanels.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "game/foundation/GameManager.h"
#include "game/foundation/MyObscuredPrefs.h"

namespace {

// No count of stops is kept: two stops followed by one release leave the game running at scale 1.
void StopTheGame(bool stop) {
  engine::Time::SetTimeScale(stop ? 0.0f : 1.0f);
  engine::AudioListener::SetPause(stop);
}

}  // namespace

void UiMoreCoins::SetMoreCoinsInfo(ItemType type) {
  const bool ambars = type == ItemType::Ambars;
  // Any other type leaves here, before the stored type, the text or the icon changes.
  if (!ambars && type != ItemType::Coins) return;
  auto_itemType = type;
  if (auto* text = localizedNoCoinsComponent.get())
    text->SetEntry(ambars ? noAmbarsLocalizedName : noCoinsLocalizedName);
  if (image) image->sprite = ambars ? spriteAmbars : spriteCoins;
}

void MyPanelExit::EnableExitPanel() {
  if (panelExit) panelExit->SetActive(true);
  StopTheGame(true);
}

void MyPanelExit::OnClose() {
  StopTheGame(false);
  if (panelExit) panelExit->SetActive(false);
}

void MyPanelExit::ExitGame() {
  // The save must come before Quit; with no manager or no store the game still quits, just without
  // saving.
  if (GameManager* gm = GameManager::instance.get())
    if (MyObscuredPrefs* store = gm->obscuredPrefsRef.get()) store->SaveData();
  engine::Application::Quit();
}

void MyPauseHelper::Pause() {
  StopTheGame(true);
}

void MyPauseHelper::Play() {
  StopTheGame(false);
}

void script_panelConsent::OnAccept() {
  gameObject().SetActive(false);
}

void script_panelConsent::OnClose() {
  gameObject().SetActive(false);
}

void script_panelConsent::OnLink() {
  OpenURL::IsWebAddress(privacyPolicyUrl)
      ? engine::Application::OpenURL(privacyPolicyUrl)
      : engine::LogWarning("Not a web address: '{}'", privacyPolicyUrl);
}

bool OpenURL::IsWebAddress(const std::string& link) {
  return link.starts_with("https://") || link.starts_with("http://");
}

void OpenURL::OpenWebAddress(const std::string& link) {
  if (!IsWebAddress(link)) {
    engine::LogWarning("Not a web address: '{}'", link);
    return;
  }
  engine::Application::OpenURL(link);
}
