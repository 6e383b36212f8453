#pragma once
// Runs the quelmar executable in a child process, for end-to-end tests.

#include <sys/wait.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/storage/KeyValueFile.h"

struct ExeResult {
  int status = -1;
  std::string output;  // stdout and stderr
};

/// Runs quelmar with arguments, and with `env` ("NAME=value ...") in its environment; a
/// `launcher` ("setpriv ...") runs it.
inline ExeResult RunQuelmar(const std::string& args, const std::string& env = "",
                            const std::string& launcher = "") {
  const std::string command = (env.empty() ? "" : "env " + env + " ") +
                              (launcher.empty() ? "" : launcher + " ") + std::string(QUELMAR_EXE) +
                              " " + args + " 2>&1";
  ExeResult r;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
    r.output.append(buffer, n);
  const int raw = pclose(pipe);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

inline nlohmann::json ReadJson(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return nlohmann::json::parse(s.str(), nullptr, false);
}

inline void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path) << text;
}

/// Adds the press of the intro's start button (it shows once the loading bar is full, 3 s in)
/// to a script, keeping its lines in time order.
inline std::string WithIntroStart(const std::string& script) {
  std::vector<std::pair<double, std::string>> lines{{3.1, "3.1 tap IntroCanvas/ButtonStart"}};
  std::istringstream in(script);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back({std::atof(line.c_str()), line});
  std::stable_sort(lines.begin(), lines.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string out;
  for (const auto& l : lines)
    out += l.second + "\n";
  return out;
}

/// Marks the three tutorial pages seen in the plain settings of a data folder, so that the first
/// levels of a run go on without stopping on the tutorial overlay.
inline void MarkTutorialsSeen(const std::string& dataDir) {
  engine::KeyValueFile settings(dataDir + "/settings.db");
  for (const char* mark :
       {"myLOCAL_TutorialNormal", "myLOCAL_TutorialStampede", "myLOCAL_TutorialBoss"})
    settings.Set(mark, 1);
  settings.Save();
}

/// Runs quelmar headless on the data folder `dataDir` for `seconds` with a seed, an input
/// script (the intro's start press is added) and extra arguments; files are named after `name`.
/// The tutorial pages count as seen (MarkTutorialsSeen).
/// Returns the dumped state, after checking that the run exited with 0 and dumped an object.
inline nlohmann::json RunHeadless(const std::string& dataDir, const std::string& name,
                                  double seconds, const std::string& script, int seed,
                                  const std::string& extraArgs = "") {
  MarkTutorialsSeen(dataDir);
  std::string args = "--headless --mute --seed " + std::to_string(seed) + " --data-dir " + dataDir +
                     " --seconds " + std::to_string(seconds);
  WriteText(dataDir + "/" + name + ".txt", WithIntroStart(script));
  args += " --input " + dataDir + "/" + name + ".txt";
  const std::string dump = dataDir + "/" + name + ".json";
  args += " --dump-state " + dump + " " + extraArgs;
  ExeResult r = RunQuelmar(args);
  EXPECT_EQ(r.status, 0) << r.output;
  nlohmann::json state = ReadJson(dump);
  EXPECT_TRUE(state.is_object()) << r.output;
  return state;
}

/// The taps that take a fresh game through the intro and the menu into a run: the intro's start,
/// the what's-new notice closed, Play pressed. The run scene then opens kMenuToRunDelay seconds
/// later than a game that went straight from the intro to the run.
inline const std::string kMenuToRun =
    "3.10 tap IntroCanvas/ButtonStart\n"
    "7.00 tap MenuOverlay/PanelWhatsNew/Content/Card/Fill/ButtonOk\n"
    "7.40 tap MenuCanvas/ZoneScreen/Content/ButtonPlay\n";
constexpr double kMenuToRunDelay = 5.2;

/// Moves every line of a script (times first) later by `seconds`.
inline std::string ShiftScript(const std::string& script, double seconds) {
  std::istringstream in(script);
  std::string line, out;
  while (std::getline(in, line)) {
    double at = 0;
    size_t used = 0;
    try {
      at = std::stod(line, &used);
    } catch (...) {
      out += line + "\n";
      continue;
    }
    char time[32];
    std::snprintf(time, sizeof time, "%.2f", at + seconds);
    out += time + line.substr(used) + "\n";
  }
  return out;
}
