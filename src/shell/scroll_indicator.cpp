/*
 * Draws a scroll position bar out of two plain images and keeps it in step with a scroll view.
 * Build creates the track, puts the component on it and hangs the thumb beneath it. LateUpdate
 * then polls the view and places the thumb, so nobody has to report scrolling or a change of
 * content.
 */
#include "shell/scroll_indicator.h"

#include <algorithm>

#include "platform/scene/image.h"

namespace Shell {

namespace {

constexpr Platform::Color kTrackColour{0.25f, 0.2f, 0.15f, 0.12f};
constexpr Platform::Color kThumbColour{0.45f, 0.22f, 0.05f, 0.75f};

Platform::Element& Bar(Platform::Element& parent, const char* name, Platform::Vec2 size,
                       Platform::Vec3 at, Platform::Color colour) {
    Platform::Element& bar = parent.CreateChild(name);
    bar.SetSize(size);
    bar.SetLocalPosition(at);
    // Without this the bar would catch presses meant for what lies under it.
    bar.AddComponent<Platform::Image>("", colour).SetRaycastTarget(false);
    return bar;
}

}  // namespace

ScrollIndicator& ScrollIndicator::Build(Platform::Element& parent, Platform::ScrollRect& scroll,
                                        Platform::Vec3 at, float height) {
    Platform::Element& track = Bar(parent, "ScrollTrack", {kWidth, height}, at, kTrackColour);
    auto& indicator = track.AddComponent<ScrollIndicator>();
    indicator.scrollRect = &scroll;
    indicator.track = &track;
    indicator.thumb = &Bar(track, "Thumb", {kWidth, height}, {}, kThumbColour);
    return indicator;
}

void ScrollIndicator::LateUpdate() {
    Platform::Element* content = scrollRect ? scrollRect->Content() : nullptr;
    if (content == nullptr || !thumb || !track) {
        return;
    }
    const float viewport = scrollRect->GetElement().Size().y;
    const float whole = content->Size().y;
    const bool scrolls = whole > viewport && viewport > 0;
    // The track carries this component, so only its image is switched off; deactivating the whole
    // track would stop the updates that bring the bar back.
    if (thumb->ActiveSelf() != scrolls) {
        thumb->SetActive(scrolls);
        track->GetComponent<Platform::Image>()->SetEnabled(scrolls);
    }
    if (!scrolls) {
        return;
    }
    const float length = track->Size().y;
    // With a track of 400, a viewport of 500 and content of 2000 the thumb is 100 tall; content of
    // 10000 would give 20, raised to 40. The track must be no shorter than kShortestThumb, or the
    // clamp's bounds cross.
    const float height = std::clamp(length * viewport / whole, kShortestThumb, length);
    // Normalised 1 is the top of the content.
    const float travel = length - height;
    // Measured from the track's centre: with a travel of 300, position 1 gives 150, 0.5 gives 0
    // and 0 gives -150.
    const float y = (scrollRect->VerticalNormalizedPosition() - 0.5f) * travel;
    thumb->SetSize({kWidth, height});
    thumb->SetLocalPosition({0, y, 0});
}

}  // namespace Shell
