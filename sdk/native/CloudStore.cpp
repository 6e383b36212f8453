/*
 * Keeps a key-value store in a local database file that plays the part of a cloud account. Reads
 * and writes go straight to the file through Backend(), behind an IsAvailable() check, while
 * notices go through Dispatcher to the backend's three events. Availability is worked out anew at
 * each call from the switches and the clock, so the store can appear or vanish during a run.
 */
#include "sdk/native/CloudStore.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "sdk/Dispatcher.h"
#include "sdk/LocalDb.h"
#include "sdk/ServiceConfig.h"

namespace sdk {
namespace {

class LocalCloud;
// Declared ahead of the class because the closure posted by the constructor calls it.
LocalCloud& Backend();

// Values are stored as JSON text, so that a long stays a long and a text stays a text.
class LocalCloud : public engine::Service {
 public:
  LocalCloud()
      : db(engine::Paths::DataFile("cloud.db"),
           "CREATE TABLE IF NOT EXISTS records (key TEXT PRIMARY KEY, value TEXT NOT NULL);"),
        user(ServiceConfig::GetString("cloud.user", "local-user")) {
    // A cloud that comes late tells of its arrival as a finished synchronisation does.
    if (const double after = ServiceConfig::GetFloat("cloud.available_after", 0);
        after > engine::Time::realtimeSinceStartup())
      Dispatcher::Post(after - engine::Time::realtimeSinceStartup(),
                       [] { Backend().onSync.Invoke(CloudStore::IsAvailable()); });
    // The stored user changes at once and the notice follows after the delay. Each posted closure
    // holds its own copy of the name, so two quick changes give two notices with their own names.
    // Setting the same name again gives none.
    token_ = ServiceConfig::onChanged().AddListener([this](const std::string& key) {
      if (key != "cloud.user") return;
      std::string now = ServiceConfig::GetString("cloud.user", "local-user");
      if (now == user) return;
      user = now;
      Dispatcher::Post(ServiceConfig::Delay("cloud"),
                       [now] { CloudStore::onUserChanged().Invoke(now); });
    });
  }
  ~LocalCloud() override {
    // The listener captured this, so it has to go before the object does. The checks skip the
    // removal when the engine or the ServiceConfig service is already gone at shutdown.
    if (engine::Engine::Exists() && engine::Engine::Current().FindService<ServiceConfig>())
      ServiceConfig::onChanged().RemoveListener(token_);
  }

  // Null is the answer for a missing row and for text that does not parse; the typed getters turn
  // it into their default.
  nlohmann::json Read(const std::string& key) {
    auto rows = db.Query("SELECT value FROM records WHERE key = ?1", {key});
    if (rows.empty() || !rows[0][0]) return nullptr;
    // The last argument turns exceptions off: bad text yields a discarded value, which is tested
    // below.
    nlohmann::json j = nlohmann::json::parse(*rows[0][0], nullptr, false);
    if (j.is_discarded()) {
      engine::LogWarning("[sdk] cloud.db: the value of '{}' is unreadable; read as missing", key);
      return nullptr;
    }
    return j;
  }
  void Write(const std::string& key, const nlohmann::json& value) {
    db.Run("INSERT OR REPLACE INTO records (key, value) VALUES (?1, ?2)", {key, value.dump()});
  }

  LocalDb db;
  std::string user;
  bool synchronizedOnce = false;
  engine::Event<const std::string&> onUser;
  engine::Event<CloudDataChangeReason, const std::vector<std::string>&> onData;
  engine::Event<bool> onSync;

 private:
  engine::ListenerToken token_ = 0;
};

LocalCloud& Backend() {
  return engine::Engine::Current().Service<LocalCloud>();
}

}  // namespace

bool CloudStore::IsAvailable() {
  // "cloud.available_after": the cloud answers only once that many real seconds have passed
  // since start, as a slow sign-in does.
  return ServiceConfig::GetBool("cloud.available", true) &&
         engine::Time::realtimeSinceStartup() >=
             ServiceConfig::GetFloat("cloud.available_after", 0);
}

std::string CloudStore::GetString(const std::string& key, const std::string& def) {
  if (!IsAvailable()) return def;
  nlohmann::json j = Backend().Read(key);
  return j.is_string() ? j.get<std::string>() : def;
}

int64_t CloudStore::GetLong(const std::string& key, int64_t def) {
  if (!IsAvailable()) return def;
  nlohmann::json j = Backend().Read(key);
  // The stored type must match: 5 is returned, while 5.5 or the text "5" gives the default.
  return j.is_number_integer() ? j.get<int64_t>() : def;
}

bool CloudStore::GetBool(const std::string& key, bool def) {
  if (!IsAvailable()) return def;
  nlohmann::json j = Backend().Read(key);
  return j.is_boolean() ? j.get<bool>() : def;
}

void CloudStore::SetString(const std::string& key, const std::string& value) {
  // The conversion to json keeps the C++ type, which the getters test later: the text true is
  // stored with quotes and is no boolean to GetBool.
  if (IsAvailable()) Backend().Write(key, value);
}
void CloudStore::SetLong(const std::string& key, int64_t value) {
  if (IsAvailable()) Backend().Write(key, value);
}
void CloudStore::SetBool(const std::string& key, bool value) {
  if (IsAvailable()) Backend().Write(key, value);
}

bool CloudStore::HasKey(const std::string& key) {
  // A key whose value is unreadable counts as absent here, though Snapshot, which looks at the
  // keys alone, still lists it.
  return IsAvailable() && !Backend().Read(key).is_null();
}

void CloudStore::RemoveKey(const std::string& key) {
  if (IsAvailable()) Backend().db.Run("DELETE FROM records WHERE key = ?1", {key});
}

std::vector<std::string> CloudStore::Snapshot() {
  std::vector<std::string> keys;
  if (!IsAvailable()) return keys;
  for (auto& row : Backend().db.Query("SELECT key FROM records ORDER BY key"))
    if (row[0]) keys.push_back(*row[0]);
  return keys;
}

void CloudStore::Synchronize() {
  Dispatcher::Post(ServiceConfig::Delay("cloud"), [] {
    LocalCloud& c = Backend();
    const bool ok = IsAvailable();
    // A failed attempt leaves the flag unset, so the InitialSync notice comes with the first
    // success. It is raised before onSync, so listeners have the keys by the time the
    // synchronisation is reported as finished.
    if (ok && !c.synchronizedOnce) {
      // The first synchronisation of a run brings the server's copy: here, the device's own.
      c.synchronizedOnce = true;
      c.onData.Invoke(CloudDataChangeReason::InitialSync, Snapshot());
    }
    c.onSync.Invoke(ok);
  });
}

engine::Event<const std::string&>& CloudStore::onUserChanged() {
  return Backend().onUser;
}
engine::Event<CloudDataChangeReason, const std::vector<std::string>&>&
CloudStore::onSavedDataChanged() {
  return Backend().onData;
}
engine::Event<bool>& CloudStore::onSynchronizeFinished() {
  return Backend().onSync;
}

}  // namespace sdk
