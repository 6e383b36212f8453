/*
 * Backs the ads facade and the local ads backend with configuration switches and one engine
 * service holding counters. Loads are described by Read, which snapshots a format's switches into
 * a plain struct, by MakeResponseInfo, which numbers responses, and by NoteRequest, which fills
 * the ledger that RequestCount and LastRequest read back. Initialize answers through the
 * dispatcher, so IsInitialized turns true only when that posted call runs.
 */
#include "sdk/ads/MobileAds.h"

#include <array>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "sdk/Dispatcher.h"
#include "sdk/ServiceConfig.h"
#include "sdk/ads/LocalAds.h"

namespace sdk {
namespace {

struct AdsState : engine::Service {
  bool mainThread = false;
  bool initialized = false;
  uint64_t responses = 0;
  // Both ledger arrays are indexed by the numeric AdFormat value, so each format must stay below
  // 5; adding formats means growing both.
  std::array<int, 5> requestCount{};
  std::array<AdRequest, 5> lastRequest{};
};

AdsState& State() {
  return engine::Engine::Current().Service<AdsState>();
}

std::string PerFormat(AdFormat format, const std::string& name, const std::string& def) {
  return ServiceConfig::FirstOf(
      {std::string("ads.") + FormatKey(format) + "." + name, "ads." + name}, def);
}

}  // namespace

namespace local_ads {

// Values are read afresh on each call, so a switch changed between two calls shows up in the
// second result, while a struct already returned keeps its old values.
Switches Read(AdFormat format) {
  // The key is chosen before reading: a format's own key hides the shared one even when it holds
  // false.
  auto flag = [&](const std::string& name, bool def) {
    std::string key = std::string("ads.") + FormatKey(format) + "." + name;
    return ServiceConfig::GetBool(ServiceConfig::Has(key) ? key : "ads." + name, def);
  };
  auto number = [&](const std::string& name, double def) {
    std::string key = std::string("ads.") + FormatKey(format) + "." + name;
    return ServiceConfig::GetFloat(ServiceConfig::Has(key) ? key : "ads." + name, def);
  };
  Switches s;
  s.fill = flag("fill", true);
  s.noFill = {int(number("error_code", 3)), PerFormat(format, "error_message", "No fill.")};
  s.showFails = flag("show_fails", false);
  s.showError = {int(number("show_error_code", 1)),
                 PerFormat(format, "show_error_message", "The ad failed to show.")};
  s.closeEarly = flag("close_early", false);
  s.closeAfter = number("close_after", 1);
  s.duration = number("duration", 5);
  s.paid = flag("paid", true);
  // Micros are millionths of a currency unit, so the default 1500 reports 0.0015 USD.
  s.value.micros = int64_t(number("paid_micros", 1500));
  s.value.currencyCode = PerFormat(format, "currency", "USD");
  // Clamping keeps the cast within 0 to 3: a configured 7 becomes 3 and -1 becomes 0.
  s.value.precision = AdValue::Precision(std::clamp(int(number("precision", 1)), 0, 3));
  s.responseInfo = flag("response_info", true);
  s.reward = {number("reward_amount", 10), PerFormat(format, "reward_type", "coins")};
  // This comes last so that being offline overrides the configured fill and its error; the show
  // switches stay as read.
  if (!ServiceConfig::GetBool("net.online", true)) {  // offline: every load fails
    s.fill = false;
    s.noFill = {2, "Network error: the device is offline."};
  }
  return s;
}

ResponseInfo MakeResponseInfo(AdFormat format) {
  // One counter serves all formats and is incremented before use, so the first id ends in 1 and
  // two formats never share a number.
  uint64_t n = ++State().responses;
  ResponseInfo info;
  info.mediationAdapterClassName = ServiceConfig::GetString("ads.adapter", "LocalAdapter");
  info.responseId = fmt::format("local-{}-{}", FormatKey(format), n);
  info.loadedAdapterResponse = AdapterResponseInfo{
      ServiceConfig::GetString("ads.ad_source_id", "local"),
      ServiceConfig::GetString("ads.ad_source_name", "Local backend"),
      std::string(FormatKey(format)) + " (local)", info.mediationAdapterClassName};
  return info;
}

void NoteRequest(AdFormat format, const AdRequest& request) {
  AdsState& s = State();
  ++s.requestCount[size_t(format)];
  s.lastRequest[size_t(format)] = request;
}

}  // namespace local_ads

void MobileAds::SetRaiseAdEventsOnMainThread(bool onMainThread) {
  State().mainThread = onMainThread;
}
bool MobileAds::raiseAdEventsOnMainThread() {
  return State().mainThread;
}

void MobileAds::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
  // Each call posts its own completion, repeated calls included. The flag is set before onComplete
  // runs, so the callback already sees IsInitialized as true.
  Dispatcher::Post(ServiceConfig::Delay("ads"), [onComplete = std::move(onComplete)] {
    State().initialized = true;
    InitializationStatus status;
    status.adapters.push_back(
        {ServiceConfig::GetString("ads.adapter", "LocalAdapter"), true, "Local backend"});
    if (onComplete) onComplete(status);
  });
}

bool MobileAds::IsInitialized() {
  return State().initialized;
}

// The key is built from platform and format key, as in "ads.unit.ios." followed by the format key.
// An unconfigured id is only logged; the lookup result is still returned.
std::string MobileAds::AdUnitId(AdFormat format, const std::string& platform) {
  std::string p = platform.empty() ? ServiceConfig::GetString("ads.platform", "android") : platform;
  std::string key = "ads.unit." + p + "." + FormatKey(format);
  if (!ServiceConfig::Has(key)) engine::LogWarning("[sdk] No ad-unit id configured under {}", key);
  return ServiceConfig::GetString(key);
}

int MobileAds::RequestCount(AdFormat format) {
  return State().requestCount[size_t(format)];
}
AdRequest MobileAds::LastRequest(AdFormat format) {
  return State().lastRequest[size_t(format)];
}

}  // namespace sdk
