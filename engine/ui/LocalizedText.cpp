/*
 * Writes a localized entry into a Text, listening for locale changes only while enabled and
 * polling each update until the tables are ready.
 */
#include "engine/ui/LocalizedText.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace engine {

void LocalizedText::SetEntry(const LocalizedString& entry) {
  entry_ = entry;
  if (isActiveAndEnabled()) Refresh();
}

void LocalizedText::Refresh() {
  Text* t = target ? target.get() : GetComponent<Text>();
  // Without a text or a key, whatever is shown stays.
  if (!t || entry_.key.empty()) return;
  t->text = Localization::Get(entry_);
}

void LocalizedText::OnEnable() {
  // A nonzero token means already subscribed; a second listener would be lost to RemoveListener.
  if (token_ == 0)
    token_ =
        Localization::onSelectedLocaleChanged().AddListener([this](const Locale&) { Refresh(); });
  waitingForTables_ = !Localization::initialized();
  Refresh();
}

void LocalizedText::OnUpdate() {
  if (waitingForTables_ && Localization::initialized()) {
    waitingForTables_ = false;
    Refresh();
  }
}

void LocalizedText::OnDisable() {
  Unsubscribe();
}

void LocalizedText::OnDestroy() {
  Unsubscribe();
}

void LocalizedText::Unsubscribe() {
  // Disabling and destroying both come here; the zeroed token makes the second call harmless.
  if (token_ == 0 || !Engine::Exists()) return;
  Localization::onSelectedLocaleChanged().RemoveListener(token_);
  token_ = 0;
}

}  // namespace engine
