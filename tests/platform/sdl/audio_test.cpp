// Sound through SDL_mixer on SDL's dummy sound driver, and the silent fallback.

#include "platform/core/log.h"
#include "platform/sdl/sdl_audio.h"
#include "sdl_test_support.h"

namespace Platform::Sdl::Testing {
namespace {

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override { UseDummyDrivers(); }
};

TEST_F(AudioTest, VoicesRestartStopAndNeverStealEachOthersChannel) {
    SdlAudio audio;
    ASSERT_TRUE(audio.IsOpen());
    audio.Play(1, "Sounds/Won", 1);
    audio.Play(1, "Sounds/Won", 0.5f);  // the same voice again: cut off and restarted
    EXPECT_TRUE(audio.IsPlaying(1));
    EXPECT_EQ(Mix_Playing(-1), 1);

    // More voices at once than the mixer starts with.
    const int voices = SdlAudio::kInitialChannels + 4;
    for (int voice = 2; voice <= voices; ++voice) {
        audio.Play(static_cast<uint64_t>(voice), "Sounds/Lost", 1);
    }
    EXPECT_EQ(Mix_Playing(-1), voices);
    for (int voice = 1; voice <= voices; ++voice) {
        EXPECT_TRUE(audio.IsPlaying(static_cast<uint64_t>(voice))) << voice;
    }

    audio.Stop(1);
    EXPECT_FALSE(audio.IsPlaying(1));
    EXPECT_TRUE(audio.IsPlaying(2));
    EXPECT_EQ(Mix_Playing(-1), voices - 1);
}

TEST_F(AudioTest, MissingClipIsSilentAndLoggedOnce) {
    ScopedLogCapture log;
    SdlAudio audio;
    ASSERT_TRUE(audio.IsOpen());
    audio.Play(3, "Sounds/NoSuchSound", 1);
    audio.Play(3, "Sounds/NoSuchSound", 1);
    EXPECT_FALSE(audio.IsPlaying(3));
    EXPECT_EQ(log.Sink().Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "Sound not found: Sounds/NoSuchSound"));
}

TEST_F(AudioTest, WithoutASoundDeviceTheGameRunsSilent) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    ScopedLogCapture log;
    SdlAudio audio;
    EXPECT_FALSE(audio.IsOpen());
    audio.Play(1, "Sounds/ButtonTap", 1);
    audio.Stop(1);
    EXPECT_FALSE(audio.IsPlaying(1));
    EXPECT_EQ(log.Sink().Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log->ContainsFragment("the game runs silent"));
}

}  // namespace
}  // namespace Platform::Sdl::Testing
