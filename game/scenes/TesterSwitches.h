#pragma once
// The tester force settings as service switches ("tester.gameplayMode=ForceStampede" on the
// command line or in services.json), so a headless run can play a chosen level type, boss and
// difficulty. "Auto" leaves a setting as the game manager holds it.

class GameManager;
namespace u_player_controller {
class UPlayerController;
}

/// Copies the tester switches that are not "Auto" into the game manager; an unknown value is
/// logged and changes nothing.
void ApplyTesterSwitches(GameManager& gm);

/// With the switch "tester.runnerCannotDie=true", the runner takes no hit: a test run sees a
/// whole level play out around it (what comes down which lane, and when).
void KeepRunnerAliveIfAsked(u_player_controller::UPlayerController& runner);
