/*
 * Builds the help dialog and swaps its pages. Open creates the parts without their final places,
 * and Arrange then sizes them for a wide or an upright window, again each time PanelFit calls it.
 * InstructionsSelected replaces the page under contentPage; it is reached from Start, from the
 * tabs and from Arrange, and relies on the width and initialSize that Arrange has set. Pages and
 * gold marks are stored by the type's number, while tabs are stored by their place in the row.
 * Update adds scrolling with the arrow keys.
 */
#include "shell/instructions_dialog.h"

#include <algorithm>

#include "effects/screen_helpers.h"
#include "game/panel_fit.h"
#include "platform/core/resources.h"
#include "platform/scene/button.h"
#include "platform/scene/canvas_group.h"
#include "platform/scene/engine_core.h"
#include "platform/scene/event_system.h"
#include "platform/scene/image.h"
#include "shell/help_page.h"
#include "shell/scroll_indicator.h"

namespace Shell {

using Platform::Element;
using Platform::Vec2;
using Platform::Vec3;

namespace {

// Left to right in reading order; the page numbers are the stored order.
constexpr InstructionsType kTabOrder[] = {InstructionsType::Overview,  InstructionsType::GamePlay,
                                          InstructionsType::GameTypes, InstructionsType::Scoring,
                                          InstructionsType::Online,    InstructionsType::Credits};
constexpr Vec2 kTabSize{262, 84};
constexpr float kTabGap = 16;
constexpr Vec2 kFrameBorder{24, 24};

// Where the dialog's parts go. Across: the six tabs in a row over a wide page. Upright (a phone
// held upright): the tabs in two rows of three over a tall page, so the panel fits the window at
// the size the text reads best.
struct Arrangement {
    Vec2 panel;
    ShellDialog::HeaderPlace header;
    size_t tabsPerRow = 0;
    float tabsY = 0;  // the first row's
    Vec3 content;
    Vec2 contentSize;
};

// The content is centred at -115 and 690 tall, so it reaches up to 230. The tabs, 84 tall around
// 330, end at 288, which leaves room for the frame's border of 24.
constexpr Arrangement kAcross{.panel = InstructionsDialog::kPanelSize,
                              .header = ShellDialog::kAcrossHeader,
                              .tabsPerRow = std::size(kTabOrder),
                              .tabsY = 330,
                              .content = {0, -115, 0},
                              .contentSize = {1660, 690}};
// Here the second row of tabs is centred at 590 and ends at 548, above the content's top at 520
// and its border at 544.
constexpr Arrangement kUpright{.panel = InstructionsDialog::kUprightPanelSize,
                               .header = {{0, 800, 0}, {700, 80}, {430, 805, 0}},
                               .tabsPerRow = 3,
                               .tabsY = 690,
                               .content = {0, -150, 0},
                               .contentSize = {920, 1340}};

// The enum's number is the index into pages and selectedImages, so a new type also needs room
// under kPageCount.
size_t Index(InstructionsType type) {
    return static_cast<size_t>(type);
}

}  // namespace

std::string InstructionsDialog::PageText(InstructionsType type) {
    switch (type) {
        case InstructionsType::Overview:
            return "Help/Overview";
        case InstructionsType::GamePlay:
            return "Help/GamePlay";
        case InstructionsType::Scoring:
            return "Help/Scoring";
        case InstructionsType::Credits:
            return "Help/Credits";
        case InstructionsType::GameTypes:
            return "Help/GameTypes";
        case InstructionsType::Online:
            return "Help/Online";
    }
    // Reached only by a number outside the enum; such a value gets the overview's text.
    return "Help/Overview";
}

std::string InstructionsDialog::TabTitle(InstructionsType type) {
    switch (type) {
        case InstructionsType::Overview:
            return "Overview";
        case InstructionsType::GamePlay:
            return "How to Play";
        case InstructionsType::Scoring:
            return "Scoring";
        case InstructionsType::Credits:
            return "Credits";
        case InstructionsType::GameTypes:
            return "Game Types";
        case InstructionsType::Online:
            return "Online";
    }
    return "";
}

InstructionsDialog& InstructionsDialog::Open(Element& opener) {
    auto& dialog = Effects::OpenDialog<InstructionsDialog>(opener, kPanelSize);
    Element& panel = *dialog.Panel();
    dialog.BuildHeader("Help");

    for (size_t index = 0; index < std::size(kTabOrder); ++index) {
        const InstructionsType type = kTabOrder[index];
        // Stored by type here but by position for the tabs below, because Arrange walks the tabs
        // in reading order.
        dialog.pages[Index(type)] = PageText(type);
        Platform::Button& tab = Effects::MakeButton(panel, "Tab" + TabTitle(type), TabTitle(type),
                                                    Effects::ButtonStyle::Secondary, kTabSize, {});
        tab.onClick.Subscribe(&dialog, [&dialog, type] { dialog.InstructionsSelected(type); });
        // The selected tab turns gold: a face laid over the button, under its caption.
        Element& mark =
            Effects::Picture(tab.GetElement(), "Selected", "UI/Button-Primary", kTabSize);
        // First among the siblings means drawn first, so the caption stays on top of the gold
        // face.
        mark.SetAsFirstSibling();
        mark.SetActive(false);
        dialog.selectedImages[Index(type)] = &mark;
        dialog.tabs[index] = &tab.GetElement();
    }

    dialog.contentFrame =
        &Effects::Panel(panel, "Frame", Effects::PanelStyle::Paper, kFrameBorder * 2, {});
    Element& viewport = panel.CreateChild("Content");
    // Takes the drags anywhere on the page, and hides the text scrolled out of view.
    viewport.AddComponent<Platform::Image>("", Platform::Color{0, 0, 0, 0});
    viewport.AddComponent<Platform::RectMask>();
    auto& scroll = viewport.AddComponent<Platform::ScrollRect>();
    scroll.SetHorizontal(false);
    scroll.SetVertical(true);
    Element& content = viewport.CreateChild("ContentPage");
    scroll.SetContent(&content);
    dialog.contentPage = &content;
    dialog.scrollRect = &scroll;
    // Comes last because Arrange uses the tabs, contentFrame, contentPage and scrollRect without
    // testing them.
    Game::PanelFit::Add(dialog, [&dialog](bool upright) { dialog.Arrange(upright); });
    return dialog;
}

void InstructionsDialog::Arrange(bool upright) {
    const Arrangement& shape = upright ? kUpright : kAcross;
    Element& panel = *Panel();
    panel.SetSize(shape.panel);
    PlaceHeader(shape.header);
    // There is one gap fewer than tabs. Across, 6 x 278 - 16 = 1652, just inside the 1660 of the
    // content; upright, 3 x 278 - 16 = 818.
    const float tabsWidth = static_cast<float>(shape.tabsPerRow) * (kTabSize.x + kTabGap) - kTabGap;
    for (size_t index = 0; index < tabs.size(); ++index) {
        // The remainder gives the column and the whole quotient the row. Upright, tab 4 falls in
        // column 1 of row 1, at y = 690 - 100 = 590.
        const auto column = static_cast<float>(index % shape.tabsPerRow);
        const auto row = static_cast<float>(index / shape.tabsPerRow);
        tabs[index]->SetLocalPosition(
            {-tabsWidth / 2 + kTabSize.x / 2 + column * (kTabSize.x + kTabGap),
             shape.tabsY - row * (kTabSize.y + kTabGap), 0});
    }
    contentFrame->SetSize(shape.contentSize + kFrameBorder * 2);
    contentFrame->SetLocalPosition(shape.content);
    Element& viewport = scrollRect->GetElement();
    viewport.SetSize(shape.contentSize);
    viewport.SetLocalPosition(shape.content);
    contentPage->SetSize(shape.contentSize);
    // The viewport's height, kept as the least height of the content for whichever page is shown.
    initialSize = shape.contentSize.y;
    // The indicator is built for one viewport size and place, so a new shape gets a new one and
    // the old must go first.
    if (scrollIndicator) {
        Platform::Destroy(scrollIndicator.Get());
    }
    scrollIndicator =
        &ScrollIndicator::Build(panel, *scrollRect,
                                shape.content + Vec3{shape.contentSize.x / 2 - 6, 0, 0},
                                shape.contentSize.y - 20)
             .GetElement();
    // The page again, wrapped to the new width.
    if (activePage) {
        InstructionsSelected(selected);
    }
}

void InstructionsDialog::Start() {
    InstructionsSelected(InstructionsType::Overview);
}

// Shows one page and marks its tab. A number out of range is ignored, since it would index past
// the arrays.
void InstructionsDialog::InstructionsSelected(InstructionsType type) {
    if (Index(type) >= kPageCount || !contentPage) {
        return;
    }
    // Remembered so that Arrange can build the same page again.
    selected = type;
    if (activePage) {
        Platform::Destroy(activePage.Get());
        activePage = nullptr;
    }
    for (size_t i = 0; i < kPageCount; ++i) {
        if (selectedImages[i]) {
            selectedImages[i]->SetActive(i == Index(type));
        }
    }
    // Text that cannot be loaded counts as empty: it parses to no blocks, and the page is blank at
    // its least height.
    const std::string text = Platform::Resources::LoadText(pages[Index(type)]).value_or("");
    // The margin is taken off both sides here and added back to the height below, so the centred
    // page keeps an even border.
    const float width = contentPage->Size().x - 2 * kPageMargin;
    Element& page =
        BuildHelpPage(*contentPage, ParseHelpPage(text), width, initialSize - 2 * kPageMargin);
    activePage = &page;
    const float height = page.Size().y + 2 * kPageMargin;
    // Never shorter than the viewport: a short page fills it exactly, and Update then finds
    // nothing to scroll.
    contentPage->SetSize({contentPage->Size().x, std::max(height, initialSize)});
    page.SetLocalPosition({});
    page.SetActive(true);
    // A new page is read from its top.
    if (scrollRect) {
        // 1 is the top and 0 the bottom. This follows the resizing because the position is a share
        // of the content's height.
        scrollRect->SetVerticalNormalizedPosition(1);
    }
}

void InstructionsDialog::Update() {
    if (!scrollRect || !contentPage || Closing()) {
        return;
    }
    Platform::EventSystem& events = GetEngine().Events();
    // With another dialog open on top, the arrow keys are not for this one.
    if (events.Modals().Top() != &GetElement()) {
        return;
    }
    // The distance the text can travel. It must be above zero before the division below.
    const float span = contentPage->Size().y - scrollRect->GetElement().Size().y;
    if (span <= 0) {
        return;
    }
    // Turns a fixed distance into a share of the span, so a long page and a short one move equally
    // far at each step.
    const float step = kKeyScrollStep / span;
    const float position = scrollRect->VerticalNormalizedPosition();
    if (events.KeyDown(Platform::Key::Down)) {
        // Down lowers the position, as 0 is the bottom; the limits stop a last, partial step at
        // the page's end.
        scrollRect->SetVerticalNormalizedPosition(std::max(0.0f, position - step));
    } else if (events.KeyDown(Platform::Key::Up)) {
        scrollRect->SetVerticalNormalizedPosition(std::min(1.0f, position + step));
    }
}

}  // namespace Shell
