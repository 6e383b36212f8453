/*
 * Turns the ad enums into fixed text, with one switch for each enum. The switches have no default
 * case, so a compiler that warns about unhandled enumerators can point out a value added later.
 * The returns after them answer for numbers outside the enum. All results are string literals, so
 * callers may keep the pointers and must not free them.
 */
#include "sdk/ads/AdTypes.h"

namespace sdk {

const char* FormatKey(AdFormat format) {
  switch (format) {
    case AdFormat::AppOpen:
      return "app_open";
    case AdFormat::Banner:
      return "banner";
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::Rewarded:
      return "rewarded";
    case AdFormat::RewardedInterstitial:
      return "rewarded_interstitial";
  }
  return "unknown";
}

const char* FormatTitle(AdFormat format) {
  switch (format) {
    case AdFormat::AppOpen:
      return "App-open ad";
    case AdFormat::Banner:
      return "Banner ad";
    case AdFormat::Interstitial:
      return "Interstitial ad";
    case AdFormat::Rewarded:
      return "Rewarded ad";
    case AdFormat::RewardedInterstitial:
      return "Rewarded interstitial ad";
  }
  return "Ad";
}

const char* PrecisionName(AdValue::Precision precision) {
  switch (precision) {
    case AdValue::Precision::Unknown:
      return "Unknown";
    case AdValue::Precision::Estimated:
      return "Estimated";
    case AdValue::Precision::PublisherProvided:
      return "PublisherProvided";
    case AdValue::Precision::Precise:
      return "Precise";
  }
  return "Unknown";
}

const char* PositionName(AdPosition position) {
  switch (position) {
    case AdPosition::Top:
      return "Top";
    case AdPosition::Bottom:
      return "Bottom";
    case AdPosition::TopLeft:
      return "TopLeft";
    case AdPosition::TopRight:
      return "TopRight";
    case AdPosition::BottomLeft:
      return "BottomLeft";
    case AdPosition::BottomRight:
      return "BottomRight";
  }
  // Falls back to a real position's name, so unlike FormatKey's "unknown" the result does not
  // reveal an out-of-range value.
  return "Bottom";
}

}  // namespace sdk
