#pragma once
// Keys and touches for game code. On the desktop the mouse is touch 0. Backends (the SDL
// window, the input script) feed events; they take effect at the next frame's input step, so
// a frame sees one consistent state.
//
// Screen positions are pixels with the origin at the bottom-left corner (y grows upward).

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class Key {
  Unknown,
  Up,
  Down,
  Left,
  Right,
  H,
  Escape,
  Space,
  Enter,
  Backspace,
  Tab,
  F1,
  F11,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Num0,
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
  Count
};

/// Parses a key name as scripts write it ("up", "h", "escape", "f11", "a", "5").
Key KeyFromName(const std::string& name);
std::string KeyName(Key key);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position{0, 0};
  Vec2 deltaPosition{0, 0};
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  // ---- Reading (game code) -----------------------------------------------------------------
  static bool GetKey(Key key);      ///< Held this frame.
  static bool GetKeyDown(Key key);  ///< Went down this frame.
  static bool GetKeyUp(Key key);    ///< Went up this frame.
  static int touchCount();
  static Touch GetTouch(int index);
  static Vec2 mousePosition();
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);

  // ---- Feeding (backends, scripts, tests) ---------------------------------------------------
  static void FeedKey(Key key, bool down);
  /// The primary pointer (mouse button 0 / touch 0) moved to a position, pressed or not.
  static void FeedPointer(const Vec2& position, bool down);
  /// Drops every held key and touch (focus lost).
  static void ReleaseAll();
  /// Creates the input service; the engine does this first at start, so input is applied
  /// before any other listener of the input step runs.
  static void Install();
};

}  // namespace engine
