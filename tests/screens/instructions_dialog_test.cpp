// The help: its text's shape gives each line's kind (title, heading, paragraph, set-in line, key
// row); the dialog opens on the overview, shows exactly the selected tab's mark and page, grows
// its content area for a long page and gives it back its first height for a short one, and the
// Up and Down keys scroll a long page.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/resources.h"
#include "platform/headless/headless_host.h"
#include "platform/scene/engine.h"
#include "shell/help_page.h"
#include "shell/instructions_dialog.h"

namespace {

using Kind = Shell::HelpBlock::Kind;
using Shell::HelpBlock;
using Shell::InstructionsDialog;
using Shell::InstructionsType;

// Checks the help from its text to its scrolling. The parser is tested alone on a small sample;
// the dialog then runs on a headless host, where tests open it, choose a page by a tap or a direct
// call, run a frame and read the dialog's own fields. Expected page titles are read from the same
// resources the dialog names, so rewording a page's first line needs no change here.
TEST(HelpPageText, EachLineTakesTheKindItsShapeGives) {
    // The blank lines matter as much as the words. "Card values" has a blank line above and text
    // below, which makes it a heading, while "Below it" follows directly on another line and stays
    // a paragraph.
    const char* text =
        "Scoring\n"
        "\n"
        "Card values\n"
        "Jack, queen and king 10.\n"
        "  Your hand: 4H 5H 6H\n"
        "\n"
        "Example 1: Regular\n"
        "Space       select the card\n"
        "\n"
        "Not a heading, it ends with a stop.\n"
        "Below it\n"
        "\n"
        "Last line alone\n";
    // The last field is true where a blank line came before the block: true for "Card values",
    // false for the line under it. Indented text loses its leading spaces, and a row is split at
    // its run of spaces into key and description.
    const std::vector<HelpBlock> expected = {
        {Kind::Title, "Scoring", "", false},
        {Kind::Heading, "Card values", "", true},
        {Kind::Paragraph, "Jack, queen and king 10.", "", false},
        {Kind::Indented, "Your hand: 4H 5H 6H", "", false},
        {Kind::Heading, "Example 1: Regular", "", true},
        {Kind::Row, "Space", "select the card", false},
        {Kind::Paragraph, "Not a heading, it ends with a stop.", "", true},
        {Kind::Paragraph, "Below it", "", false},
        // Nothing under it: not a heading.
        {Kind::Paragraph, "Last line alone", "", true},
    };
    const std::vector<HelpBlock> blocks = Shell::ParseHelpPage(text);
    // Must stop the test on a mismatch, because the loop below indexes both lists by the size of
    // one.
    ASSERT_EQ(blocks.size(), expected.size());
    for (size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(blocks[i], expected[i]) << "block " << i << ": " << blocks[i].text;
    }
}

class InstructionsDialogTest : public ::testing::Test {
protected:
    InstructionsDialogTest() { canvas.AddComponent<Platform::Canvas>(); }

    InstructionsDialog& Open() {
        InstructionsDialog& dialog = InstructionsDialog::Open(canvas);
        // Lets the opening run for 0.8 s of game time before a test measures sizes or taps a tab.
        host.RunFor(0.8);
        return dialog;
    }

    void TapTab(InstructionsDialog& dialog, InstructionsType type) {
        // Tabs are found by element name, "Tab" followed by the tab's title, so renaming either
        // one breaks this lookup.
        Platform::Element* tab = dialog.Panel()->Find("Tab" + InstructionsDialog::TabTitle(type));
        ASSERT_NE(tab, nullptr);
        const Platform::Vec3 at = tab->WorldPosition();
        host.Tap({at.x, at.y});
    }

    static float PageHeight(const InstructionsDialog& dialog) {
        return dialog.activePage ? dialog.activePage->Size().y : 0;
    }

    // The titles of the pages under the content area: exactly one, the selected one's.
    static std::vector<std::string> PageTitles(const InstructionsDialog& dialog) {
        std::vector<std::string> titles;
        Platform::Element& content = *dialog.contentPage;
        for (size_t i = 0; i < content.ChildCount(); ++i) {
            Platform::Element* page = content.Child(i);
            // A replaced page can still be a child of the content area while it waits to be
            // destroyed; counting it would show two titles after a tab change.
            if (page->IsPendingDestroy()) {
                continue;
            }
            // The first text found in a page counts as its title. A page without text still adds
            // an entry, so a stray empty page makes the comparison fail.
            const auto* title = page->GetComponentInChildren<Platform::Text>();
            titles.push_back(title ? title->GetText() : "<none>");
        }
        return titles;
    }

    static std::string FirstLine(InstructionsType type) {
        const std::string text =
            Platform::Resources::LoadText(InstructionsDialog::PageText(type)).value_or("");
        // If the text has no line break, find gives npos and substr returns the whole of it. A
        // page that fails to load gives an empty string.
        return text.substr(0, text.find('\n'));
    }

    static std::vector<bool> Marks(const InstructionsDialog& dialog) {
        std::vector<bool> marks;
        for (const auto& image : dialog.selectedImages) {
            // A missing image counts as not shown. The position in the list is the page's
            // InstructionsType value.
            marks.push_back(image && image->ActiveSelf());
        }
        return marks;
    }

    Platform::Headless::HeadlessHost host;
    Platform::Element& canvas = host.GetEngine().CreateRoot("Canvas");
};

TEST_F(InstructionsDialogTest, ShowsTheSelectedPageAndSizesTheContentToIt) {
    InstructionsDialog& dialog = Open();
    // The height to return to for short pages, read before any tab is tapped.
    const float initial = dialog.initialSize;
    const float width = dialog.contentPage->Size().x;
    ASSERT_GT(initial, 0);
    EXPECT_EQ(dialog.Selected(), InstructionsType::Overview);
    EXPECT_EQ(Marks(dialog), (std::vector<bool>{true, false, false, false, false, false}));
    EXPECT_EQ(PageTitles(dialog), std::vector<std::string>{FirstLine(InstructionsType::Overview)});

    struct Step {
        InstructionsType type;
        bool longPage;
    };
    // Long, short, long, short again, then every other page.
    const Step steps[] = {{InstructionsType::Scoring, true},   {InstructionsType::Online, false},
                          {InstructionsType::GameTypes, true}, {InstructionsType::Online, false},
                          {InstructionsType::GamePlay, true},  {InstructionsType::Credits, true},
                          {InstructionsType::Overview, true}};
    for (const Step& step : steps) {
        const std::string title = InstructionsDialog::TabTitle(step.type);
        SCOPED_TRACE(title);
        TapTab(dialog, step.type);
        // The page is checked one frame after the tap, so the new height and scroll position must
        // be settled by then.
        host.Step();
        EXPECT_EQ(dialog.Selected(), step.type);
        std::vector<bool> marks(InstructionsDialog::kPageCount, false);
        // Built afresh for each step with a single true, so a mark left on the previous tab fails
        // the comparison as well.
        marks[static_cast<size_t>(step.type)] = true;
        EXPECT_EQ(Marks(dialog), marks);
        EXPECT_EQ(PageTitles(dialog), std::vector<std::string>{FirstLine(step.type)});
        const float height = dialog.contentPage->Size().y;
        EXPECT_EQ(dialog.contentPage->Size().x, width);
        if (step.longPage) {
            EXPECT_GT(height, initial);
            // As tall as the page and its margins, and read from the top.
            EXPECT_FLOAT_EQ(height, PageHeight(dialog) + 2 * InstructionsDialog::kPageMargin);
            // 1 is the top of the page and 0 its end, so a scroll position kept from the page
            // before would show here.
            EXPECT_FLOAT_EQ(dialog.scrollRect->VerticalNormalizedPosition(), 1);
        } else {
            // Compared exactly: the first height has to come back unchanged, even after a long
            // page has stretched the area.
            EXPECT_EQ(height, initial);
        }
    }
}

TEST_F(InstructionsDialogTest, TheUpAndDownKeysScrollALongPage) {
    InstructionsDialog& dialog = Open();
    // Calls the selection directly, without a tap, since this test is about the keys. Scoring is
    // one of the pages taller than the view.
    dialog.ScoringSelected();
    host.Step();
    Platform::ScrollRect& scroll = *dialog.scrollRect;
    ASSERT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1);
    host.PressKey(Platform::Key::Down);
    host.PressKey(Platform::Key::Down);
    const float down = scroll.VerticalNormalizedPosition();
    // The part of the page that does not fit in the view. It turns the normalised position into a
    // distance: with a span of 500, a position of 0.9 means 50 scrolled down from the top.
    const float span = dialog.contentPage->Size().y - scroll.GetElement().Size().y;
    EXPECT_NEAR((1 - down) * span, 2 * InstructionsDialog::kKeyScrollStep, 0.5f);
    host.PressKey(Platform::Key::Up);
    EXPECT_NEAR((1 - scroll.VerticalNormalizedPosition()) * span,
                InstructionsDialog::kKeyScrollStep, 0.5f);
    // One step is left after two Downs and one Up, so the first of these presses reaches the top
    // and the other two must not push the position past 1.
    for (int i = 0; i < 3; ++i) {
        host.PressKey(Platform::Key::Up);
    }
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1);
}

}  // namespace
