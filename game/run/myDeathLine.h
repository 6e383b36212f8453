#pragma once
// A line the runner must not touch.

#include <string>
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

/// A thin line the runner must not touch: knocks a living runner with "middle".
class myDeathLine : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};
