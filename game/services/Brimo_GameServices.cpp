/*
 * Wraps the platform's game service for the rest of the game. Sign-in runs from OnStart through
 * the auth listener to OnAuthStatus, which stores the player and then requests the avatar. Score
 * and achievement reports are recorded before they are sent and settled when the answer arrives;
 * DumpState exposes the results. Callbacks for a single request capture a Ref and test it before
 * touching members, since the component may be gone by then.
 */
#include "game/services/Brimo_GameServices.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Sprite.h"
#include "game/foundation/GameManager.h"

void Brimo_GameServices::OnEnable() {
  // The lambda holds a plain this, so the listener must be removed in OnDisable before the
  // component goes away.
  authToken_ = sdk::GameServices::onAuthStatusChanged().AddListener(
      [this](sdk::AuthStatus status, const sdk::ServiceError* error) {
        OnAuthStatus(status, error);
      });
}

void Brimo_GameServices::OnDisable() {
  sdk::GameServices::onAuthStatusChanged().RemoveListener(authToken_);
  authToken_ = 0;
}

void Brimo_GameServices::OnStart() {
  if (CheckGameServicesAvailability()) sdk::GameServices::Authenticate();
}

void Brimo_GameServices::OnAuthStatus(sdk::AuthStatus status, const sdk::ServiceError* error) {
  // An error leaves the stored player fields as they were, as does a status other than
  // Authenticated below.
  if (error) {
    engine::LogError("Failed login with error : {}", error->description);
    return;
  }
  engine::LogInfo("Received auth status change event");
  engine::LogInfo("Auth status: {}", sdk::ToString(status));
  if (status != sdk::AuthStatus::Authenticated) return;
  const sdk::Player player = sdk::GameServices::LocalPlayer();
  // The legacy id is what the game keeps, while the image request below needs the player's current
  // id; the two are not interchangeable.
  playerId = player.legacyId;
  playerName = player.displayName;
  engine::Ref<Brimo_GameServices> self(this);
  sdk::GameServices::LoadPlayerImage(
      player.id, [self](std::shared_ptr<sdk::Image> image, const sdk::ServiceError* error) {
        if (!self) return;
        if (error || !image) {
          engine::LogError("Failed load avatar image : {}",
                           error ? error->description : std::string("no image"));
          return;
        }
        // ToSprite returns null for a pixel layout it does not handle, and the event is raised
        // even then, so listeners need to test imageAvatar.
        self->imageAvatar = ToSprite(*image, "PlayerAvatar");
        self->onAvatarLoaded.Invoke();
      });
}

void Brimo_GameServices::SubmitScore(const std::string& leaderboardId, int64_t score) {
  submitted_.push_back({leaderboardId, score});
  // The callback keeps an index, not a pointer, because later submissions can reallocate the
  // vector. Entries are only appended, so the index keeps naming the same report.
  const size_t index = submitted_.size() - 1;
  engine::Ref<Brimo_GameServices> self(this);
  sdk::GameServices::ReportScore(
      leaderboardId, score, gameObject().tag(),
      [self, index](bool success, const sdk::ServiceError* error) {
        if (success) {
          engine::LogInfo("Request to submit score finished successfully.");
        } else {
          engine::LogInfo("Request to submit score failed with error: {}",
                          error ? error->description : std::string());
        }
        if (self && index < self->submitted_.size())
          self->submitted_[index].outcome =
              success ? "ok" : (error ? error->description : std::string("failed"));
      });
}

void Brimo_GameServices::DisplayDefaultLeaderboard() {
  sdk::GameServices::ShowLeaderboards(sdk::LeaderboardTimeScope::AllTime,
                                      [] { engine::LogInfo("Leaderboards UI closed"); });
}

void Brimo_GameServices::ShowAchievementsUI() {
  sdk::GameServices::ShowAchievements([] { engine::LogInfo("Achievements UI closed"); });
}

void Brimo_GameServices::UnlockAchievement(const std::string& achievementId) {
  if (!sdk::GameServices::IsAuthenticated()) {
    engine::LogInfo("Player must be authenticated");
    return;
  }
  // The run checks its families every 2 s: what the service already holds is not sent again.
  if (unlocked_.count(achievementId) || pending_.count(achievementId)) return;
  // Marked before sending, so repeated calls are held back while the answer is awaited. Success
  // moves the id to unlocked_; failure only erases it here, so a later call can send it again.
  pending_.insert(achievementId);
  ++reportsSent_;
  engine::Ref<Brimo_GameServices> self(this);
  sdk::GameServices::ReportAchievementProgress(
      achievementId, 100.0, [self, achievementId](bool success, const sdk::ServiceError* error) {
        if (success)
          engine::LogInfo("Achievement {} unlocked!", achievementId);
        else if (error)
          engine::LogInfo("Achievement failed: {}", error->description);
        if (!self) return;
        self->pending_.erase(achievementId);
        if (success) self->unlocked_.insert(achievementId);
      });
}

bool Brimo_GameServices::CheckGameServicesAvailability() const {
  return sdk::GameServices::IsAvailable();
}

bool Brimo_GameServices::IsSignedIn() const {
  // Both tests are needed: the service can already be authenticated before OnAuthStatus has stored
  // the id, and a stored id is not cleared when the sign-in ends.
  return sdk::GameServices::IsAuthenticated() && !playerId.empty();
}

std::shared_ptr<engine::Sprite> Brimo_GameServices::ToSprite(const sdk::Image& image,
                                                             const std::string& name) {
  if (image.width <= 0 || image.height <= 0) return nullptr;
  // Both sides are widened before multiplying, so a large image does not overflow int.
  const size_t pixels = size_t(image.width) * size_t(image.height);
  // The buffer must match the dimensions exactly: a 2 by 2 image needs 16 bytes with four
  // channels, or 12 with three. Anything else yields null.
  if (image.channels == 4 && image.pixels.size() == pixels * 4)
    return engine::Sprite::FromPixels(name, image.width, image.height, image.pixels);
  if (image.channels != 3 || image.pixels.size() != pixels * 3) return nullptr;
  std::vector<uint8_t> rgba(pixels * 4);
  // Expands RGB to RGBA with full opacity. Pixel 1 reads bytes 3 to 5, writes them to 4 to 6 and
  // sets byte 7 to 255.
  for (size_t i = 0; i < pixels; ++i) {
    for (int c = 0; c < 3; ++c)
      rgba[i * 4 + c] = image.pixels[i * 3 + c];
    rgba[i * 4 + 3] = 255;
  }
  return engine::Sprite::FromPixels(name, image.width, image.height, std::move(rgba));
}

nlohmann::json Brimo_GameServices::DumpState() const {
  // Created as an array explicitly, so that a dump without scores shows an empty list and not
  // null.
  nlohmann::json scores = nlohmann::json::array();
  for (const auto& s : submitted_)
    scores.push_back(
        {{"leaderboardId", s.leaderboardId}, {"score", s.score}, {"outcome", s.outcome}});
  return {
      {"signedIn", IsSignedIn()},
      {"available", CheckGameServicesAvailability()},
      {"player",
       {{"playerId", playerId}, {"playerName", playerName}, {"avatar", imageAvatar != nullptr}}},
      {"achievementsUnlocked", unlocked_},
      {"achievementReportsSent", reportsSent_},
      {"scoresSubmitted", scores}};
}

Brimo_GameServices* GameServicesOf() {
  GameManager* gm = GameManager::instance.get();
  // The cast also gives null when the manager's field is empty or holds another component type, so
  // callers have one null check to make.
  return gm ? dynamic_cast<Brimo_GameServices*>(gm->brimoGameServices.get()) : nullptr;
}
