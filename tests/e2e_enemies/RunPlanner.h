#pragma once
// A player for the executable's end-to-end runs that looks before it moves: a run is watched
// through the state dumps its script asks for (every twentieth of a second), and the moves of the
// next run are planned from what the dumps show came down which lane, and when. The same seed
// and script always give the same run, so a plan made from a watched run holds when it is
// played again.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace run_planner {

struct Box {
  float x0, x1, y0, y1, z0, z1;
  std::string name, help;
};

struct Frame {
  double t = 0;  // real seconds from the program's start
  std::string type;
  bool timerRunning = false;
  bool dead = false;
  float runnerX = 0, runnerY = 0;
  std::vector<Box> hazards;
  nlohmann::json game;
};

/// The dumps of one run, in time order; lines that are not JSON objects are skipped.
inline std::vector<Frame> ReadFrames(const std::string& path) {
  std::vector<Frame> frames;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    nlohmann::json d = nlohmann::json::parse(line, nullptr, false);
    if (!d.is_object() || !d.contains("game")) continue;
    Frame f;
    f.t = d.value("realTime", 0.0);
    f.game = d["game"];
    const nlohmann::json& level = f.game.value("level", nlohmann::json::object());
    f.type = level.value("type", "");
    if (level.contains("timer")) f.timerRunning = level["timer"].value("running", false);
    if (f.game.contains("runner")) {
      f.dead = f.game["runner"].value("dead", false);
      f.runnerX = f.game["runner"].value("x", 0.0f);
      f.runnerY = f.game["runner"].value("y", 0.0f);
    }
    for (const auto& h : level.value("hazards", nlohmann::json::array()))
      f.hazards.push_back({h["x"][0], h["x"][1], h["y"][0], h["y"][1], h["z"][0], h["z"][1],
                           h.value("name", ""), h.value("help", "")});
    frames.push_back(std::move(f));
  }
  return frames;
}

/// Script lines that add a dump to `file` every `step` seconds from `from` to `to`.
inline std::string DumpLines(const std::string& file, double from, double to, double step = 0.05) {
  std::string out;
  char line[64];
  for (double t = from; t <= to + 1e-9; t += step) {
    std::snprintf(line, sizeof line, "%.2f dump ", t);
    out += line + file + "\n";
  }
  return out;
}

/// The first frame at or after `from` where the level of that type runs (-1 when none).
inline int FirstFrameOfLevel(const std::vector<Frame>& frames, const std::string& type) {
  for (size_t i = 0; i < frames.size(); ++i)
    if (frames[i].type == type && frames[i].timerRunning) return static_cast<int>(i);
  return -1;
}

// ---- Lane levels (stampede, boss): dodge by changing lane ---------------------------------

constexpr float kLaneZ = 1.3f;         // lane 1, 2, 3 at -1.3, 0, 1.3
constexpr float kRunnerHalfZ = 0.35f;  // the runner's body and a little room
constexpr float kReachX = 0.9f;  // half the runner's length and half a dump's travel, and some room
constexpr int kLaneChangeFrames = 7;  // a lane change (0.35 s) takes the runner through both lanes
constexpr float kLowEnoughToHit = 1.6f;  // what passes above this does not touch the runner

inline bool Blocks(const Box& h, float runnerX, int lane) {
  const float z = (lane - 1) * kLaneZ;
  return h.x1 > runnerX - kReachX && h.x0 < runnerX + kReachX && h.z1 > z - kRunnerHalfZ &&
         h.z0 < z + kRunnerHalfZ && h.y0 < kLowEnoughToHit;
}

// The runner's height through a jump, a dump apart, from the swipe on (as played).
constexpr float kJumpHeights[] = {0,    0,    0.2f,  0.44f, 0.69f, 0.91f, 1.15f,
                                  1.3f, 1.4f, 1.47f, 1.48f, 1.45f, 1.35f, 1.2f,
                                  1.0f, 0.8f, 0.5f,  0.1f,  0};
constexpr int kJumpFrames = static_cast<int>(sizeof kJumpHeights / sizeof kJumpHeights[0]) - 1;

struct LanePlan {
  std::string script;  // "<t> swipe left|right" lines
  int swipes = 0;
  double stuckAt = -1;  // when no lane was free, the time it happened
};

/// Plans lane changes (and jumps, when asked) from frame `first` on, where the runner stands in
/// `startLane` (0..2), as few as it can, so that the runner is never in a lane something comes
/// down while it passes.
inline LanePlan PlanLaneChanges(const std::vector<Frame>& frames, int first, int startLane = 1,
                                bool jumps = false) {
  LanePlan plan;
  const int n = static_cast<int>(frames.size());
  std::vector<std::array<bool, 3>> blocked(n, {false, false, false});
  for (int i = 0; i < n; ++i)
    for (int lane = 0; lane < 3; ++lane)
      for (const Box& h : frames[i].hazards)
        if (Blocks(h, frames[i].runnerX, lane)) blocked[i][lane] = true;

  constexpr int kInf = std::numeric_limits<int>::max() / 2;
  // Whether the runner clears all that comes down its lane in a jump from frame i.
  auto jumpClears = [&](int i, int lane) {
    for (int k = 0; k <= kJumpFrames; ++k)
      for (const Box& h : frames[i + k].hazards)
        if (Blocks(h, frames[i + k].runnerX, lane) && h.y1 > kJumpHeights[k] + 0.05f) return false;
    return true;
  };
  // cost[i][lane]: fewest moves to stand in `lane` at frame i; from: the move that did it.
  std::vector<std::array<int, 3>> cost(n + 1, {kInf, kInf, kInf});
  std::vector<std::array<int, 3>> fromLane(n + 1, {-1, -1, -1}), fromFrame(n + 1, {-1, -1, -1});
  std::vector<std::array<bool, 3>> jumpAt(n + 1, {false, false, false});
  if (first < 0 || first >= n) return plan;
  cost[first][startLane] = 0;
  for (int i = first; i < n; ++i)
    for (int lane = 0; lane < 3; ++lane) {
      if (cost[i][lane] >= kInf || blocked[i][lane]) continue;
      // Stay, one frame on.
      if (i + 1 < n && !blocked[i + 1][lane] && cost[i][lane] < cost[i + 1][lane]) {
        cost[i + 1][lane] = cost[i][lane];
        fromLane[i + 1][lane] = lane;
        fromFrame[i + 1][lane] = i;
        jumpAt[i + 1][lane] = false;
      }
      // Jump, landing in the same lane.
      if (jumps && i + kJumpFrames < n && cost[i][lane] + 3 < cost[i + kJumpFrames][lane] &&
          jumpClears(i, lane)) {
        cost[i + kJumpFrames][lane] = cost[i][lane] + 3;
        fromLane[i + kJumpFrames][lane] = lane;
        fromFrame[i + kJumpFrames][lane] = i;
        jumpAt[i + kJumpFrames][lane] = true;
      }
      // Change lane: both lanes clear while the runner crosses.
      for (int to : {lane - 1, lane + 1}) {
        if (to < 0 || to > 2) continue;
        const int end = i + kLaneChangeFrames;
        if (end >= n) continue;
        bool clear = true;
        for (int k = i; k <= end && clear; ++k)
          clear = !blocked[k][lane] && !blocked[k][to];
        // The middle lane is the better place to wait: a small preference breaks ties.
        const int c = cost[i][lane] + 2 + (to == 1 ? 0 : 1);
        if (clear && c < cost[end][to]) {
          cost[end][to] = c;
          fromLane[end][to] = lane;
          fromFrame[end][to] = i;
          jumpAt[end][to] = false;
        }
      }
    }
  int lane = -1;
  for (int l = 0; l < 3; ++l)
    if (cost[n - 1][l] < kInf && (lane < 0 || cost[n - 1][l] < cost[n - 1][lane])) lane = l;
  if (lane < 0) {
    // The last frame any lane could be reached: the runner is stuck just after it.
    for (int i = n - 1; i >= first && plan.stuckAt < 0; --i)
      for (int l = 0; l < 3; ++l)
        if (cost[i][l] < kInf) plan.stuckAt = frames[std::min(i + 1, n - 1)].t;
    return plan;
  }
  std::vector<std::string> lines;
  for (int i = n - 1; i > first;) {
    const int prevLane = fromLane[i][lane], prevFrame = fromFrame[i][lane];
    if (prevLane != lane || jumpAt[i][lane]) {
      char line[48];
      std::snprintf(line, sizeof line, "%.2f swipe %s\n", frames[prevFrame].t,
                    jumpAt[i][lane]   ? "up"
                    : lane > prevLane ? "right"
                                      : "left");
      lines.push_back(line);
    }
    lane = prevLane;
    i = prevFrame;
  }
  std::reverse(lines.begin(), lines.end());
  for (const auto& l : lines)
    plan.script += l;
  plan.swipes = static_cast<int>(lines.size());
  return plan;
}

/// The first frame from `first` on where something overlaps the runner's body as the dump
/// places it (-1 when nothing ever does).
inline int FirstTouch(const std::vector<Frame>& frames, int first) {
  for (int i = std::max(first, 0); i < static_cast<int>(frames.size()); ++i) {
    const Frame& f = frames[i];
    const float z = f.game["runner"].value("z", 0.0f);
    for (const Box& h : f.hazards)
      if (h.x1 > f.runnerX - kReachX && h.x0 < f.runnerX + kReachX && h.z1 > z - kRunnerHalfZ &&
          h.z0 < z + kRunnerHalfZ && h.y0 < f.runnerY + kLowEnoughToHit && h.y1 > f.runnerY + 0.05f)
        return i;
  }
  return -1;
}

/// The lines of a script before `t`.
inline std::string LinesBefore(const std::string& script, double t) {
  std::string out;
  size_t at = 0;
  while (at < script.size()) {
    const size_t end = script.find('\n', at);
    const std::string line = script.substr(at, end == std::string::npos ? end : end - at + 1);
    if (std::atof(line.c_str()) < t) out += line;
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return out;
}

/// The runner's lane (0..2) in a frame, when it stands in one (-1 while it moves between two).
inline int SettledLane(const Frame& f) {
  const float z = f.game["runner"].value("z", 0.0f);
  for (int lane = 0; lane < 3; ++lane)
    if (std::fabs(z - (lane - 1) * kLaneZ) < 0.05f) return lane;
  return -1;
}

// ---- Normal levels: jump, slide or attack as each death asks --------------------------------

/// The first frame where the runner is down (-1 when it never is).
inline int FirstDeath(const std::vector<Frame>& frames) {
  for (size_t i = 0; i < frames.size(); ++i)
    if (frames[i].dead) return static_cast<int>(i);
  return -1;
}

/// What would have saved the runner that fell at frame `death`: a jump over a hole or what its
/// help picture says to jump, a slide under what says slide, an attack on a guard.
inline std::string MoveFor(const std::vector<Frame>& frames, int death) {
  const Frame& f = frames[death];
  const std::string help = f.game["runner"].value("helpType", "");
  if (f.runnerY < -0.2f || help == "jump" || help == "both") return "up";
  if (help == "slide") return "down";
  return "right";  // in a normal level the right swipe is the attack
}

}  // namespace run_planner
