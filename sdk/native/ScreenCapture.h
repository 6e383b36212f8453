#pragma once
// Screen capture for the share sheet and the mail composer: the renderer's last finished frame,
// or a capture installed with SetCapture. Without either (headless, no GPU) there is no
// screenshot and the sharing goes on without it.

#include <functional>
#include <string>

#include "sdk/native/ServiceError.h"

namespace sdk {

class ScreenCapture {
 public:
  using CaptureFn = std::function<bool(const std::string& pngPath)>;
  /// Installs the function that writes a screenshot (empty: none).
  static void SetCapture(CaptureFn capture);
  /// Writes a screenshot to a PNG file; false (and a log line) when there is none.
  static bool CaptureTo(const std::string& pngPath);
  /// Writes an image as JPG (quality 90) or PNG, by the file's extension.
  static bool WriteImage(const Image& image, const std::string& path);
  /// Returns a new numbered folder "<data folder>/shared/<prefix>-N".
  static std::string NewSharedFolder(const std::string& prefix);
};

}  // namespace sdk
