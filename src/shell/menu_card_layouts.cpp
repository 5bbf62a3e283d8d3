#include "shell/menu_card_layouts.h"

#include <string>
#include <vector>

#include "effects/screen_helpers.h"
#include "game/mode_titles.h"
#include "platform/scene/engine.h"
#include "shell/game_variant_menu_card.h"
#include "shell/locked_menu_card.h"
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

constexpr float kHeaderY = 236;
constexpr float kPictureY = 78;
constexpr float kPictureSide = 236;
constexpr float kDescriptionY = -92;
constexpr float kFooterY = -212;
constexpr Platform::Vec2 kFooterSize{330, 118};

std::vector<std::string> ByMode(std::string (*sprite)(GameMode)) {
    std::vector<std::string> sprites;
    for (int mode = 0; mode <= static_cast<int>(GameMode::DealerGambit); ++mode) {
        sprites.push_back(sprite(static_cast<GameMode>(mode)));
    }
    return sprites;
}

std::string PaperSprite(GameMode) {
    return "UI/Panel";
}

// The paper, the header and the picture every mode card has.
struct CardFace {
    Platform::Image* base;
    Platform::Image* header;
    Platform::Text* title;
    Platform::Image* picture;
};

CardFace BuildCardFace(Element& root) {
    root.SetSize(kMenuCardSize);
    auto& base = root.AddComponent<Platform::Image>("UI/Panel");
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
    for (const bool won : {true, false}) {
        const float x = won ? -80 : 80;
        auto* figure = Effects::Label(layer, "0", kFigure, {x, 12, 0}, {150, 56})
                           .GetComponent<Platform::Text>();
        Effects::Label(layer, won ? "won" : "lost", kCaption, {x, -34, 0}, {150, 34});
        (won ? statistics.wonLabel : statistics.lostLabel) = figure;
    }
}

void BuildGameVariantCard(Element& root) {
    const CardFace face = BuildCardFace(root);
    auto& card = root.AddComponent<GameVariantMenuCard>();
    card.type = RummyLibrary::MenuCardType::GameMode;
    card.baseImage = face.base;
    card.baseSprites = ByMode(&PaperSprite);
    card.gameTypeImage = face.picture;
    card.gameTypeSprites = ByMode(&Game::ModePicture);
    card.titleLabel = face.title;
    card.descriptionLabel = Effects::Label(root, "", kBody, {0, kDescriptionY, 0}, {330, 76})
                                .GetComponent<Platform::Text>();

    Element& footer =
        Effects::Panel(root, "Footer", Effects::PanelStyle::Inset, kFooterSize, {0, kFooterY, 0});
    Element& never = footer.CreateChild("NeverPlayed");
    Effects::Picture(never, "Icon", "Icons/Play", {44, 44}, {-118, 0, 0}, kGreen);
    Effects::Label(never, "Never played", kNote, {28, 0, 0}, {230, 50});
    card.statistics.neverPlayedLayer = &never;

    Element& stats = footer.CreateChild("Statistics");
    BuildStatistics(stats, card.statistics);
    card.statistics.gameStatsLayer = &stats;

    Element& resume = footer.CreateChild("InProgress");
    Effects::Label(resume, "Game in progress", kNote, {0, 40, 0}, {320, 40});
    for (const bool player : {true, false}) {
        const float x = player ? -80 : 80;
        auto* figure = Effects::Label(resume, "0", kFigure, {x, -8, 0}, {150, 52})
                           .GetComponent<Platform::Text>();
        Effects::Label(resume, player ? "you" : "them", kCaption, {x, -48, 0}, {150, 30});
        (player ? card.playerLabel : card.opponentLabel) = figure;
    }
    card.resumeLayer = &resume;
}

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
    Effects::Picture(root, "Lock", "Icons/Lock", {120, 120}, {0, kPictureY, 0});
    Effects::Label(root, "Locked", kBody, {0, kDescriptionY, 0}, {330, 60});
    Element& footer =
        Effects::Panel(root, "Footer", Effects::PanelStyle::Inset, kFooterSize, {0, kFooterY, 0});
    Effects::Picture(footer, "Icon", "Icons/Lock", {44, 44}, {-118, 0, 0}, kGreen);
    Effects::Label(footer, "Tap to unlock", kNote, {28, 0, 0}, {230, 50});
}

}  // namespace

const Platform::Template& GameVariantCardLayout() {
    static const Platform::Template layout("GameVariantMenuCard", &BuildGameVariantCard);
    return layout;
}

const Platform::Template& LockedCardLayout() {
    static const Platform::Template layout("LockedMenuCard", &BuildLockedCard);
    return layout;
}

GameTypeOptions& BuildGameSelection(Element& parent, float y) {
    Element& strip = parent.CreateChild("GameSelection");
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
    row.SetPadding({.left = 80, .right = 80});
    row.SetAlignment(Platform::TextAlignment::MiddleLeft);
    row.SetFitContent(true);
    scroll.SetContent(&content);
    auto& options = strip.AddComponent<GameTypeOptions>();
    options.contentTransform = &content;
    options.scrollRect = &scroll;
    options.gameMenuCard = &GameVariantCardLayout();
    options.lockedMenuCard = &LockedCardLayout();
    return options;
}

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
    Effects::MakeButton(panel, "Tutorial", "Play the tutorial", Effects::ButtonStyle::Primary,
                        {460, 110}, {150, -170, 0})
        .onClick.Subscribe(&options, [&options] { options.RegularModeTapped(); });
    Effects::MakeButton(panel, "Skip", "Skip", Effects::ButtonStyle::Secondary, {260, 110},
                        {-240, -170, 0})
        .onClick.Subscribe(&options, [&options] { options.SkipTutorialTapped(); });
    return options;
}

}  // namespace Shell
