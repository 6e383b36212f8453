// The intro's show: the boss and weather of this launch, the runner shown, the boss loop, the
// loading phrases, the loading bar's end and the start button.

#include "engine/anim/HeadLook.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/PlainSettings.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/foundation/GameManager.h"
#include "game/world/UBossBrain.h"
#include "game/world/UManagerIntro.h"
#include "game/world/myEnvironmentColors.h"

namespace u_manager_intro {

namespace {

// The two counters last between launches. StartShow reads both, SetEnvironment sets the boss one
// and StartShow itself moves the weather one on.
constexpr const char* kBossKey = "myLOCAL_IntroZoneCounter";
constexpr const char* kWeatherKey = "myLOCAL_Intro_WeatherCounter";

// A stored counter outside its range is taken as 0 and written back.
int StoredIndex(const char* key, int count) {
  using engine::PlainSettings;
  int v = PlainSettings::GetInt(key, 0);
  // With a count of 3, a stored 3 or -1 comes back as 0, so the caller can use the result as an
  // index whenever count is above 0.
  if (v < 0 || v >= count) {
    if (PlainSettings::HasKey(key) && v != 0)
      engine::LogWarning("{} held {}, outside 0..{}; it starts again at 0", key, v, count - 1);
    v = 0;
    PlainSettings::SetInt(key, 0);
  }
  return v;
}

// Switches on the object at the given index and the others off. Null slots are skipped but still
// count in the numbering, and an index outside the list switches everything off.
void SetOnly(std::vector<engine::GameObject*>& objects, int shown) {
  for (size_t i = 0; i < objects.size(); ++i)
    if (objects[i]) objects[i]->SetActive(static_cast<int>(i) == shown);
}

}  // namespace

// Sets the opening state of the scene and chooses boss, weather and runner. It must run before the
// boss calls below have a brain to drive, since auto_bossBrainRef is filled at its end, and after
// SetEnvironment if that choice is to count.
void UManagerIntro::StartShow() {
  using engine::PlainSettings;
  if (appVersionText) appVersionText->text = "v " + engine::Application::version();
  if (panelBlack) panelBlack->SetActive(true);
  if (buttonStart) buttonStart->gameObject().SetActive(false);
  if (tweenInitCamera) tweenInitCamera->PlayForward();

  // The boss of this launch.
  switch (auto_gameMode) {
    case enum_GameMode::Random:
      // StoredIndex writes only when a value is out of range, so a missing key, which reads as 0,
      // would stay missing without this line.
      if (!PlainSettings::HasKey(kBossKey)) PlainSettings::SetInt(kBossKey, 0);
      // Reading does not advance the counter: the same boss comes back until SetEnvironment stores
      // another.
      auto_bossToActivate = StoredIndex(kBossKey, 3);
      break;
    case enum_GameMode::Rex:
      auto_bossToActivate = 0;
      break;
    case enum_GameMode::Velo:
      auto_bossToActivate = 1;
      break;
    case enum_GameMode::Trike:
      auto_bossToActivate = 2;
      break;
  }

  // The weather of this launch, in turn whatever the player enabled.
  GameManager* gm = GameManager::instance.get();
  const int presets = gm ? static_cast<int>(gm->array_availableTimeSo.size()) : 0;
  auto_weatherToActivate = presets > 0 ? StoredIndex(kWeatherKey, presets) : 0;
  if (myEnvironmentColors* look = TimeManagerRef.get()) {
    // The rim direction changes at once, while the preset handed over next is applied a frame
    // later.
    look->SetRimLight(0);
    if (gm) look->SetCustomColor(gm->array_availableTimeSo[auto_weatherToActivate]);
  }
  // Stored one ahead and not wrapped here. With 5 presets, showing index 4 stores 5, and the next
  // launch's StoredIndex turns that into 0.
  PlainSettings::SetInt(kWeatherKey, auto_weatherToActivate + 1);

  if (!array_players.empty())
    SetOnly(array_players, engine::Random::Range(0, static_cast<int>(array_players.size())));
  // A scene with fewer bosses than the chosen index falls back to the first one. The list may also
  // be empty, which is why it is checked again before it is indexed.
  if (auto_bossToActivate >= static_cast<int>(array_bosses.size())) auto_bossToActivate = 0;
  SetOnly(array_bosses, auto_bossToActivate);
  if (!array_bosses.empty() && array_bosses[auto_bossToActivate]) {
    auto_currentBoss = array_bosses[auto_bossToActivate];
    auto_bossBrainRef = auto_currentBoss->GetComponent<UBossBrain>();
  }
}

// Takes level types 0 to 2 and ignores others. The boss after this one is stored for a later
// Random launch: level type 1 stores 2, and 2 wraps to 0. The cast relies on enum_GameMode
// numbering each mode one above its level type.
void UManagerIntro::SetEnvironment(int levelType) {
  if (levelType < 0 || levelType > 2) return;
  engine::PlainSettings::SetInt(kBossKey, (levelType + 1) % 3);
  auto_gameMode = static_cast<enum_GameMode>(levelType + 1);
}

// Starts the loop with a first random wait; from then on BossAttack schedules itself.
void UManagerIntro::StartAttackTimer() {
  CallLater("BossAttack", engine::Random::Range(attackTimeRange.x, attackTimeRange.y),
            [this] { BossAttack(); });
}

void UManagerIntro::BossAttack() {
  using engine::Random;
  UBossBrain* brain = auto_bossBrainRef.get();
  // An idle needs a one-in-three draw and more than two attacks since the last idle. The reset to
  // 0 below means three attacks must pass, bringing the counter to 3, before another idle can be
  // drawn.
  if (useIdle && Random::Range(0, 3) == 2 && auto_idleCooldown > 2) {
    if (brain) brain->OnIdle();
    auto_repeatTime = Random::Range(idleTimeRange.x, idleTimeRange.y);
    auto_idleCooldown = 0;
  } else {
    if (tweenBossAttack) tweenBossAttack->PlayForward();
    if (brain) brain->OnAttack();
    auto_repeatTime = Random::Range(attackTimeRange.x, attackTimeRange.y);
    ++auto_idleCooldown;
  }
  // Both branches have set auto_repeatTime by now, so the wait fits the move just made. The loop
  // goes on even when there is no brain to act.
  CallLater("BossAttack", auto_repeatTime, [this] { BossAttack(); });
}

void UManagerIntro::BossLookUp() {
  if (lookAtRef) lookAtRef->SetTarget(transformToLookAt.get());
  if (UBossBrain* brain = auto_bossBrainRef.get()) brain->OnStopEating();
  if (asRexRoar) asRexRoar->Play();
}

void UManagerIntro::BossRun() {
  if (UBossBrain* brain = auto_bossBrainRef.get()) brain->OnStartRun();
}

// An index outside the list, such as -1, hides all the phrases.
void UManagerIntro::SetFrase(int index) {
  SetOnly(array_loadingFrases, index);
}

void UManagerIntro::OnLoadingBarFinished() {
  if (loadingBar) loadingBar->SetActive(false);
  // The button object was switched off in StartShow, so it is switched on before its entry tween
  // plays.
  if (buttonStart) buttonStart->gameObject().SetActive(true);
  if (tweenPlayButtonIn) tweenPlayButtonIn->PlayForward();
}

void UManagerIntro::OnClickPlay() {
  // The button stays visible but takes no further clicks.
  if (buttonStart) buttonStart->interactable = false;
}

}  // namespace u_manager_intro
