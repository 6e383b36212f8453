/*
 * Turns a chosen weather preset into live render, shader and audio state. SetGlobalColor and
 * SetCustomColor hand the preset to Take, which records it here and in the game manager and starts
 * a routine that applies it a frame later through SetColorVariables and SetColors. SetTestColor
 * records the same two references but applies in the same call. The routine reads auto_gameTimeSo
 * when it wakes, so a preset taken in between is the one applied. The rim direction is no part of
 * a preset and has its own path through SetRimLight.
 */
#include "game/world/myEnvironmentColors.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderGlobals.h"
#include "game/foundation/GameManager.h"
#include "game/foundation/MyRandomIntNoRepeat.h"

namespace g = engine::shader_globals;

namespace {

void SetMaterialOfRenderers(engine::GameObject* go, const std::shared_ptr<engine::Material>& m) {
  // Without a material the renderers keep the one they have, so a preset with no clouds material
  // leaves the clouds of the look before it.
  if (!go || !m) return;
  for (auto* r : go->GetComponentsInChildren<engine::BaseRenderer>(true))
    r->SetSharedMaterial(m);
}

}  // namespace

void myEnvironmentColors::OnStart() {
  executeChanger = executeDay = executeSunset = executeNight = false;
}

void myEnvironmentColors::SetGlobalColor() {
  GameManager* gm = GameManager::instance.get();
  if (!gm) {
    engine::LogWarning("[Look] no game manager: the look stays as it is");
    return;
  }
  if (gm->list_timeSoToUse.empty()) {
    // Stored flags that are all off leave nothing to draw from: the day holds.
    Take(gm->array_availableTimeSo[0]);
    return;
  }
  const int count = static_cast<int>(gm->list_timeSoToUse.size());
  int index = 0;
  if (MyRandomIntNoRepeat* picker = gm->globalWeatherIntNoRepeat.get()) {
    // The range is set again before each draw because it must match the present length of the
    // enabled list.
    picker->SetMinMaxValues(0, count);
    index = picker->GetRandomInt();
  }
  // Index 0 also serves when there is no picker. From a list of 3, a drawn 3 or -1 would become 0
  // rather than reach past the list.
  if (index < 0 || index >= count) index = 0;
  Take(gm->list_timeSoToUse[index]);
}

void myEnvironmentColors::SetCustomColor(std::shared_ptr<const TimeSO> time) {
  // A null preset is recorded too; SetColorVariables then returns early and the look on screen
  // stays.
  Take(std::move(time));
}

void myEnvironmentColors::SetTestColor(std::shared_ptr<const TimeSO> timeTest) {
  auto_gameTimeSo = std::move(timeTest);
  if (GameManager* gm = GameManager::instance.get()) gm->auto_currentTimeSoRef = auto_gameTimeSo;
  SetColorVariables();
  SetRimLight(0);
}

// Records the preset in both places before the routine starts, so the game manager already names
// the new weather while the old one is still drawn.
void myEnvironmentColors::Take(std::shared_ptr<const TimeSO> preset) {
  auto_gameTimeSo = std::move(preset);
  if (GameManager* gm = GameManager::instance.get()) gm->auto_currentTimeSoRef = auto_gameTimeSo;
  // On an inactive object the preset is only recorded. Nothing here applies it later by itself:
  // that takes another request while active, or a direct SetColorVariables call.
  if (gameObject().activeInHierarchy()) StartRoutine("ApplyNextFrame", ApplyNextFrame());
}

engine::Routine myEnvironmentColors::ApplyNextFrame() {
  co_await engine::NextFrame();
  SetColorVariables();
}

void myEnvironmentColors::SetRimLight(int rimIndex) {
  // With the three default directions 0 to 2 are valid. A refused index leaves both the stored
  // direction and the shader value as they were.
  if (rimIndex < 0 || rimIndex >= static_cast<int>(rimLightDirections.size())) {
    engine::LogWarning("[Look] no rim direction {} (the scene holds {})", rimIndex,
                       rimLightDirections.size());
    return;
  }
  auto_currentRimDirection = rimLightDirections[rimIndex];
  engine::Shader::SetGlobalVector(g::kRimDirection, auto_currentRimDirection);
}

void myEnvironmentColors::SetColorVariables() {
  const TimeSO* t = auto_gameTimeSo.get();
  if (!t) return;
  // Arguments go by position and many neighbours are floats, so two swapped ones would still
  // compile. The haightFog fields feed the fakeFog parameters, while fogDistanceStart and
  // fogDistanceEnd feed the linear fog.
  SetColors(t->skyMat, t->cloudsMat, t->directionalLightColor, t->directionalLightIntensity,
            t->ambientLightColor, t->rimLightColor, t->fogColor, t->fogDistanceStart,
            t->fogDistanceEnd, t->haightFogDistanceStart, t->haightFogDistanceEnd,
            t->haightFogHeightStart, t->haightFogHeightEnd, t->enableSun, t->enableMoon,
            t->acAmbience);
}

void myEnvironmentColors::SetColors(const std::shared_ptr<engine::Material>& skyBoxMaterial,
                                    const std::shared_ptr<engine::Material>& cloudsMaterial,
                                    const engine::Color& directionLightCol,
                                    float directionalLightInt, const engine::Color& ambientLightCol,
                                    const engine::Color& rimColor, const engine::Color& fogCol,
                                    float fogStart, float fogEnd, float fakeFogDistanceStart,
                                    float fakeFogDistanceEnd, float fakeFogHeightStart,
                                    float fakeFogHeightEnd, bool enableSun, bool enableMoon,
                                    const std::shared_ptr<engine::AudioClip>& ambientClip) {
  using engine::RenderSettings;
  using engine::Shader;
  // A null sky material keeps the present skybox, just as SetMaterialOfRenderers keeps the present
  // materials.
  if (skyBoxMaterial) RenderSettings::SetSkybox(skyBoxMaterial);
  SetMaterialOfRenderers(skyGo.get(), skyBoxMaterial);
  SetMaterialOfRenderers(cloudsGo.get(), cloudsMaterial);
  // The directional light's colour and strength go to shader globals, and no light object is
  // touched here.
  Shader::SetGlobalColor(g::kColorTint, directionLightCol);
  Shader::SetGlobalFloat(g::kBrightness, directionalLightInt);
  RenderSettings::SetAmbientLight(ambientLightCol);
  Shader::SetGlobalColor(g::kRimColor, rimColor);
  // One fog colour goes to three places, the render settings and two shader globals. They must
  // agree, or the linear, distance and height fog would differ in tint.
  RenderSettings::SetFogColor(fogCol);
  Shader::SetGlobalColor(g::kFogColor, fogCol);
  Shader::SetGlobalColor(g::kFogHeightColor, fogCol);
  Shader::SetGlobalFloat(g::kFogDistanceStart, fakeFogDistanceStart);
  Shader::SetGlobalFloat(g::kFogDistanceEnd, fakeFogDistanceEnd);
  Shader::SetGlobalFloat(g::kFogHeightStart, fakeFogHeightStart);
  Shader::SetGlobalFloat(g::kFogHeightEnd, fakeFogHeightEnd);
  RenderSettings::SetFog(true);
  RenderSettings::SetFogStartDistance(fogStart);
  RenderSettings::SetFogEndDistance(fogEnd);
  if (bgSun) bgSun->SetActive(enableSun);
  if (bgMoon) bgMoon->SetActive(enableMoon);
  engine::AudioSource* source = asAmbient.get();
  if (!source) return;
  if (!ambientClip) {
    // Stop leaves source->clip set, so a later look with the same clip finds it equal and needs
    // the last branch to start it again.
    source->Stop();
  } else if (source->clip != ambientClip) {
    source->clip = ambientClip;
    source->loop = true;
    source->Play();
  } else if (!source->isPlaying() && !source->isPaused()) {
    // Same clip as before, but a clip-less look stopped it in between: play it again.
    source->loop = true;
    source->Play();
  }
}
