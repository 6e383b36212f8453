#pragma once
// The demo scene shown until the game's own scenes exist: a lit, fogged, bending track of
// boxes under a sky, with a few primitive figures bobbing on it.

namespace app {

/// Registers the scene "Demo" with the scene manager.
void RegisterDemoScene();
/// Builds the demo track into the open scene with about `renderers` drawn objects (ground
/// slabs fill most of the view, as a level does). The benchmark builds 300.
void BuildDemoTrack(int renderers = 300);
/// Adds a crate that falls onto the track and a figure that tumbles as a ragdoll.
void BuildDemoPhysics();

}  // namespace app
