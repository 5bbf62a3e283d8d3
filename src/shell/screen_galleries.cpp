#include "shell/screen_galleries.h"

#include "platform/scene/engine.h"
#include "shell/gallery_canvas.h"
#include "shell/gallery_reopener.h"
#include "shell/powerup_store_dialog.h"
#include "shell/statistics_dialog.h"
#include "shell/theme_store_dialog.h"

namespace Shell {

void BuildStatisticsGallery(Platform::Engine& engine) {
    Platform::Element& canvas = GalleryCanvas(engine, "Statistics");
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

}  // namespace Shell
