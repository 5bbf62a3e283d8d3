/*
 * Builds the pages that introduce the practice game and hands them to an IntroDialog, which turns
 * them. Pages supplies the words and card names as plain data, with the first text coming from
 * Welcome. BuildPage turns each entry into a title, a row of pictures and a text, and PictureRow
 * works out where the pictures go. OpenTutorialIntroduction then adds the dots, the hint and the
 * Next button before it passes the pages on.
 */
#include "shell/tutorial_introduction.h"

#include <string>
#include <vector>

#include "effects/bump.h"
#include "effects/screen_helpers.h"
#include "game/panel_fit.h"
#include "persistence/game_access_layer.h"
#include "persistence/settings_access_layer.h"
#include "platform/scene/button.h"
#include "table/card_artwork.h"

namespace Shell {

using Platform::Element;
using Platform::Vec2;
using Platform::Vec3;

namespace {

constexpr Vec2 kPanelSize{1400, 900};
constexpr Vec2 kPageSize{1300, 700};
constexpr float kPageOffset = 160;  // far enough to read as a page turning
constexpr float kPageFade = 0.25f;
constexpr float kCardGap = 16;
constexpr float kMeldGap = 80;  // between two melds of a row
// Stands in a list of pictures as a wider space, not as a card.
constexpr const char* kGap = "|";

const Effects::TextStyle kPageTitle{
    .size = 56, .color = Effects::kInkColour, .font = Platform::FontStyle::Bold};
const Effects::TextStyle kPageText{.size = 36, .color = Effects::kInkColour};
const Effects::TextStyle kDotsStyle{.size = 34, .color = {0.45f, 0.22f, 0.05f, 1}, .wrap = false};
const Effects::TextStyle kHint{.size = 26, .color = {0.25f, 0.2f, 0.15f, 0.7f}};

// The content of one page, kept apart from its layout so that BuildPage can treat all pages alike.
struct PageText {
    std::string title;
    std::vector<std::string> pictures;  // card faces (kGap between melds), or one picture
    std::string text;
};

std::string Welcome() {
    std::string text =
        "Your first game is a practice game of rummy against one computer player, who plays "
        "gently while you learn.";
    // The starting scores are mentioned only in the Regular mode; in other modes the text ends
    // after the first sentence.
    if (Persistence::GameAccessLayer::GetCurrentGameMode() == RummyLibrary::GameMode::Regular) {
        text += " You start with " +
                std::to_string(Persistence::SettingsAccessLayer::GetFTUEUserScore()) +
                " points and the computer with " +
                std::to_string(Persistence::SettingsAccessLayer::GetFTUEOpponentScore()) +
                ": the first to reach 500 wins.";
    }
    return text;
}

// The order here is the order of the pages. There are five entries, and kTutorialPageCount in the
// header has to agree with them.
std::vector<PageText> Pages() {
    return {
        {"Welcome to Rummy Table", {"Modes/Regular"}, Welcome()},
        {"Draw a card",
         {"Cards/Back-Default", "9S"},
         "Every turn starts with a draw. Tap the deck for its top card, or tap a card of the "
         "discard pile. A card from deeper in the pile brings every card above it along, and "
         "must go into a meld or a layoff this turn."},
        {"Lay down melds",
         {"7H", "7C", "7D", kGap, "4S", "5S", "6S"},
         "Three or four cards of one rank, or three or more cards of one suit in a row, make a "
         "meld. Move them from your hand to the meld area and lay them down. A card that fits a "
         "meld already on the table can be laid off onto it, whoever laid the meld."},
        {"Jokers",
         {"5H", "0J", "7H"},
         "A joker stands for any card a meld needs: here it is the 6 of hearts. Where it could "
         "be more than one card, you choose which."},
        {"Discard and score",
         {"KD", "QD", "5C"},
         "End your turn by throwing one card onto the discard pile. The hand ends when a player "
         "has no cards left: every card you laid down counts for you, every card still in your "
         "hand counts against you."},
    };
}

// A row of card faces, or one picture, centred at `at`.
void PictureRow(Element& page, const std::vector<std::string>& pictures, Vec3 at) {
    // A lone name with a slash is a picture in its own right: "Modes/Regular" is drawn 280 by 280,
    // while one under "Cards/" keeps the card size. A lone card such as "9S" has no slash and goes
    // through the row code below.
    if (pictures.size() == 1 && pictures[0].find('/') != std::string::npos) {
        const std::string& sprite = pictures[0];
        const Vec2 size = sprite.rfind("Cards/", 0) == 0 ? Table::kCardSize : Vec2{280, 280};
        Effects::Picture(page, "Picture", sprite, size, at);
        return;
    }
    const float width = Table::kCardSize.x;
    auto step = [width](const std::string& picture) {
        // The card before a gap has already added kCardGap, so the marker adds only the rest: 16 +
        // 64 makes the 80 of kMeldGap.
        return picture == kGap ? kMeldGap - kCardGap : width + kCardGap;
    };
    // Each card adds a space after itself, and starting at minus one space takes the last one off.
    // Six cards 100 wide with one meld gap give -16 + 6 x 116 + 64 = 744, so the row starts 372
    // left of the centre.
    float total = -kCardGap;
    for (const std::string& picture : pictures) {
        total += step(picture);
    }
    float x = at.x - total / 2;
    for (const std::string& picture : pictures) {
        if (picture != kGap) {
            // A name with a slash is already a full sprite path, as with "Cards/Back-Default"; a
            // bare "9S" becomes "Cards/9S".
            const std::string sprite =
                picture.find('/') != std::string::npos ? picture : "Cards/" + picture;
            // `x` is the card's left edge, while a picture is placed by its centre, hence the half
            // width.
            Effects::Picture(page, "Card", sprite, Table::kCardSize, {x + width / 2, at.y, 0});
        }
        x += step(picture);
    }
}

Element& BuildPage(Element& panel, const PageText& content, int index) {
    // The index counts from 0 and the element's name from 1, so the first page is "Page1".
    Element& page = panel.CreateChild("Page" + std::to_string(index + 1));
    page.SetSize(kPageSize);
    page.SetLocalPosition({0, 40, 0});
    Effects::Label(page, content.title, kPageTitle, {0, 290, 0}, {1200, 80});
    // A 280 high picture covers -60 to 220 here, between the text, whose box starts at -85, and
    // the title, whose box ends at 250.
    PictureRow(page, content.pictures, {0, 80, 0});
    Effects::Label(page, content.text, kPageText, {0, -200, 0}, {1180, 230});
    auto& bump = page.AddComponent<Effects::Bump>();
    bump.bump.FadeIn = kPageFade;
    return page;
}

}  // namespace

IntroDialog& OpenTutorialIntroduction(Element& opener) {
    auto& dialog = Effects::OpenDialog<IntroDialog>(opener, kPanelSize);
    Element& panel = *dialog.Panel();
    std::vector<Element*> pages;
    for (const PageText& page : Pages()) {
        // The size is read before the vector grows, so the first page gets index 0.
        pages.push_back(&BuildPage(panel, page, static_cast<int>(pages.size())));
    }
    dialog.pageOffset = kPageOffset;
    dialog.pageDots = Effects::Label(panel, "", kDotsStyle, {-380, -370, 0}, {400, 60})
                          .GetComponent<Platform::Text>();
    Effects::Label(panel, "Tap or swipe to turn the page", kHint, {0, -370, 0}, {520, 40});
    Platform::Button& next = Effects::MakeButton(
        panel, "Next", "Next", Effects::ButtonStyle::Primary, {260, 96}, {500, -370, 0});
    // The page turn plays the tap itself, however it is asked for.
    next.SetTapSound("");
    next.onClick.Subscribe(&dialog, [&dialog] { dialog.MoveToNextPage(); });
    // Taken from the button so that the dialog can change the words on it.
    dialog.nextCaption = next.GetElement().Find("Label")->GetComponent<Platform::Text>();
    // The offset, the dots and the caption are all in place before the dialog receives its pages.
    // The vector is local, but the elements it points to belong to the panel.
    dialog.SetPages(pages);
    // Held upright, the pages grow to the window's width.
    Game::PanelFit::Add(dialog);
    return dialog;
}

}  // namespace Shell
