/*
 * Shows one page of a list at a time and turns it on a tap, a swipe, a call or a timer. The drag
 * handlers feed a pointer press, and its verdict on release picks MoveToNextPage or
 * MoveToPreviousPage. Both hide the current page, change currentPage and pass it to ShowPage,
 * which brings the page, the dots and the caption into step. The timer routine watches
 * currentPage, so the other paths need not tell it anything. With no pages set, the first forward
 * turn closes the dialog.
 */
#include "shell/intro_dialog.h"

#include "effects/bump.h"
#include "platform/scene/button.h"
#include "platform/scene/engine_core.h"

namespace Shell {

using Platform::PointerEventData;

// Dots(1, 3) gives a hollow, a filled and a hollow dot; a `current` outside the range leaves all
// of them hollow.
std::string IntroDialog::Dots(int current, int count) {
    std::string dots;
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            dots += "  ";
        }
        dots += i == current ? "\u25CF" : "\u25CB";
    }
    return dots;
}

void IntroDialog::SetPages(const std::vector<Platform::Element*>& elements) {
    pages.assign(elements.begin(), elements.end());
    for (Platform::Element* page : elements) {
        page->SetActive(false);
    }
    currentPage = 0;
    ShowPage(0, 0);
}

void IntroDialog::Start() {
    rectTransform = GetElement().Parent();
}

void IntroDialog::PlayButtonTap() {
    GetEngine().PlaySound(Platform::Button::kDefaultTapSound);
}

void IntroDialog::ShowPage(int page, float offset) {
    if (page < 0 || page >= static_cast<int>(pages.size()) || !pages[page]) {
        return;
    }
    Platform::Element& element = *pages[page];
    if (auto* bump = element.GetComponent<Effects::Bump>()) {
        // Set before the page is activated, so that the offset is in place when the page appears.
        bump->bump.BumpInOffset = {offset, 0};
    }
    element.SetActive(true);
    const auto count = static_cast<int>(pages.size());
    if (pageDots) {
        pageDots->SetText(Dots(page, count));
    }
    if (nextCaption) {
        nextCaption->SetText(page + 1 == count ? "Play" : "Next");
    }
}

void IntroDialog::TurnPagesEvery(double seconds) {
    StartRoutine(TurnPages(seconds));
}

Platform::Routine IntroDialog::TurnPages(double seconds) {
    int shown = currentPage;
    double since = 0;
    while (!Closing()) {
        co_await Platform::WaitFrame();
        // A page turned by hand starts the count again: with `seconds` at 5 and a swipe after 4,
        // the new page still gets its full 5.
        if (currentPage != shown) {
            shown = currentPage;
            since = 0;
        }
        since += GetEngine().GetClock().DeltaTime();
        if (since >= seconds) {
            MoveToNextPage();
            since = 0;
        }
    }
}

void IntroDialog::MoveToNextPage() {
    if (Closing()) {
        return;
    }
    PlayButtonTap();
    if (currentPage < static_cast<int>(pages.size()) && pages[currentPage]) {
        pages[currentPage]->SetActive(false);
    }
    if (currentPage + 1 >= static_cast<int>(pages.size())) {
        // The last page is already hidden here; with the touch off, drags and clicks during the
        // exit turn nothing.
        touchEnabled = false;
        Close(kFinished);
        return;
    }
    ++currentPage;
    ShowPage(currentPage, pageOffset);
}

void IntroDialog::MoveToPreviousPage() {
    // Tested before the sound, so a swipe back on the first page stays silent.
    if (currentPage == 0 || Closing()) {
        return;
    }
    PlayButtonTap();
    if (pages[currentPage]) {
        pages[currentPage]->SetActive(false);
    }
    --currentPage;
    ShowPage(currentPage, -pageOffset);
}

// Positions are compared in the parent's own units, so the drag thresholds mean the same at any
// window scale.
Platform::Vec2 IntroDialog::Local(Platform::Vec2 world) const {
    return rectTransform ? rectTransform->WorldToLocal(world) : world;
}

void IntroDialog::OnBeginDrag(const PointerEventData& data) {
    if (!touchEnabled) {
        return;
    }
    // Counted from the press: the engine begins a drag only after its own small threshold.
    if (press.Begin(data.pointerId, Local(data.pressPosition), Local(data.position))) {
        startLocation = Local(data.pressPosition);
    }
}

void IntroDialog::OnDrag(const PointerEventData& data) {
    if (touchEnabled) {
        press.Move(data.pointerId, Local(data.position));
    }
}

void IntroDialog::OnEndDrag(const PointerEventData& data) {
    if (!touchEnabled) {
        // Drops a press begun before the touch was stopped, so that it does not stay held.
        press.Clear();
        return;
    }
    const Platform::Vec2 end = Local(data.position);
    switch (press.End(data.pointerId, end)) {
        case Table::PointerPress::Release::Ignored:
            return;
        case Table::PointerPress::Release::Tap:
            MoveToNextPage();
            return;
        case Table::PointerPress::Release::Drop:
            break;
    }
    // Only the ends count, not the path: from x 400 to 280 is -120 and turns forward, while 400 to
    // 460 is 60 and does nothing.
    const float dx = end.x - startLocation.x;
    if (dx > kPageDragThreshold) {
        MoveToPreviousPage();
    } else if (dx < -kPageDragThreshold) {
        MoveToNextPage();
    }
}

void IntroDialog::OnPointerClick(const PointerEventData&) {
    // Turns the page for a tap that never grew into a drag; while a press is held, OnEndDrag
    // decides.
    if (touchEnabled && !press.IsPressed()) {
        MoveToNextPage();
    }
}

void IntroDialog::DismissAnimationDone() {
    DialogDone.Invoke();
    Effects::Dialog::DismissAnimationDone();
}

}  // namespace Shell
