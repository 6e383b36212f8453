/*
 * Compares the quality level with the last one applied and switches the objects only when it
 * differs; enabling applies it in any case.
 */
#include "game/world/QualityScenery.h"

#include "engine/render/QualitySettings.h"

void MyQualityScenery::OnEnable() {
  shownFor_ = -1;
  Apply(engine::QualitySettings::GetQualityLevel());
}

void MyQualityScenery::OnUpdate() {
  const int level = engine::QualitySettings::GetQualityLevel();
  if (level != shownFor_) Apply(level);
}

void MyQualityScenery::Apply(int level) {
  shownFor_ = level;
  for (auto& o : objects)
    if (engine::GameObject* go = o.get()) go->SetActive(level >= minQuality);
}
