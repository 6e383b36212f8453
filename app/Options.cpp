/*
 * Turns the command line into an Options record, walking the arguments once from left to right,
 * and holds the help text. Numbers go through small strict parsers that write their result only on
 * success. The first bad argument ends the walk with a message in error, and the options read
 * before it stay set. Rules that involve two flags are tested after the walk, so the order of
 * flags does not matter to them.
 */
#include "app/Options.h"

#include <climits>
#include <cstdlib>

#include "engine/util/NumberFormat.h"

namespace app {
namespace {

// The longest run a flag can ask for: about 115 days, far more than any test or session, and
// small enough that its count of frames is exact.
constexpr double kMaxSeconds = 1e7;

// A time in seconds: a plain decimal number from 0 to kMaxSeconds.
bool ParseSeconds(const std::string& text, double& out) {
  double value = 0;
  // The upper limit also keeps the later conversion to frames in range: 1e7 seconds at 60 frames a
  // second is 6e8 frames.
  if (!engine::TryParseDecimal(text, value) || value < 0 || value > kMaxSeconds) return false;
  out = value;
  return true;
}

bool ParseUnsigned(const std::string& text, unsigned long long& out) {
  // The digits-only test comes first because std::stoull alone would skip leading spaces, accept a
  // sign and ignore trailing text: "-1" would wrap to a huge number and "12abc" would read as 12.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
  try {
    out = std::stoull(text);
    return true;
  } catch (...) {
    // Digits alone can still be too large; std::stoull then throws out_of_range, which becomes an
    // ordinary failure here.
    return false;
  }
}

bool ParseWhole(const std::string& text, long long& out) {
  unsigned long long n = 0;
  // The bound makes the cast below keep its value. Negative numbers never get this far, so a
  // negative field in Options can stand for "not given".
  if (!ParseUnsigned(text, n) || n > static_cast<unsigned long long>(LLONG_MAX)) return false;
  out = static_cast<long long>(n);
  return true;
}

}  // namespace

// Written by hand: a new flag in ParseOptions or a changed default in Options needs its line here
// changed too.
std::string UsageText() {
  return "Usage: quelmar [options]\n"
         "  --data-dir DIR            saves, settings and logs (default\n"
         "                            $XDG_DATA_HOME/quelmar or ~/.local/share/quelmar)\n"
         "  --headless                no window; simulated clock, 1/60 s a frame\n"
         "  --seed N                  seed of the game's random generator (default: a\n"
         "                            fresh one each launch, logged for replays)\n"
         "  --seconds S | --frames N  stop after S seconds or N frames\n"
         "  --input FILE              play an input script (see the README)\n"
         "  --screenshot FILE@SECONDS save a PNG of the frame at that time (repeatable)\n"
         "  --dump-state FILE         write the game state as JSON at exit\n"
         "  --frame-stats FILE        write the run's frame times (median, 90th percentile,\n"
         "                            worst) as JSON at exit\n"
         "  --gpu-finish              wait for the GPU to finish each frame and time it\n"
         "  --size WxH                window or frame size (default 1280x720)\n"
         "  --mute                    no sound\n"
         "  --service KEY=VALUE       switch a local service backend (repeatable)\n"
         "  --help, --version\n";
}

bool ParseOptions(const std::vector<std::string>& args, Options& o, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Fetches the argument after the flag and moves i onto it, so that the loop does not read the
    // value as a flag of its own.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--mute") {
      o.mute = true;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return false;
    } else if (a == "--seed") {
      if (!value(v)) return false;
      if (!ParseUnsigned(v, o.seed)) {
        error = "--seed needs a whole number from 0 to 18446744073709551615, got '" + v + "'";
        return false;
      }
      // Kept apart from the number because 0 is a valid seed; Run picks a fresh seed when this is
      // false.
      o.seedGiven = true;
    } else if (a == "--seconds") {
      if (!value(v)) return false;
      if (!ParseSeconds(v, o.seconds)) {
        error = "--seconds needs a number of seconds from 0 to 10000000, got '" + v + "'";
        return false;
      }
    } else if (a == "--frames") {
      if (!value(v)) return false;
      if (!ParseWhole(v, o.frames)) {
        error = "--frames needs a whole number, got '" + v + "'";
        return false;
      }
    } else if (a == "--input") {
      if (!value(o.inputFile)) return false;
    } else if (a == "--dump-state") {
      if (!value(o.dumpStateFile)) return false;
    } else if (a == "--frame-stats") {
      if (!value(o.frameStatsFile)) return false;
    } else if (a == "--gpu-finish") {
      o.gpuFinish = true;
    } else if (a == "--screenshot") {
      if (!value(v)) return false;
      const size_t at = v.rfind('@');
      Screenshot s;
      if (at == std::string::npos || at == 0 || !ParseSeconds(v.substr(at + 1), s.atSeconds)) {
        error = "--screenshot needs FILE@SECONDS (0 to 10000000 seconds), got '" + v + "'";
        return false;
      }
      s.file = v.substr(0, at);
      o.screenshots.push_back(s);
    } else if (a == "--size") {
      if (!value(v)) return false;
      const size_t x = v.find('x');
      long long w = 0, h = 0;
      // Both halves must be all digits, so "1280x720x2" fails on its second half, "720x2". The
      // range is tested while the numbers are still long long, which makes the casts to int below
      // exact.
      if (x == std::string::npos || !ParseWhole(v.substr(0, x), w) ||
          !ParseWhole(v.substr(x + 1), h) || w < 64 || h < 64 || w > 8192 || h > 8192) {
        error = "--size needs WxH (64 to 8192 each), got '" + v + "'";
        return false;
      }
      o.width = static_cast<int>(w);
      o.height = static_cast<int>(h);
    } else if (a == "--service") {
      if (!value(v)) return false;
      // An empty argument has no '=' and stops at the first test, so front() is never called on an
      // empty string. The key must not be empty, but "KEY=" passes.
      if (v.find('=') == std::string::npos || v.front() == '=') {
        error = "--service needs KEY=VALUE, got '" + v + "'";
        return false;
      }
      o.services.push_back(v);
    } else {
      error = "unknown option '" + a + "' (see --help)";
      return false;
    }
  }
  // Both fields start at -1, so 0 or more means the flag was given; "--frames 0" counts as given.
  if (o.seconds >= 0 && o.frames >= 0) {
    error = "give --seconds or --frames, not both";
    return false;
  }
  return true;
}

}  // namespace app
