/*
 * Creates whichever shared managers do not exist yet, each behind its own check so that one made
 * earlier is kept.
 */
#include "shell/long_lived_managers.h"

#include "platform/scene/ad_service.h"
#include "shell/reward_panel.h"
#include "shell/theme_manager.h"

namespace Shell {

void LongLivedManagers::Awake() {
    // The store is loaded first: the profile and the backend cache read it.
    if (Persistence::StorageManager::s_sharedManager == nullptr) {
        // The member stays empty when the manager was made elsewhere, so this component destroys
        // only what it created.
        storage = std::make_unique<Persistence::StorageManager>();
    }
    if (Progression::PlayerManager::shared == nullptr) {
        player = std::make_unique<Progression::PlayerManager>();
    }
    if (Progression::PlayFabManager::sharedManager == nullptr) {
        backend = std::make_unique<Progression::PlayFabManager>();
    }
    if (ThemeManager::sharedManager == nullptr) {
        ThemeManager::Initialize(GetEngine());
    }
    if (Platform::AdService::Shared() == nullptr) {
        // Handed over to AdService rather than kept in a member here.
        Platform::AdService::SetShared(std::make_unique<RewardPanelService>());
    }
}

}  // namespace Shell
