#pragma once
// LongLivedManagers: the managers that live from the start-up scene to the end of the process
// (the storage manager, the player's profile, the backend cache, the themes) and the local
// stand-ins of the phone-side services (the rewarded video's panel). Each is created here only
// when the process has none yet (rummy-table makes the storage manager and the profile itself,
// before any scene); the storage manager, the profile and the cache created here are destroyed
// with this component, whose element the start-up scene keeps across scene loads, and the theme
// manager lives on its own kept element.

#include <memory>

#include "persistence/storage_manager.h"
#include "platform/scene/behaviour.h"
#include "progression/player_manager.h"
#include "progression/playfab_manager.h"

namespace Shell {

class LongLivedManagers : public Platform::Behaviour {
protected:
    void Awake() override;

private:
    std::unique_ptr<Persistence::StorageManager> storage;
    std::unique_ptr<Progression::PlayerManager> player;
    std::unique_ptr<Progression::PlayFabManager> backend;
};

}  // namespace Shell
