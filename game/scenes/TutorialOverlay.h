#pragma once
// The tutorial overlay of the game manager's persistent tree: three pages (normal, stampede,
// boss) over everything, on its own canvas.

class GameManager;

namespace scenes {

/// Builds the overlay under the game manager and sets its tutorialsGo and tutorialsScriptRef.
void BuildTutorialOverlay(GameManager& gm);

}  // namespace scenes
