/*
 * Runs an endless cycle: Open shows a dialog, its onDone starts Again, and Again calls Open after
 * kPause.
 */
#include "shell/gallery_reopener.h"

#include "platform/scene/engine_core.h"
#include "platform/scene/scene_object.h"

namespace Shell {

void GalleryReopener::Open() {
    Effects::Dialog& dialog = open(GetElement());
    // Tested before use, as the element may already be gone.
    const Platform::Ref<Platform::Element> element(&dialog.GetElement());
    dialog.onDone.Subscribe(this, [this, element](int) {
        if (element) {
            Platform::Destroy(element.Get());
        }
        StartRoutine(Again());
    });
}

Platform::Routine GalleryReopener::Again() {
    co_await Platform::WaitSeconds(kPause);
    Open();
}

}  // namespace Shell
