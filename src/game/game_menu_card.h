#pragma once
// GameMenuCard: the won and lost games of one mode at one strength, as the game menu shows them
// (one card per strength). A card of a mode never played at that strength says so; the Expert
// card (the one with a locked layer) stays locked until Expert is unlocked, and opens by itself
// when it is. The figures follow the statistics while the card is enabled.

#include <string>

#include "platform/core/notification_manager.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/element.h"
#include "platform/scene/geometry.h"
#include "platform/scene/image.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/text.h"
#include "rules/game_enums.h"

namespace Game {

class GameMenuCard : public Platform::Behaviour {
public:
    static constexpr Platform::Vec2 kSize{280, 250};

    // --- layout (Build sets them; a card of another layout may leave the optional ones empty)
    Platform::Ref<Platform::Image> baseImage;
    std::string neverPlayedSprite = "UI/Panel-Inset";
    std::string statsSprite = "UI/Panel-Dark";
    RummyLibrary::Difficulty difficulty = RummyLibrary::Difficulty::Easy;
    RummyLibrary::GameMode gameVariant = RummyLibrary::GameMode::Regular;
    Platform::Ref<Platform::Element> neverPlayedLayer;
    Platform::Ref<Platform::Element> lockedLayer;  // the Expert card's only
    Platform::Ref<Platform::Element> gameStatsLayer;
    Platform::Ref<Platform::Text> wonLabel;
    Platform::Ref<Platform::Text> lostLabel;
    bool isLocked = false;

    // A card of `mode` at `difficulty` under `parent`, centred at `at`.
    static GameMenuCard& Build(Platform::Element& parent, RummyLibrary::GameMode mode,
                               RummyLibrary::Difficulty difficulty, Platform::Vec3 at);

    virtual void ReloadStatistics();
    void UpdateGameMode(RummyLibrary::GameMode mode);
    int32_t GetStatistic(RummyLibrary::StatisticType type) const;

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void Lock(bool locked);
    void OnGameModeUnlocked(const Platform::Notification& notification);

    bool started = false;
};

}  // namespace Game
