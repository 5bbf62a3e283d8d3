// The sound manager: its sounds and clips, the sound switch honoured at once by every way a sound
// starts (its own players, the engine's named sounds, buttons, the card table), and stopping that
// the switch never blocks.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cards/enums.h"
#include "effects/screen_helpers.h"
#include "game_table_fixture.h"
#include "persistence/settings_access_layer.h"
#include "platform/core/key_value_store.h"
#include "platform/core/log.h"
#include "platform/headless/headless_host.h"
#include "platform/scene/engine.h"
#include "shell/sound_manager.h"

namespace {

using Persistence::SettingsAccessLayer;
using RummyLibrary::Sounds;
using Shell::SoundManager;

class SoundManagerTest : public ::testing::Test {
protected:
    SoundManagerTest() { Platform::KeyValueStore::SetShared(Platform::KeyValueStore::InMemory()); }

    // The voice of a sound: the one it was started on.
    uint64_t VoiceOf(Sounds sound) {
        host.ClearSounds();
        SoundManager::PlaySound(sound);
        EXPECT_EQ(host.SoundsStarted().size(), 1u);
        return host.SoundsStarted().empty() ? 0 : host.SoundsStarted().back().voice;
    }

    Platform::Headless::HeadlessHost host;
};

TEST_F(SoundManagerTest, EverySoundPlaysItsOwnClipOnItsOwnVoice) {
    SoundManager::Initialize();
    const std::vector<std::string> clips = {"Sounds/ButtonTap",
                                            "Sounds/CardFlip",
                                            "Sounds/CardSlide",
                                            "Sounds/DealingCards",
                                            "Sounds/Lost",
                                            "Sounds/PieceMove",
                                            "Sounds/SndGin",
                                            "Sounds/SndKnock",
                                            "Sounds/SndPlayerPass",
                                            "Sounds/Won",
                                            "Sounds/magic_flourish_05",
                                            "Sounds/CoinShower",
                                            "Sounds/DominoAlert",
                                            "Sounds/SlotPresent",
                                            "Sounds/SlotSpinningTriggerOnSpinTap"};
    for (const auto& member : RummyLibrary::Enums::Members<Sounds>()) {
        SoundManager::PlaySound(member.value);
    }
    EXPECT_EQ(host.ClipsStarted(), clips);
    std::vector<uint64_t> voices;
    for (const auto& sound : host.SoundsStarted()) {
        voices.push_back(sound.voice);
    }
    std::sort(voices.begin(), voices.end());
    EXPECT_EQ(std::unique(voices.begin(), voices.end()), voices.end());

    // The engine's named sounds are the manager's: the same voice, restarted.
    const uint64_t slide = VoiceOf(Sounds::CardSlide);
    host.GetEngine().PlaySound("CardSlide");
    host.GetEngine().PlaySound("LevelUp");
    ASSERT_EQ(host.ClipsStarted(), (std::vector<std::string>{"Sounds/CardSlide", "Sounds/CardSlide",
                                                             "Sounds/magic_flourish_05"}));
    EXPECT_EQ(host.SoundsStarted()[1].voice, slide);

    // The players live across scene loads, in the load order that ends with the coin shower.
    Platform::Element* holder = host.FindByName(SoundManager::kHolderName);
    ASSERT_NE(holder, nullptr);
    const auto players = holder->GetComponents<Platform::AudioPlayer>();
    ASSERT_EQ(players.size(), 15u);
    EXPECT_EQ(players.back()->Clip(), "Sounds/CoinShower");
    EXPECT_EQ(players[11]->Clip(), "Sounds/DominoAlert");
}

TEST_F(SoundManagerTest, TheSwitchIsHonouredAtOnceAndNeverStopsAStop) {
    SoundManager::Initialize();
    Platform::Element& canvas = host.GetEngine().CreateRoot("Canvas");
    canvas.AddComponent<Platform::Canvas>();
    Effects::MakeButton(canvas, "Play", "Play", Effects::ButtonStyle::Primary, {300, 100});
    const uint64_t deal = VoiceOf(Sounds::DealingCards);

    SettingsAccessLayer::UpdateSounds(false);
    EXPECT_EQ(host.AllVoicesStopped(), 1);  // the deal's sound is cut off now
    host.ClearSounds();
    SoundManager::PlaySound(Sounds::CardSlide);
    host.GetEngine().PlaySound("CardFlip");
    host.Tap({0, 0});
    EXPECT_TRUE(host.ClipsStarted().empty());
    SoundManager::StopSound(Sounds::DealingCards);
    EXPECT_EQ(host.VoicesStopped(), (std::vector<uint64_t>{deal}));

    SettingsAccessLayer::UpdateSounds(true);
    host.Tap({0, 0});
    EXPECT_EQ(host.ClipsStarted(), (std::vector<std::string>{"Sounds/ButtonTap"}));
}

// Sounds switched off in an earlier run stay off from the first sound on; a new engine (the next
// run of a test) gets its own players.
TEST_F(SoundManagerTest, TheStoredSwitchHoldsFromTheStartOnEachEngine) {
    SettingsAccessLayer::UpdateSounds(false);
    {
        Platform::Headless::HeadlessHost later;
        SoundManager::PlaySound(Sounds::Won);
        later.GetEngine().PlaySound("ButtonTap");
        EXPECT_TRUE(later.ClipsStarted().empty());
        EXPECT_FALSE(later.GetEngine().SoundsOn());
        EXPECT_NE(later.FindByName(SoundManager::kHolderName), nullptr);
    }
    SettingsAccessLayer::UpdateSounds(true);
    Platform::Headless::HeadlessHost last;
    SoundManager::PlaySound(Sounds::Won);
    EXPECT_EQ(last.ClipsStarted(), (std::vector<std::string>{"Sounds/Won"}));
}

TEST_F(SoundManagerTest, ANameThatIsNoSoundIsReportedOnce) {
    Platform::ScopedLogCapture log;
    SoundManager::Initialize();
    host.GetEngine().PlaySound("Fanfare");
    host.GetEngine().PlaySound("Fanfare");
    EXPECT_TRUE(host.ClipsStarted().empty());
    EXPECT_EQ(log.Sink().Count(Platform::LogLevel::Warning), 1u);
    EXPECT_TRUE(log->Contains(Platform::LogLevel::Warning, "No such sound: Fanfare"));
}

// The card table plays its sounds by name through the engine: they follow the switch.
using TableSoundsTest = GameTableTest;

TEST_F(TableSoundsTest, TheTablesSoundsFollowTheSwitch) {
    SettingsAccessLayer::UpdateSounds(false);
    SoundManager::Initialize();
    OpenScreen(RummyLibrary::GameMode::Regular, RummyLibrary::GameSpeed::Zippy);
    ASSERT_TRUE(PlayMoves(4, 60));
    EXPECT_TRUE(host->ClipsStarted().empty());

    SettingsAccessLayer::UpdateSounds(true);
    ASSERT_TRUE(PlayMoves(8, 60));
    const std::vector<std::string> clips = host->ClipsStarted();
    EXPECT_FALSE(clips.empty());
    for (const std::string& clip : clips) {
        EXPECT_TRUE(clip == "Sounds/CardSlide" || clip == "Sounds/CardFlip" ||
                    clip == "Sounds/DealingCards" || clip == "Sounds/SndGin")
            << clip;
    }
}

}  // namespace
