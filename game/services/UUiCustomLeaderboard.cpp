/*
 * Runs the in-game leaderboard screen as a chain of asynchronous requests: the list of boards, the
 * top scores of the chosen tab, then the avatars one after another. Opening the screen submits the
 * player's records first and selects the first tab once the boards arrive. Every request remembers
 * the generation it was made in; opening, closing or changing tab raises that number, so a late
 * answer is dropped instead of filling the wrong tab.
 */
#include "game/services/UUiCustomLeaderboard.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/util/NumberFormat.h"
#include "game/foundation/GameManager.h"
#include "game/foundation/MyObscuredPrefs.h"
#include "game/services/Brimo_GameServices.h"

namespace u_ui_custom_leaderboard {

void UUiCustomLeaderboard::OnEnable() {
  // Makes answers still pending from before this opening stale.
  ++generation_;
  selectedTab_ = -1;
  lastError.clear();
  // Tabs stay hidden until the board list arrives, and remain so if it fails.
  for (engine::GameObject* tab : array_leaderButtonsGo)
    if (tab) tab->SetActive(false);
  GameManager* gm = GameManager::instance.get();
  MyObscuredPrefs* prefs = gm ? gm->obscuredPrefsRef.get() : nullptr;
  // Without the services or the save store only the submissions are skipped; the boards are still
  // requested.
  if (Brimo_GameServices* services = GameServicesOf(); services && prefs) {
    services->SubmitScore(leaderIdScores, prefs->CheckRecordScore());
    services->SubmitScore(leaderIdDistance, prefs->CheckRecordMeters());
    services->SubmitScore(leaderIdLevels, prefs->CheckRecordLevels());
  }
  ResetLeaderTexts();
  engine::Ref<UUiCustomLeaderboard> self(this);
  // Copied after the increment above, so the answer matches as long as nothing raises the
  // generation again.
  const uint64_t asked = generation_;
  sdk::GameServices::LoadLeaderboards(
      [self, asked](std::vector<sdk::Leaderboard> boards, const sdk::ServiceError* error) {
        // The reference is tested first, because the component may be gone by the time the answer
        // comes.
        if (!self || self->generation_ != asked) return;
        if (error) {
          self->lastError = error->description;
          return;
        }
        self->loadedLeaderboardsData = std::move(boards);
        // Only the tabs whose board the service listed.
        const size_t shown =
            std::min(self->array_leaderButtonsGo.size(), self->loadedLeaderboardsData.size());
        // With three tab buttons and two boards, shown is 2 and the third button stays hidden.
        for (size_t i = 0; i < shown; ++i)
          if (self->array_leaderButtonsGo[i]) self->array_leaderButtonsGo[i]->SetActive(true);
        // Selecting the tab raises the generation again, which is harmless here as this answer has
        // already been accepted.
        if (!self->loadedLeaderboardsData.empty()) self->OnClickOnLeaders(0);
      });
}

void UUiCustomLeaderboard::OnDisable() {
  // Answers that arrive while the screen is closed no longer match and are ignored.
  ++generation_;
}

int UUiCustomLeaderboard::RowCount() const {
  // The shortest of the three row arrays sets the limit, capped at kRows, so one row index is
  // valid in all of them.
  return int(std::min({size_t(kRows), array_textsLeaderNames.size(), array_textsLeaderScores.size(),
                       array_imagesLeaderAvatars.size()}));
}

void UUiCustomLeaderboard::ResetLeaderTexts() {
  if (textMyName) textMyName->text = "user";
  if (textMyRank) textMyRank->text = "# ";
  for (engine::Text* t : array_textsLeaderNames)
    if (t) t->text = "-";
  for (engine::Text* t : array_textsLeaderScores)
    if (t) t->text = "-";
  for (engine::RawImage* avatar : array_imagesLeaderAvatars)
    if (avatar) avatar->texture = iconDefaultTexture;
}

void UUiCustomLeaderboard::OnClickOnLeaders(int leaderRef) {
  // Raised before the range check, so even an index without a board cancels the previous tab's
  // scores and avatars.
  ++generation_;
  // The placeholders stay visible until the scores arrive, and also when the request fails or the
  // board has fewer entries than rows.
  ResetLeaderTexts();
  for (engine::Image* image : array_leaderButtonsImages)
    if (image) image->sprite = spriteButtDeselected;
  if (leaderRef >= 0 && leaderRef < int(array_leaderButtonsImages.size()) &&
      array_leaderButtonsImages[leaderRef])
    array_leaderButtonsImages[leaderRef]->sprite = spriteButtSelected;
  // The button may already be highlighted at this point: buttons and boards are checked against
  // their own sizes.
  if (leaderRef < 0 || leaderRef >= int(loadedLeaderboardsData.size())) {
    selectedTab_ = -1;
    return;
  }
  selectedTab_ = leaderRef;
  auto_currentLeaderboardData = loadedLeaderboardsData[leaderRef];
  engine::Ref<UUiCustomLeaderboard> self(this);
  const uint64_t asked = generation_;
  sdk::GameServices::LoadTopScores(
      auto_currentLeaderboardData->id, kRows, sdk::LeaderboardTimeScope::AllTime,
      sdk::LeaderboardPlayerScope::Global,
      [self, asked, leaderRef](sdk::LeaderboardScores result, const sdk::ServiceError* error) {
        // Guards against a quick tab change: if tab 1 is chosen while tab 0 is loading, tab 0's
        // answer carries the older number and is dropped.
        if (!self || self->generation_ != asked) return;
        if (error) {
          self->lastError = error->description;
          return;
        }
        self->localPlayerScore = std::move(result.localPlayerScore);
        self->leaderboardScores = std::move(result.scores);
        self->FillRows(leaderRef);
      });
}

void UUiCustomLeaderboard::FillRows(int leaderRef) {
  // Without an entry of the local player the own row keeps "user" and "# ".
  if (localPlayerScore) {
    if (textMyName) textMyName->text = localPlayerScore->player.displayName;
    if (textMyRank) textMyRank->text = "# " + engine::FormatThousands(localPlayerScore->rank);
  }
  // Rows beyond the received entries keep their "-"; with 10 rows and 4 scores only indices 0 to 3
  // are written.
  const int rows = std::min(RowCount(), int(leaderboardScores.size()));
  for (int i = 0; i < rows; ++i) {
    const sdk::LeaderboardScore& entry = leaderboardScores[i];
    if (array_textsLeaderNames[i]) array_textsLeaderNames[i]->text = entry.player.displayName;
    // The board at index 1 is shown in metres, so 1234 becomes "1,234m" there and "1,234" on the
    // others. The suffix depends on the order of the boards, not on their ids.
    if (array_textsLeaderScores[i])
      array_textsLeaderScores[i]->text =
          engine::FormatThousands(entry.value) + (leaderRef == 1 ? "m" : "");
  }
  // Restarts the avatar chain at the first row; it must be reset before LoadImages, which reads it
  // as the row to fetch.
  imagesCounter = 0;
  LoadImages();
}

void UUiCustomLeaderboard::LoadImages() {
  const int rows = std::min(RowCount(), int(leaderboardScores.size()));
  // Ends the chain: with 3 rows the counter runs 0, 1, 2 and stops at 3. An empty score list stops
  // at once.
  if (imagesCounter < 0 || imagesCounter >= rows) return;
  engine::Ref<UUiCustomLeaderboard> self(this);
  const uint64_t asked = generation_;
  sdk::GameServices::LoadPlayerImage(
      leaderboardScores[imagesCounter].player.id,
      [self, asked](std::shared_ptr<sdk::Image> image, const sdk::ServiceError* error) {
        if (!self || self->generation_ != asked) return;
        if (error || !image) return;  // the chain ends; the rest keep the default avatar
        // The counter still names the requested row, since it moves on only after the picture is
        // placed and a newer chain would have changed the generation.
        const int row = self->imagesCounter;
        if (row < 0 || row >= int(self->array_imagesLeaderAvatars.size())) return;
        if (engine::RawImage* avatar = self->array_imagesLeaderAvatars[row])
          avatar->texture = Brimo_GameServices::ToSprite(*image, "LeaderAvatar");
        // The next request starts only now, so at most one avatar of the current chain is pending.
        ++self->imagesCounter;
        self->LoadImages();
      });
}

nlohmann::json UUiCustomLeaderboard::DumpState() const {
  auto text = [](const engine::Text* t) { return t ? t->text : std::string(); };
  nlohmann::json tabs = nlohmann::json::array(), names = nlohmann::json::array(),
                 values = nlohmann::json::array();
  // A missing tab is reported as false and a missing label as empty text, so array positions still
  // match the screen's slots.
  for (const engine::GameObject* tab : array_leaderButtonsGo)
    tabs.push_back(tab && tab->activeSelf());
  for (const engine::Text* t : array_textsLeaderNames)
    names.push_back(text(t));
  for (const engine::Text* t : array_textsLeaderScores)
    values.push_back(text(t));
  return {{"shown", gameObject().activeInHierarchy()},
          {"tab", selectedTab_},
          {"tabsShown", tabs},
          {"names", names},
          {"values", values},
          {"ownName", text(textMyName)},
          {"ownRank", text(textMyRank)},
          {"error", lastError}};
}

}  // namespace u_ui_custom_leaderboard
