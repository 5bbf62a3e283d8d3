/*
 * Scales a dialog's panel to its window, once when added and again whenever a late update finds
 * the window's size changed. Each fit arranges the panel first if the orientation has changed,
 * then measures and scales it.
 */
#include "game/panel_fit.h"

#include <algorithm>
#include <utility>

namespace Game {

PanelFit& PanelFit::Add(Effects::Dialog& dialog, Arrange arrange) {
    auto& fit = dialog.GetElement().AddComponent<PanelFit>();
    fit.panel = dialog.Panel();
    fit.arrange = std::move(arrange);
    fit.Fit();
    return fit;
}

void PanelFit::LateUpdate() {
    // The dialog covers the window, in its own units.
    const Platform::Vec2 window = GetElement().Size();
    if (window.x != fittedWindow.x || window.y != fittedWindow.y) {
        Fit();
    }
}

void PanelFit::Fit() {
    fittedWindow = GetElement().Size();
    const bool upright = Upright(fittedWindow);
    // arrangedUpright starts empty and so differs from either value, which makes the first fit
    // always arrange.
    if (arrange && arrangedUpright != upright) {
        arrangedUpright = upright;
        arrange(upright);
    }
    Platform::Element* fitted = panel.Get();
    if (fitted == nullptr || fitted->Size().x <= 0 || fitted->Size().y <= 0) {
        return;
    }
    // Measured after arrange, which may have changed the panel's size.
    const Platform::Vec2 size = fitted->Size();
    const float fit =
        std::min(fittedWindow.x * kWidthShare / size.x, fittedWindow.y * kHeightShare / size.y);
    // A 1000 by 640 panel in a 1920 by 1080 window could grow by about 1.55 but stays at 1; in a
    // 1080 by 1920 window the width limits it to 1080 * 0.94 / 1000, about 1.02.
    const float scale = upright ? fit : std::min(fit, 1.0f);
    fitted->SetLocalScale({scale, scale, 1});
}

}  // namespace Game
