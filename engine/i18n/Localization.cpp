/*
 * Serves translated strings from JSON tables, one file per locale, all loaded when the service is
 * constructed. Locales and tables are parallel lists, so selecting a locale only changes an index
 * and then tells the listeners. A lookup tries the selected locale, then English, then gives back
 * the key itself. The public functions go through one service obtained from the current Engine,
 * except the table check, which reads the files directly.
 */
#include "engine/i18n/Localization.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/util/JsonFields.h"

namespace engine {
namespace {

// The locales in their fixed order: "en" first, the fallback of every other locale.
const std::vector<Locale>& GameLocales() {
  // The order matters beyond display: index 0 is both the initial selection and the fallback table
  // in Get, and callers may select by index.
  static const std::vector<Locale> locales{{"en", "English"}, {"es", "Español"}};
  return locales;
}

std::string TablePath(const std::string& code) {
  return Paths::AssetFile("i18n/" + code + ".json");
}

// table -> key -> text
using StringTable = std::map<std::string, std::map<std::string, std::string>, std::less<>>;

// Loads data/i18n/<code>.json; a missing or malformed file gives an empty table (logged), so
// that locale falls back to English and then to the keys.
StringTable LoadTable(const std::string& code) {
  StringTable table;
  const std::string path = TablePath(code);
  std::ifstream in(path);
  if (!in) {
    LogError("Localization: no string table {} for locale '{}'", path, code);
    return table;
  }
  // With exceptions turned off, malformed text comes back as a discarded value, which the next
  // test catches.
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    LogError("Localization: {} is not a JSON object of tables; locale '{}' shows keys", path, code);
    return table;
  }
  // A bad table or entry is logged and skipped on its own, so the rest of the file still loads.
  for (const auto& [name, entries] : doc.items()) {
    if (!entries.is_object()) {
      LogError("Localization: {}: table '{}' is not an object; skipped", path, name);
      continue;
    }
    auto& target = table[name];
    for (const auto& [key, text] : entries.items()) {
      if (text.is_string())
        target[key] = text.get<std::string>();
      else
        LogError("Localization: {}: {}/{} is not a string; skipped", path, name, key);
    }
  }
  return table;
}

// Null when either the table or the key is missing. An empty text still counts as found, so it
// does not trigger the fallback. The pointer refers into the table, which stays unchanged after
// the service is constructed.
const std::string* Lookup(const StringTable& table, const LocalizedString& ref) {
  auto t = table.find(ref.table);
  if (t == table.end()) return nullptr;
  auto k = t->second.find(ref.key);
  return k == t->second.end() ? nullptr : &k->second;
}

class LocalizationService {
 public:
  LocalizationService() : locales_(GameLocales()), init_(std::make_shared<AsyncOperation>()) {
    for (const Locale& l : locales_)
      tables_.push_back(LoadTable(l.code));
    // Ready at the end of the engine's first frame, whenever it is first asked for: at once
    // from the second frame on; asked for between frames 1 and 2, as frame 2 begins.
    Engine& e = Engine::Current();
    if (e.frameCount() >= 2) {
      MarkDone();
      return;
    }
    // Two listeners cover both cases. Created during frame 1, the service completes at that
    // frame's end; created after that event has fired, it completes at the next input event, where
    // the frame count is 2. The count test keeps frame 1's own input event from completing it
    // early.
    endOfFrame_ = e.onEndOfFrame.AddListener([this] { CompleteInit(); });
    nextFrame_ = e.onInput.AddListener([this] {
      if (Engine::Current().frameCount() >= 2) CompleteInit();
    });
  }
  // The listeners capture this, so they must be gone before the object is.
  ~LocalizationService() { StopListening(); }
  LocalizationService(const LocalizationService&) = delete;
  LocalizationService& operator=(const LocalizationService&) = delete;

  const std::vector<Locale>& locales() const { return locales_; }
  const Locale& selected() const { return locales_[selected_]; }
  Event<const Locale&>& changed() { return changed_; }
  const std::shared_ptr<AsyncOperation>& init() const { return init_; }

  // Expects a valid index; both public setters check it first. Selecting the current locale again
  // raises no event. The index is stored before the event, so listeners that call Get already see
  // the new language.
  void Select(int index) {
    if (index == selected_) return;
    selected_ = index;
    const Locale now = locales_[index];  // a listener may select again while this one runs
    changed_.Invoke(now);
  }
  int IndexOf(const std::string& code) const {
    for (size_t i = 0; i < locales_.size(); ++i)
      if (locales_[i].code == code) return static_cast<int>(i);
    return -1;
  }
  // With "es" selected, a key missing from the Spanish table gives the English text, and one
  // missing from both gives the key.
  std::string Get(const LocalizedString& ref) const {
    if (const std::string* text = Lookup(tables_[selected_], ref)) return *text;
    if (const std::string* text = Lookup(tables_[0], ref)) return *text;
    return ref.key;
  }

 private:
  void MarkDone() {
    init_->progress = 1;
    init_->isDone = true;
  }
  void CompleteInit() {
    MarkDone();
    StopListening();
  }
  // Token 0 means not subscribed, and both tokens are cleared at the end, so a second call, such
  // as the destructor's after CompleteInit, removes nothing. With no engine left there is nothing
  // to unsubscribe from.
  void StopListening() {
    if (!Engine::Exists()) return;
    Engine& e = Engine::Current();
    if (endOfFrame_) e.onEndOfFrame.RemoveListener(endOfFrame_);
    if (nextFrame_) e.onInput.RemoveListener(nextFrame_);
    endOfFrame_ = nextFrame_ = 0;
  }

  std::vector<Locale> locales_;  // "en" first: the fallback of every other locale
  std::vector<StringTable> tables_;
  int selected_ = 0;
  Event<const Locale&> changed_;
  std::shared_ptr<AsyncOperation> init_;
  ListenerToken endOfFrame_ = 0, nextFrame_ = 0;
};

LocalizationService& Instance() {
  return Engine::Current().Service<LocalizationService>();
}

}  // namespace

// Stricter than LoadTable: an entry that is not a string is an error here, where loading would log
// and skip it. Stops at the first locale whose file reports an error and returns that text; empty
// means none did.
std::string Localization::CheckStringTables() {
  for (const Locale& l : GameLocales()) {
    std::string error = CheckDataFile(TablePath(l.code), [](const nlohmann::json& j) {
      JsonFields top(j, "");
      for (const auto& [name, entries] : j.items()) {
        JsonFields table(entries, name);
        for (const auto& [key, text] : entries.items())
          if (!text.is_string()) JsonFields::Fail(table.Name(key), "expected a string");
      }
    });
    if (!error.empty()) return error;
  }
  return {};
}

const std::vector<Locale>& Localization::AvailableLocales() {
  return Instance().locales();
}

const Locale& Localization::SelectedLocale() {
  return Instance().selected();
}

void Localization::SetSelectedLocale(const std::string& code) {
  LocalizationService& s = Instance();
  const int index = s.IndexOf(code);
  // An unknown code changes nothing and raises no event; codes must match exactly.
  if (index < 0) {
    LogWarning("Localization: no locale '{}'; '{}' stays selected", code, s.selected().code);
    return;
  }
  s.Select(index);
}

void Localization::SetSelectedLocale(int index) {
  LocalizationService& s = Instance();
  if (index < 0 || index >= static_cast<int>(s.locales().size())) {
    LogWarning("Localization: no locale at index {}; '{}' stays selected", index,
               s.selected().code);
    return;
  }
  s.Select(index);
}

Event<const Locale&>& Localization::onSelectedLocaleChanged() {
  return Instance().changed();
}

std::string Localization::Get(const LocalizedString& ref) {
  return Instance().Get(ref);
}

bool Localization::initialized() {
  return Instance().init()->isDone;
}

// Callers share one operation object, so it can be asked for before or after completion; a late
// caller finds isDone already set.
std::shared_ptr<AsyncOperation> Localization::InitializationOperation() {
  return Instance().init();
}

}  // namespace engine
