#pragma once
// The share sheet. On the desktop, sharing writes what was added (image, screenshot, text)
// to a new folder "<data folder>/shared/share-N"; the result comes in a later frame
// (switches "share.result": Done or Cancelled, "share.error").

#include <functional>
#include <string>
#include <vector>

#include "sdk/native/ServiceError.h"

namespace sdk {

enum class ShareResult { Unknown, Cancelled, Done };
const char* ToString(ShareResult result);
enum class ImageEncoding { Jpg, Png };

class ShareSheet {
 public:
  void AddImage(const Image& image, ImageEncoding encoding = ImageEncoding::Jpg);
  /// Adds a screenshot taken when the sheet is shown.
  void AddScreenshot();
  void AddText(const std::string& text);
  /// Shows the sheet; onDone gets the result or an error in a later frame.
  void Show(std::function<void(ShareResult, const ServiceError*)> onDone);

 private:
  std::vector<std::pair<Image, ImageEncoding>> images_;
  int screenshots_ = 0;
  std::vector<std::string> texts_;
};

}  // namespace sdk
