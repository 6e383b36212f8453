#pragma once
// Localization: the ordered locales, the selected one, and string tables per locale read from
// data/i18n/<code>.json ({ "<table>": { "<key>": "text" } }). A static facade over an engine
// service (every call needs a live engine). Initialisation completes at the end of the engine's
// first frame, so initialized() reads true from the second frame on (at once when first asked
// later than that). Texts can be read before it completes.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace engine {

struct Locale {
  std::string code;  ///< Identifier code, "en".
  std::string name;  ///< Name shown to the player, "English".
};

/// A reference to one text: a key in a named table.
struct LocalizedString {
  std::string table;
  std::string key;
};

class Localization {
 public:
  /// Checks the string table of every locale (data/i18n/<code>.json): an object of tables,
  /// each an object of texts. Returns "" or "<file>: <table>.<key>: <what is wrong>". Needs no
  /// engine.
  static std::string CheckStringTables();
  /// Returns the locales in their fixed order ("en" first, then "es").
  static const std::vector<Locale>& AvailableLocales();
  /// Returns the selected locale ("en" until one is chosen).
  static const Locale& SelectedLocale();
  /// Selects the locale with this exact code; an unknown code is logged and changes nothing.
  static void SetSelectedLocale(const std::string& code);
  /// Selects the locale at an index of AvailableLocales; out of range is logged, no change.
  static void SetSelectedLocale(int index);
  /// Raised after the selected locale changed (not when the same one is selected again).
  static Event<const Locale&>& onSelectedLocaleChanged();
  /// Returns the text in the selected locale, else in "en", else the key itself.
  static std::string Get(const LocalizedString& ref);
  /// True once initialisation has completed (from the engine's second frame).
  static bool initialized();
  /// Returns the initialisation, done at the end of the engine's first frame.
  static std::shared_ptr<AsyncOperation> InitializationOperation();
};

}  // namespace engine
