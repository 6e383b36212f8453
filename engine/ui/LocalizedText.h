#pragma once
// Keeps a Text showing one string table entry in the selected language: it refreshes when it
// is switched on, when the language changes while it is on, and once the string tables have
// loaded if it was switched on before.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/i18n/Localization.h"

namespace engine {

class Text;

class LocalizedText : public Component {
 public:
  /// The text to fill; the Text on the same object when left empty.
  Ref<Text> target;

  const LocalizedString& entry() const { return entry_; }
  /// Shows another entry (a character's name on the shop screen) at once.
  void SetEntry(const LocalizedString& entry);
  /// Writes the entry's text in the selected language into the target.
  void Refresh();

  void OnEnable() override;
  void OnUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Unsubscribe();
  LocalizedString entry_;
  ListenerToken token_ = 0;
  bool waitingForTables_ = false;
};

}  // namespace engine
