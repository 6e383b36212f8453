#pragma once
// The ads service: initialisation, the configured ad-unit ids, and the ledger of requests.
// Every answer arrives on the main thread in a later frame (see Dispatcher.h).

#include <functional>
#include <string>
#include <vector>

#include "sdk/ads/AdTypes.h"

namespace sdk {

struct AdapterStatus {
  std::string name;
  bool ready = true;
  std::string description;
};
struct InitializationStatus {
  std::vector<AdapterStatus> adapters;
};

class MobileAds {
 public:
  /// Asks for ad events on the engine's main thread (they always are here; kept for the game).
  static void SetRaiseAdEventsOnMainThread(bool onMainThread);
  static bool raiseAdEventsOnMainThread();
  /// Starts the service; onComplete runs once per call, in a later frame.
  static void Initialize(std::function<void(const InitializationStatus&)> onComplete);
  /// True once an initialisation has completed.
  static bool IsInitialized();

  /// Returns the configured ad-unit id of a format for a build platform ("android", "ios";
  /// empty: the switch "ads.platform").
  static std::string AdUnitId(AdFormat format, const std::string& platform = "");

  /// Returns the number of load requests made for a format since the engine started.
  static int RequestCount(AdFormat format);
  /// Returns the last load request made for a format (empty extras when none).
  static AdRequest LastRequest(AdFormat format);
};

}  // namespace sdk
