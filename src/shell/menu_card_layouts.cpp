/*
 * Builds the main menu's cards and panels as element trees. The three card builders start from a
 * shared face of paper, header, title and picture, add their own parts, and store pointers to the
 * changeable parts in the card component's fields. Each builder is wrapped in a template: the game
 * strip instantiates the resume card at once as its first slot and passes the other two templates
 * to GameTypeOptions. The first-time panel uses the same GameTypeOptions component, but with two
 * buttons in place of cards.
 */
#include "shell/menu_card_layouts.h"

#include <string>
#include <vector>

#include "effects/screen_helpers.h"
#include "game/mode_titles.h"
#include "platform/scene/engine.h"
#include "shell/game_variant_menu_card.h"
#include "shell/locked_menu_card.h"
#include "shell/main_menu_scroll_manager.h"
#include "shell/resume_game_menu_card.h"
#include "shell/store_layout.h"

namespace Shell {

using Platform::Element;
using Platform::Vec3;
using RummyLibrary::GameMode;

namespace {

const Effects::TextStyle kTitle{.size = 36,
                                .color = Platform::Color::White(),
                                .font = Platform::FontStyle::Bold,
                                .wrap = false};
const Effects::TextStyle kBody{.size = 27, .color = Effects::kInkColour};
const Effects::TextStyle kCaption{.size = 26, .color = {0.45f, 0.4f, 0.34f, 1}, .wrap = false};
const Effects::TextStyle kFigure{
    .size = 46, .color = Effects::kInkColour, .font = Platform::FontStyle::Bold, .wrap = false};
constexpr Platform::Color kGreen{0.16f, 0.45f, 0.3f, 1};
const Effects::TextStyle kNote{
    .size = 28, .color = kGreen, .font = Platform::FontStyle::Bold, .wrap = false};

// Heights are measured from the card's centre, so its 580 units run from 290 down to -290. The
// 72-high header at 236 spans 272 to 200, the picture 196 to -40, the 76-high description -54 to
// -130 and the footer -153 to -271. Moving or resizing one of them means checking its neighbours.
constexpr float kHeaderY = 236;
constexpr float kPictureY = 78;
constexpr float kPictureSide = 236;
constexpr float kDescriptionY = -92;
constexpr float kFooterY = -212;
constexpr Platform::Vec2 kFooterSize{330, 118};
// The resume card has more rows, so its picture is smaller and higher: 190 units at 98 span 193 to
// 3. Its 148-high footer at -200 spans -126 to -274, which leaves the space between them for the
// names and the record.
constexpr float kResumePictureSide = 190;
constexpr float kResumePictureY = 98;
constexpr float kResumeFooterY = -200;
const Effects::TextStyle kName{
    .size = 34, .color = Effects::kInkColour, .font = Platform::FontStyle::Bold, .wrap = false};
const Effects::TextStyle kRecord{
    .size = 30, .color = Effects::kInkColour, .font = Platform::FontStyle::Bold, .wrap = false};
const Effects::TextStyle kScoreCaption{.size = 26, .color = {1, 1, 1, 0.8f}, .wrap = false};
// Two lines of it (both opponents of a three-player game) fit the footer.
const Effects::TextStyle kScore{.size = 40,
                                .color = Platform::Color::White(),
                                .font = Platform::FontStyle::Bold,
                                .wrap = false};

// Calls `sprite` for each mode from 0 to DealerGambit, so that entry n belongs to mode number n.
// This relies on DealerGambit being the highest number; a mode added after it would get no entry
// until the bound is moved.
std::vector<std::string> ByMode(std::string (*sprite)(GameMode)) {
    std::vector<std::string> sprites;
    for (int mode = 0; mode <= static_cast<int>(GameMode::DealerGambit); ++mode) {
        sprites.push_back(sprite(static_cast<GameMode>(mode)));
    }
    return sprites;
}

// Ignores the mode. It has this signature only so that ByMode can fill a list with the same paper
// for each mode.
std::string PaperSprite(GameMode) {
    return "UI/Panel";
}

// The names must stay in the order of the Difficulty numbers, because the lists are looked up by
// that number. With the prefix "Badges/Difficulty-", entry 2 is "Badges/Difficulty-Hard".
std::vector<std::string> ByDifficulty(const std::string& prefix) {
    std::vector<std::string> sprites;
    for (const char* name : {"Easy", "Medium", "Hard", "Expert"}) {
        sprites.push_back(prefix + name);
    }
    return sprites;
}

// The paper, the header and the picture every mode card has.
struct CardFace {
    // These pointers are not owned here; the struct only carries them from BuildCardFace to the
    // builder that stores them in its card.
    Platform::Image* base;
    Platform::Image* header;
    Platform::Text* title;
    Platform::Image* picture;
};

// Gives the root the card size, the paper image and the button, then adds the header and picture
// as children. The title is left blank and the picture starts as "Modes/Regular"; the calling
// builder either sets them or hands them to its card.
CardFace BuildCardFace(Element& root) {
    root.SetSize(kMenuCardSize);
    auto& base = root.AddComponent<Platform::Image>("UI/Panel");
    // The border keeps the corners of the paper unstretched when the sprite is drawn at 380 x 580.
    base.SetBorder(Effects::BorderOf("UI/Panel"));
    root.AddComponent<Platform::Button>().SetLooks(PaperCardLooks("UI/Panel"));
    Element& header =
        Effects::Panel(root, "Header", Effects::PanelStyle::Header, {340, 72}, {0, kHeaderY, 0});
    auto* title =
        Effects::Label(header, "", kTitle, {0, 2, 0}, {320, 60}).GetComponent<Platform::Text>();
    auto* picture = Effects::Picture(root, "Picture", "Modes/Regular", {kPictureSide, kPictureSide},
                                     {0, kPictureY, 0})
                        .GetComponent<Platform::Image>();
    return {&base, header.GetComponent<Platform::Image>(), title, picture};
}

// Won and lost side by side, each a figure over its caption.
void BuildStatistics(Element& layer, StatisticsLayers& statistics) {
    // Won goes to the left at -80 and lost to the right at 80. With boxes 150 wide they cover -155
    // to -5 and 5 to 155, which fits the 330-wide footer with a gap of 10 between them.
    for (const bool won : {true, false}) {
        const float x = won ? -80 : 80;
        auto* figure = Effects::Label(layer, "0", kFigure, {x, 12, 0}, {150, 56})
                           .GetComponent<Platform::Text>();
        Effects::Label(layer, won ? "won" : "lost", kCaption, {x, -34, 0}, {150, 34});
        (won ? statistics.wonLabel : statistics.lostLabel) = figure;
    }
}

// The footer's three faces (never played, statistics, in progress) are separate children that
// share the same space. Each is handed to the card as a layer, so a whole face can be switched
// through one element; the choice between them is not made here.
void BuildGameVariantCard(Element& root) {
    const CardFace face = BuildCardFace(root);
    auto& card = root.AddComponent<GameVariantMenuCard>();
    card.type = RummyLibrary::MenuCardType::GameMode;
    card.baseImage = face.base;
    // Both sprite lists are indexed by mode number, so they must be built by the same loop to stay
    // in step.
    card.baseSprites = ByMode(&PaperSprite);
    card.gameTypeImage = face.picture;
    card.gameTypeSprites = ByMode(&Game::ModePicture);
    card.titleLabel = face.title;
    card.descriptionLabel = Effects::Label(root, "", kBody, {0, kDescriptionY, 0}, {330, 76})
                                .GetComponent<Platform::Text>();

    Element& footer =
        Effects::Panel(root, "Footer", Effects::PanelStyle::Inset, kFooterSize, {0, kFooterY, 0});
    Element& never = footer.CreateChild("NeverPlayed");
    // The icon covers -140 to -96 and the note beside it -87 to 143, so the pair sits inside the
    // footer's half-width of 165. The locked card's footer uses the same placing.
    Effects::Picture(never, "Icon", "Icons/Play", {44, 44}, {-118, 0, 0}, kGreen);
    Effects::Label(never, "Never played", kNote, {28, 0, 0}, {230, 50});
    card.statistics.neverPlayedLayer = &never;

    Element& stats = footer.CreateChild("Statistics");
    BuildStatistics(stats, card.statistics);
    card.statistics.gameStatsLayer = &stats;

    Element& resume = footer.CreateChild("InProgress");
    // Three lines in the footer's height: the note, the scores, their captions.
    Effects::Label(resume, "Game in progress", kNote, {0, 38, 0}, {320, 36});
    // The first pass fills the player's column on the left, the second the opponent's on the
    // right. The conditional after the labels picks which card field receives the figure.
    for (const bool player : {true, false}) {
        const float x = player ? -80 : 80;
        auto* figure = Effects::Label(resume, "0", kFigure, {x, -2, 0}, {150, 46})
                           .GetComponent<Platform::Text>();
        Effects::Label(resume, player ? "you" : "them", kCaption, {x, -38, 0}, {150, 28});
        (player ? card.playerLabel : card.opponentLabel) = figure;
    }
    card.resumeLayer = &resume;
}

// The saved game: "Continue" on a band of the strength's colour, the mode's picture with the
// strength's medal on its corner, the mode and the strength by name, the record at that strength
// and the scores.
void BuildResumeCard(Element& root) {
    // This card carries two components on one element: MainMenuCard holds the type and the tap
    // event that the strip subscribes to, while ResumeGameMenuCard holds the saved game's parts.
    // The strip's tap handler gets from the first to the second through their shared element, so
    // both must stay on the root.
    const CardFace face = BuildCardFace(root);
    root.AddComponent<MainMenuCard>().type = RummyLibrary::MenuCardType::GameMode;
    auto& card = root.AddComponent<ResumeGameMenuCard>();
    // The header's text is fixed and is not handed to the card. The card's titleLabel is a
    // separate label below the picture.
    face.title->SetText("Continue");
    card.baseImage = face.base;
    // One entry for each of the four strengths, all the same paper, so the base image looks alike
    // at each strength.
    card.difficultySprites = std::vector<std::string>(4, "UI/Panel");
    // The record's layers keep the paper: the strength's own picture is set after them.
    card.statsSprite = card.neverPlayedSprite = "UI/Panel";
    // The strength shows in the header band instead: the list holds "UI/Panel-Header-Easy" to
    // "UI/Panel-Header-Expert".
    card.labelImage = face.header;
    card.labelSprites = ByDifficulty("UI/Panel-Header-");
    // Overrides the size and place that BuildCardFace gave the picture, which are too large for
    // this card's extra rows.
    face.picture->GetElement().SetSize({kResumePictureSide, kResumePictureSide});
    face.picture->GetElement().SetLocalPosition({0, kResumePictureY, 0});
    // Despite its name, this field takes the mode's picture, not a text.
    card.gameModeLabel = face.picture;
    card.gameModeLabelSprites = ByMode(&Game::ModePicture);
    // The picture's lower right corner lies at (95, 3). The 88-unit medal centred on (112, 24)
    // covers 68 to 156 across and -20 to 68 up, so it overlaps that corner.
    card.difficultyLabelImage =
        Effects::Picture(root, "Difficulty", "Badges/Difficulty-Easy", {88, 88}, {112, 24, 0})
            .GetComponent<Platform::Image>();
    card.difficultyLabelSprites = ByDifficulty("Badges/Difficulty-");
    card.titleLabel =
        Effects::Label(root, "", kName, {0, -26, 0}, {340, 44}).GetComponent<Platform::Text>();
    card.difficultyLabel =
        Effects::Label(root, "", kCaption, {0, -62, 0}, {340, 34}).GetComponent<Platform::Text>();

    // The record and the "No finished games yet" line below share the same position, since they
    // are alternatives: one is the card's gameStatsLayer, the other its neverPlayedLayer.
    Element& record = root.CreateChild("Record");
    record.SetLocalPosition({0, -102, 0});
    for (const bool won : {true, false}) {
        const float x = won ? -82 : 82;
        // Here caption and figure stand on one line, offset to either side of the column's centre:
        // for won, x is -82, so the caption is centred at -108 and the figure at -54.
        Effects::Label(record, won ? "won" : "lost", kCaption, {x - 26, 0, 0}, {80, 34});
        auto* figure = Effects::Label(record, "0", kRecord, {x + 28, 0, 0}, {70, 40})
                           .GetComponent<Platform::Text>();
        (won ? card.wonLabel : card.lostLabel) = figure;
    }
    card.gameStatsLayer = &record;
    Element& first = root.CreateChild("FirstAtStrength");
    first.SetLocalPosition({0, -102, 0});
    Effects::Label(first, "No finished games yet", kCaption, {}, {340, 34});
    card.neverPlayedLayer = &first;

    // Taller than kFooterSize, because a score box of 100 units has to fit under its caption.
    Element& footer = Effects::Panel(root, "Footer", Effects::PanelStyle::Inset, {330, 148},
                                     {0, kResumeFooterY, 0});
    for (const bool player : {true, false}) {
        const float x = player ? -80 : 80;
        Effects::Label(footer, player ? "you" : "them", kScoreCaption, {x, 50, 0}, {150, 30});
        auto* figure = Effects::Label(footer, "0", kScore, {x, -14, 0}, {150, 100})
                           .GetComponent<Platform::Text>();
        (player ? card.playerLabel : card.opponentLabel) = figure;
    }
}

// Uses the shared face with the picture and header tinted grey. The description and footer texts
// are fixed here, so the card gets only its type, paper, picture and title to work with.
void BuildLockedCard(Element& root) {
    const CardFace face = BuildCardFace(root);
    auto& card = root.AddComponent<LockedMenuCard>();
    card.type = RummyLibrary::MenuCardType::Locked;
    card.baseImage = face.base;
    card.baseSprites = ByMode(&PaperSprite);
    card.gameTypeImage = face.picture;
    card.gameTypeSprites = ByMode(&Game::ModePicture);
    card.titleLabel = face.title;
    face.picture->SetColor({0.55f, 0.55f, 0.55f, 0.6f});
    face.header->SetColor({0.5f, 0.5f, 0.5f, 1});
    // Centred on the same point as the mode's picture and about half its size, so the dimmed
    // picture stays visible around the lock.
    Effects::Picture(root, "Lock", "Icons/Lock", {120, 120}, {0, kPictureY, 0});
    Effects::Label(root, "Locked", kBody, {0, kDescriptionY, 0}, {330, 60});
    Element& footer =
        Effects::Panel(root, "Footer", Effects::PanelStyle::Inset, kFooterSize, {0, kFooterY, 0});
    Effects::Picture(footer, "Icon", "Icons/Lock", {44, 44}, {-118, 0, 0}, kGreen);
    Effects::Label(footer, "Tap to unlock", kNote, {28, 0, 0}, {230, 50});
}

}  // namespace

// The template is built on the first call and lives until the program ends. That matters because
// BuildGameSelection stores its address in the options, which must not outlive it.
const Platform::Template& GameVariantCardLayout() {
    static const Platform::Template layout("GameVariantMenuCard", &BuildGameVariantCard);
    return layout;
}

const Platform::Template& ResumeCardLayout() {
    static const Platform::Template layout("ResumeGameMenuCard", &BuildResumeCard);
    return layout;
}

const Platform::Template& LockedCardLayout() {
    static const Platform::Template layout("LockedMenuCard", &BuildLockedCard);
    return layout;
}

// Builds a scrolling strip: the strip element holds the scroll rect, the card manager and the
// options, and its Content child holds the row of cards. Only the resume slot is created here; the
// mode cards' templates are passed on for later use.
GameTypeOptions& BuildGameSelection(Element& parent, float y) {
    Element& strip = parent.CreateChild("GameSelection");
    // The anchors span the parent's width and meet at its middle height. A width delta of 0
    // therefore means exactly as wide as the parent, while the height is the delta itself: 580 +
    // 40 = 620.
    strip.SetAnchors({0, 0.5f}, {1, 0.5f});
    strip.SetSizeDelta({0, kMenuCardSize.y + 40});
    strip.SetAnchoredPosition({0, y});
    // The gaps between cards catch drags too.
    strip.AddComponent<Platform::Image>("UI/Fade", Platform::Color{0, 0, 0, 0});
    auto& scroll = strip.AddComponent<Platform::ScrollRect>();
    Element& content = strip.CreateChild("Content");
    content.SetSize({kMenuCardSize.x, kMenuCardSize.y});
    auto& row = content.AddComponent<Platform::LayoutGroup>(Platform::LayoutDirection::Row);
    row.SetSpacing(36);
    // With this padding and a spacing of 36, one card takes 80 + 380 + 80 = 540 units, and each
    // further card adds 416.
    row.SetPadding({.left = 80, .right = 80});
    row.SetAlignment(Platform::TextAlignment::MiddleLeft);
    row.SetFitContent(true);
    scroll.SetContent(&content);
    // The resume slot leads the strip.
    auto& manager = strip.AddComponent<MainMenuScrollManager>();
    auto* slot = Platform::Instantiate(ResumeCardLayout(), content).GetComponent<MainMenuCard>();
    manager.mainMenuCards.emplace_back(slot);
    auto& options = strip.AddComponent<GameTypeOptions>();
    // The resume slot is already child 0 of the content, so the mode cards count from 1.
    options.firstCardIndex = 1;
    // The handler captures the options by reference, which works because the strip holds both the
    // options and the slot. It reads them only when a tap comes, so the fields may be set after
    // this.
    slot->EventHandler.Subscribe(&options, [&options](MainMenuCard& card) {
        const auto* resume = card.GetElement().GetComponent<ResumeGameMenuCard>();
        // A slot without a board has no game to continue, so its tap does nothing. Otherwise the
        // tap goes on as a choice of the saved game's own variant.
        if (resume->Board() != nullptr) {
            options.GameModeTapped(resume->Board()->Config()->Variant(), card);
        }
    });
    options.contentTransform = &content;
    options.scrollRect = &scroll;
    options.gameMenuCard = &GameVariantCardLayout();
    options.lockedMenuCard = &LockedCardLayout();
    return options;
}

// Sets none of the card or scroll fields of GameTypeOptions; isFirstTime marks this use of the
// component. Both buttons call straight into it.
GameTypeOptions& BuildFirstTimePanel(Element& parent, float y) {
    Element& panel =
        Effects::Panel(parent, "FirstTime", Effects::PanelStyle::Paper, {1100, 560}, {0, y, 0});
    auto& options = panel.AddComponent<GameTypeOptions>();
    options.isFirstTime = true;
    Effects::Picture(panel, "Picture", "Modes/Regular", {220, 220}, {-360, 60, 0});
    Effects::Label(panel, "Welcome to the table!",
                   {.size = 52, .color = Effects::kInkColour, .font = Platform::FontStyle::Bold},
                   {120, 170, 0}, {700, 70});
    Effects::Label(panel,
                   "Learn rummy in a short guided game against a relaxed opponent: draw, lay "
                   "down melds, lay off and discard.",
                   {.size = 32, .color = Effects::kInkColour}, {120, 40, 0}, {700, 170});
    // The tutorial takes the same path as a tap for the regular mode. The button covers -80 to 380
    // and Skip -370 to -110, which leaves 30 units between them.
    Effects::MakeButton(panel, "Tutorial", "Play the tutorial", Effects::ButtonStyle::Primary,
                        {460, 110}, {150, -170, 0})
        .onClick.Subscribe(&options, [&options] { options.RegularModeTapped(); });
    Effects::MakeButton(panel, "Skip", "Skip", Effects::ButtonStyle::Secondary, {260, 110},
                        {-240, -170, 0})
        .onClick.Subscribe(&options, [&options] { options.SkipTutorialTapped(); });
    return options;
}

}  // namespace Shell
