#pragma once
// What the native services report when an operation fails, and the images they hand over.

#include <cstdint>
#include <string>
#include <vector>

namespace sdk {

struct ServiceError {
  int code = 0;
  std::string description;
};

/// An image in memory: rows top to bottom, `channels` bytes a pixel (3 RGB, 4 RGBA).
struct Image {
  int width = 0;
  int height = 0;
  int channels = 4;
  std::vector<uint8_t> pixels;
};

}  // namespace sdk
