#pragma once
// StoreNotice: tells the player, on screen over every scene, when their progress is not being
// kept. Once per run, for a few seconds, when the store could not be opened and the game plays on
// in memory; and for as long as saving fails (a full disk, a file-size limit), with the reason,
// followed by a short word when saving works again. Its element is a full-window layer of the
// kept fade surface; it never catches a pointer.

#include <optional>
#include <string>

#include "platform/scene/behaviour.h"
#include "platform/scene/element.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/text.h"

namespace Shell {

class StoreNotice : public Platform::Behaviour {
public:
    static constexpr double kInMemorySeconds = 8;
    static constexpr double kRecoveredSeconds = 3;
    static constexpr const char* kInMemoryText =
        "Progress will not be kept: the game could not open its save file and plays on in memory";
    static constexpr const char* kRecoveredText = "Progress is being saved again";

    // Layout.
    Platform::Ref<Platform::Element> banner;
    Platform::Ref<Platform::Text> label;

    // Builds the notice under `parent` (a kept surface covering the window).
    static StoreNotice& Create(Platform::Element& parent);

    // The text shown; nothing while hidden.
    std::optional<std::string> Shown() const;

    bool NeedsFrames() const override { return hideAt.has_value(); }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SavingChanged();
    void Show(const std::string& text, std::optional<double> seconds);

    std::optional<double> hideAt;  // game time at which a timed notice goes
};

}  // namespace Shell
