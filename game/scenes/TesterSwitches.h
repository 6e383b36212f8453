#pragma once
// The tester force settings as service switches ("tester.gameplayMode=ForceStampede" on the
// command line or in services.json), so a headless run can play a chosen level type, boss and
// difficulty. "Auto" leaves a setting as the game manager holds it.

class GameManager;

/// Copies the tester switches that are not "Auto" into the game manager; an unknown value is
/// logged and changes nothing.
void ApplyTesterSwitches(GameManager& gm);
