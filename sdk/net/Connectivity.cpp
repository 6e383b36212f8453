/*
 * Derives a network status from the "net." switches and raises an event when it changes. One
 * engine service, LocalNet, holds the status, and the static Connectivity methods all go through
 * it. Verify posts reports to the Dispatcher, at start and after each change of a watched switch,
 * and Report is the one place that stores a status and tells the listeners.
 */
#include "sdk/net/Connectivity.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "sdk/Dispatcher.h"
#include "sdk/ServiceConfig.h"

namespace sdk {
namespace {

class LocalNet : public engine::Service {
 public:
  LocalNet() {
    token_ = ServiceConfig::onChanged().AddListener([this](const std::string& key) {
      if (key == "net.online" || key == "net.verify") Verify();
    });
    Verify();
  }
  ~LocalNet() override {
    // The listener captures this and must not outlive the service. At shutdown the engine or the
    // config service may already be gone, so both are looked up first.
    if (engine::Engine::Exists() && engine::Engine::Current().FindService<ServiceConfig>())
      ServiceConfig::onChanged().RemoveListener(token_);
  }

  // A change of the switches starts a new verification; an older one still under way is
  // superseded and reports nothing.
  void Verify() {
    // Each posted report carries its round. If a switch changes while round 1 waits, round_
    // becomes 2 and the report carrying 1 is dropped.
    const uint64_t round = ++round_;
    const bool online = ServiceConfig::GetBool("net.online", true);
    const double delay = ServiceConfig::Delay("net");
    if (!online) {
      Dispatcher::Post(delay, [this, round] { Report(round, NetStatus::Offline); });
      return;
    }
    // Posted ahead of the result so listeners see the wait. In the very first round the status is
    // already PendingVerification, so Report raises nothing for it.
    Dispatcher::Post(0, [this, round] { Report(round, NetStatus::PendingVerification); });
    Dispatcher::Post(delay, [this, round] {
      std::string verify = ServiceConfig::GetString("net.verify", "ok");
      NetStatus s = verify == "error"      ? NetStatus::Error
                    : verify == "mismatch" ? NetStatus::Mismatch
                                           : NetStatus::NetVerified;
      if (verify != "ok" && verify != "error" && verify != "mismatch")
        engine::LogWarning("[sdk] net.verify '{}' is not ok, error or mismatch; ok", verify);
      Report(round, s);
    });
  }

  void Report(uint64_t round, NetStatus s) {
    if (round != round_ || s == status) return;
    // Stored before the event, so a listener that asks for status() gets the new value.
    status = s;
    onChanged.Invoke(s);
  }

  NetStatus status = NetStatus::PendingVerification;
  engine::Event<NetStatus> onChanged;

 private:
  engine::ListenerToken token_ = 0;
  uint64_t round_ = 0;
};

LocalNet& Backend() {
  return engine::Engine::Current().Service<LocalNet>();
}

}  // namespace

const char* ToString(NetStatus status) {
  switch (status) {
    case NetStatus::Offline:
      return "Offline";
    case NetStatus::PendingVerification:
      return "PendingVerification";
    case NetStatus::Error:
      return "Error";
    case NetStatus::Mismatch:
      return "Mismatch";
    case NetStatus::NetVerified:
      return "NetVerified";
  }
  return "Offline";
}

void Connectivity::Start() {
  // Reaching the service is enough, since its constructor begins the first verification.
  Backend();
}
NetStatus Connectivity::status() {
  return Backend().status;
}
engine::Event<NetStatus>& Connectivity::onStatusChanged() {
  return Backend().onChanged;
}

}  // namespace sdk
