#pragma once
// The app updater: whether a newer version is available, and the update prompt with its
// download progress. Switches: "updater.available", "updater.error", "updater.download_seconds",
// "updater.download_error". Progress reports arrive in later frames, on the real clock.

#include <functional>
#include <string>

#include "sdk/native/ServiceError.h"

namespace sdk {

enum class UpdateStatus { Unknown, Available, NotAvailable, InProgress, Downloaded };
const char* ToString(UpdateStatus status);

struct UpdateInfo {
  UpdateStatus status = UpdateStatus::Unknown;
  std::string version;  ///< The version on offer, when one is.
};

struct PromptUpdateOptions {
  std::string title, message;
  bool isForceUpdate = false;
  bool allowInstallationIfDownloaded = true;
};

class AppUpdater {
 public:
  /// Asks whether an update is available; answered in a later frame.
  static void RequestUpdateInfo(std::function<void(UpdateInfo, const ServiceError*)> done);
  /// Starts the update; onProgress gets 0 .. 1 repeatedly, or an error, in later frames.
  static void PromptUpdate(const PromptUpdateOptions& options,
                           std::function<void(float progress, const ServiceError*)> onProgress);
};

}  // namespace sdk
