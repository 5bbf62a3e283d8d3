/*
 * A static pointer follows the newest manager; destroying an older one leaves it alone.
 */
#include "effects/shadow_manager.h"

namespace Effects {

ShadowManager* ShadowManager::shared = nullptr;

ShadowManager::ShadowManager() {
    shared = this;
}

ShadowManager::~ShadowManager() {
    if (shared == this) {
        shared = nullptr;
    }
}

}  // namespace Effects
