/*
 * Plays a store's update flow from configuration switches, without contacting a store or
 * installing anything. Both calls hand their answers to Dispatcher, which runs the callbacks
 * later. The query reads its switches when the answer is delivered. The prompt reads them at the
 * call and posts its whole series of progress reports in advance, so changing a switch does not
 * alter a download already under way.
 */
#include "sdk/native/AppUpdater.h"

#include <algorithm>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "sdk/Dispatcher.h"
#include "sdk/ServiceConfig.h"

namespace sdk {

const char* ToString(UpdateStatus status) {
  switch (status) {
    case UpdateStatus::Unknown:
      return "Unknown";
    case UpdateStatus::Available:
      return "Available";
    case UpdateStatus::NotAvailable:
      return "NotAvailable";
    case UpdateStatus::InProgress:
      return "InProgress";
    case UpdateStatus::Downloaded:
      return "Downloaded";
  }
  return "Unknown";
}

void AppUpdater::RequestUpdateInfo(std::function<void(UpdateInfo, const ServiceError*)> done) {
  Dispatcher::Post(ServiceConfig::Delay("updater"), [done = std::move(done)] {
    if (!done) return;
    if (ServiceConfig::GetBool("updater.error", false)) {
      ServiceError e{1, "The store could not be reached."};
      done({}, &e);
      return;
    }
    UpdateInfo info;
    info.status = ServiceConfig::GetBool("updater.available", false) ? UpdateStatus::Available
                                                                     : UpdateStatus::NotAvailable;
    if (info.status == UpdateStatus::Available)
      info.version = ServiceConfig::GetString("updater.version", "99.0.0");
    done(info, nullptr);
  });
}

void AppUpdater::PromptUpdate(const PromptUpdateOptions& options,
                              std::function<void(float, const ServiceError*)> onProgress) {
  engine::LogInfo("[sdk] Update prompt '{}'{}", options.title,
                  options.isForceUpdate ? " (mandatory)" : "");
  // Up to nine posted closures need the same callback, so they share one copy, which lives until
  // the last closure is gone.
  auto report =
      std::make_shared<std::function<void(float, const ServiceError*)>>(std::move(onProgress));
  const double total = std::max(0.0, ServiceConfig::GetFloat("updater.download_seconds", 2));
  const bool fails = ServiceConfig::GetBool("updater.download_error", false);
  const int steps = 8;
  const double base = ServiceConfig::Delay("updater");
  for (int i = 0; i <= steps; ++i) {
    const float p = float(i) / steps;
    // Steps of 1/8 make 0.625 (i = 5) the first value above one half: a failing download reports 0
    // to 0.5, then the error, and nothing after it. With total = 2 the error is due 1.25 seconds
    // after base.
    if (fails && p > 0.5f) {
      Dispatcher::Post(base + total * p, [report] {
        ServiceError e{2, "The download was interrupted."};
        if (*report) (*report)(0, &e);
      });
      return;
    }
    Dispatcher::Post(base + total * p, [report, p] {
      if (*report) (*report)(p, nullptr);
      if (p >= 1) engine::LogInfo("[sdk] Update downloaded; nothing to install on the desktop");
    });
  }
}

}  // namespace sdk
