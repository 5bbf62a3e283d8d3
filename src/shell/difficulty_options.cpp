/*
 * Builds the strength panel and turns taps on its cards into events for the opener. Open creates
 * the dialog and its fixed parts, then InitializeCards instantiates the cards from a shared
 * template and subscribes to their taps, and a fit callback places everything for an upright or a
 * wide window. UpdateGameMode refreshes the picture, the title and each card for a mode.
 * CardTapped either asks for the store or stores the strength and starts the game.
 */
#include "shell/difficulty_options.h"

#include "effects/screen_helpers.h"
#include "game/mode_titles.h"
#include "game/panel_fit.h"
#include "platform/scene/button.h"
#include "platform/scene/engine.h"
#include "progression/currency_manager.h"
#include "rules/rummy_configuration.h"
#include "shell/picture_list.h"
#include "shell/store_layout.h"

namespace Shell {

using Platform::Element;
using RummyLibrary::Difficulty;
using RummyLibrary::GameMode;

namespace {

constexpr Platform::Vec2 kCardSize{360, 500};
constexpr float kCardGap = 30;

const Effects::TextStyle kTitle{
    .size = 56, .color = Effects::kInkColour, .font = Platform::FontStyle::Bold, .wrap = false};
const Effects::TextStyle kCardTitle{
    .size = 44, .color = Effects::kInkColour, .font = Platform::FontStyle::Bold, .wrap = false};
const Effects::TextStyle kBody{.size = 27, .color = Effects::kInkColour};
const Effects::TextStyle kFigure{
    .size = 44, .color = Effects::kInkColour, .font = Platform::FontStyle::Bold, .wrap = false};
const Effects::TextStyle kCaption{.size = 26, .color = {0.45f, 0.4f, 0.34f, 1}, .wrap = false};
const Effects::TextStyle kNote{
    .size = 28, .color = {0.16f, 0.45f, 0.3f, 1}, .font = Platform::FontStyle::Bold, .wrap = false};

// Lays out an empty card: the title, description and figures are placeholders until
// DifficultyMenuCard::UpdateGameMode fills them. The references assigned to the card here are the
// ones that method works through.
void BuildDifficultyCard(Element& root) {
    root.SetSize(kCardSize);
    auto& paper = root.AddComponent<Platform::Image>("UI/Panel");
    paper.SetBorder(Effects::BorderOf("UI/Panel"));
    root.AddComponent<Platform::Button>().SetLooks(PaperCardLooks("UI/Panel"));
    auto& card = root.AddComponent<DifficultyMenuCard>();
    card.type = RummyLibrary::MenuCardType::Difficulty;
    card.titleLabel =
        Effects::Label(root, "", kCardTitle, {0, 180, 0}, {320, 60}).GetComponent<Platform::Text>();
    Element& stars = root.CreateChild("Stars");
    stars.SetLocalPosition({0, 110, 0});
    for (int star = 0; star < 4; ++star) {
        // The four stars are centred on the card at x -90, -30, 30 and 90. Their order as children
        // matters, because the card lights them from the first one on.
        Effects::Picture(stars, "Star", "Icons/Star", {56, 56},
                         {-90.0f + 60.0f * static_cast<float>(star), 0, 0});
    }
    card.starsLayer = &stars;
    card.descriptionLabel =
        Effects::Label(root, "", kBody, {0, 10, 0}, {320, 110}).GetComponent<Platform::Text>();

    Element& footer =
        Effects::Panel(root, "Footer", Effects::PanelStyle::Inset, {320, 130}, {0, -160, 0});
    // NeverPlayed, Statistics and Locked occupy the same footer, so they rely on the card's code
    // to switch them rather than on separate positions.
    Element& never = footer.CreateChild("NeverPlayed");
    Effects::Label(never, "Never played", kNote, {0, 0, 0}, {300, 50});
    card.statistics.neverPlayedLayer = &never;
    Element& stats = footer.CreateChild("Statistics");
    for (const bool won : {true, false}) {
        // Two columns 140 wide centred at -75 and 75 cover -145 to -5 and 5 to 145, inside the
        // footer's 320.
        const float x = won ? -75 : 75;
        auto* figure = Effects::Label(stats, "0", kFigure, {x, 14, 0}, {140, 54})
                           .GetComponent<Platform::Text>();
        Effects::Label(stats, won ? "won" : "lost", kCaption, {x, -32, 0}, {140, 32});
        (won ? card.statistics.wonLabel : card.statistics.lostLabel) = figure;
    }
    card.statistics.gameStatsLayer = &stats;

    Element& locked = footer.CreateChild("Locked");
    Effects::Picture(locked, "Icon", "Icons/Lock", {44, 44}, {-120, 0, 0});
    Effects::Label(locked,
                   std::to_string(Progression::CurrencyManager::CostForPurchase(
                       RummyLibrary::UnlockType::Expert)) +
                       " coins",
                   kNote, {20, 0, 0}, {240, 50});
    card.lockedLayer = &locked;
}

const Platform::Template& DifficultyCardLayout() {
    // Made on the first call and reused by every later card.
    static const Platform::Template layout("DifficultyMenuCard", &BuildDifficultyCard);
    return layout;
}

}  // namespace

DifficultyOptions& DifficultyOptions::Open(Element& opener, GameMode mode) {
    auto& options = Effects::OpenDialog<DifficultyOptions>(opener, kPanelSize);
    options.GetElement().SetName("DifficultyOptions");
    Element& panel = *options.Panel();
    Element& picture = Effects::Picture(panel, "Mode", Game::ModePicture(mode), {150, 150});
    options.gameTypeImage = picture.GetComponent<Platform::Image>();
    // The index in this list is the mode's number, which UpdateGameMode uses for its lookup, so
    // the loop has to start at 0 and skip no value.
    for (int value = 0; value <= static_cast<int>(GameMode::DealerGambit); ++value) {
        options.gameTypeSprites.push_back(Game::ModePicture(static_cast<GameMode>(value)));
    }
    // Text and position are left blank here: UpdateGameMode sets the words and the fit callback
    // below sets the place.
    Element& title = Effects::Label(panel, "", kTitle, {}, {1000, 70});
    options.titleLabel = title.GetComponent<Platform::Text>();
    Element& subtitle = Effects::Label(
        panel, "Choose your opponents",
        {.size = 32, .color = {0.45f, 0.4f, 0.34f, 1}, .wrap = false}, {}, {1000, 44});
    Element& cards = panel.CreateChild("Cards");
    auto& layout = cards.AddComponent<Platform::LayoutGroup>(Platform::LayoutDirection::Row);
    layout.SetSpacing(kCardGap);
    layout.SetCellSize(kCardSize);
    layout.SetAlignment(Platform::TextAlignment::MiddleCenter);
    options.contentTransform = &cards;
    auto& back =
        Effects::MakeButton(panel, "Back", "Back", Effects::ButtonStyle::Secondary, {260, 96}, {});
    back.onClick.Subscribe(&options, [&options] { options.CancelSelectionTapped(); });
    options.mode = mode;
    // Needs mode, contentTransform, the title and the picture list to be set already, since it
    // creates the cards under contentTransform and ends by refreshing the whole panel.
    options.InitializeCards();
    // A row of four cards across a landscape window; upright, two rows of two, so the cards
    // grow with the panel instead of shrinking to fit a row across the narrow window.
    Game::PanelFit::Add(
        options, [&panel, &picture, &title, &subtitle, &cards, &layout, &back](bool upright) {
            using Platform::Vec3;
            // Two cards of 360 by 500 with a gap of 30 make a grid of 750 by 1030, so the upright
            // panel becomes 870 by 1500.
            const Platform::Vec2 grid{kCardSize.x * 2 + kCardGap, kCardSize.y * 2 + kCardGap};
            panel.SetSize(upright ? Platform::Vec2{grid.x + 120, grid.y + 470} : kPanelSize);
            // Read after the resize, because the upright positions are measured from the new top
            // edge, 750 for a height of 1500.
            const float top = panel.Size().y / 2;
            // Upright, the picture's left edge meets the grid's at -375, and its right edge at
            // -225 is where the 600 wide title box begins.
            picture.SetLocalPosition(upright ? Vec3{-grid.x / 2 + 75, top - 120, 0}
                                             : Vec3{-620, 300, 0});
            title.SetLocalPosition(upright ? Vec3{75, top - 95, 0} : Vec3{0, 320, 0});
            title.SetSize(upright ? Platform::Vec2{grid.x - 150, 70} : Platform::Vec2{1000, 70});
            subtitle.SetLocalPosition(upright ? Vec3{75, top - 155, 0} : Vec3{0, 260, 0});
            subtitle.SetSize({title.Size().x, 44});
            layout.SetDirection(upright ? Platform::LayoutDirection::Grid
                                        : Platform::LayoutDirection::Row);
            layout.SetColumns(upright ? 2 : 0);
            // The wide row needs 4 * 360 + 3 * 30 = 1530 and gets 1560.
            cards.SetSize(upright ? grid : Platform::Vec2{kPanelSize.x - 80, kCardSize.y});
            // Upright, the grid's centre is 750 - 230 - 515 = 5, so it spans 520 down to -510,
            // leaving room for the heading above and Back below.
            cards.SetLocalPosition(upright ? Vec3{0, top - 230 - grid.y / 2, 0} : Vec3{0, -40, 0});
            back.GetElement().SetLocalPosition(upright ? Vec3{0, -top + 90, 0} : Vec3{0, -352, 0});
        });
    return options;
}

void DifficultyOptions::InitializeCards() {
    difficultyCards.clear();
    for (int value = 0; value <= static_cast<int>(Difficulty::Expert); ++value) {
        auto* card = Platform::Instantiate(DifficultyCardLayout(), *contentTransform)
                         .GetComponent<DifficultyMenuCard>();
        // Gives the card its strength, which UpdateGameMode at the end of this method reads back
        // through Difficulty().
        card->UpdateGameMode(mode, static_cast<Difficulty>(value));
        card->EventHandler.Subscribe(this, [this](MainMenuCard& tapped) {
            // The downcast relies on the event passing the card it belongs to, and the cards
            // subscribed here are DifficultyMenuCards.
            CardTapped(static_cast<const DifficultyMenuCard&>(tapped));
        });
        difficultyCards.emplace_back(card);
    }
    UpdateGameMode(mode);
}

void DifficultyOptions::UpdateGameMode(GameMode value) {
    mode = value;
    SetSpriteAt(gameTypeImage.Get(), gameTypeSprites, static_cast<int32_t>(value));
    if (titleLabel) {
        titleLabel->SetText(Game::ModeTitle(value));
    }
    // Each card keeps its own strength and only the mode changes, which also settles its lock and
    // figures again.
    for (const Platform::Ref<DifficultyMenuCard>& card : difficultyCards) {
        card->UpdateGameMode(value, card->Difficulty());
    }
}

void DifficultyOptions::CardTapped(const DifficultyMenuCard& card) {
    // The buttons stay active on this path, so the panel can still be used after the store has
    // been requested.
    if (card.isLocked) {
        DisplayExpertStore.Invoke();
        return;
    }
    // Comes before the event so that a second tap cannot start another game.
    DisableButtons();
    RummyLibrary::RummyConfiguration configuration;
    // The strength is set before StartGame is raised, so its subscribers run with the new choice
    // in place.
    configuration.SetDifficulty(card.Difficulty());
    StartGame.Invoke(*this);
}

void DifficultyOptions::CancelSelectionTapped() {
    DisableButtons();
    CancelDifficulty.Invoke();
}

// Reaches the buttons by searching the dialog's element, so the cards and Back are covered without
// a list of them. Nothing in this class enables them again.
void DifficultyOptions::DisableButtons() {
    for (Platform::Button* button : GetElement().GetComponentsInChildren<Platform::Button>()) {
        button->SetInteractable(false);
    }
}

}  // namespace Shell
