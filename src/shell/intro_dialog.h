#pragma once
// IntroDialog: a short run of pages that a player turns by tapping or swiping, closing after the
// last one. A tap (a press whose path is under 30 units, counted from the press), a swipe to the
// left of more than 100 units or the Next button turns forward; a swipe to the right of more than
// 100 units turns back (never before the first page); anything in between does nothing. A page
// that is turned to slides in from the side it comes from (its Bump). Turning past the last page
// stops the touch and plays the exit, at whose end `DialogDone` is raised; the back key leaves the
// same way. In a watched game the pages also turn by themselves: each one a given time after it
// showed, however the one before was turned.

#include <vector>

#include "effects/dialog.h"
#include "platform/core/event.h"
#include "platform/core/routine.h"
#include "platform/scene/element.h"
#include "platform/scene/geometry.h"
#include "platform/scene/pointer_events.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/text.h"
#include "table/pointer_press.h"

namespace Shell {

class IntroDialog : public Effects::Dialog,
                    public Platform::BeginDragHandler,
                    public Platform::DragHandler,
                    public Platform::EndDragHandler,
                    public Platform::PointerClickHandler {
public:
    static constexpr float kDragThreshold = Table::PointerPress::kDragThreshold;
    static constexpr float kPageDragThreshold = 100;
    static constexpr int kFinished = 1;

    // Layout: the pages in order, each with a Bump; the dots that tell the page; the button that
    // turns forward (its caption says "Play" on the last page).
    std::vector<Platform::Ref<Platform::Element>> pages;
    Platform::Ref<Platform::Text> pageDots;
    Platform::Ref<Platform::Text> nextCaption;
    float pageOffset = 5;

    int currentPage = 0;
    Platform::Ref<Platform::Element> rectTransform;
    bool touchEnabled = true;

    Platform::Event<> DialogDone;

    // Takes the pages (laid out under the panel): every one hidden but the first.
    void SetPages(const std::vector<Platform::Element*>& elements);

    // From now on a page that has shown for `seconds` turns forward by itself.
    void TurnPagesEvery(double seconds);
    void MoveToNextPage();
    void MoveToPreviousPage();
    void PlayButtonTap();

    void OnBeginDrag(const Platform::PointerEventData& data) override;
    void OnDrag(const Platform::PointerEventData& data) override;
    void OnEndDrag(const Platform::PointerEventData& data) override;
    void OnPointerClick(const Platform::PointerEventData& data) override;

    // The page dots for page `current` of `count` ("○ ● ○").
    static std::string Dots(int current, int count);

protected:
    void Start() override;
    void DismissAnimationDone() override;

private:
    Platform::Vec2 Local(Platform::Vec2 world) const;
    void ShowPage(int page, float offset);
    Platform::Routine TurnPages(double seconds);

    Table::PointerPress press;
    Platform::Vec2 startLocation;
};

}  // namespace Shell
