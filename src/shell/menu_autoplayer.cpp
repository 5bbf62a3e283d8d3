/*
 * Drives the main menu by queued pointer events, as a chain of routines run by Play. Each turn
 * waits for a settled menu, answers the tutorial panel or starts the next listed game, then waits
 * until the game has come and gone. Steps look up the menu, its panel and its cards afresh,
 * because scene loads and unlocking replace them. A step that gets no answer in time sets
 * `failed`, which makes later Until waits end at once, so the chain runs out quickly and Play
 * stops. `pointer` carries the last mouse position from one tap to the next.
 */
#include "shell/menu_autoplayer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "cards/enums.h"
#include "game/autoplay_input.h"
#include "game/game_in_progress_alert.h"
#include "platform/scene/button.h"
#include "platform/scene/canvas.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_manager.h"
#include "shell/difficulty_options.h"
#include "shell/expert_store.h"
#include "shell/game_type_options.h"
#include "shell/game_variant_menu_card.h"
#include "shell/locked_menu_card.h"
#include "shell/main_menu_script.h"
#include "shell/reward_panel.h"
#include "shell/shell_scenes.h"
#include "shell/ui_manager.h"

namespace Shell {

using Platform::Element;
using Platform::Vec2;
using RummyLibrary::GameMode;

namespace {

// Frames a panel is given to come in (its entrance, the strip's cards) before it is tapped.
constexpr int32_t kSettleFrames = 20;
// A card whose centre lies further out than this share of the half window is dragged into view.
constexpr float kVisibleShare = 0.8f;
// How far a drag moves the strip (from one end to the other), and in how many steps.
constexpr float kStripDrag = 1400;
// Eight steps over 1400 canvas units move the strip 175 units a frame.
constexpr int32_t kDragSteps = 8;

// Looks at the topmost modal and nothing below it, so a dialog covered by another counts as
// absent. Null means no modal is open or the top one is of another type.
template <class D>
D* TopDialog(Platform::Engine& engine) {
    Element* top = engine.Events().Modals().Top();
    return top != nullptr ? top->GetComponent<D>() : nullptr;
}

}  // namespace

MenuAutoplayer& MenuAutoplayer::Create(Platform::Engine& engine, Settings settings) {
    Element& root = engine.CreateRoot("MenuAutoplayer");
    // The player has to survive the change from the menu scene to the game and back, since Play
    // stays suspended in between.
    engine.Scenes().KeepAcrossLoads(root);
    auto& player = root.AddComponent<MenuAutoplayer>();
    // The settings arrive after the component is added, so this relies on Start coming later: Play
    // reads them from its first wait on.
    player.settings = std::move(settings);
    return player;
}

void MenuAutoplayer::Start() {
    StartRoutine(Play());
}

Platform::Routine MenuAutoplayer::Play() {
    while (!failed) {
        co_await MenuShown();
        GameTypeOptions* panel = Panel();
        // MenuShown also returns when it has timed out, so the panel may be null here.
        if (failed || panel == nullptr) {
            co_return;
        }
        if (panel->isFirstTime) {
            co_await AnswerFirstTimePanel(*panel);
            // After Skip no game is loading, so the turn starts over with the rebuilt menu.
            // Falling through would wait for the menu to be left, which Skip does not cause.
            if (!settings.playTutorial) {
                continue;
            }
        } else if (next < settings.games.size()) {
            co_await StartGame(settings.games[next]);
            // The tutorial does not advance `next`. With two listed games and a played tutorial
            // there are three games, and `finished` is set on the fourth turn, when the menu is
            // back.
            ++next;
        } else {
            finished = true;
            co_return;
        }
        if (failed) {
            co_return;
        }
        // The game is the table's to play, however long it takes; the menu's turn comes again
        // when the table has gone back to it.
        co_await Platform::WaitUntil([this] { return !InMenu() && !Leaving(); });
        // Both waits are needed, in this order. While the fade out runs the menu scene can still
        // be active, so InMenu alone could hold at once and the next game would be tapped on a
        // menu about to go. Neither has a deadline, unlike the waits made with Until.
        co_await Platform::WaitUntil([this] { return InMenu(); });
    }
}

// Checks the scene's name first, then returns the first root that carries the script. Null in any
// other scene, which is how the rest of the class tells that the menu is gone.
MainMenuScript* MenuAutoplayer::Menu() const {
    Platform::Engine& engine = GetEngine();
    if (engine.Scenes().ActiveSceneName() != kMainMenuScene) {
        return nullptr;
    }
    for (Element* root : engine.Roots()) {
        if (auto* menu = root->GetComponent<MainMenuScript>()) {
            return menu;
        }
    }
    return nullptr;
}

GameTypeOptions* MenuAutoplayer::Panel() const {
    MainMenuScript* menu = Menu();
    return menu != nullptr ? menu->CurrentOptions() : nullptr;
}

bool MenuAutoplayer::InMenu() const {
    return Menu() != nullptr && !GetEngine().Scenes().IsLoading();
}

// True while a scene loads or the fade runs, in either direction: coming back to the menu counts
// too. A missing UIManager counts as no fade.
bool MenuAutoplayer::Leaving() const {
    return GetEngine().Scenes().IsLoading() ||
           (UIManager::sharedManager != nullptr && UIManager::sharedManager->Transitioning());
}

// A mode stands on the strip as a playable or as a locked card, and both are matched, so callers
// tell the state by casting the result. An empty entry fails both casts and is skipped. The
// pointer should not be kept over an unlock, which replaces the card.
MainMenuCard* MenuAutoplayer::CardOf(GameMode mode) const {
    GameTypeOptions* panel = Panel();
    if (panel == nullptr) {
        return nullptr;
    }
    for (const Platform::Ref<MainMenuCard>& card : panel->mainMenuCards) {
        const auto* playable = dynamic_cast<const GameVariantMenuCard*>(card.Get());
        const auto* locked = dynamic_cast<const LockedMenuCard*>(card.Get());
        if ((playable != nullptr && playable->gameVariant == mode) ||
            (locked != nullptr && locked->variant == mode)) {
            return card.Get();
        }
    }
    return nullptr;
}

Platform::Routine MenuAutoplayer::MenuShown() {
    co_await Until(
        [this] {
            const UIManager* fade = UIManager::sharedManager;
            // A finished transition is not enough: the fade must also be fully transparent, or the
            // taps would begin under it.
            return InMenu() && Panel() != nullptr &&
                   (fade == nullptr || (!fade->Transitioning() && fade->alpha <= 0));
        },
        "the main menu did not come");
    co_await Settle();
}

Platform::Routine MenuAutoplayer::AnswerFirstTimePanel(GameTypeOptions& panel) {
    // Taken before the first co_await, so that the wait below can notice the old panel going away.
    const Platform::Ref<GameTypeOptions> shown(&panel);
    co_await TapButton(settings.playTutorial ? "Tutorial" : "Skip");
    if (settings.playTutorial) {
        co_await Until([this] { return Leaving(); }, "the tutorial did not start");
        ++started;
    } else {
        // Both halves are needed: the old panel gone and another in its place. Testing for a panel
        // alone would hold at once, with the one just tapped.
        co_await Until([this, &shown] { return !shown && Panel() != nullptr; },
                       "the tutorial panel stayed after Skip");
    }
}

Platform::Routine MenuAutoplayer::StartGame(GameMode mode) {
    const std::string name = RummyLibrary::EnumName(mode);
    // An unlock comes before the drag and the tap. It changes the card's type, so the card is
    // looked up again below instead of being kept from here.
    if (dynamic_cast<LockedMenuCard*>(CardOf(mode)) != nullptr) {
        co_await UnlockMode(mode);
    }
    co_await BringIntoView(mode);
    auto* card = dynamic_cast<GameVariantMenuCard*>(CardOf(mode));
    // When an earlier step has failed, this Error adds nothing, as the first message is the one
    // kept.
    if (failed || card == nullptr) {
        Error("the strip has no card to play " + name);
        co_return;
    }
    co_await TapElement(card->GetElement());
    const std::string nothing = "a tap on the " + name + " card brought nothing";
    // The tap can lead three ways: straight to loading, to the question about a saved game, or to
    // the difficulties. The branches below take them in the order they can follow one another, so
    // a saved game may pass through both dialogs.
    co_await Until(
        [this] {
            return Leaving() || TopDialog<Game::GameInProgressAlert>(GetEngine()) != nullptr ||
                   TopDialog<DifficultyOptions>(GetEngine()) != nullptr;
        },
        nothing);
    if (TopDialog<Game::GameInProgressAlert>(GetEngine()) != nullptr) {
        co_await Settle();
        co_await TapButton("NewGame");
        co_await Until(
            [this] { return Leaving() || TopDialog<DifficultyOptions>(GetEngine()) != nullptr; },
            "a new game was not offered its difficulties");
    }
    if (TopDialog<DifficultyOptions>(GetEngine()) != nullptr) {
        co_await ChooseDifficulty();
    }
    const std::string notLoaded = "the " + name + " game did not load";
    // For a mode without a difficulty choice Leaving may already hold, and the wait then ends at
    // once. It also ends at once after a failure, hence the test before counting.
    co_await Until([this] { return Leaving(); }, notLoaded);
    if (!failed) {
        ++started;
    }
}

Platform::Routine MenuAutoplayer::UnlockMode(GameMode mode) {
    const std::string name = RummyLibrary::EnumName(mode);
    co_await BringIntoView(mode);
    if (MainMenuCard* locked = CardOf(mode); locked != nullptr && !failed) {
        co_await TapElement(locked->GetElement());
    }
    const std::string noPanel = "the locked " + name + " card opened no unlock panel";
    co_await Until([this] { return TopDialog<RewardPanel>(GetEngine()) != nullptr; }, noPanel);
    co_await Settle();
    co_await TapButton("Unlock");
    const std::string stillLocked = "the unlock panel left " + name + " locked";
    // The unlock is done when the panel has closed and the mode's card has become a playable one.
    // Waiting for the closing alone could let StartGame look for a card that is not there yet.
    co_await Until(
        [this, mode] {
            return TopDialog<RewardPanel>(GetEngine()) == nullptr &&
                   dynamic_cast<GameVariantMenuCard*>(CardOf(mode)) != nullptr;
        },
        stillLocked);
    co_await Settle();
}

Platform::Routine MenuAutoplayer::ChooseDifficulty() {
    co_await Settle();
    const auto wanted = static_cast<size_t>(settings.difficulty);
    const std::string name = RummyLibrary::EnumName(settings.difficulty);
    DifficultyOptions* options = TopDialog<DifficultyOptions>(GetEngine());
    // The difficulty's enum value is the index into the cards, so the panel must list them in the
    // order of the enum. A value past the end is reported instead of read.
    if (options == nullptr || wanted >= options->difficultyCards.size()) {
        Error("the difficulty panel has no " + name + " card");
        co_return;
    }
    const Platform::Ref<DifficultyMenuCard> card = options->difficultyCards[wanted];
    co_await TapElement(card->GetElement());
    // An empty Ref means the panel went away with the tap, and an unlocked card means the choice
    // was taken; in both cases StartGame goes on to wait for the load.
    if (!card || !card->isLocked) {
        co_return;
    }
    // A locked Expert opens its store: bought when the coins cover it, then tapped again.
    const std::string noStore = "the locked " + name + " card opened no store";
    co_await Until([this] { return TopDialog<ExpertStore>(GetEngine()) != nullptr; }, noStore);
    co_await Settle();
    ExpertStore* store = TopDialog<ExpertStore>(GetEngine());
    Platform::Button* buy =
        store != nullptr ? Game::ButtonNamed(store->GetElement(), "Buy") : nullptr;
    // The store's lack of a "Buy" button is what tells that the coins do not suffice; no amount is
    // compared here.
    if (buy == nullptr) {
        Error("the coins do not cover " + name + ", which is locked");
        co_return;
    }
    co_await TapElement(buy->GetElement());
    const std::string notBought = "buying " + name + " left it locked";
    co_await Until(
        [this, &card] {
            // The card is tested before its lock is read, since the panel may go while the store
            // is open.
            return TopDialog<ExpertStore>(GetEngine()) == nullptr && card && !card->isLocked;
        },
        notBought);
    co_await Settle();
    if (card) {
        // The first tap opened the store and chose nothing, so the difficulty still has to be
        // tapped.
        co_await TapElement(card->GetElement());
    }
}

Platform::Routine MenuAutoplayer::BringIntoView(GameMode mode) {
    MainMenuCard* card = CardOf(mode);
    GameTypeOptions* panel = Panel();
    if (card == nullptr || panel == nullptr || !panel->scrollRect) {
        Error("the strip has no card for " + RummyLibrary::EnumName(mode));
        co_return;
    }
    const auto* canvas = card->GetElement().Root().GetComponent<Platform::Canvas>();
    const float x = card->GetElement().WorldPosition().x;
    // The card's distance from the middle is compared with 80% of half the canvas. On a canvas
    // 1920 wide the limit is 768: a card at 700 is tapped where it lies, one at 900 is dragged. A
    // missing canvas is left for TapElement to report.
    if (canvas == nullptr || std::abs(x) <= canvas->CanvasSize().x / 2 * kVisibleShare) {
        co_return;
    }
    // Pressed on the strip, drawn across towards the card's side, and let go to snap.
    const Platform::Vec3 at = panel->scrollRect->GetElement().WorldPosition();
    const Vec2 from = canvas->CanvasToScreen({at.x, at.y});
    // The strip moves against the card's side: a card at x 900 needs the strip drawn left, so the
    // pointer ends 1400 units to the left of its start.
    const Vec2 to = canvas->CanvasToScreen({at.x + (x > 0 ? -kStripDrag : kStripDrag), at.y});
    co_await Travel(from);
    QueuePointer(Game::MouseStep::Down, from);
    co_await Platform::WaitFrame();
    for (int32_t step = 1; step <= kDragSteps; ++step) {
        // The cast keeps the division in floating point; with integers every step but the last
        // would give 0. Step 2 of 8 lies a quarter of the way.
        QueuePointer(Game::MouseStep::Move,
                     from + (to - from) * (static_cast<float>(step) / kDragSteps));
        co_await Platform::WaitFrame();
    }
    QueuePointer(Game::MouseStep::Up, to);
    co_await Platform::WaitFrame();
    const Platform::Ref<GameTypeOptions> strip(panel);
    // A strip that has gone away counts as settled, so the wait does not run into its deadline.
    co_await Until([&strip] { return !strip || !strip->Snapping(); }, "the strip did not settle");
    co_await Settle();
}

Platform::Routine MenuAutoplayer::TapButton(const char* name) {
    Element* top = GetEngine().Events().Modals().Top();
    GameTypeOptions* panel = Panel();
    // An open modal takes precedence, and its buttons are then the ones searched. The menu's panel
    // is used when no modal is open, as for "Skip".
    Element* root = top != nullptr ? top : (panel != nullptr ? &panel->GetElement() : nullptr);
    Platform::Button* button = root != nullptr ? Game::ButtonNamed(*root, name) : nullptr;
    if (button == nullptr) {
        Error(std::string("no button ") + name + " to tap");
        co_return;
    }
    co_await TapElement(button->GetElement());
}

Platform::Routine MenuAutoplayer::TapElement(const Element& element) {
    const auto* canvas = const_cast<Element&>(element).Root().GetComponent<Platform::Canvas>();
    if (canvas == nullptr) {
        Error("a control to tap lies on no canvas: " + element.Name());
        co_return;
    }
    // The centre is read once, before the pointer travels, so a control still moving would be
    // missed; callers let panels settle first. After this line `element` is not used, so it may go
    // away during the tap.
    const Platform::Vec3 centre = element.WorldPosition();
    const Vec2 at = canvas->CanvasToScreen({centre.x, centre.y});
    co_await Travel(at);
    QueuePointer(Game::MouseStep::Down, at);
    // A frame passes between press and release, so the two are not queued in the same frame.
    co_await Platform::WaitFrame();
    QueuePointer(Game::MouseStep::Up, at);
    co_await Platform::WaitFrame();
}

Platform::Routine MenuAutoplayer::Travel(Vec2 to) {
    // Copied because QueuePointer overwrites `pointer` at each step. With 4 frames the pointer
    // stands at 25, 50, 75 and 100 percent of the way; a setting of zero or less becomes one jump.
    const Vec2 from = pointer;
    const int32_t frames = std::max(1, settings.travelFrames);
    for (int32_t step = 1; step <= frames; ++step) {
        QueuePointer(Game::MouseStep::Move,
                     from + (to - from) * (static_cast<float>(step) / frames));
        co_await Platform::WaitFrame();
    }
}

Platform::Routine MenuAutoplayer::Settle() {
    for (int32_t frame = 0; frame < kSettleFrames; ++frame) {
        co_await Platform::WaitFrame();
    }
}

Platform::WaitAwaiter MenuAutoplayer::UntilHolds(std::function<bool()> condition,
                                                 std::string_view what) {
    // The deadline is fixed when the wait is made and uses unscaled time, so a changed game speed
    // or a pause does not stretch it.
    const double deadline = GetEngine().GetClock().UnscaledTime() + settings.patience;
    return Platform::WaitUntil(
        [this, condition = std::move(condition), what = std::string(what), deadline] {
            // The condition is asked before the clock, so an answer arriving on the last poll
            // still counts.
            if (failed || condition()) {
                return true;
            }
            if (GetEngine().GetClock().UnscaledTime() < deadline) {
                return false;
            }
            // A timeout also returns true, to release the waiting routine. The wait itself
            // therefore does not tell success from failure; callers look at `failed` where it
            // matters.
            Error(what);
            return true;
        });
}

void MenuAutoplayer::QueuePointer(Game::MouseStep step, Vec2 screen) {
    pointer = screen;
    Game::QueueMouse(GetEngine().Events(), step, screen);
}

void MenuAutoplayer::Error(const std::string& what) {
    // Keeps the first error. Those that follow it come from steps still unwinding and would hide
    // the cause.
    if (failed) {
        return;
    }
    failed = true;
    settings.report->errors.push_back("main menu: " + what);
}

}  // namespace Shell
