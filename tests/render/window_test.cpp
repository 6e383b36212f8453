// The window's events reach the engine: keys and the mouse as input, focus and minimising as
// app notices, closing as a quit request.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/Screen.h"
#include "engine/render/SystemInfo.h"

namespace render_test {
namespace {

using namespace engine;
using WindowTest = RenderTest;

// SDL copies the event into its queue, so the address of a local is enough. It returns 1 when the
// event is queued, 0 when a filter drops it and a negative number on error. A failed ASSERT leaves
// this helper, not the calling test.
void Push(SDL_Event ev) {
  ASSERT_EQ(SDL_PushEvent(&ev), 1) << SDL_GetError();
}

// The zeroed event leaves the scancode unknown and the repeat count 0, so the key must be
// recognised by its keycode.
SDL_Event KeyEvent(SDL_Keycode key, bool down) {
  SDL_Event ev{};
  ev.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  ev.key.keysym.sym = key;
  return ev;
}

SDL_Event WindowEvent(SDL_WindowEventID id) {
  SDL_Event ev{};
  ev.type = SDL_WINDOWEVENT;
  ev.window.event = id;
  return ev;
}

TEST_F(WindowTest, KeysReachInput) {
  struct Case {
    SDL_Keycode sdl;
    Key key;
  } cases[] = {{SDLK_LEFT, Key::Left},     {SDLK_UP, Key::Up},  {SDLK_h, Key::H},
               {SDLK_ESCAPE, Key::Escape}, {SDLK_7, Key::Num7}, {SDLK_RETURN, Key::Enter}};
  for (const Case& c : cases) {
    Push(KeyEvent(c.sdl, true));
    // PollEvents takes the event off SDL's queue and the frame after it makes the change visible
    // to Input, so the order is push, poll, run, check.
    Window::PollEvents();
    RunFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(c.key)) << KeyName(c.key);
    // The release ends this case with the key up, so it can't affect the next one.
    Push(KeyEvent(c.sdl, false));
    Window::PollEvents();
    RunFrames(1);
    EXPECT_FALSE(Input::GetKey(c.key)) << KeyName(c.key);
  }
}

TEST_F(WindowTest, MouseIsPointerZeroMeasuredFromTheBottom) {
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 30;
  down.button.y = 20;  // from the top
  Push(down);
  Window::PollEvents();
  RunFrames(1);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  // SDL counts y down from the top and Input counts up from the bottom, so 20 becomes kHeight -
  // 20.
  EXPECT_EQ(Input::GetTouch(0).position, Vec2(30, kHeight - 20));
  // Copying the press keeps the same button and position for the release.
  SDL_Event up = down;
  up.type = SDL_MOUSEBUTTONUP;
  Push(up);
  Window::PollEvents();
  RunFrames(1);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(WindowTest, FocusMinimiseAndCloseBecomeAppNotices) {
  std::vector<std::string> log;
  engine->onAppFocus.AddListener([&](bool f) { log.push_back(f ? "focus" : "blur"); });
  engine->onAppPause.AddListener([&](bool p) { log.push_back(p ? "pause" : "resume"); });
  Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  Push(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
  Push(WindowEvent(SDL_WINDOWEVENT_RESTORED));
  Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  // One poll delivers all four events in queue order, and the listeners run inside it without a
  // frame.
  Window::PollEvents();
  EXPECT_EQ(log, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
  // Losing focus or being minimised must not count as a request to quit.
  EXPECT_FALSE(engine->quitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  Window::PollEvents();
  EXPECT_TRUE(engine->quitRequested());
}

TEST_F(WindowTest, ScreenAndDeviceFollowTheWindow) {
  EXPECT_EQ(Screen::width(), kWidth);
  EXPECT_EQ(Screen::height(), kHeight);
  EXPECT_GT(Screen::dpi(), 0);
  // This fixture needs a real graphics device, as the null one fails here.
  EXPECT_NE(SystemInfo::graphicsDeviceName(), "Null Device");
  EXPECT_GT(SystemInfo::systemMemorySize(), 0);
  EXPECT_GE(SystemInfo::processorCount(), 1);
  EXPECT_GT(Window::WaitForNextFrame(), 0);
}

}  // namespace
}  // namespace render_test
