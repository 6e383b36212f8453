/*
 * Gathers images, texts and a count of screenshots, then carries out the share in two steps. Show
 * takes the screenshots at once and posts the rest to the Dispatcher. The posted step reads the
 * "share." switches, then either reports an error, drops the folder, or writes the images and
 * texts beside the screenshots. Each of its branches ends by calling onDone once, if one was
 * given.
 */
#include "sdk/native/ShareSheet.h"

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "sdk/Dispatcher.h"
#include "sdk/ServiceConfig.h"
#include "sdk/native/ScreenCapture.h"

namespace sdk {

const char* ToString(ShareResult result) {
  switch (result) {
    case ShareResult::Unknown:
      return "Unknown";
    case ShareResult::Cancelled:
      return "Cancelled";
    case ShareResult::Done:
      return "Done";
  }
  return "Unknown";
}

void ShareSheet::AddImage(const Image& image, ImageEncoding encoding) {
  images_.emplace_back(image, encoding);
}
void ShareSheet::AddScreenshot() {
  ++screenshots_;
}
void ShareSheet::AddText(const std::string& text) {
  texts_.push_back(text);
}

void ShareSheet::Show(std::function<void(ShareResult, const ServiceError*)> onDone) {
  // The screenshot is of the screen as it is now, under the sheet.
  std::string folder;
  std::vector<std::string> shots;
  // The folder is made early only for screenshots; an empty name tells the posted step that none
  // exists yet.
  if (screenshots_ > 0) {
    folder = ScreenCapture::NewSharedFolder("share");
    for (int i = 0; i < screenshots_; ++i) {
      std::string path = folder + "/screenshot-" + std::to_string(i + 1) + ".png";
      if (ScreenCapture::CaptureTo(path)) shots.push_back(path);
    }
  }
  // Images and texts are copied, so the sheet may be changed or destroyed before this runs. It is
  // mutable because folder may be assigned inside.
  Dispatcher::Post(ServiceConfig::Delay("share"), [folder, images = images_, texts = texts_,
                                                   onDone = std::move(onDone)]() mutable {
    if (ServiceConfig::GetBool("share.error", false)) {
      // The error lives on this stack frame, so onDone must copy whatever it wants to keep.
      ServiceError e{1, "The share sheet could not be shown."};
      if (onDone) onDone(ShareResult::Unknown, &e);
      return;
    }
    std::string result = ServiceConfig::GetString("share.result", "Done");
    if (result != "Done") {
      if (result != "Cancelled")
        engine::LogWarning("[sdk] share.result '{}' is neither Done nor Cancelled", result);
      std::error_code ec;
      // The error_code overload keeps a failed delete from throwing before onDone is called.
      if (!folder.empty()) std::filesystem::remove_all(folder, ec);  // nothing was shared
      if (onDone)
        onDone(result == "Cancelled" ? ShareResult::Cancelled : ShareResult::Unknown, nullptr);
      return;
    }
    // A share of only images or texts gets its folder here.
    if (folder.empty()) folder = ScreenCapture::NewSharedFolder("share");
    // Names follow the position in the list: a PNG in second place is image-2.png even if the
    // first image was rejected.
    for (size_t i = 0; i < images.size(); ++i)
      ScreenCapture::WriteImage(images[i].first,
                                folder + "/image-" + std::to_string(i + 1) +
                                    (images[i].second == ImageEncoding::Jpg ? ".jpg" : ".png"));
    if (!texts.empty()) {
      std::ofstream out(folder + "/text.txt");
      for (auto& t : texts)
        out << t << '\n';
    }
    engine::LogInfo("[sdk] Shared to {}", folder);
    if (onDone) onDone(ShareResult::Done, nullptr);
  });
}

}  // namespace sdk
