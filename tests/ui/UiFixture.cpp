/*
 * Builds small widget trees on a 1280 x 720 screen and presses them through the engine's input.
 * EngineTest has already started the engine when the first canvas is made. Each pointer change is
 * followed by one frame in which the UI can handle it, and buttons report to the shared log.
 */
#include "UiFixture.h"

#include "engine/input/Input.h"
#include "engine/render/Screen.h"

using namespace engine;

UiTest::UiTest() {
  Screen::SetResolution(1280, 720, false);
  canvas = MakeCanvas("Canvas");
}

GameObject* UiTest::MakeCanvas(const std::string& name, int sortOrder) {
  GameObject* o = GameObject::Create(name);
  o->AddComponent<RectTransform>();
  o->AddComponent<Canvas>()->sortOrder = sortOrder;
  return o;
}

GameObject* UiTest::MakeRect(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos,
                             Vec2 size) {
  GameObject* o = GameObject::Create(name, &parent->transform());
  auto* rt = o->AddComponent<RectTransform>();
  rt->SetAnchor(anchor);
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  return o;
}

Button* UiTest::MakeButton(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos,
                           Vec2 size) {
  GameObject* o = MakeRect(name, parent, anchor, pos, size);
  o->AddComponent<Image>();
  auto* b = o->AddComponent<Button>();
  // The name is captured by value because the listener outlives this call.
  b->onPointerDown.AddListener([this, name] { log.push_back("down:" + name); });
  b->onClick.AddListener([this, name] { log.push_back("click:" + name); });
  return b;
}

void UiTest::PointerDown(Vec2 p) {
  Input::FeedPointer(p, true);
  RunFrames(1);
}

void UiTest::PointerUp(Vec2 p) {
  Input::FeedPointer(p, false);
  RunFrames(1);
}

void UiTest::Click(Vec2 p) {
  // Press and release need separate frames, or the release would replace the press before the UI
  // saw it.
  PointerDown(p);
  PointerUp(p);
}

// Hides EngineTest::Tap, which is not virtual.
void UiTest::Tap(const std::string& path) {
  Vec2 p;
  ASSERT_TRUE(UiSystem::ScreenPointOf(path, p)) << path;
  Click(p);
}
