#include "shell/gallery_canvas.h"

#include "platform/scene/canvas.h"
#include "table/card_artwork.h"
#include "table/card_factory.h"

namespace Shell {

Platform::Element& GalleryCanvas(Platform::Engine& engine, const std::string& title) {
    Platform::Element& canvas = engine.CreateRoot("Canvas");
    canvas.AddComponent<Platform::Canvas>();
    // The felt fills the window at any shape; the title keeps to the top edge.
    Effects::Picture(canvas, "Background", "Themes/Default-Bg", {}, {}).StretchToParent();
    Table::ConfigureStandardCardArtwork(
        canvas.CreateChild("CardFactory").AddComponent<Table::CardFactory>());
    Effects::Label(canvas, title, Caption(40), {}, {1800, 60})
        .AnchorTo(Platform::Anchor::Top, {0, -10});
    return canvas;
}

}  // namespace Shell
