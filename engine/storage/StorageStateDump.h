#pragma once
// Puts the plain settings and the save store into the state dump (--dump-state).

namespace engine {

/// Adds the `settings` and `store` sections (every plain setting and every typed key).
void AddStorageToStateDump();

}  // namespace engine
