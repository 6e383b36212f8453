#pragma once
// A log of short lines (hooks, notices, steps) that tests fill and compare as one text.

#include <string>
#include <vector>

namespace testing_support {

struct TestLog {
  std::vector<std::string> lines;
  void Add(const std::string& s) { lines.push_back(s); }
  /// The lines joined by single spaces.
  std::string Joined() const {
    std::string out;
    for (auto& l : lines)
      out += (out.empty() ? "" : " ") + l;
    return out;
  }
  void Clear() { lines.clear(); }
};

}  // namespace testing_support
