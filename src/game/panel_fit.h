#pragma once
// PanelFit: a dialog's panel sized for the window's shape. Across a landscape window the panel
// keeps its reference size (smaller only where the window cannot hold it); held upright, as on a
// phone, it grows to as large as the window allows, so its text stays readable. Turning the window
// fits it again. A dialog whose panel is arranged differently upright (a row of cards becoming a
// grid, a picture moving above a table) gives an `arrange` step, called before the panel is fitted
// whenever the window turns between landscape and upright.

#include <functional>
#include <optional>

#include "effects/dialog.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/element.h"
#include "platform/scene/geometry.h"
#include "platform/scene/scene_object.h"

namespace Game {

class PanelFit : public Platform::Behaviour {
public:
    // The share of the window's width and height a panel may take.
    static constexpr float kWidthShare = 0.94f;
    static constexpr float kHeightShare = 0.92f;

    Platform::Ref<Platform::Element> panel;

    using Arrange = std::function<void(bool upright)>;

    // A window taller than wide, as a phone held upright.
    static bool Upright(Platform::Vec2 window) { return window.y > window.x; }

    // Fits the panel of `dialog` from now on (added after the dialog, so the dialog has covered
    // the window when the panel is fitted), arranging it first with `arrange` when given.
    static PanelFit& Add(Effects::Dialog& dialog, Arrange arrange = {});

protected:
    void LateUpdate() override;

private:
    void Fit();

    Arrange arrange;
    std::optional<bool> arrangedUpright;
    Platform::Vec2 fittedWindow;
};

}  // namespace Game
