#pragma once
// A fresh engine with one 1280 x 720 canvas, helpers that add widgets to it, and presses fed
// through engine::Input exactly as the window feeds them.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "support/TestEngine.h"

class UiTest : public testing_support::EngineTest {
 protected:
  UiTest();

  engine::UiSystem& ui() { return engine::UiSystem::Get(); }
  /// A root object named `name` with a canvas (and a stretched rectangle).
  engine::GameObject* MakeCanvas(const std::string& name, int sortOrder = 0);
  /// A widget with a rectangle anchored at `anchor` of its parent, `pos` from there, `size`.
  engine::GameObject* MakeRect(const std::string& name, engine::GameObject* parent,
                               engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size);
  /// The same with an Image and a Button that logs its presses under `name`.
  engine::Button* MakeButton(const std::string& name, engine::GameObject* parent,
                             engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size);

  void PointerDown(engine::Vec2 p);
  void PointerUp(engine::Vec2 p);
  /// Presses and releases at a point over two frames.
  void Click(engine::Vec2 p);
  /// Clicks the widget at an object path, found as the input script finds it.
  void Tap(const std::string& path);

  engine::GameObject* canvas = nullptr;
  std::vector<std::string> log;  ///< "down:Name", "click:Name" in the order they fired
};
