/*
 * Builds five preview scenes, each a titled canvas with a GalleryReopener that is given a function
 * opening one dialog. It gets a function rather than a dialog because each reopening needs a new
 * one. The help and introduction functions also put a PageTurner on the dialog they open, so every
 * new dialog starts its own turning.
 */
#include "shell/screen_galleries.h"

#include <functional>
#include <utility>

#include "platform/scene/engine.h"
#include "shell/gallery_canvas.h"
#include "shell/gallery_reopener.h"
#include "shell/instructions_dialog.h"
#include "shell/powerup_store_dialog.h"
#include "shell/statistics_dialog.h"
#include "shell/theme_store_dialog.h"
#include "shell/tutorial_introduction.h"

namespace Shell {

namespace {

// Turns its dialog to the next page every few seconds.
class PageTurner : public Platform::Behaviour {
public:
    static constexpr double kPageTime = 2.5;

    explicit PageTurner(std::function<void()> turn) : turn(std::move(turn)) {}

protected:
    // The wait comes before the first call, so the opening page is shown for the full kPageTime
    // too.
    void Start() override { StartRoutine(Turn()); }

private:
    Platform::Routine Turn() {
        while (true) {
            co_await Platform::WaitSeconds(kPageTime);
            turn();
        }
    }

    std::function<void()> turn;
};

}  // namespace

void BuildStatisticsGallery(Platform::Engine& engine) {
    Platform::Element& canvas = GalleryCanvas(engine, "Statistics");
    // The lambda returns the dialog as its base type, which lets the same reopener serve every
    // gallery.
    canvas.AddComponent<GalleryReopener>([](Platform::Element& parent) -> Effects::Dialog& {
        return StatisticsDialog::Open(parent);
    });
}

void BuildJokerStoreGallery(Platform::Engine& engine) {
    Platform::Element& canvas = GalleryCanvas(engine, "Joker store");
    canvas.AddComponent<GalleryReopener>([](Platform::Element& parent) -> Effects::Dialog& {
        return PowerupStoreDialog::Open(parent);
    });
}

void BuildThemeStoreGallery(Platform::Engine& engine) {
    Platform::Element& canvas = GalleryCanvas(engine, "Theme store");
    canvas.AddComponent<GalleryReopener>([](Platform::Element& parent) -> Effects::Dialog& {
        return ThemeStoreDialog::Open(parent);
    });
}

void BuildInstructionsGallery(Platform::Engine& engine) {
    Platform::Element& canvas = GalleryCanvas(engine, "Help");
    canvas.AddComponent<GalleryReopener>([](Platform::Element& parent) -> Effects::Dialog& {
        // The turner may hold this reference because it sits on the dialog's own element and goes
        // with it.
        InstructionsDialog& dialog = InstructionsDialog::Open(parent);
        // In the pages' stored order.
        dialog.GetElement().AddComponent<PageTurner>([&dialog] {
            // The remainder wraps to the first page: if there were 5 pages, index 2 would give 3
            // and index 4 would give 0. The cast back needs the enum to run from 0 without gaps.
            const auto next =
                (static_cast<size_t>(dialog.Selected()) + 1) % InstructionsDialog::kPageCount;
            dialog.InstructionsSelected(static_cast<InstructionsType>(next));
        });
        return dialog;
    });
}

void BuildIntroductionGallery(Platform::Engine& engine) {
    Platform::Element& canvas = GalleryCanvas(engine, "Before the tutorial");
    canvas.AddComponent<GalleryReopener>([](Platform::Element& parent) -> Effects::Dialog& {
        IntroDialog& dialog = OpenTutorialIntroduction(parent);
        dialog.GetElement().AddComponent<PageTurner>([&dialog] { dialog.MoveToNextPage(); });
        return dialog;
    });
}

}  // namespace Shell
