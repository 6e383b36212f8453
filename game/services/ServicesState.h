#pragma once
// The platform services as the state dump shows them (`game.services`): sign-in and the
// player, achievements unlocked, scores submitted, analytics, and the update prompt, the
// connectivity panel and the cloud-save screen when they exist.

#include <nlohmann/json.hpp>

/// Returns the services' state; an empty object before the game manager exists.
nlohmann::json DumpServicesState();
