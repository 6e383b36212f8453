/*
 * Runs the process's one SDL window and its OpenGL context, with all state in a single record that
 * the static methods share. Open makes the window and installs the application hooks, PollEvents
 * turns SDL events into Input and Engine calls, WaitForNextFrame paces and times the loop, Present
 * swaps the buffers, and Close undoes Open except for the video system. A null window pointer
 * means closed, and calls that need a window then return without effect. Sizes are cached in
 * pixels of the drawing surface, not in window points, and refreshed whenever the window may have
 * changed.
 */
#include "engine/platform/Window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

// Passed on to the spawned program, which finds the display through these variables.
extern char** environ;

namespace engine {
namespace {

struct WindowState {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  int width = 0, height = 0;
  bool fullscreen = false;
  bool offscreen = false;
  // Raised by Open and by Close, so open, close, open gives 1, 2, 3. Holders of GL objects can
  // compare it to learn that theirs are gone.
  uint64_t epoch = 0;
  // 0 means no frame has been timed since Open.
  uint64_t lastCounter = 0;
  uint64_t presents = 0;
  std::string device;
};

WindowState& W() {
  // Built on first use, so it does not depend on the order in which other statics are initialised.
  static WindowState state;
  return state;
}

void RefreshSize() {
  if (!W().window) return;
  // On a high-DPI display this is larger than the window size in points. A closed window keeps its
  // last size.
  SDL_GL_GetDrawableSize(W().window, &W().width, &W().height);
}

// Maps key symbols, not physical positions, so letters follow the user's keyboard layout. Unmapped
// keys give Unknown, which PollEvents does not pass on.
Key KeyOf(SDL_Keycode k) {
  switch (k) {
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_RETURN:
      return Key::Enter;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_F1:
      return Key::F1;
    case SDLK_F11:
      return Key::F11;
    default:
      break;
  }
  // SDL's letter codes run on without gaps, so SDLK_c - SDLK_a = 2 picks Key::C. The table spares
  // the letters of Key from having to be consecutive.
  if (k >= SDLK_a && k <= SDLK_z) {
    static const Key letters[] = {Key::A, Key::B, Key::C, Key::D, Key::E, Key::F, Key::G,
                                  Key::H, Key::I, Key::J, Key::K, Key::L, Key::M, Key::N,
                                  Key::O, Key::P, Key::Q, Key::R, Key::S, Key::T, Key::U,
                                  Key::V, Key::W, Key::X, Key::Y, Key::Z};
    return letters[k - SDLK_a];
  }
  // Unlike the letters, this needs Num0 to Num9 to be consecutive in Key.
  if (k >= SDLK_0 && k <= SDLK_9)
    return static_cast<Key>(static_cast<int>(Key::Num0) + static_cast<int>(k - SDLK_0));
  return Key::Unknown;
}

// Mouse positions arrive in window points from the top; the game measures pixels from the
// bottom of the drawing surface.
Vec2 ToScreen(int x, int y) {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(W().window, &ww, &wh);
  // Example: a window of 800x600 points on a 1600x1200 surface scales by 2, so the point (100, 50)
  // becomes (200, 1200 - 100) = (200, 1100). A zero window size falls back to a scale of 1 instead
  // of dividing by zero.
  const float sx = ww > 0 ? float(W().width) / ww : 1, sy = wh > 0 ? float(W().height) / wh : 1;
  return Vec2(x * sx, W().height - y * sy);
}

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wl = std::getenv("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as no display.
  return (x && *x) || (wl && *wl);
}

void OpenUrl(const std::string& url) {
  if (!HasDisplay()) {
    LogInfo("No display to open {}", url);
    return;
  }
  // Spawned without a shell, so the URL is one argument whatever it holds.
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  pid_t pid = 0;
  // posix_spawnp searches PATH and returns the error number itself, so any non-zero result is a
  // failure. It does not change the arguments; the cast only fits its signature.
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) !=
      0) {
    LogWarning("Could not start xdg-open for {}", url);
    return;
  }
  // Reap it in the background so no zombie is left.
  std::thread([pid] {
    // waitpid blocks until the child ends, which would stall the game on the calling thread. pid
    // is captured by value because OpenUrl returns long before that.
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
}

void InstallHooks() {
  Application::Hooks hooks;
  hooks.openUrl = OpenUrl;
  hooks.getClipboard = [] {
    std::string out;
    // SDL hands over a buffer the caller must free, so the text is copied out first.
    if (char* text = SDL_GetClipboardText()) {
      out = text;
      SDL_free(text);
    }
    return out;
  };
  hooks.setClipboard = [](const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0)
      LogWarning("Clipboard unavailable: {}", SDL_GetError());
  };
  Application::SetHooks(std::move(hooks));
}

}  // namespace

bool Window::Open(const WindowOptions& options) {
  // Opening twice succeeds but ignores the new options.
  if (W().window) return true;
  // An SDL_VIDEODRIVER from the environment wins over the option. The hint is read when the video
  // system starts, so it has to come before SDL_InitSubSystem.
  if (options.offscreen && !std::getenv("SDL_VIDEODRIVER"))
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  // The video system and the GL driver stay loaded from the first window to the end of the
  // process: the driver keeps a block from its one-time start-up that would read as a leak
  // once it is unloaded, and opening again is quicker.
  static bool videoUp = false;
  if (!videoUp) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      LogError("Cannot start the video system: {}", SDL_GetError());
      return false;
    }
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
      LogError("Cannot load OpenGL: {}", SDL_GetError());
      return false;
    }
    // Set only after both steps worked, so a failed Open can be tried again.
    videoUp = true;
  }
  // SDL uses these attributes when it creates the window and context, so they must be set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  uint32_t flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  W().window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
  if (!W().window) {
    LogError("Cannot open a window: {}", SDL_GetError());
    return false;
  }
  W().context = SDL_GL_CreateContext(W().window);
  if (!W().context) {
    LogError("Cannot make an OpenGL 3.3 core context: {}", SDL_GetError());
    // Clearing the pointer keeps isOpen false and lets a later Open start over.
    SDL_DestroyWindow(W().window);
    W().window = nullptr;
    return false;
  }
  // The swap interval and glGetString below act on the current context, so this comes first.
  SDL_GL_MakeCurrent(W().window, W().context);
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  W().fullscreen = options.fullscreen;
  // Asks SDL which driver really runs, so an offscreen driver chosen through the environment
  // counts too. Present relies on this flag.
  W().offscreen = std::string(SDL_GetCurrentVideoDriver()) == "offscreen";
  ++W().epoch;
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  W().device = renderer ? renderer : "OpenGL";
  RefreshSize();
  // Makes the first frame after reopening count as 1/60 s instead of the whole time the window was
  // closed.
  W().lastCounter = 0;
  InstallHooks();
  LogInfo("Window {}x{} on {} ({})", W().width, W().height, W().device,
          SDL_GetCurrentVideoDriver());
  return true;
}

bool Window::isOpen() {
  return W().window != nullptr;
}

void Window::PollEvents() {
  if (!W().window) return;
  // Without an engine the queue is still drained, and resizing and F11 still work.
  const bool haveEngine = Engine::Exists();
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    switch (ev.type) {
      case SDL_QUIT:
        if (haveEngine) Engine::Current().RequestQuit();
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        const bool down = ev.type == SDL_KEYDOWN;
        // A held key yields one press; the system's auto-repeat is dropped.
        if (ev.key.repeat) break;
        Key k = KeyOf(ev.key.keysym.sym);
        // F11 switches the mode and still reaches the game as a key.
        if (k == Key::F11 && down) SetFullscreen(!W().fullscreen);
        if (k != Key::Unknown && haveEngine) Input::FeedKey(k, down);
        break;
      }
      case SDL_MOUSEMOTION:
        if (haveEngine)
          Input::FeedPointer(ToScreen(ev.motion.x, ev.motion.y),
                             (ev.motion.state & SDL_BUTTON_LMASK) != 0);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (ev.button.button == SDL_BUTTON_LEFT && haveEngine)
          Input::FeedPointer(ToScreen(ev.button.x, ev.button.y), ev.type == SDL_MOUSEBUTTONDOWN);
        break;
      case SDL_WINDOWEVENT:
        switch (ev.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED:
            RefreshSize();
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (haveEngine) Engine::Current().NotifyAppFocus(true);
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            if (haveEngine) {
              // Keys released while another window has the focus send no event here and would stay
              // held. They are let go before the engine hears of the loss.
              Input::ReleaseAll();
              Engine::Current().NotifyAppFocus(false);
            }
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            if (haveEngine) Engine::Current().NotifyAppPause(true);
            break;
          case SDL_WINDOWEVENT_RESTORED:
            if (haveEngine) Engine::Current().NotifyAppPause(false);
            break;
          case SDL_WINDOWEVENT_CLOSE:
            if (haveEngine) Engine::Current().RequestQuit();
            break;
          default:
            break;
        }
        break;
      default:
        break;
    }
  }
}

void Window::Present() {
  if (!W().window) return;
  SDL_GL_SwapWindow(W().window);
  // Nothing shows an offscreen surface, so nothing paces it: without a finish the driver
  // queues frame after frame (and their memory) while the game runs ahead.
  if (W().offscreen) glFinish();
  ++W().presents;
}

void Window::Close() {
  if (!W().window) return;
  // The hooks go first, so nothing reaches the clipboard or URL functions through a closed window.
  Application::SetHooks({});
  SDL_GL_DeleteContext(W().context);
  SDL_DestroyWindow(W().window);
  W().window = nullptr;
  W().context = nullptr;
  ++W().epoch;  // GL objects of the old context are gone with it
  W().device.clear();
}

double Window::WaitForNextFrame() {
  const uint64_t freq = SDL_GetPerformanceFrequency();
  const int fps = Application::targetFrameRate();
  if (W().lastCounter == 0) {
    W().lastCounter = SDL_GetPerformanceCounter();
    return 1.0 / 60.0;
  }
  if (fps > 0) {
    // The frame is due one period after the last one: with 1,000,000,000 ticks a second and 60
    // fps, 16,666,666 ticks later.
    const uint64_t due = W().lastCounter + freq / static_cast<uint64_t>(fps);
    for (uint64_t now = SDL_GetPerformanceCounter(); now < due; now = SDL_GetPerformanceCounter()) {
      // SDL_Delay may oversleep, so it gets a millisecond less than remains and the rest is spent
      // polling the counter. With 5.4 ms left it sleeps 4, then polls through the last 1.4.
      const uint64_t ms = (due - now) * 1000 / freq;
      if (ms > 1) SDL_Delay(static_cast<uint32_t>(ms - 1));
    }
  }
  // Read afresh after the wait, so the result includes any overrun. The next frame counts from
  // here, so a late frame is not made up by shorter ones.
  const uint64_t now = SDL_GetPerformanceCounter();
  const double seconds = double(now - W().lastCounter) / double(freq);
  W().lastCounter = now;
  return seconds;
}

int Window::width() {
  return W().width;
}
int Window::height() {
  return W().height;
}
bool Window::fullscreen() {
  return W().fullscreen;
}

void Window::SetFullscreen(bool on) {
  if (!W().window) return;
  // Uses the desktop's own resolution instead of changing the display mode. The flag below changes
  // only on success, so it keeps matching the window.
  if (SDL_SetWindowFullscreen(W().window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    LogWarning("Full screen unavailable: {}", SDL_GetError());
    return;
  }
  W().fullscreen = on;
  RefreshSize();
}

void Window::SetSize(int width, int height, bool fullscreen) {
  if (!W().window) return;
  // Full screen is left before resizing, because a new size applies to the windowed state. A width
  // or height of 0 or less keeps the current size.
  if (fullscreen != W().fullscreen) SetFullscreen(fullscreen);
  if (!fullscreen && width > 0 && height > 0) SDL_SetWindowSize(W().window, width, height);
  RefreshSize();
}

void Window::SetVSync(bool on) {
  if (W().window) SDL_GL_SetSwapInterval(on ? 1 : 0);
}

float Window::dpi() {
  // Falls back to 96 when the window is closed, the query fails or the display reports 0.
  float ddpi = 0;
  if (W().window &&
      SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(W().window), &ddpi, nullptr, nullptr) == 0 &&
      ddpi > 0)
    return ddpi;
  return 96.0f;
}

std::string Window::graphicsDeviceName() {
  return W().device;
}
uint64_t Window::contextEpoch() {
  return W().epoch;
}
uint64_t Window::presentCount() {
  return W().presents;
}

}  // namespace engine
