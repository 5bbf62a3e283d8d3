#pragma once
// UIManager: moving between scenes with a fade, and the reference resolution of the drawing
// surfaces for the window's shape.
//
// The start-up scene creates one and keeps it across scene loads, so every scene (the game
// screens too) fades out before it is left and the next one fades in. The most recently created
// instance is `sharedManager`, which TransitionToScene uses.
//
// Fading: the fade picture lies over everything on a surface of its own (sorted `-drawDepth`
// above the scenes' surfaces). Each frame alpha moves by fadeDir x fadeSpeed x frame time within
// 0..1. A transition sets fadeDir to +1, waits fadeSpeed seconds, then loads the scene in the
// background; once it is loaded fadeDir turns to -1. While the picture shows at all it catches
// every pointer, so nothing can be tapped twice on the way out. Without a fade picture or a
// manager a transition loads the scene at once.
//
// Reference resolution (CheckSafeArea): for a screen wider than 16:9 the scenes' surfaces get a
// reference resolution that keeps the controls a sensible size (ReferenceResolutionFor); a 16:9 or
// taller screen keeps (or gets back) each surface's own. It is worked out for every scene loaded
// and whenever the window changes shape; surfaces in `backgrounds` are left alone.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/canvas.h"
#include "platform/scene/geometry.h"
#include "platform/scene/image.h"
#include "platform/scene/scene_object.h"

namespace Shell {

class UIManager : public Platform::Behaviour {
public:
    static constexpr const char* kFadePicture = "UI/Fade";

    static UIManager* sharedManager;

    // Layout, set when the manager is built.
    std::vector<Platform::Ref<Platform::Canvas>> backgrounds;
    std::optional<std::string> fadeOutTexture;
    float fadeSpeed = 0.3f;  // as designed: alpha per second, and the wait before loading
    int drawDepth = -1000;
    float alpha = 0;
    int fadeDir = -1;
    Platform::Rect lastSafeArea{};

    // Fades out and loads `scene` when `animated` and a manager with a fade picture exist, else
    // loads it at once. `displayAd` is carried along: this product shows no advertising.
    static void TransitionToScene(const std::string& scene, bool animated, bool displayAd);
    // In the background when `isAsync`, else at the end of this frame.
    static void LoadScene(const std::string& scene, bool displayAd, bool isAsync);

    // The reference resolution for a screen of `screen` pixels; nothing when the scene's own
    // stays (16:9 or taller).
    static std::optional<Platform::Vec2> ReferenceResolutionFor(Platform::Vec2 screen);

    // Builds a kept manager with its fade surface (the start-up scene does this once).
    static UIManager& Create(Platform::Engine& engine);

    bool Transitioning() const { return fadeDir > 0; }
    bool NeedsFrames() const override { return fadeDir > 0 || alpha > 0; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    Platform::Routine AnimateSceneTransition(std::string scene, bool displayAd);
    void CheckSafeArea();
    void SceneLoaded();
    void ShowFade();

    Platform::Ref<Platform::Image> fadeImage;
    // Each surface's own reference resolution, for a screen that is no longer wide.
    std::vector<std::pair<Platform::Ref<Platform::Canvas>, Platform::Vec2>> ownReferences;
};

}  // namespace Shell
