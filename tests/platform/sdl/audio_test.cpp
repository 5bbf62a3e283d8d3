// Sound through SDL_mixer on SDL's dummy sound driver, and the silent fallback.

#include <unistd.h>

#include <cstdio>
#include <string>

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

// What the process writes to stderr while `work` runs.
template <typename Work>
std::string StderrOf(const Work& work) {
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    FILE* captured = std::tmpfile();
    dup2(fileno(captured), STDERR_FILENO);
    work();
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    std::string text;
    std::rewind(captured);
    for (int c = std::fgetc(captured); c != EOF; c = std::fgetc(captured)) {
        text += static_cast<char>(c);
    }
    std::fclose(captured);
    return text;
}

// With the drivers SDL chooses itself: on a machine without a sound card (a server, CI) the sound
// library's own complaints must not reach the terminal; the log's one line says it all.
TEST_F(AudioTest, TheDriversChosenAutomaticallyWriteNothingToStderr) {
    unsetenv("SDL_AUDIODRIVER");
    ScopedLogCapture log;
    const std::string written = StderrOf([] { SdlAudio audio; });
    EXPECT_EQ(written, "");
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
