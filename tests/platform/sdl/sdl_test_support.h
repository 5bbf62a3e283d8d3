#pragma once
// Shared set-up of the SDL backend tests: no display and no sound device are needed (SDL's dummy
// drivers are selected before SDL starts), the built assets are the resources, and a scene built
// by a test function is drawn into an off-screen host whose pixels can be read back.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/resources.h"
#include "platform/scene/engine.h"
#include "platform/sdl/sdl_host.h"

namespace Platform::Sdl::Testing {

inline void UseDummyDrivers() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Resources::SetAssetsRoot(RUMMY_ASSETS_DIR);
}

struct Pixel {
    int r = 0;
    int g = 0;
    int b = 0;
    int a = 0;
    friend bool operator==(const Pixel&, const Pixel&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const Pixel& p) {
    return out << "(" << p.r << ", " << p.g << ", " << p.b << ", " << p.a << ")";
}

// A pixel of an ARGB8888 surface.
inline Pixel At(const SDL_Surface& surface, int x, int y) {
    const auto* row =
        static_cast<const uint8_t*>(surface.pixels) + static_cast<ptrdiff_t>(y) * surface.pitch;
    const uint32_t value = reinterpret_cast<const uint32_t*>(row)[x];
    return {static_cast<int>((value >> 16) & 0xFF), static_cast<int>((value >> 8) & 0xFF),
            static_cast<int>(value & 0xFF), static_cast<int>(value >> 24)};
}

// How many pixels of two pictures of one size differ; the first few are reported as failures,
// each picture named by what it is (`these`, `those`).
inline int DifferentPixels(const SDL_Surface& a, const SDL_Surface& b, const std::string& these,
                           const std::string& those) {
    int different = 0;
    for (int y = 0; y < a.h; ++y) {
        for (int x = 0; x < a.w; ++x) {
            if (At(a, x, y) != At(b, x, y) && ++different <= 3) {
                ADD_FAILURE() << "at " << x << "," << y << ": " << At(a, x, y) << " " << these
                              << ", " << At(b, x, y) << " " << those;
            }
        }
    }
    return different;
}

// The colour a straight-alpha source pixel gives over black at the given opacity.
inline Pixel OverBlack(const Pixel& source, double opacity = 1) {
    const double alpha = source.a / 255.0 * opacity;
    return {static_cast<int>(source.r * alpha + 0.5), static_cast<int>(source.g * alpha + 0.5),
            static_cast<int>(source.b * alpha + 0.5), 255};
}

inline bool Near(const Pixel& a, const Pixel& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

inline bool IsBlack(const Pixel& p) {
    return p.r < 8 && p.g < 8 && p.b < 8;
}

// A picture of the built assets as ARGB8888, read without the backend.
inline SurfacePtr LoadAsset(const std::string& name) {
    const auto path = Resources::Resolve(name, ResourceKind::Picture);
    if (!path) {
        return nullptr;
    }
    SurfacePtr loaded(IMG_Load(path->c_str()));
    return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

// An off-screen host of the given size with the scene `build` makes loaded, not yet drawn; null
// (the reason reported as a failure) when it cannot be opened.
inline std::unique_ptr<SdlHost> HostShowing(const std::function<void(Engine&)>& build, int width,
                                            int height) {
    SdlHostOptions options;
    options.offscreen = true;
    options.sound = false;
    options.width = width;
    options.height = height;
    std::string error;
    std::unique_ptr<SdlHost> host = SdlHost::Create(options, error);
    if (host == nullptr) {
        ADD_FAILURE() << error;
        return nullptr;
    }
    host->GetEngine().Scenes().RegisterScene("Test", build);
    host->GetEngine().Scenes().LoadScene("Test");
    host->GetEngine().Scenes().ProcessPendingLoad();
    return host;
}
// An off-screen host of the given size showing one scene.
class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override { UseDummyDrivers(); }

    // Opens the host, builds the scene and draws `frames` frames.
    void Show(const std::function<void(Engine&)>& build, int width = 1920, int height = 1080,
              int frames = 1) {
        host.reset();
        host = HostShowing(build, width, height);
        ASSERT_NE(host, nullptr);
        Draw(frames);
    }
    void Draw(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            host->Frame(1.0 / 60);
        }
        pixels = host->ReadPixels();
        ASSERT_NE(pixels, nullptr);
    }
    SceneManager& Scenes() { return host->GetEngine().Scenes(); }
    Element* Find(const std::string& path) { return host->GetEngine().FindElement(path); }
    Pixel PixelAt(int x, int y) const { return At(*pixels, x, y); }

    std::unique_ptr<SdlHost> host;
    SurfacePtr pixels;
};

// A root with a canvas at the reference resolution.
inline Element& MakeCanvas(Engine& engine) {
    Element& canvas = engine.CreateRoot("Canvas");
    canvas.AddComponent<Canvas>();
    return canvas;
}

inline Element& AddImage(Element& parent, const std::string& name, const std::string& sprite,
                         Vec2 position, Vec2 size) {
    Element& element = parent.CreateChild(name);
    element.SetLocalPosition({position.x, position.y, 0});
    element.SetSize(size);
    element.AddComponent<Image>(sprite);
    return element;
}

}  // namespace Platform::Sdl::Testing
