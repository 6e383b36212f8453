#pragma once
// The process's resident memory in KiB, as the kernel reports it (0 where it cannot be read).

#include <fstream>
#include <string>

inline long ResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}
