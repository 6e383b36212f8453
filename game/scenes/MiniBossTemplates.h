#pragma once
// The mini-bosses of the rex and velo zones' normal levels and the set pieces of their zones'
// start rooms. The rex runs beside the track and lunges with its head at the runner's height;
// the raptors leap across the track from both sides. Either lunge comes with a warning sign
// and is dodged by a slide; its bite knocks a runner that stays up.

#include "game/content/RoomModels.h"

namespace engine {
class GameObject;
}
namespace u_gameplay_manager {
class UGameplayManager;
}

namespace mini_boss_templates {

/// Builds the mini-bosses in the level rig's two holders (switched on by the level choice):
/// figures, entries, lunges with their bite volumes, exits and warning signs; registers them
/// in the director.
void BuildMiniBosses(u_gameplay_manager::UGameplayManager& d, engine::GameObject* veloHolder,
                     engine::GameObject* rexHolder);

/// The rex zone's entrance set piece for a start room: as the runner passes, the fence beside
/// the track bursts and the car behind it is thrown.
void RexEntrance(engine::GameObject& room, const room_models::ZoneLook& look);

/// The velo zone's entrance set piece for a start room: as the runner passes, the worker on
/// the lookout beside the track falls.
void VeloEntrance(engine::GameObject& room, const room_models::ZoneLook& look);

}  // namespace mini_boss_templates
