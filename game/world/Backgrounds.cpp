/*
 * Moves the scenery behind the runner and decides which rooms get a background herd. The mountain
 * scroll adds up an offset in fixed steps and writes it to a material; the tile slide turns the
 * offset it reads from its own renderer's material into a position. For herds, a room asks the
 * counter reached through the gameplay manager, and a yes triggers the room's spawner.
 */
#include "game/world/Backgrounds.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/pools/Spawner.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "game/foundation/GameManager.h"
#include "game/foundation/WaitExtansion.h"
#include "game/run/UGameplayManager.h"

// ---- myBGFollow ---------------------------------------------------------------------------------

void myBGFollow::OnUpdate() {
  GameManager* gm = GameManager::instance.get();
  if (!gm || gm->estadoActual != EstadosDelJuego::Jugando || !objectToFollow) return;
  engine::Vec3 p = transform().position();
  p.x = objectToFollow->transform().position().x + xOffset;
  transform().SetPosition(p);
}

// ---- MyBgScrollHelper ---------------------------------------------------------------------------

void MyBgScrollHelper::OnStart() {
  // Picks up the material's own offset before StatScroll, whose Write would otherwise put the zero
  // default into the material.
  if (engine::BaseRenderer* r = rendMountains.get())
    offsetMountains = r->material()->GetTextureOffset("_MainTexture");
  if (startScrolling)
    StatScroll(false);
  else
    auto_isScrolling = false;
}

// Carries on from the current offset, so a change of direction reverses the slide without a jump.
void MyBgScrollHelper::StatScroll(bool invert) {
  Write();
  currentSpeedMountains = invert ? scrollSpeed_MountainsInv : scrollSpeed_Mountains;
  auto_isScrolling = true;
}

void MyBgScrollHelper::OnFixedStep() {
  if (!auto_isScrolling) return;
  // At the default speed of -0.01 per second, 100 seconds shift the offset by 1; the sum is not
  // wrapped here.
  offsetMountains += currentSpeedMountains * engine::Time::fixedDeltaTime();
  Write();
}

void MyBgScrollHelper::Write() {
  if (engine::BaseRenderer* r = rendMountains.get())
    r->material()->SetTextureOffset("_MainTexture", offsetMountains);
}

// ---- BandTileSlide ------------------------------------------------------------------------------

void BandTileSlide::OnLateUpdate() {
  engine::BaseRenderer* r = rend.get();
  if (!r || !r->sharedMaterial()) return;
  const float offset = r->sharedMaterial()->GetTextureOffset("_MainTexture").x;
  engine::Vec3 p = transform().localPosition();
  // Subtracting the floor gives a fraction from 0 up to 1 for negative offsets too: -0.25 has
  // floor -1, leaves 0.75 and puts the tiles at -0.75 tile widths.
  p.x = -(offset - std::floor(offset)) * tileWidth;
  transform().SetLocalPosition(p);
}

// ---- MyBgType -----------------------------------------------------------------------------------

void MyBgType::OnStart() {
  intro.execute = valley.execute = brachi.execute = false;
}

void MyBgType::SetBgType(const std::string& myType) {
  const TypeValues* v = myType == "intro"    ? &intro
                        : myType == "valley" ? &valley
                        : myType == "brachi" ? &brachi
                                             : nullptr;
  if (!v) return;
  if (background) background->transform().SetPosition(v->position);
  if (BgMat && BgMat->sharedMaterial())
    BgMat->sharedMaterial()->SetFloat("_FogOffset", v->fogOffset);
  if (BgMountainsMat && BgMountainsMat->sharedMaterial())
    BgMountainsMat->sharedMaterial()->SetFloat("_FogOffset", v->fogOffsetMountains);
}

// ---- BgDinoSpawner ------------------------------------------------------------------------------

void BgDinoSpawner::ResetSpawner() {
  // The casts cut off the fraction: a draw of 4.7 from the default 2 to 5 becomes 4.
  auto_minMaxToSpawnSelected =
      static_cast<int>(engine::Random::Range(minMaxToSpawn.x, minMaxToSpawn.y));
  auto_minMaxCooldownSelected =
      static_cast<int>(engine::Random::Range(minMaxCooldown.x, minMaxCooldown.y));
  auto_toSpawnCounter = 0;
  auto_cooldownCounter = 0;
}

// Each call moves the cycle on by one. With 2 to spawn and a cooldown of 1 the answers are yes,
// yes, no, no: the first no raises the cooldown counter to 1, the second finds it full and draws
// the next cycle, so a pause lasts one call longer than the number drawn.
bool BgDinoSpawner::CheckIfCanSpawn() {
  if (auto_toSpawnCounter < auto_minMaxToSpawnSelected) {
    ++auto_toSpawnCounter;
    return true;
  }
  if (auto_cooldownCounter < auto_minMaxCooldownSelected)
    ++auto_cooldownCounter;
  else
    ResetSpawner();
  return false;
}

void BgDinoSpawner::CheckForCooldown() {
  if (auto_cooldownCounter >= auto_minMaxCooldownSelected)
    ResetSpawner();
  else
    ++auto_cooldownCounter;
}

// ---- BgDinoEnabler ------------------------------------------------------------------------------

void BgDinoEnabler::OnEnable() {
  if (isMenu) return;
  WaitExtansion::Wait(this, 1, [this] { SpawnDino(); });
}

// The counter is asked before the room's spawner and the quality level are tested, so a room that
// shows nothing still uses up its turn in the cycle.
void BgDinoEnabler::SpawnDino() {
  if (!auto_gameplayManRef) {
    GameManager* gm = GameManager::instance.get();
    engine::GameObject* go = gm ? gm->auto_gameplayManagerGO.get() : nullptr;
    if (go) auto_gameplayManRef = go->GetComponent<u_gameplay_manager::UGameplayManager>();
  }
  auto* director = auto_gameplayManRef.get();
  if (!director || !director->bgDinoSpawnerRef) return;
  // At the lowest quality level the herds keep their pattern but are not shown.
  if (director->bgDinoSpawnerRef->CheckIfCanSpawn() && bgDinoSpawner &&
      engine::QualitySettings::GetQualityLevel() > 0)
    bgDinoSpawner->Spawn();
}

// ---- BgDinoComponent ----------------------------------------------------------------------------

void BgDinoComponent::OnWake() {
  // Kept as the base for later showings; offsets added to the current values instead would pile up
  // each time.
  auto_originalScale = transform().localScale();
  auto_spawnPosition = transform().localPosition();
}

void BgDinoComponent::ApplyRandomTransform() {
  using engine::Random;
  if (!scaleOffsets.empty())
    transform().SetLocalScale(
        auto_originalScale + scaleOffsets[Random::Range(0, static_cast<int>(scaleOffsets.size()))]);
  if (GameManager* gm = GameManager::instance.get()) auto_randomRotation = gm->GetBgDinoRotation();
  transform().SetEulerAngles(auto_randomRotation);
  transform().SetLocalPosition(auto_spawnPosition +
                               engine::Vec3(Random::Range(xOffsetRange.x, xOffsetRange.y),
                                            Random::Range(yOffsetRange.x, yOffsetRange.y),
                                            Random::Range(zOffsetRange.x, zOffsetRange.y)));
}
