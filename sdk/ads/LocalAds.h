#pragma once
// Inside the local ads backend: the switches of one format and the ledger of requests.
// Per-format keys "ads.<format key>.<name>" win over the shared "ads.<name>".

#include <cstdint>
#include <string>

#include "sdk/ads/AdTypes.h"

namespace sdk::local_ads {

struct Switches {
  bool fill = true;          ///< a load finds an ad
  AdError noFill;            ///< the error of a load without fill
  bool showFails = false;    ///< a show fails
  AdError showError;         ///< the error of a failed show
  bool closeEarly = false;   ///< the player closes the ad before its end
  double closeAfter = 1;     ///< ... after these real seconds
  double duration = 5;       ///< real seconds of a full-screen ad
  bool paid = true;          ///< an impression reports revenue
  AdValue value;             ///< the revenue reported
  bool responseInfo = true;  ///< ads carry response information
  Reward reward;             ///< what a rewarded ad grants
};

/// Reads the switches of a format now.
Switches Read(AdFormat format);
/// Makes the response information of a served ad (numbered for its response id).
ResponseInfo MakeResponseInfo(AdFormat format);
/// Records a load request, for the ledger that tests read.
void NoteRequest(AdFormat format, const AdRequest& request);

}  // namespace sdk::local_ads
