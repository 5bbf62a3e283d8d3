/*
 * Fades the screen between scenes and fits the drawing surfaces to wide windows. TransitionToScene
 * is static and works through `sharedManager`, whose routine raises `fadeDir` and later starts the
 * load; SceneLoaded turns it back. LateUpdate does the per-frame work: it moves `alpha`, shows it,
 * and calls CheckSafeArea when the window's size has changed.
 */
#include "shell/ui_manager.h"

#include <algorithm>

#include "platform/scene/engine.h"

namespace Shell {

// Set by the latest Awake and cleared by OnDestroy, so it may be null and is tested before use.
UIManager* UIManager::sharedManager = nullptr;

namespace {

// As designed: the layouts' reference shape, and the heights a wide screen is laid out for.
constexpr float kReferenceWidth = 1920;
constexpr float kReferenceHeight = 1080;
constexpr float kTallReferenceHeight = 1200;
constexpr float kTallestReferenceHeight = 1500;

}  // namespace

std::optional<Platform::Vec2> UIManager::ReferenceResolutionFor(Platform::Vec2 screen) {
    const float width = screen.x;
    const float height = screen.y;
    // The sizes are tested before the division, so a zero width never reaches it. A 1920 by 1080
    // screen gives exactly 1080 and keeps the surface's own resolution; 2560 by 1080 gives 810 and
    // counts as wide.
    if (width <= 0 || height <= 0 || height * kReferenceWidth / width >= kReferenceHeight) {
        return std::nullopt;
    }
    // A wide screen of this height is used pixel for pixel: 2560 by 1080 stays as it is.
    if (width >= kReferenceWidth && height >= kReferenceHeight && height <= kTallReferenceHeight) {
        return Platform::Vec2{width, height};
    }
    // The width follows the screen's shape. 3440 by 1440 is laid out for a height of 1200 and a
    // width of about 2867; 1600 by 720 for 2400 by 1080.
    const float referenceHeight = width >= kReferenceWidth && height >= kTallReferenceHeight &&
                                          height <= kTallestReferenceHeight
                                      ? kTallReferenceHeight
                                      : kReferenceHeight;
    return Platform::Vec2{width * referenceHeight / height, referenceHeight};
}

UIManager& UIManager::Create(Platform::Engine& engine) {
    Platform::Element& root = engine.CreateRoot("UIManager");
    auto& canvas = root.AddComponent<Platform::Canvas>();
    Platform::Element& fade = root.CreateChild("Fade");
    fade.StretchToParent();
    auto& image = fade.AddComponent<Platform::Image>(kFadePicture, Platform::Color{0, 0, 0, 0});
    // The picture is transparent at first but covers the screen, so it must not catch pointers
    // until ShowFade says so.
    image.SetRaycastTarget(false);
    auto& manager = root.AddComponent<UIManager>();
    manager.fadeOutTexture = kFadePicture;
    manager.fadeImage = &image;
    // A `drawDepth` of -1000 becomes sorting order 1000.
    canvas.SetSortingOrder(-manager.drawDepth);
    // The running routine and the fade belong to this root, so it has to outlive the scene being
    // left.
    engine.Scenes().KeepAcrossLoads(root);
    return manager;
}

void UIManager::Awake() {
    sharedManager = this;
}

void UIManager::OnEnable() {
    GetEngine().Scenes().sceneLoaded.Subscribe(this, [this](const std::string&) { SceneLoaded(); });
    CheckSafeArea();
}

void UIManager::OnDisable() {
    GetEngine().Scenes().sceneLoaded.Unsubscribe(this);
}

void UIManager::OnDestroy() {
    // A newer manager may have taken the pointer over; destroying an older one must not clear it.
    if (sharedManager == this) {
        sharedManager = nullptr;
    }
}

void UIManager::TransitionToScene(const std::string& scene, bool animated, bool displayAd) {
    if (animated && sharedManager != nullptr && sharedManager->fadeOutTexture) {
        // The scene's pictures decode while the screen fades out.
        sharedManager->GetEngine().Scenes().PrefetchScene(scene);
        sharedManager->StartRoutine(sharedManager->AnimateSceneTransition(scene, displayAd));
        return;
    }
    LoadScene(scene, displayAd, false);
}

void UIManager::LoadScene(const std::string& scene, bool /*displayAd*/, bool isAsync) {
    // This method is static and also runs without a manager, so it asks for the current engine.
    // With none, nothing is loaded.
    Platform::Engine* engine = Platform::Engine::Current();
    if (engine == nullptr) {
        return;
    }
    if (isAsync) {
        engine->Scenes().LoadSceneAsync(scene);
    } else {
        engine->Scenes().LoadScene(scene);
    }
}

// `scene` is taken by value because the routine goes on after the caller has returned; a reference
// could dangle after the wait.
Platform::Routine UIManager::AnimateSceneTransition(std::string scene, bool displayAd) {
    fadeDir = 1;
    co_await Platform::WaitSeconds(fadeSpeed);
    LoadScene(scene, displayAd, true);
}

void UIManager::LateUpdate() {
    if (fadeOutTexture) {
        const float delta = static_cast<float>(GetEngine().GetClock().DeltaTime());
        // At a `fadeSpeed` of 0.3, a frame of 1/60 second moves alpha by 0.005.
        alpha = std::clamp(alpha + static_cast<float>(fadeDir) * fadeSpeed * delta, 0.0f, 1.0f);
        ShowFade();
    }
    const Platform::Vec2 screen = GetEngine().ScreenSize();
    if (lastSafeArea.width != screen.x || lastSafeArea.height != screen.y) {
        CheckSafeArea();
    }
}

void UIManager::ShowFade() {
    if (!fadeImage) {
        return;
    }
    fadeImage->SetSprite(fadeOutTexture.value_or(kFadePicture));
    Platform::Color color = fadeImage->GetColor();
    color.a = alpha;
    fadeImage->SetColor(color);
    // Whatever shows through a fade is on its way out or not yet there.
    fadeImage->SetRaycastTarget(alpha > 0 || fadeDir > 0);
}

void UIManager::SceneLoaded() {
    fadeDir = -1;
    // The new scene's surfaces are laid out for the screen as it is.
    lastSafeArea = {};
    // The recorded resolutions belong to the previous scene's surfaces. Emptying `lastSafeArea`
    // above makes CheckSafeArea run even though the window has the same size.
    ownReferences.clear();
    CheckSafeArea();
}

void UIManager::CheckSafeArea() {
    const Platform::Vec2 screen = GetEngine().ScreenSize();
    const Platform::Rect safeArea{0, 0, screen.x, screen.y};
    if (safeArea == lastSafeArea) {
        return;
    }
    lastSafeArea = safeArea;
    const std::optional<Platform::Vec2> reference = ReferenceResolutionFor(screen);
    for (Platform::Element* root : GetEngine().CanvasRoots()) {
        auto* canvas = root->GetComponent<Platform::Canvas>();
        const bool background = std::any_of(
            backgrounds.begin(), backgrounds.end(),
            [canvas](const Platform::Ref<Platform::Canvas>& b) { return b.Refers(canvas); });
        if (root == &GetElement() || background) {
            continue;
        }
        auto own = std::find_if(ownReferences.begin(), ownReferences.end(),
                                [canvas](const auto& entry) { return entry.first.Refers(canvas); });
        // The surface's own value is recorded before it is first overwritten. Reading it again
        // later would return the value set here, and the original could not be restored.
        if (own == ownReferences.end()) {
            own = ownReferences.insert(own, {canvas, canvas->ReferenceResolution()});
        }
        canvas->SetReferenceResolution(reference.value_or(own->second));
    }
}

}  // namespace Shell
