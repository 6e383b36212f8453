// The analytics starters: crash reporting, the game-analytics start on each platform path, one
// live manager across reloads of the first scene, and the funnel once per step.

#include <fstream>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/storage/PlainSettings.h"
#include "game/services/AnalyticsStarters.h"
#include "sdk/analytics/Analytics.h"
#include "services/ServicesFixture.h"

namespace {

class AnalyticsTest : public ServicesTest {
 protected:
  // Creates a new object on every call, as a reload of the first scene would, so calling it twice
  // sets up the duplicate case.
  GameAnalyticsManager* MakeManager() {
    return engine::GameObject::Create("GameAnalytics")->AddComponent<GameAnalyticsManager>();
  }
  static std::string ReadLog() {
    std::ifstream in(sdk::Analytics::LogFile());
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Counts the occurrences of `what`, moving on by one character after each match, so overlapping
  // ones count too: "aa" is found twice in "aaa".
  static int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
      ++n;
    return n;
  }
};

TEST_F(AnalyticsTest, CrashReportingStartsOnlyWithItsDependencies) {
  struct Case {
    const char* dependencies;
    bool fatal;
    const char* logged;
  } cases[] = {
      {"Available", true, "Firebase initialized successfully!"},
      {"UnavailableMissing", false,
       "Could not resolve all Firebase dependencies: UnavailableMissing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dependencies);
    // The old engine is destroyed before the new one is built; assigning directly would have both
    // alive for a moment.
    engine.reset();
    engine = std::make_unique<engine::Engine>();
    // The flag is static and outlives the engine, so the true left by the first row would
    // otherwise fail the second.
    sdk::CrashReporting::SetReportUncaughtExceptionsAsFatal(false);
    engine::Log::ResetCounts();
    sdk::ServiceConfig::Set("analytics.dependencies", c.dependencies);
    engine::GameObject::Create("CrashReporting")->AddComponent<FirebaseInitializer>();
    // The condition never holds, so this simply runs the full second, 60 ticks.
    RunUntil([] { return false; }, 1.0);
    EXPECT_EQ(sdk::CrashReporting::reportsUncaughtExceptionsAsFatal(), c.fatal);
    EXPECT_TRUE(engine::Log::Contains(c.logged));
  }
}

TEST_F(AnalyticsTest, GameAnalyticsStartsAtOnceOnAndroidAndAfterTheAnswerOnAnIPhone) {
  for (const char* platform : {"android", "ios"}) {
    SCOPED_TRACE(platform);
    engine.reset();
    engine = std::make_unique<engine::Engine>();
    sdk::ServiceConfig::Set("ads.platform", platform);
    sdk::ServiceConfig::Set("analytics.tracking", "Denied");
    MakeManager();
    RunFrames(1);
    const bool iphone = std::string(platform) == "ios";
    // After a single frame Android has started, while the iPhone path still waits for the tracking
    // answer. A refusal delays the start but does not prevent it, as the wait below shows.
    EXPECT_EQ(sdk::GameAnalytics::IsInitialized(), !iphone);
    RunUntil([] { return sdk::GameAnalytics::IsInitialized(); }, 2.0);
    EXPECT_TRUE(sdk::GameAnalytics::IsInitialized());
  }
}

TEST_F(AnalyticsTest, ASecondManagerDestroysItselfAndStartsNothing) {
  GameAnalyticsManager* first = MakeManager();
  RunFrames(2);
  engine::Log::ResetCounts();
  // Held in a Ref because the object destroys itself: the Ref then tests false, where a raw
  // pointer would dangle.
  engine::Ref<GameAnalyticsManager> second = MakeManager();  // the first scene again
  RunFrames(2);
  EXPECT_EQ(GameAnalyticsManager::instance.get(), first);
  EXPECT_FALSE(second);
  EXPECT_FALSE(engine::Log::Contains("Game analytics is already started"));
}

TEST_F(AnalyticsTest, EachFunnelStepIsSentOncePerInstall) {
  GameAnalyticsManager* manager = MakeManager();
  RunFrames(2);
  manager->FunnelFinished(3, "Tutorial done");
  // The step number alone decides whether a step was sent, so another name for step 3 is ignored.
  manager->FunnelFinished(3, "Another name");
  manager->FunnelFinished(4, "First run");
  const std::string events = ReadLog();
  EXPECT_EQ(Count(events, "3 Tutorial done"), 1);
  EXPECT_EQ(Count(events, "Another name"), 0);
  EXPECT_EQ(Count(events, "4 First run"), 1);
  EXPECT_EQ(engine::PlainSettings::GetInt("finishStepNum_3"), 1);
  EXPECT_TRUE(engine::Log::Contains("funnel event: 3 Tutorial done"));
  engine::PlainSettings::DeleteAll();  // the data wipe clears the marks
  manager->FunnelFinished(3, "Tutorial done");
  // The wipe removes the marks but not the event log, so the first line is still there and the
  // repeated step makes two.
  EXPECT_EQ(Count(ReadLog(), "3 Tutorial done"), 2);
}

}  // namespace
