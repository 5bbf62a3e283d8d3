#pragma once
// TableSounds: plays the table's short sounds ("CardFlip", "CardSlide", "DealingCards", "SndGin",
// "ButtonTap"), one voice per clip, while the sound setting is on. A clip started again restarts.

#include <map>
#include <string>
#include <string_view>

#include "platform/scene/behaviour.h"
#include "platform/scene/scene_object.h"

namespace Platform {
class AudioPlayer;
}

namespace Table {

class TableSounds : public Platform::Behaviour {
public:
    static constexpr const char* kCardFlip = "CardFlip";
    static constexpr const char* kCardSlide = "CardSlide";
    static constexpr const char* kDealingCards = "DealingCards";
    static constexpr const char* kSndGin = "SndGin";
    static constexpr const char* kButtonTap = "ButtonTap";

    // Plays "Sounds/<name>".
    void PlaySound(std::string_view name);

private:
    std::map<std::string, Platform::Ref<Platform::AudioPlayer>, std::less<>> voices;
};

}  // namespace Table
