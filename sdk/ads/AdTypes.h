#pragma once
// Values that pass between the game's ad modules and the ads service: requests, errors, ad
// values (revenue), response information, rewards, banner sizes and positions.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace sdk {

/// The five ad formats, with the keys the game's event hub uses.
enum class AdFormat { AppOpen, Banner, Interstitial, Rewarded, RewardedInterstitial };
/// Returns "app_open", "banner", "interstitial", "rewarded" or "rewarded_interstitial".
const char* FormatKey(AdFormat format);
/// Returns the name an overlay shows ("Rewarded ad", ...).
const char* FormatTitle(AdFormat format);

/// One ad request; "npa" = "1" in the extras asks for non-personalised ads.
struct AdRequest {
  std::map<std::string, std::string> extras;
};

/// A failed load or show: a code, a message and the error's domain.
struct AdError {
  int code = 0;
  std::string message;
  std::string domain = "local.ads";
};

/// Revenue of one ad event, in micro-units of the currency.
struct AdValue {
  enum class Precision { Unknown = 0, Estimated = 1, PublisherProvided = 2, Precise = 3 };
  int64_t micros = 0;
  std::string currencyCode;
  Precision precision = Precision::Unknown;
};
/// Returns "Unknown", "Estimated", "PublisherProvided" or "Precise".
const char* PrecisionName(AdValue::Precision precision);

/// The ad network that served an ad, as the mediation layer reports it.
struct AdapterResponseInfo {
  std::string adSourceId, adSourceName, adSourceInstanceName, adapterClassName;
};
struct ResponseInfo {
  std::string mediationAdapterClassName;  ///< Empty when not known.
  std::string responseId;                 ///< Empty when not known.
  std::optional<AdapterResponseInfo> loadedAdapterResponse;
};

/// What a rewarded ad grants, as the network states it.
struct Reward {
  double amount = 0;
  std::string type;
};

/// Banner sizes in density-independent pixels; a width of -1 spans the screen.
struct AdSize {
  int width = 320;
  int height = 50;
  static AdSize Banner() { return {320, 50}; }
  /// The anchored adaptive size at full screen width in the current orientation.
  static AdSize AnchoredAdaptiveFullWidth() { return {-1, 90}; }
};

enum class AdPosition {
  Top = 0,
  Bottom = 1,
  TopLeft = 2,
  TopRight = 3,
  BottomLeft = 4,
  BottomRight = 5
};
/// Returns "Top", "Bottom", "TopLeft", ...
const char* PositionName(AdPosition position);

}  // namespace sdk
