// The host with a real (dummy-driver) window, screenshots, and a missing display.

#include <filesystem>

#include "sdl_test_support.h"

namespace Platform::Sdl::Testing {
namespace {

class HostTest : public ::testing::Test {
protected:
    void SetUp() override { UseDummyDrivers(); }
};

TEST_F(HostTest, WindowedHostDrawsAtItsRendererOutputSize) {
    SdlHostOptions options;
    options.width = 640;
    options.height = 360;
    options.sound = false;
    std::string error;
    std::unique_ptr<SdlHost> host = SdlHost::Create(options, error);
    ASSERT_NE(host, nullptr) << error;
    EXPECT_FALSE(host->IsOffscreen());
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(host->RawRenderer(), &width, &height);
    EXPECT_EQ(host->GetEngine().ScreenSize(),
              (Vec2{static_cast<float>(width), static_cast<float>(height)}));

    Engine& engine = host->GetEngine();
    engine.Scenes().RegisterScene("Card", [](Engine& e) {
        AddImage(MakeCanvas(e), "Card", "Cards/AH", {0, 0}, {320, 448});
    });
    engine.Scenes().LoadScene("Card");
    engine.Scenes().ProcessPendingLoad();
    host->Frame(1.0 / 60);

    // A third of the reference size: the card's cream top lies 65 pixels above the centre, and
    // the sides stay black.
    SurfacePtr pixels = host->ReadPixels();
    ASSERT_NE(pixels, nullptr);
    EXPECT_GT(At(*pixels, 320, 116).g, 200);
    EXPECT_TRUE(IsBlack(At(*pixels, 200, 180)));

    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("rummy-sdl-host-" + std::to_string(getpid()) + ".png");
    ASSERT_TRUE(host->SaveScreenshot(file));
    host->Present();
    SurfacePtr written(IMG_Load(file.c_str()));
    ASSERT_NE(written, nullptr);
    SurfacePtr converted(SDL_ConvertSurfaceFormat(written.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    EXPECT_EQ(converted->w, width);
    EXPECT_TRUE(Near(At(*converted, 320, 116), At(*pixels, 320, 116), 0));
    EXPECT_EQ(At(*converted, 320, 116).a, 255);  // screenshots are opaque
    std::filesystem::remove(file);
}

// Ends the frame loop after a number of frames. It counts frames with nothing on screen changing,
// so it asks for them.
class QuitAfter : public Behaviour {
public:
    QuitAfter(SdlHost& host, int frames) : host(host), frames(frames) {}
    bool NeedsFrames() const override { return true; }

protected:
    void Update() override {
        if (--frames == 0) {
            host.RequestQuit();
        }
    }

private:
    SdlHost& host;
    int frames;
};

TEST_F(HostTest, FrameLoopKeepsToTheTargetFrameRateUntilAskedToQuit) {
    SdlHostOptions options;
    options.width = 320;
    options.height = 180;
    options.sound = false;
    options.vsync = false;  // the dummy driver has none; the loop must sleep
    std::string error;
    std::unique_ptr<SdlHost> host = SdlHost::Create(options, error);
    ASSERT_NE(host, nullptr) << error;
    host->GetEngine().SetTargetFrameRate(30);
    SdlHost& running = *host;
    host->GetEngine().Scenes().RegisterScene("Quit", [&running](Engine& engine) {
        engine.CreateRoot("Timer").AddComponent<QuitAfter>(running, 15);
    });
    host->GetEngine().Scenes().LoadScene("Quit");
    host->GetEngine().Scenes().ProcessPendingLoad();

    const Uint64 start = SDL_GetTicks64();
    host->Run();
    // Fifteen frames at 30 a second cannot take less than about half a second; a loop that did
    // not sleep would take a few milliseconds.
    EXPECT_GE(SDL_GetTicks64() - start, 400u);
    EXPECT_EQ(host->GetEngine().GetClock().FrameCount(), 15u);
}

// Ends the frame loop after a time, waiting for it as a routine.
class QuitLater : public Behaviour {
public:
    QuitLater(SdlHost& host, double seconds) : host(host), seconds(seconds) {}

protected:
    void Start() override { StartRoutine(Quit(host, seconds)); }

private:
    static Routine Quit(SdlHost& host, double seconds) {
        co_await WaitSeconds(seconds);
        host.RequestQuit();
    }
    SdlHost& host;
    double seconds;
};

TEST_F(HostTest, AStillWindowSleepsUntilItsNextTimer) {
    SdlHostOptions options;
    options.width = 320;
    options.height = 180;
    options.sound = false;
    options.vsync = false;
    options.frameStats = true;
    std::string error;
    std::unique_ptr<SdlHost> host = SdlHost::Create(options, error);
    ASSERT_NE(host, nullptr) << error;
    SdlHost& running = *host;
    host->GetEngine().Scenes().RegisterScene("Still", [&running](Engine& engine) {
        Element& canvas = MakeCanvas(engine);
        AddImage(canvas, "Card", "Cards/AH", {0, 0}, {320, 448});
        canvas.AddComponent<QuitLater>(running, 1);
    });
    host->GetEngine().Scenes().LoadScene("Still");
    host->GetEngine().Scenes().ProcessPendingLoad();

    host->Run();
    // A loop that kept drawing would have run about 60 frames in that second; this one drew the
    // card once, settled, slept, and woke for the timer.
    const uint64_t frames = host->GetEngine().GetClock().FrameCount();
    EXPECT_LE(frames, 2u + Engine::kSettleFrames + 2) << frames;
    ASSERT_NE(host->Stats(), nullptr);
    EXPECT_GE(host->Stats()->DrawnFrames(), 1u);
    EXPECT_EQ(host->Stats()->DrawnFrames() + host->Stats()->UnchangedFrames(), frames);
}

TEST_F(HostTest, NoDisplayIsAnErrorNotACrash) {
    setenv("SDL_VIDEODRIVER", "no-such-display", 1);
    SdlHostOptions options;
    options.sound = false;
    std::string error;
    EXPECT_EQ(SdlHost::Create(options, error), nullptr);
    EXPECT_FALSE(error.empty());

    // With no display named there is none, and SDL is not asked.
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    EXPECT_EQ(SdlHost::Create(options, error), nullptr);
    EXPECT_EQ(error, "neither DISPLAY nor WAYLAND_DISPLAY names a display");

    // Off-screen drawing needs no display at all.
    options.offscreen = true;
    EXPECT_NE(SdlHost::Create(options, error), nullptr) << error;
}

}  // namespace
}  // namespace Platform::Sdl::Testing
