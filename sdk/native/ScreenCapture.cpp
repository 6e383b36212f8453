/*
 * Saves screenshots and in-memory images to disk and hands out numbered folders for them.
 * CaptureTo uses the function installed through SetCapture and turns to the current engine's
 * renderer only when none is installed. That function sits in one slot shared by the whole
 * process, so a later SetCapture replaces it for every caller. A capture or write that fails is
 * logged and returned as false.
 */
#include "sdk/native/ScreenCapture.h"

#include <filesystem>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/render/Renderer.h"

namespace sdk {
namespace {
// Built on first use, so SetCapture can run during static initialisation elsewhere and still find
// a constructed function.
ScreenCapture::CaptureFn& Capture() {
  static ScreenCapture::CaptureFn fn;
  return fn;
}
}  // namespace

void ScreenCapture::SetCapture(CaptureFn capture) {
  Capture() = std::move(capture);
}

bool ScreenCapture::CaptureTo(const std::string& pngPath) {
  if (!Capture()) {
    // Without a capture of its own, the renderer's last finished frame is the screen.
    auto* renderer = engine::Engine::Exists()
                         ? engine::Engine::Current().FindService<engine::Renderer>()
                         : nullptr;
    if (renderer && renderer->hasGpu()) {
      if (renderer->Screenshot(pngPath)) return true;
      engine::LogWarning("[sdk] The screenshot {} could not be written", pngPath);
      return false;
    }
    engine::LogInfo("[sdk] No screen to capture (no renderer); sharing without a screenshot");
    return false;
  }
  // An installed capture that fails is final; the renderer is not tried after it.
  if (!Capture()(pngPath)) {
    engine::LogWarning("[sdk] The screenshot {} could not be written", pngPath);
    return false;
  }
  return true;
}

bool ScreenCapture::WriteImage(const Image& image, const std::string& path) {
  // Multiplied as size_t so large sizes do not overflow int; 100x50 with 4 channels needs 20000
  // bytes. A negative side gives a meaningless product, but the sign tests below reject it before
  // the product is compared.
  const size_t expected = size_t(image.width) * size_t(image.height) * size_t(image.channels);
  if (image.width <= 0 || image.height <= 0 || image.channels < 1 || image.channels > 4 ||
      image.pixels.size() < expected) {
    engine::LogWarning("[sdk] Image {}x{}x{} with {} bytes cannot be written to {}", image.width,
                       image.height, image.channels, image.pixels.size(), path);
    return false;
  }
  const std::string ext = std::filesystem::path(path).extension().string();
  int ok = 0;
  // Any other extension, or none, gives PNG. Its last argument is the row stride: rows are packed,
  // so 100 RGBA pixels take 400 bytes.
  if (ext == ".jpg" || ext == ".jpeg")
    ok = stbi_write_jpg(path.c_str(), image.width, image.height, image.channels,
                        image.pixels.data(), 90);
  else
    ok = stbi_write_png(path.c_str(), image.width, image.height, image.channels,
                        image.pixels.data(), image.width * image.channels);
  if (!ok) engine::LogWarning("[sdk] Cannot write {}", path);
  return ok != 0;
}

std::string ScreenCapture::NewSharedFolder(const std::string& prefix) {
  namespace fs = std::filesystem;
  const std::string root = engine::Paths::DataFile("shared");
  std::error_code ec;
  std::string dir;
  // Takes the first free number: with share-1 and share-3 present it returns share-2. An error
  // makes exists return false, which ends the loop.
  for (int n = 1;; ++n) {
    dir = root + "/" + prefix + "-" + std::to_string(n);
    if (!fs::exists(dir, ec)) break;
  }
  // Also creates the "shared" parent. The path is returned even on failure, so later writes into
  // it fail on their own.
  fs::create_directories(dir, ec);
  if (ec) engine::LogWarning("[sdk] Cannot create {}: {}", dir, ec.message());
  return dir;
}

}  // namespace sdk
