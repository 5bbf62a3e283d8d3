/*
 * Plays a clip by name through a child element holding its audio player, made the first time the
 * clip is played and kept for later plays.
 */
#include "table/table_sounds.h"

#include "persistence/settings_access_layer.h"
#include "platform/scene/audio_player.h"
#include "platform/scene/element.h"

namespace Table {

void TableSounds::PlaySound(std::string_view name) {
    if (!Persistence::SettingsAccessLayer::GetPlaySounds() || !IsActiveAndEnabled()) {
        return;
    }
    auto found = voices.find(name);
    if (found == voices.end() || !found->second) {
        Platform::Element& voice = GetElement().CreateChild("Sound-" + std::string(name));
        auto& player = voice.AddComponent<Platform::AudioPlayer>("Sounds/" + std::string(name));
        // A plain insert would keep an entry whose player is gone; this puts the new voice in its
        // place.
        found = voices.insert_or_assign(std::string(name), Platform::Ref(&player)).first;
    }
    found->second->Play();
}

}  // namespace Table
