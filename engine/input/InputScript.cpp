/*
 * Parses a timed input script into actions and plays them back through Input and a set of hooks.
 * ParseInputScript checks the text line by line; Load sorts the actions and starts the clock; then
 * OnInputPhase runs on each onInput event and starts what has come due. Actions that span several
 * frames, such as a tap or a swipe, feed their first event at once and leave the rest in steps_, a
 * list of feeds with frame countdowns. The player is finished when both the actions and those
 * feeds have run out.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/util/NumberFormat.h"

namespace engine {

// Actions are appended to out as their lines pass, so after an error out still holds those from
// the lines before it.
std::optional<ScriptError> ParseInputScript(const std::string& text,
                                            std::vector<ScriptAction>& out) {
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    // The cut comes before any parsing, so a ui path or file name cannot contain '#'.
    if (const size_t hash = raw.find('#'); hash != std::string::npos) raw.resize(hash);
    std::istringstream line(raw);
    std::string timeText;
    if (!(line >> timeText)) continue;  // blank
    // The kind has no default value; each verb branch below sets it or returns an error before the
    // action is stored.
    ScriptAction a;
    a.line = lineNo;
    if (!TryParseDecimal(timeText, a.at) || a.at < 0)
      return ScriptError{
          lineNo,
          "expected a time in seconds (a plain decimal number, 0 or more), got '" + timeText + "'"};
    std::string verb;
    if (!(line >> verb)) return ScriptError{lineNo, "missing action after the time"};
    std::string rest;
    // The remainder is taken whole so that paths and file names may contain spaces. Trailing
    // blanks go, as does the '\r' left by Windows line endings, which would otherwise make "up\r"
    // fail the comparisons below.
    std::getline(line >> std::ws, rest);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r'))
      rest.pop_back();
    if (verb == "tap") {
      if (rest.empty()) return ScriptError{lineNo, "tap needs a ui path"};
      a.kind = ScriptAction::Kind::Tap;
      a.argument = rest;
    } else if (verb == "swipe") {
      if (rest != "up" && rest != "down" && rest != "left" && rest != "right")
        return ScriptError{lineNo, "swipe needs up, down, left or right, got '" + rest + "'"};
      a.kind = ScriptAction::Kind::Swipe;
      a.argument = rest;
    } else if (verb == "key") {
      std::istringstream parts(rest);
      std::string name, mode, extra;
      parts >> name >> mode;
      // Exactly two words are accepted: "a press" passes, while "a" and "a press now" are both
      // errors.
      if (parts >> extra || name.empty() || mode.empty())
        return ScriptError{lineNo, "key needs a name and down, up or press"};
      if (KeyFromName(name) == Key::Unknown)
        return ScriptError{lineNo, "unknown key '" + name + "'"};
      if (mode != "down" && mode != "up" && mode != "press")
        return ScriptError{lineNo, "key mode must be down, up or press, got '" + mode + "'"};
      a.kind = ScriptAction::Kind::Key;
      a.argument = name;
      a.mode = mode;
    } else if (verb == "focus") {
      if (rest != "lost" && rest != "gained")
        return ScriptError{lineNo, "focus needs lost or gained, got '" + rest + "'"};
      a.kind = ScriptAction::Kind::Focus;
      a.argument = rest;
    } else if (verb == "screenshot") {
      if (rest.empty()) return ScriptError{lineNo, "screenshot needs a file"};
      a.kind = ScriptAction::Kind::Screenshot;
      a.argument = rest;
    } else if (verb == "dump") {
      if (rest.empty()) return ScriptError{lineNo, "dump needs a file"};
      a.kind = ScriptAction::Kind::Dump;
      a.argument = rest;
    } else if (verb == "quit") {
      if (!rest.empty()) return ScriptError{lineNo, "quit takes nothing after it"};
      a.kind = ScriptAction::Kind::Quit;
    } else {
      return ScriptError{lineNo, "unknown action '" + verb + "'"};
    }
    out.push_back(std::move(a));
  }
  return std::nullopt;
}

InputScriptPlayer::InputScriptPlayer() {
  token_ = Engine::Current().onInput.AddListener([this] { OnInputPhase(); });
}

InputScriptPlayer::~InputScriptPlayer() {
  if (Engine::Exists()) Engine::Current().onInput.RemoveListener(token_);
}

// Hooks stay as they were, but feeds still waiting from the previous script are dropped.
void InputScriptPlayer::Load(std::vector<ScriptAction> actions) {
  actions_ = std::move(actions);
  // The sort is stable, so actions with equal times run in the order they were written.
  std::stable_sort(actions_.begin(), actions_.end(),
                   [](const ScriptAction& a, const ScriptAction& b) { return a.at < b.at; });
  next_ = 0;
  origin_ = Time::realtimeSinceStartup();
  steps_.clear();
}

// Waiting feeds count too: after a last "key a press" this stays false until the release has been
// fed.
bool InputScriptPlayer::finished() const {
  return next_ >= actions_.size() && steps_.empty();
}

// Waiting feeds run before new actions start. In the other order, a release queued with a count of
// 1 would be fed in the same call as its press, and Input would apply both in one frame.
void InputScriptPlayer::OnInputPhase() {
  // Feeds queued by earlier actions, one frame apart, so a press and its release are seen.
  for (size_t i = 0; i < steps_.size();) {
    if (--steps_[i].framesLeft <= 0) {
      // Moved out first because erase destroys the step. The index then stays put, as the next
      // step has shifted into its place.
      auto feed = std::move(steps_[i].feed);
      steps_.erase(steps_.begin() + static_cast<long>(i));
      feed();
    } else {
      ++i;
    }
  }
  const double now = Time::realtimeSinceStartup() - origin_;
  // The small tolerance keeps rounding in the subtraction from delaying an action by a frame.
  // After a slow frame several actions can be due, and they start together in time order.
  while (next_ < actions_.size() && actions_[next_].at <= now + 1e-9)
    Start(actions_[next_++]);
}

void InputScriptPlayer::Start(const ScriptAction& a) {
  const Vec2 size = hooks_.screenSize ? hooks_.screenSize() : Vec2(1280, 720);
  switch (a.kind) {
    case ScriptAction::Kind::Key: {
      const Key k = KeyFromName(a.argument);
      if (a.mode == "down" || a.mode == "press") Input::FeedKey(k, true);
      if (a.mode == "up") Input::FeedKey(k, false);
      if (a.mode == "press") steps_.push_back({1, [k] { Input::FeedKey(k, false); }});
      break;
    }
    // The path is resolved when the tap starts, and the release reuses that point even if the
    // widget has moved since. A path that is not found logs a warning and the script goes on.
    case ScriptAction::Kind::Tap: {
      Vec2 p;
      if (!hooks_.locate || !hooks_.locate(a.argument, p)) {
        LogWarning("input script line {}: nothing to tap at '{}'", a.line, a.argument);
        break;
      }
      Input::FeedPointer(p, true);
      steps_.push_back({1, [p] { Input::FeedPointer(p, false); }});
      break;
    }
    case ScriptAction::Kind::Swipe: {
      const Vec2 start = size * 0.5f;
      Vec2 dir(0);
      if (a.argument == "up") dir = Vec2(0, 1);
      if (a.argument == "down") dir = Vec2(0, -1);
      if (a.argument == "left") dir = Vec2(-1, 0);
      if (a.argument == "right") dir = Vec2(1, 0);
      // The length comes from the height for both axes. At 1280 x 720 it is 216 pixels, so a swipe
      // right starts at (640, 360) and moves to x = 712, 784 and 856 on the next three frames.
      const float length = 0.3f * size.y;
      Input::FeedPointer(start, true);
      constexpr int kMoves = 3;
      for (int i = 1; i <= kMoves; ++i) {
        const Vec2 p = start + dir * (length * float(i) / kMoves);
        steps_.push_back({i, [p] { Input::FeedPointer(p, true); }});
      }
      const Vec2 end = start + dir * length;
      // Released one frame after the last move and at the same point, so the release itself adds
      // no movement.
      steps_.push_back({kMoves + 1, [end] { Input::FeedPointer(end, false); }});
      break;
    }
    case ScriptAction::Kind::Focus:
      Engine::Current().NotifyAppFocus(a.argument == "gained");
      break;
    case ScriptAction::Kind::Screenshot:
      if (hooks_.screenshot)
        hooks_.screenshot(a.argument);
      else
        LogWarning("input script line {}: no renderer for a screenshot", a.line);
      break;
    case ScriptAction::Kind::Dump:
      if (hooks_.dump)
        hooks_.dump(a.argument);
      else
        LogWarning("input script line {}: nothing takes a state dump", a.line);
      break;
    case ScriptAction::Kind::Quit:
      Application::Quit();
      break;
  }
}

}  // namespace engine
