// Sound through SDL_mixer on SDL's dummy sound driver, and the silent fallback.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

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

TEST_F(AudioTest, StopAllSilencesEveryVoice) {
    SdlAudio audio;
    ASSERT_TRUE(audio.IsOpen());
    for (uint64_t voice = 1; voice <= 3; ++voice) {
        audio.Play(voice, "Sounds/Won", 1);
    }
    audio.StopAll();
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_FALSE(audio.IsPlaying(2));
    audio.Play(2, "Sounds/Won", 1);  // and plays again afterwards
    EXPECT_TRUE(audio.IsPlaying(2));
}

// The samples the mixer hands to the device, taken on the sound thread.
struct MixCapture {
    std::mutex lock;
    std::vector<int16_t> samples;
};

void CaptureMix(void* data, Uint8* stream, int length) {
    auto& capture = *static_cast<MixCapture*>(data);
    const auto* samples = reinterpret_cast<const int16_t*>(stream);
    const std::lock_guard<std::mutex> guard(capture.lock);
    capture.samples.insert(capture.samples.end(), samples,
                           samples + static_cast<size_t>(length) / sizeof(int16_t));
}

// A deal starts several sounds in one frame. Each clip peaks near full scale, so summed as they
// are they would clip; the mixer must turn them down together instead.
TEST_F(AudioTest, SoundsStartedInOneFrameMixWithoutClipping) {
    SdlAudio audio;
    ASSERT_TRUE(audio.IsOpen());
    MixCapture capture;
    Mix_SetPostMix(CaptureMix, &capture);
    const std::vector<std::string> deal = {"Sounds/DealingCards", "Sounds/CardFlip",
                                           "Sounds/CardSlide",    "Sounds/ButtonTap",
                                           "Sounds/SndGin",       "Sounds/Won"};
    for (size_t k = 0; k < deal.size(); ++k) {
        audio.Play(k + 1, deal[k], 1);
    }
    // Half a second of stereo sound, or give up after five.
    constexpr size_t kWanted = 44100;
    for (int wait = 0; wait < 500; ++wait) {
        {
            const std::lock_guard<std::mutex> guard(capture.lock);
            if (capture.samples.size() >= kWanted) {
                break;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    Mix_SetPostMix(nullptr, nullptr);
    ASSERT_GE(capture.samples.size(), kWanted);
    int peak = 0;
    size_t clipped = 0;
    for (int16_t sample : capture.samples) {
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
        clipped += std::abs(static_cast<int>(sample)) >= 32767 ? 1 : 0;
    }
    EXPECT_EQ(clipped, 0u) << "of " << capture.samples.size() << " samples";
    EXPECT_GT(peak, 32768 / 8);  // and still clearly heard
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
