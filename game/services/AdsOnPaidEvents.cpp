/*
 * Flattens an ad's revenue and the adapter that served it into one analytics event. Defaults are
 * set first and overwritten by what the two pointers supply, so either may be null and the event
 * still carries the same parameters.
 */
#include "game/services/AdsOnPaidEvents.h"

#include <string>

#include "sdk/analytics/Analytics.h"

void AdsOnPaidEvents::LogPaidEvent(const sdk::AdValue* adValue,
                                   const sdk::ResponseInfo* responseInfo) {
  std::string currency = "USD";
  auto precision = sdk::AdValue::Precision::Unknown;
  double value = 0;
  if (adValue) {
    if (!adValue->currencyCode.empty()) currency = adValue->currencyCode;
    precision = adValue->precision;
    // Micros are millionths of a currency unit: 12500 becomes 0.0125.
    value = double(adValue->micros) / 1000000.0;
  }
  // An adapter response can be present with blank fields, so each text is checked on its own and a
  // blank one is logged as "unknown".
  auto known = [](const std::string& s) { return s.empty() ? std::string("unknown") : s; };
  std::string sourceId = "unknown", sourceName = "unknown", instance = "unknown",
              adapter = "unknown";
  if (responseInfo && responseInfo->loadedAdapterResponse) {
    const auto& a = *responseInfo->loadedAdapterResponse;
    sourceId = known(a.adSourceId);
    sourceName = known(a.adSourceName);
    instance = known(a.adSourceInstanceName);
    adapter = known(a.adapterClassName);
  }
  sdk::Analytics::LogEvent(sdk::Analytics::kEventAdImpression,
                           {{"ad_platform", sourceId},
                            {"ad_source_name", sourceName},
                            {"ad_unit_name", instance},
                            {"adapter", adapter},
                            {"value", value},
                            {"currency", currency},
                            {"precision", std::string(sdk::PrecisionName(precision))}});
}
