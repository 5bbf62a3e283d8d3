/*
 * Builds the menu's element tree under one canvas and wires it to a MainMenuScript on that canvas.
 * The parts are made first, then handed to the script as references; the round buttons follow, and
 * their taps call the script's methods. The sound button is the exception and handles its tap
 * here. The script's Awake hides the badge and both indicators through these references and skips
 * unset ones, so they have to be assigned by the time it runs.
 */
#include "shell/main_menu_scene.h"

#include <string>

#include "effects/screen_helpers.h"
#include "persistence/settings_access_layer.h"
#include "platform/scene/engine.h"
#include "shell/main_menu_script.h"
#include "shell/player_info_layout.h"
#include "shell/theme_button.h"
#include "shell/theme_manager.h"

namespace Shell {

using Platform::Element;

namespace {

constexpr Platform::Vec2 kRoundButtonSize{100, 100};
// The step from one button to the next, not the space between them: 100 units of button leave 16
// free.
constexpr float kButtonGap = 116;
constexpr float kEdge = 24;
constexpr Platform::Vec2 kNarrowestLayout{1280, 1080};

// Reads the setting at each call, so it serves both the first icon and the one after a tap.
const char* SoundIcon() {
    return Persistence::SettingsAccessLayer::GetPlaySounds() ? "Icons/SoundOn" : "Icons/SoundOff";
}

// A round button with an icon, `slot` places from the window's top-right corner.
Platform::Button& CornerButton(Element& canvas, std::string name, std::string icon, int slot) {
    Platform::Button& button = Effects::MakeButton(canvas, std::move(name), "",
                                                   Effects::ButtonStyle::Round, kRoundButtonSize);
    // Slot 0 sits 24 units in from the right edge; slot 2 sits at -24 - 116 * 2 = -256.
    button.GetElement().AnchorTo(Platform::Anchor::TopRight,
                                 {-kEdge - kButtonGap * static_cast<float>(slot), -kEdge});
    Effects::Picture(button.GetElement(), "Icon", std::move(icon), {62, 62}, {0, 3, 0});
    return button;
}

}  // namespace

void BuildMainMenuScene(Platform::Engine& engine, const Game::ShellLinks& links) {
    Element& canvas = engine.CreateRoot("Canvas");
    // Laid out to fit 1280 units across, so a phone held upright shows it large enough to read.
    canvas.AddComponent<Platform::Canvas>().SetReferenceResolution(kNarrowestLayout);
    // Starts with the default theme's picture; the script replaces it when the stored theme
    // differs from the one it holds.
    Element& background = Effects::Picture(
        canvas, "Background",
        ThemeManager::ThemeSprite(RummyLibrary::Theme::Default, ThemeElement::Background), {});
    background.StretchToParent();

    Element& logo = canvas.CreateChild("Logo");
    logo.AnchorTo(Platform::Anchor::Top, {0, -200});
    Effects::Label(logo, "Rummy Table",
                   {.size = 76, .font = Platform::FontStyle::Bold, .wrap = false}, {0, 20, 0},
                   {1000, 100});
    Effects::Label(logo, "Choose a game", {.size = 36, .color = {1, 1, 1, 0.8f}, .wrap = false},
                   {0, -44, 0}, {800, 50});

    // An empty holder: the script builds each menu panel in it and destroys the one before.
    Element& menu = canvas.CreateChild("Panels");
    menu.StretchToParent();

    Element& loading =
        Effects::Panel(canvas, "Loading", Effects::PanelStyle::Dark, {640, 150}, {0, -60, 0});
    Effects::Label(loading, "Dealing the cards...",
                   {.size = 44, .font = Platform::FontStyle::Bold, .wrap = false}, {0, 4, 0},
                   {600, 80});
    Element& connection = Effects::Picture(canvas, "Connection", "Player/ConnectionLost", {64, 64});
    connection.AnchorTo(Platform::Anchor::BottomRight, {-kEdge, kEdge});

    PlayerInfoNode& player = BuildPlayerInfo(canvas);
    player.GetElement().AnchorTo(Platform::Anchor::TopLeft, {kEdge, -kEdge});

    // The script sits on the canvas itself, so the dialogs it opens with its own element get the
    // whole canvas as their opener.
    auto& script = canvas.AddComponent<MainMenuScript>();
    script.playerInfo = &player;
    script.links = links;
    script.backgroundImage = background.GetComponent<Platform::Image>();
    script.logo = &logo;
    script.menuParent = &menu;
    script.loadingIndicator = &loading;
    script.connectionIndicator = &connection;

    Platform::Button& menuButton = CornerButton(canvas, "Menu", "Icons/Menu", 0);
    // The handlers hold the script by reference; script and buttons belong to the same canvas.
    menuButton.onClick.Subscribe(&script, [&script] { script.MenuButtonSelected(); });
    Platform::Button& rules = CornerButton(canvas, "Rules", "Icons/Help", 1);
    rules.onClick.Subscribe(&script, [&script] { script.RulesSelected(); });
    Platform::Button& statistics = CornerButton(canvas, "Statistics", "Icons/Stats", 2);
    statistics.onClick.Subscribe(&script, [&script] { script.StatisticsSelected(); });
    Platform::Button& sound = CornerButton(canvas, "Sound", SoundIcon(), 3);
    // Found by the name CornerButton gives the picture; renaming that child would make this
    // lookup, and the one for the themes button, fail.
    auto* soundIcon = sound.GetElement().Find("Icon")->GetComponent<Platform::Image>();
    sound.onClick.Subscribe(&script, [soundIcon] {
        Persistence::SettingsAccessLayer::UpdateSounds(
            !Persistence::SettingsAccessLayer::GetPlaySounds());
        // Runs after the setting is flipped, because SoundIcon reads it back to choose the
        // picture.
        soundIcon->SetSprite(SoundIcon());
    });
    Platform::Button& themes = CornerButton(canvas, "Themes", "Icons/Themes", 4);
    themes.onClick.Subscribe(&script, [&script] { script.ThemesSelected(); });
    themes.GetElement().Find("Icon")->AddComponent<ThemeButton>().themeSprites = {"Icons/Themes"};
    // A child of the themes button, so it disappears with it when the script hides the buttons.
    Element& badge = Effects::Picture(themes.GetElement(), "Badge", "UI/Badge", {44, 44},
                                      {40, 40, 0}, {0.85f, 0.2f, 0.2f, 1});
    script.badge = &badge;
    // These four are what ShowButtons hides for the tutorial panel; the menu button is not handed
    // over and stays visible.
    script.rulesButton = &rules.GetElement();
    script.statisticsButton = &statistics.GetElement();
    script.soundButton = &sound.GetElement();
    script.themesButton = &themes.GetElement();
}

}  // namespace Shell
