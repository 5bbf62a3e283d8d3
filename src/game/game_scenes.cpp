/*
 * Builds the element tree of a game screen and registers a builder for each game scene with the
 * scene manager. One table pairs scene names with modes; registration walks it, and the two
 * lookups read it in opposite directions. A builder makes the canvas, the felt and the card table
 * first, then the controller, then the buttons: the callbacks bind to the controller, and the
 * controls take their places from the table's placement. The controller is configured through its
 * public fields, so what it shows, hides or greys out later must be handed to it here.
 */
#include "game/game_scenes.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/game_scene_script.h"
#include "game/table_dialogs.h"
#include "persistence/settings_access_layer.h"
#include "platform/scene/engine.h"
#include "table/card_artwork.h"
#include "table/card_factory.h"
#include "table/game_view.h"
#include "table/game_view_layout.h"
#include "table/joker_button.h"
#include "table/table_keyboard.h"
#include "table/table_parts.h"
#include "table/table_placement.h"

namespace Game {

using Platform::Element;
using Platform::Vec2;
using Platform::Vec3;
using RummyLibrary::GameMode;

namespace {

// A row of the scene table. `scene` points at one of the header's constants, so the pointer stays
// valid for the whole run.
struct SceneMode {
    const char* scene;
    GameMode mode;
};

// Speed has no row, because it shares the Regular screen: SceneForMode handles it before
// searching, and ModeOfScene answers Regular for kGameScene. No name or mode appears twice, so the
// first match is the only one.
constexpr std::array<SceneMode, 5> kScenes = {{
    {kGameScene, GameMode::Regular},
    {kThreeGameScene, GameMode::ThreePlayers},
    {kPartnershipGameScene, GameMode::Partnership},
    {kPersianGameScene, GameMode::Persian},
    {kDealerGameScene, GameMode::DealerGambit},
}};

// A watched game's score cards stay up long enough to read them.
constexpr double kWatchedCardHold = 2.5;

constexpr Platform::NineSliceBorder kPanelBorder{64, 64, 64, 64};
constexpr Platform::NineSliceBorder kButtonBorder{34, 42, 34, 34};

// The position is local to the parent, so a child moves with its panel. Controls given to the
// table's placement pass an empty position, since the layout supplies it.
Element& Node(Element& parent, std::string name, Vec3 at, Vec2 size) {
    Element& element = parent.CreateChild(std::move(name));
    element.SetLocalPosition(at);
    element.SetSize(size);
    return element;
}

// The picture does not take the pointer, so a tap on an icon reaches the button under it, and the
// felt or the speed overlay does not catch taps meant for the cards.
Platform::Image& Picture(Element& element, std::string sprite) {
    auto& image = element.AddComponent<Platform::Image>(std::move(sprite));
    image.SetRaycastTarget(false);
    return image;
}

Platform::Text& Label(Element& parent, std::string text, float fontSize, Vec3 at, Vec2 size) {
    Element& element = Node(parent, "Label", at, size);
    return element.AddComponent<Platform::Text>(std::move(text), fontSize);
}

// A button of the screen that calls `tapped` on the controller.
Element& ScreenButton(Element& parent, std::string name, std::string sprite, Vec3 at, Vec2 size,
                      GameSceneScript& controller, void (GameSceneScript::*tapped)()) {
    Element& element = Node(parent, std::move(name), at, size);
    // Added directly and not through Picture, which would stop the image from taking the pointer:
    // here the image is the surface the user taps.
    element.AddComponent<Platform::Image>(std::move(sprite));
    // The callback holds a reference to the controller, which sits on the Controls element above
    // these buttons and so must live as long as they can be tapped.
    element.AddComponent<Platform::Button>().onClick.Subscribe(
        &controller, [&controller, tapped] { (controller.*tapped)(); });
    return element;
}

Element& IconButton(Element& parent, std::string name, std::string icon, Vec3 at,
                    GameSceneScript& controller, void (GameSceneScript::*tapped)()) {
    Element& button = ScreenButton(parent, std::move(name), "UI/Button-Round", at, {104, 104},
                                   controller, tapped);
    Picture(Node(button, "Icon", {0, 2, 0}, {60, 60}), std::move(icon));
    return button;
}

void BuildGameScene(Platform::Engine& engine, GameMode mode, const GameSceneOptions& options) {
    Element& canvas = engine.CreateRoot("Canvas");
    // Upright, the table has a layout of its own, so cards, panels and buttons keep their size.
    canvas.AddComponent<Platform::Canvas>().SetUprightReferenceResolution(
        Table::ReferenceSizeOf(Table::TableShape::Upright));
    Element& background = Node(canvas, "Background", {}, {});
    background.StretchToParent();
    Platform::Image& felt = Picture(background, "Themes/Default-Bg");
    Table::ConfigureStandardCardArtwork(
        canvas.CreateChild("CardFactory").AddComponent<Table::CardFactory>());

    Table::GameView& view = Table::BuildGameView(canvas, mode);
    Table::TableKeyboard& keyboard = Table::BuildTableKeyboard(view);

    Element& controls = Node(canvas, "Controls", {}, {});
    controls.StretchToParent();
    auto& controller = controls.AddComponent<GameSceneScript>();
    controller.variant = mode;
    controller.watch = options.watch;
    controller.mainMenu = options.links.mainMenu;
    // A caller's factory wins over TableDialogs. Without one, only a watched game passes a hold
    // time; otherwise nullopt leaves the cards without one.
    controller.dialogs =
        options.dialogs
            ? options.dialogs(controls)
            : std::make_unique<TableDialogs>(
                  controls, options.watch ? std::optional(kWatchedCardHold) : std::nullopt,
                  options.links);
    controller.backgroundImage = &felt;
    controller.gameViewTransform = &view.GetElement();
    // The hint key takes the same path as the hint button, so both obey the same checks in the
    // controller.
    keyboard.HintRequested.Subscribe(&controller, [&controller] { controller.HintButtonTapped(); });
    if (options.autoplay) {
        // It must be on the same element as the controller, which it finds with GetComponent when
        // it starts.
        controls.AddComponent<GestureAutoplayer>().settings = *options.autoplay;
    }
    for (RummyLibrary::Theme theme :
         {RummyLibrary::Theme::Default, RummyLibrary::Theme::Theme2, RummyLibrary::Theme::Theme3}) {
        const auto index = static_cast<size_t>(theme);
        // The theme's enum value is the index. The vector only grows: with one entry and index 3
        // it becomes four long, and the entries between stay empty strings until their theme is
        // set.
        controller.cardBacks.resize(std::max(controller.cardBacks.size(), index + 1));
        controller.cardBacks[index] = Table::CardBackSprite(theme);
    }

    // The buttons stand where the table's layout keeps room for them.
    auto& placement = *view.GetComponent<Table::TablePlacement>();
    using Table::TableLayout;
    // The pointer to member tells the placement which slot of the layout this button follows.
    placement.Keep(IconButton(controls, "Menu", "Icons/Menu", {}, controller,
                              &GameSceneScript::MenuButtonTapped),
                   &TableLayout::menuButton);
    Element& hint = IconButton(controls, "Hint", "Icons/Hint", {}, controller,
                               &GameSceneScript::HintButtonTapped);
    placement.Keep(hint, &TableLayout::hintButton);
    Element& sort = IconButton(controls, "Sort", "Icons/Sort", {}, controller,
                               &GameSceneScript::SortButtonTapped);
    placement.Keep(sort, &TableLayout::sortButton);
    for (Element* button : {&hint, &sort}) {
        controller.turnButtons.emplace_back(button->GetComponent<Platform::Button>());
    }
    Table::JokerButton& joker = Table::BuildJokerButton(controls, "Joker", {});
    placement.Keep(joker.GetElement(), &TableLayout::jokerButton);
    joker.GetComponent<Platform::Button>()->onClick.Subscribe(
        &controller, [&controller] { controller.JokerButtonTapped(); });

    // The joker confirmation: one joker from the balance goes into the hand.
    Element& confirmation = Node(controls, "JokerConfirmation", {}, {420, 220});
    placement.Keep(confirmation, &TableLayout::jokerConfirmation);
    Picture(confirmation, "UI/Panel").SetBorder(kPanelBorder);
    Label(confirmation, "Add a joker to your hand?", 28, {0, 50, 0}, {380, 60})
        .SetColor({0.15f, 0.12f, 0.1f, 1});
    // Confirm is a child of the panel and appears and disappears with it. The cancel button below
    // is a sibling with a slot of its own, so the controller needs a reference to each of the two.
    Element& confirm = ScreenButton(confirmation, "Confirm", "UI/Button-Primary", {0, -45, 0},
                                    {240, 84}, controller, &GameSceneScript::ConfirmJokerTapped);
    confirm.GetComponent<Platform::Image>()->SetBorder(kButtonBorder);
    Label(confirm, "Use joker", 30, {0, 4, 0}, {220, 70});
    controller.jokerConfirmation = &confirmation;
    controller.jokerCancelButton = &IconButton(controls, "JokerCancel", "Icons/Close", {},
                                               controller, &GameSceneScript::CancelJokerTapped);
    placement.Keep(*controller.jokerCancelButton, &TableLayout::jokerCancel);

    // Built on every screen, since the builder cannot tell Speed from Regular: both open
    // kGameScene, whose row says Regular. It starts inactive.
    Element& overlay = Node(controls, "SpeedOverlay", {}, {360, 120});
    placement.Keep(overlay, &TableLayout::speedOverlay);
    controller.overlayImage = &Picture(overlay, "UI/SpeedOverlay");
    controller.speedOverlaySprite = "UI/SpeedOverlay";
    overlay.SetActive(false);
}

}  // namespace

// Never gives null: a mode without a row falls back to kGameScene, as Speed does.
const char* SceneForMode(GameMode mode) {
    if (mode == GameMode::Speed) {
        return kGameScene;
    }
    for (const SceneMode& entry : kScenes) {
        if (entry.mode == mode) {
            return entry.scene;
        }
    }
    return kGameScene;
}

// Compares the characters, not the pointers, so any string with the name will do. An empty result
// means that the scene is not a game screen.
std::optional<GameMode> ModeOfScene(std::string_view scene) {
    for (const SceneMode& entry : kScenes) {
        if (scene == entry.scene) {
            return entry.mode;
        }
    }
    return std::nullopt;
}

void RegisterGameScenes(Platform::SceneManager& scenes, GameSceneOptions options) {
    for (const SceneMode& entry : kScenes) {
        // Each builder keeps its own copy of the options, so the caller's may go away after
        // registration.
        scenes.RegisterScene(entry.scene, [mode = entry.mode, options](Platform::Engine& engine) {
            BuildGameScene(engine, mode, options);
        });
        // The felt and the cards are most of the first frame's wait.
        scenes.RegisterPictures(entry.scene, [] {
            // The theme is read when the pictures are asked for, not at registration, so a theme
            // changed in between is respected.
            const RummyLibrary::Theme theme = Persistence::SettingsAccessLayer::GetTheme();
            std::vector<std::string> pictures = {GameSceneScript::FeltSprite(theme)};
            for (std::string& card : Table::CardPictures(theme)) {
                pictures.push_back(std::move(card));
            }
            return pictures;
        });
    }
}

}  // namespace Game
