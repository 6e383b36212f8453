#pragma once
// A primitive figure for the animation tests: a root with a body, a head on the body, and
// arms and legs.

#include <string>

#include "engine/core/GameObject.h"

inline engine::GameObject* MakeFigure(const std::string& name = "Figure") {
  using engine::GameObject;
  using engine::Vec3;
  GameObject* root = GameObject::Create(name);
  GameObject* body = GameObject::Create("Body", &root->transform());
  body->transform().SetLocalPosition(Vec3(0, 1, 0));
  GameObject::Create("Head", &body->transform())->transform().SetLocalPosition(Vec3(0, 0.6f, 0));
  GameObject::Create("ArmL", &body->transform())
      ->transform()
      .SetLocalPosition(Vec3(-0.4f, 0.4f, 0));
  GameObject::Create("ArmR", &body->transform())->transform().SetLocalPosition(Vec3(0.4f, 0.4f, 0));
  GameObject::Create("LegL", &root->transform())
      ->transform()
      .SetLocalPosition(Vec3(-0.15f, 0.6f, 0));
  GameObject::Create("LegR", &root->transform())
      ->transform()
      .SetLocalPosition(Vec3(0.15f, 0.6f, 0));
  return root;
}
