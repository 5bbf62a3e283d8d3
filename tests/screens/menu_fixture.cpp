/*
 * Drives the shell through a headless host so that tests can start it, reach the main menu, read
 * the card strip and tap on it. The constructor sets up the state shared by the whole process,
 * fills sceneOptions and calls Restart, which builds an engine and registers the scenes from those
 * options. StartToMenu then has to run before Menu, Options, StripCards or CardOf can find
 * anything, since they all search the active scene from its Canvas down. The key-value store is
 * installed once per test, so saved data outlives a Restart while the engine and the access
 * layer's state do not.
 */
#include "menu_fixture.h"

#include "game/instant_game_dialogs.h"
#include "persistence/game_access_layer.h"
#include "platform/core/key_value_store.h"
#include "platform/core/onboarding_service.h"
#include "platform/core/random.h"
#include "platform/scene/scene_manager.h"
#include "rules/persian_board.h"
#include "rules/rummy_configuration.h"
#include "rules/rummy_meld.h"
#include "shell/game_variant_menu_card.h"
#include "shell/locked_menu_card.h"
#include "shell/shell_links.h"
#include "shell/shell_scenes.h"

using RummyLibrary::GameMode;

namespace {

constexpr double kFrameTime = 1.0 / 30;

}  // namespace

// The order matters at the end: Restart registers the scenes with sceneOptions, so the links and
// the dialog factory must be in place before it runs.
MenuTest::MenuTest() {
    Platform::KeyValueStore::SetShared(Platform::KeyValueStore::InMemory());
    Persistence::GameAccessLayer::Reset();
    Platform::OnboardingService::SetShared(nullptr);
    // The meld id counter belongs to the process, not to a test; without this, ids would depend on
    // which tests ran earlier. The fixed seed below does the same for random numbers.
    RummyLibrary::RummyMeld::SetCurrentId(0);
    Platform::Random::SeedShared(11);
    sceneOptions.links = Shell::MakeShellLinks();
    sceneOptions.dialogs = [](Platform::Element&) {
        return std::make_unique<Game::InstantGameDialogs>();
    };
    Restart();
}

// The host is a member and would otherwise be destroyed only after this body, when the access
// layer and the onboarding service had already been reset under its live scenes.
MenuTest::~MenuTest() {
    host.reset();
    Persistence::GameAccessLayer::Reset();
    Platform::OnboardingService::SetShared(nullptr);
}

void MenuTest::Restart() {
    // Destroys the old engine before the new one is built. The assignment below alone would
    // construct the new host first, and the two would exist side by side.
    host.reset();
    Persistence::GameAccessLayer::Reset();
    host = std::make_unique<Platform::Headless::HeadlessHost>(
        Platform::Vec2{Platform::Engine::kReferenceWidth, Platform::Engine::kReferenceHeight},
        kFrameTime);
    Shell::RegisterShellScenes(host->GetEngine().Scenes(), sceneOptions);
}

double MenuTest::StartToMenu() {
    const double started = host->GetEngine().GetClock().Time();
    host->GetEngine().Scenes().LoadScene(Shell::kStartupScene);
    host->Step();
    // EXPECT rather than ASSERT, because gtest's fatal assertions return without a value and
    // cannot be used in a function returning double. After a timeout the function still goes on
    // and returns the elapsed time.
    EXPECT_TRUE(RunUntilScene(Shell::kMainMenuScene));
    // The menu's behaviours start in the frame after the load.
    host->Step();
    return host->GetEngine().GetClock().Time() - started;
}

bool MenuTest::RunUntilScene(const std::string& scene, double seconds) {
    return host->RunUntil([this, &scene] { return ActiveScene() == scene; }, seconds);
}

const std::string& MenuTest::ActiveScene() {
    return host->GetEngine().Scenes().ActiveSceneName();
}

Shell::MainMenuScript* MenuTest::Menu() const {
    Platform::Element* canvas = host->Find("Canvas");
    return canvas != nullptr ? canvas->GetComponent<Shell::MainMenuScript>() : nullptr;
}

Shell::GameTypeOptions* MenuTest::Options() const {
    return Menu() != nullptr ? Menu()->CurrentOptions() : nullptr;
}

// An empty result means either that no options are shown or that the strip has no cards of these
// two kinds. Cards of another type are skipped, so positions here can differ from those in
// mainMenuCards.
std::vector<std::string> MenuTest::StripCards() const {
    std::vector<std::string> cards;
    Shell::GameTypeOptions* options = Options();
    if (options == nullptr) {
        return cards;
    }
    for (const auto& card : options->mainMenuCards) {
        if (const auto* mode = dynamic_cast<const Shell::GameVariantMenuCard*>(card.Get())) {
            cards.push_back((mode->IsResume() ? "Resume " : "") +
                            std::string(RummyLibrary::EnumName(mode->gameVariant)));
        } else if (const auto* locked = dynamic_cast<const Shell::LockedMenuCard*>(card.Get())) {
            cards.push_back("Locked " + std::string(RummyLibrary::EnumName(locked->variant)));
        }
    }
    return cards;
}

// Playable and locked cards both match, and the first one in strip order wins, a resume card
// included. Returns null when no card has the mode.
Platform::Element* MenuTest::CardOf(GameMode mode) const {
    Shell::GameTypeOptions* options = Options();
    if (options == nullptr) {
        return nullptr;
    }
    for (const auto& card : options->mainMenuCards) {
        const auto* modeCard = dynamic_cast<const Shell::GameVariantMenuCard*>(card.Get());
        const auto* locked = dynamic_cast<const Shell::LockedMenuCard*>(card.Get());
        if ((modeCard != nullptr && modeCard->gameVariant == mode) ||
            (locked != nullptr && locked->variant == mode)) {
            return &card->GetElement();
        }
    }
    return nullptr;
}

void MenuTest::TapOn(const Platform::Element& element) {
    const Platform::Vec3 at = element.WorldPosition();
    host->Tap({at.x, at.y});
}

void MenuTest::TapOn(const std::string& name) {
    Platform::Element* element = host->FindByName(name);
    // A fatal failure leaves only this helper; the calling test carries on with its next
    // statement.
    ASSERT_NE(element, nullptr) << name;
    TapOn(*element);
}

// The service stays installed across Restart, which does not touch it, until the destructor
// removes it.
void MenuTest::AnswerOnboarding(bool answer) {
    auto service = std::make_unique<Platform::LocalOnboardingService>();
    service->SetAnswer(answer);
    Platform::OnboardingService::SetShared(std::move(service));
}

RummyLibrary::RummyBoardPtr MenuTest::SaveGameInProgress(GameMode mode) {
    auto configuration = std::make_shared<RummyLibrary::RummyConfiguration>(mode);
    RummyLibrary::RummyBoardPtr board =
        mode == GameMode::Persian ? std::make_shared<RummyLibrary::PersianBoard>(configuration)
                                  : std::make_shared<RummyLibrary::RummyBoard>(configuration);
    Persistence::GameAccessLayer::SaveGame(board);
    return board;
}
