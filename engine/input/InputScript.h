#pragma once
// Scripted input: a session played without a person. One timed action per line:
//   <seconds> tap <ui path>                  press and release the widget at that path
//   <seconds> swipe up|down|left|right       a quick drag across the screen's middle
//   <seconds> key <name> down|up|press       a key (names as in KeyFromName)
//   <seconds> focus lost|gained              the window loses or regains focus
//   <seconds> screenshot <file>              save the frame as PNG
//   <seconds> dump <file>                    add the state dump, as one line of JSON, to a file
//   <seconds> quit                           end the run
// '#' starts a comment; blank lines are skipped. Times are real seconds from the start, written
// as plain decimal numbers ("2", "0.5", "1e3"; no hex, nan or inf).

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {

struct ScriptAction {
  enum class Kind { Tap, Swipe, Key, Focus, Screenshot, Dump, Quit } kind;
  double at = 0;
  std::string argument;  // ui path, swipe direction, key name, "lost"/"gained" or file
  std::string mode;      // key: down, up, press
  int line = 0;
};

struct ScriptError {
  int line;
  std::string message;
};

/// Parses a script; on the first bad line returns its number and what is wrong.
std::optional<ScriptError> ParseInputScript(const std::string& text,
                                            std::vector<ScriptAction>& out);

/// Plays parsed actions on the real clock, feeding engine::Input. An engine service.
class InputScriptPlayer {
 public:
  InputScriptPlayer();
  ~InputScriptPlayer();
  /// Replaces the actions to play, counted from the current real time.
  void Load(std::vector<ScriptAction> actions);
  bool finished() const;

  struct Hooks {
    /// Screen point of the widget at a path; false when there is none.
    std::function<bool(const std::string& path, Vec2& out)> locate;
    std::function<void(const std::string& file)> screenshot;
    /// Adds the state dump of this moment to a file, one JSON line.
    std::function<void(const std::string& file)> dump;
    std::function<Vec2()> screenSize;
  };
  void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }

 private:
  struct Step {  // one pointer or key event to feed on a later frame
    int framesLeft;
    std::function<void()> feed;
  };
  void OnInputPhase();
  void Start(const ScriptAction& a);
  std::vector<ScriptAction> actions_;
  size_t next_ = 0;
  double origin_ = 0;
  std::vector<Step> steps_;
  Hooks hooks_;
  ListenerToken token_ = 0;
};

}  // namespace engine
