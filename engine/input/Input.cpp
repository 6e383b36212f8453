/*
 * Queues key and pointer events and turns them into per-frame state that game code polls. The
 * feeding methods only append to the queue; Apply, run by the engine's onInput event, drains it in
 * arrival order and rebuilds the edge flags and the touch list. The reading methods look up that
 * result, so their answers stay the same until the next Apply. State() fetches the one shared
 * service from the current engine, so reading and feeding both need a live engine, while the name
 * lookups do not.
 */
#include "engine/input/Input.h"

#include <array>
#include <map>

#include "engine/core/Engine.h"

namespace engine {
namespace {

struct PendingEvent {
  enum Kind { KeyEvent, PointerEvent, Release } kind;
  Key key = Key::Unknown;
  bool down = false;
  Vec2 position{0, 0};
};

// The input service: queued events are applied once per frame, in the input step.
struct InputState : Service {
  static constexpr size_t kKeys = static_cast<size_t>(Key::Count);
  std::array<bool, kKeys> held{}, pressed{}, released{};
  std::vector<PendingEvent> queue;
  bool pointerDown = false, pointerWasDown = false, pointerPressed = false, pointerReleased = false;
  Vec2 pointer{0, 0}, lastPointer{0, 0};
  std::vector<Touch> touches;
  ListenerToken token = 0;

  InputState() {
    token = Engine::Current().onInput.AddListener([this] { Apply(); });
  }
  ~InputState() override {
    if (Engine::Exists()) Engine::Current().onInput.RemoveListener(token);
  }

  // Edge flags last one frame and are cleared first, while held and pointerDown carry over. A key
  // that goes down and up in one batch ends with pressed and released both true and held false.
  void Apply() {
    pressed.fill(false);
    released.fill(false);
    pointerPressed = pointerReleased = false;
    // Taken before the queue is applied, so the delta spans the whole frame: moves from (10, 10)
    // to (14, 10) and then (20, 10) give one delta of (10, 0).
    lastPointer = pointer;
    const bool wasDown = pointerDown;
    for (const auto& e : queue) {
      switch (e.kind) {
        case PendingEvent::KeyEvent: {
          const size_t k = static_cast<size_t>(e.key);
          // A repeated down for a held key gives no new edge, and neither does an up for a key
          // that is not held.
          if (e.down && !held[k]) pressed[k] = true;
          if (!e.down && held[k]) released[k] = true;
          held[k] = e.down;
          break;
        }
        case PendingEvent::PointerEvent:
          if (e.down && !pointerDown) pointerPressed = true;
          if (!e.down && pointerDown) pointerReleased = true;
          pointerDown = e.down;
          pointer = e.position;
          break;
        // Events queued after the release still apply, so a key fed down later in the same batch
        // ends up held. The pointer keeps its last position.
        case PendingEvent::Release:
          for (size_t k = 0; k < kKeys; ++k)
            if (held[k]) released[k] = true;
          held.fill(false);
          if (pointerDown) pointerReleased = true;
          pointerDown = false;
          break;
      }
    }
    queue.clear();
    touches.clear();
    // A press and release inside one frame still shows as a touch that began and ended.
    if (pointerPressed || pointerDown || pointerReleased) {
      Touch t;
      t.position = pointer;
      // A fresh press has no delta, because the jump from the old pointer position to the press
      // point is not a drag.
      t.deltaPosition = (pointerPressed && !wasDown) ? Vec2(0) : pointer - lastPointer;
      if (pointerReleased && !pointerDown)
        t.phase = pointerPressed ? TouchPhase::Ended : TouchPhase::Ended;
      else if (pointerPressed)
        t.phase = TouchPhase::Began;
      else
        t.phase = (t.deltaPosition == Vec2(0)) ? TouchPhase::Stationary : TouchPhase::Moved;
      touches.push_back(t);
    }
  }
};

InputState& State() {
  return Engine::Current().Service<InputState>();
}

const std::map<std::string, Key>& Names() {
  static const std::map<std::string, Key> names = [] {
    std::map<std::string, Key> m{{"up", Key::Up},         {"down", Key::Down},
                                 {"left", Key::Left},     {"right", Key::Right},
                                 {"escape", Key::Escape}, {"space", Key::Space},
                                 {"enter", Key::Enter},   {"backspace", Key::Backspace},
                                 {"tab", Key::Tab},       {"f1", Key::F1},
                                 {"f11", Key::F11},       {"h", Key::H}};
    // "h" is absent here because Key::H stands outside the run of letters and is named above. The
    // string and the array must keep the same order and length, since they are paired by index.
    const std::string letters = "abcdefgijklmnopqrstuvwxyz";
    const Key letterKeys[] = {Key::A, Key::B, Key::C, Key::D, Key::E, Key::F, Key::G,
                              Key::I, Key::J, Key::K, Key::L, Key::M, Key::N, Key::O,
                              Key::P, Key::Q, Key::R, Key::S, Key::T, Key::U, Key::V,
                              Key::W, Key::X, Key::Y, Key::Z};
    for (size_t i = 0; i < letters.size(); ++i)
      m[std::string(1, letters[i])] = letterKeys[i];
    // Relies on Num0 to Num9 being consecutive in the enum: 5 gives Num0 + 5, which is Num5.
    for (int d = 0; d <= 9; ++d)
      m[std::to_string(d)] = static_cast<Key>(static_cast<int>(Key::Num0) + d);
    return m;
  }();
  return names;
}

}  // namespace

// The match is exact and case-sensitive: "a" is found, "A" gives Key::Unknown.
Key KeyFromName(const std::string& name) {
  auto it = Names().find(name);
  return it == Names().end() ? Key::Unknown : it->second;
}

std::string KeyName(Key key) {
  for (const auto& [n, k] : Names())
    if (k == key) return n;
  return "unknown";
}

bool Input::GetKey(Key key) {
  return State().held[static_cast<size_t>(key)];
}
bool Input::GetKeyDown(Key key) {
  return State().pressed[static_cast<size_t>(key)];
}
bool Input::GetKeyUp(Key key) {
  return State().released[static_cast<size_t>(key)];
}
int Input::touchCount() {
  return static_cast<int>(State().touches.size());
}
// An index out of range gives a default Touch whose phase is Began, so check touchCount first.
Touch Input::GetTouch(int index) {
  auto& t = State().touches;
  return (index >= 0 && index < static_cast<int>(t.size())) ? t[index] : Touch{};
}
Vec2 Input::mousePosition() {
  return State().pointer;
}
bool Input::GetMouseButton(int button) {
  return button == 0 && State().pointerDown;
}
bool Input::GetMouseButtonDown(int button) {
  return button == 0 && State().pointerPressed;
}
bool Input::GetMouseButtonUp(int button) {
  return button == 0 && State().pointerReleased;
}

void Input::FeedKey(Key key, bool down) {
  // Key::Count equals the size of the key arrays, so queuing it would make Apply index past their
  // end.
  if (key == Key::Unknown || key == Key::Count) return;
  State().queue.push_back({PendingEvent::KeyEvent, key, down, {}});
}
void Input::FeedPointer(const Vec2& position, bool down) {
  State().queue.push_back({PendingEvent::PointerEvent, Key::Unknown, down, position});
}
void Input::Install() {
  State();
}
void Input::ReleaseAll() {
  State().queue.push_back({PendingEvent::Release, Key::Unknown, false, {}});
}

}  // namespace engine
