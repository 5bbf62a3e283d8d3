#include "shell/instructions_dialog.h"

#include <algorithm>

#include "effects/screen_helpers.h"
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

const Effects::TextStyle kTitle{
    .size = 60, .color = Effects::kInkColour, .font = Platform::FontStyle::Bold};

// Left to right in reading order; the page numbers are the stored order.
constexpr InstructionsType kTabOrder[] = {InstructionsType::Overview,  InstructionsType::GamePlay,
                                          InstructionsType::GameTypes, InstructionsType::Scoring,
                                          InstructionsType::Online,    InstructionsType::Credits};
constexpr Vec2 kTabSize{262, 84};
constexpr float kTabGap = 16;
constexpr float kTabsY = 330;
constexpr Vec3 kContentAt{0, -115, 0};
constexpr Vec2 kContentSize{1660, 690};
constexpr Vec2 kFrameBorder{24, 24};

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
    Effects::Label(panel, "Help", kTitle, {0, 440, 0}, {900, 80});
    Platform::Button& close = Effects::MakeButton(panel, "Close", "", Effects::ButtonStyle::Round,
                                                  {100, 100}, {830, 445, 0});
    Effects::Picture(close.GetElement(), "Icon", "Icons/Close", {64, 64}, {0, 4, 0},
                     Effects::kInkColour);
    close.onClick.Subscribe(&dialog, [&dialog] { dialog.DismissSelected(); });

    const float tabsWidth =
        static_cast<float>(std::size(kTabOrder)) * (kTabSize.x + kTabGap) - kTabGap;
    float x = -tabsWidth / 2 + kTabSize.x / 2;
    for (InstructionsType type : kTabOrder) {
        dialog.pages[Index(type)] = PageText(type);
        Platform::Button& tab =
            Effects::MakeButton(panel, "Tab" + TabTitle(type), TabTitle(type),
                                Effects::ButtonStyle::Secondary, kTabSize, {x, kTabsY, 0});
        tab.onClick.Subscribe(&dialog, [&dialog, type] { dialog.InstructionsSelected(type); });
        // The selected tab turns gold: a face laid over the button, under its caption.
        Element& mark =
            Effects::Picture(tab.GetElement(), "Selected", "UI/Button-Primary", kTabSize);
        mark.SetAsFirstSibling();
        mark.SetActive(false);
        dialog.selectedImages[Index(type)] = &mark;
        x += kTabSize.x + kTabGap;
    }

    Effects::Panel(panel, "Frame", Effects::PanelStyle::Paper, kContentSize + kFrameBorder * 2,
                   kContentAt);
    Element& viewport = panel.CreateChild("Content");
    viewport.SetSize(kContentSize);
    viewport.SetLocalPosition(kContentAt);
    // Takes the drags anywhere on the page, and hides the text scrolled out of view.
    viewport.AddComponent<Platform::Image>("", Platform::Color{0, 0, 0, 0});
    viewport.AddComponent<Platform::RectMask>();
    auto& scroll = viewport.AddComponent<Platform::ScrollRect>();
    scroll.SetHorizontal(false);
    scroll.SetVertical(true);
    Element& content = viewport.CreateChild("ContentPage");
    content.SetSize(kContentSize);
    scroll.SetContent(&content);
    dialog.contentPage = &content;
    dialog.scrollRect = &scroll;
    ScrollIndicator::Build(panel, scroll, kContentAt + Vec3{kContentSize.x / 2 - 6, 0, 0},
                           kContentSize.y - 20);
    return dialog;
}

void InstructionsDialog::Start() {
    if (contentPage) {
        initialSize = contentPage->Size().y;
    }
    InstructionsSelected(InstructionsType::Overview);
}

void InstructionsDialog::InstructionsSelected(InstructionsType type) {
    if (Index(type) >= kPageCount || !contentPage) {
        return;
    }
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
    const std::string text = Platform::Resources::LoadText(pages[Index(type)]).value_or("");
    const float width = contentPage->Size().x - 2 * kPageMargin;
    Element& page =
        BuildHelpPage(*contentPage, ParseHelpPage(text), width, initialSize - 2 * kPageMargin);
    activePage = &page;
    const float height = page.Size().y + 2 * kPageMargin;
    contentPage->SetSize({contentPage->Size().x, std::max(height, initialSize)});
    page.SetLocalPosition({});
    page.SetActive(true);
    // A new page is read from its top.
    if (scrollRect) {
        scrollRect->SetVerticalNormalizedPosition(1);
    }
}

void InstructionsDialog::Update() {
    if (!scrollRect || !contentPage || Closing()) {
        return;
    }
    Platform::EventSystem& events = GetEngine().Events();
    if (events.Modals().Top() != &GetElement()) {
        return;
    }
    const float span = contentPage->Size().y - scrollRect->GetElement().Size().y;
    if (span <= 0) {
        return;
    }
    const float step = kKeyScrollStep / span;
    const float position = scrollRect->VerticalNormalizedPosition();
    if (events.KeyDown(Platform::Key::Down)) {
        scrollRect->SetVerticalNormalizedPosition(std::max(0.0f, position - step));
    } else if (events.KeyDown(Platform::Key::Up)) {
        scrollRect->SetVerticalNormalizedPosition(std::min(1.0f, position + step));
    }
}

}  // namespace Shell
