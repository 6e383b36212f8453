#pragma once
// The connectivity verifier: whether the device is online and the network verified. Status
// changes arrive in later frames. Switches: "net.online" (changing it at run time raises the
// change events), "net.verify" (ok, error, mismatch: what a verification finds when online),
// "net.delay".

#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace sdk {

enum class NetStatus { Offline, PendingVerification, Error, Mismatch, NetVerified };
const char* ToString(NetStatus status);

class Connectivity {
 public:
  /// Starts watching (the first status arrives in a later frame).
  static void Start();
  static NetStatus status();
  static bool IsVerified() { return status() == NetStatus::NetVerified; }
  /// Raised with each new status.
  static engine::Event<NetStatus>& onStatusChanged();
  /// Returns a wait for a routine that ends once the network is verified.
  static engine::detail::WaitAwaiter WaitUntilVerified() {
    return engine::Until([] { return IsVerified(); });
  }
};

}  // namespace sdk
