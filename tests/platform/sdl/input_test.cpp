// SDL input events, as SDL delivers them, reaching the engine's pointers and back key.

#include <string>
#include <vector>

#include "sdl_test_support.h"

namespace Platform::Sdl::Testing {
namespace {

// One pointer event copied into plain values as a handler received it, so a test can compare it
// after the frame that delivered it. All kinds share one list, which keeps their order across
// kinds, and what tells them apart.
struct Press {
    std::string what;  // "down", "up", "click" or "scroll"
    int pointerId;
    PointerKind kind;
    Vec2 position;  // canvas units
    Vec2 scroll;    // notches
};

// Covers the whole canvas in these tests and appends each event it is handed to the fixture's
// list, so the list's order is the order of delivery: a plain click leaves down, up, click.
class PressRecorder : public Behaviour,
                      public PointerDownHandler,
                      public PointerUpHandler,
                      public PointerClickHandler,
                      public ScrollHandler {
public:
    explicit PressRecorder(std::vector<Press>& presses) : presses(presses) {}
    void OnScroll(const PointerEventData& data) override { Add("scroll", data); }
    void OnPointerDown(const PointerEventData& data) override { Add("down", data); }
    void OnPointerUp(const PointerEventData& data) override { Add("up", data); }
    void OnPointerClick(const PointerEventData& data) override { Add("click", data); }

private:
    void Add(const char* what, const PointerEventData& data) {
        presses.push_back({what, data.pointerId, data.kind, data.position, data.scrollDelta});
    }
    // Owned by the fixture, so a test reads the records without having to find this component in
    // the scene.
    std::vector<Press>& presses;
};

// Tests push raw SDL events, call Draw() to have them carried through the host to the engine, then
// look at presses and keys. Several events pushed before one Draw() are all handled in it, in
// order.
class InputTest : public SceneFixture {
protected:
    // The base class goes first because the lines after it already use the host. The surface spans
    // all 1920 x 1080 canvas units, so a press anywhere in the window lands on the recorder.
    void SetUp() override {
        SceneFixture::SetUp();
        Show([this](Engine& engine) {
            Element& surface = AddImage(MakeCanvas(engine), "Surface", "", {0, 0}, {1920, 1080});
            surface.AddComponent<PressRecorder>(presses);
        });
        host->GetEngine().Events().onKeyDown.Subscribe(this,
                                                       [this](Key key) { keys.push_back(key); });
    }

    // Takes the event by value because it stamps the time on its own copy. SDL_PushEvent returns 1
    // only when the event was queued, 0 when a filter dropped it. A failed ASSERT leaves just this
    // helper, and the test goes on.
    static void Push(SDL_Event event) {
        event.common.timestamp = SDL_GetTicks();
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    // x and y are window units from the top left corner. Passing SDL_TOUCH_MOUSEID as which marks
    // the event as SDL's mouse copy of a touch.
    static void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event event{};
        event.type = type;
        event.button.which = which;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = x;
        event.button.y = y;
        Push(event);
    }
    // x and y are fractions of the window, not pixels: 0.25, 0.5 is pixel 480, 540 here. The touch
    // device is the same for all fingers, so only the finger id tells them apart.
    static void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = 7;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        Push(event);
    }
    // Sends no key-up, so repeat alone separates a held key from a new press: two calls with
    // repeat 0 are two presses.
    static void KeyPress(SDL_Keycode key, Uint8 repeat = 0, Uint16 modifiers = KMOD_NONE) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.repeat = repeat;
        event.key.keysym.sym = key;
        event.key.keysym.mod = modifiers;
        Push(event);
    }

    std::vector<Press> presses;
    std::vector<Key> keys;
};

// Canvas units start at the centre with y upwards, so pixel 1440, 270 becomes 1440 - 960 = 480 and
// 540 - 270 = 270.
TEST_F(InputTest, MouseClickIsTheMousePointerInCanvasUnits) {
    Mouse(SDL_MOUSEBUTTONDOWN, 1440, 270);
    Draw();
    Mouse(SDL_MOUSEBUTTONUP, 1440, 270);
    Draw();
    ASSERT_EQ(presses.size(), 3u);
    EXPECT_EQ(presses[0].what, "down");
    EXPECT_EQ(presses[1].what, "up");
    EXPECT_EQ(presses[2].what, "click");
    for (const Press& press : presses) {
        EXPECT_EQ(press.pointerId, kMousePointerId);
        EXPECT_EQ(press.kind, PointerKind::Mouse);
        EXPECT_EQ(press.position, (Vec2{480, 270}));
    }
}

// The wheel scrolls where the mouse is, by the notches SDL gives (a touchpad's fractions too);
// the mouse copy of a touch scroll is dropped like the other mouse copies of touches.
TEST_F(InputTest, TheWheelScrollsAtTheMouse) {
    const auto wheel = [](float x, float y, Uint32 which) {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.which = which;
        // The whole-number fields lose the fraction: 0.5 and 0.25 both become 0, so the second
        // scroll below can only be right if the precise fields are read.
        event.wheel.x = static_cast<Sint32>(x);
        event.wheel.y = static_cast<Sint32>(y);
        event.wheel.preciseX = x;
        event.wheel.preciseY = y;
        event.wheel.mouseX = 1440;
        event.wheel.mouseY = 810;
        Push(event);
    };
    wheel(0, -2, 0);
    wheel(0.5f, 0.25f, 0);
    wheel(0, 1, SDL_TOUCH_MOUSEID);
    Draw();
    ASSERT_EQ(presses.size(), 2u);
    EXPECT_EQ(presses[0].scroll, (Vec2{0, -2}));
    EXPECT_EQ(presses[1].scroll, (Vec2{0.5f, 0.25f}));
    for (const Press& press : presses) {
        EXPECT_EQ(press.what, "scroll");
        EXPECT_EQ(press.kind, PointerKind::Mouse);
        EXPECT_EQ(press.position, (Vec2{480, -270}));
    }
}

TEST_F(InputTest, MouseEventsMadeFromTouchesAreDropped) {
    // What SDL sends for one tap: the finger, and a mouse copy of it.
    Finger(SDL_FINGERDOWN, 11, 0.25f, 0.5f);
    // The same point as the finger, 0.25 x 1920 by 0.5 x 1080. If the copy got through, there
    // would be more than three records, some of them with the mouse's id and kind.
    Mouse(SDL_MOUSEBUTTONDOWN, 480, 540, SDL_TOUCH_MOUSEID);
    Draw();
    Finger(SDL_FINGERUP, 11, 0.25f, 0.5f);
    Mouse(SDL_MOUSEBUTTONUP, 480, 540, SDL_TOUCH_MOUSEID);
    Draw();
    ASSERT_EQ(presses.size(), 3u);
    EXPECT_EQ(presses[2].what, "click");
    for (const Press& press : presses) {
        EXPECT_EQ(press.pointerId, 0);
        EXPECT_EQ(press.kind, PointerKind::Touch);
        EXPECT_EQ(press.position, (Vec2{-480, 0}));
    }
}

// Finger 100 takes id 0 and finger 200 id 1. Lifting 100 frees 0, which finger 300 then gets while
// 200 keeps its 1.
TEST_F(InputTest, FingersGetTheLowestFreeIdsAndGiveThemBack) {
    Finger(SDL_FINGERDOWN, 100, 0.5f, 0.5f);
    Finger(SDL_FINGERDOWN, 200, 0.75f, 0.25f);
    Draw();
    Finger(SDL_FINGERUP, 100, 0.5f, 0.5f);
    Draw();
    Finger(SDL_FINGERDOWN, 300, 0, 0);
    Draw();
    std::vector<std::pair<std::string, int>> seen;
    for (const Press& press : presses) {
        // Lifting finger 100 may also click, which says nothing about how ids are handed out.
        if (press.what != "click") {
            seen.emplace_back(press.what, press.pointerId);
        }
    }
    const std::vector<std::pair<std::string, int>> expected = {
        {"down", 0}, {"down", 1}, {"up", 0}, {"down", 0}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(presses[1].position, (Vec2{480, 270}));
    EXPECT_EQ(presses.back().position, (Vec2{-960, 540}));
    EXPECT_EQ(host->Input().ActiveTouches(), 2u);
}

TEST_F(InputTest, EscapeAndThePhoneBackButtonAreTheBackKeyAndTheOtherKeysAreMapped) {
    KeyPress(SDLK_ESCAPE);
    KeyPress(SDLK_ESCAPE, 1);  // held down: not another press
    KeyPress(SDLK_AC_BACK);
    KeyPress(SDLK_TAB);
    KeyPress(SDLK_TAB, 1);  // held Tab keeps moving the focus
    KeyPress(SDLK_RETURN);
    KeyPress(SDLK_RETURN, 1);  // a held press key presses once
    KeyPress(SDLK_KP_ENTER);
    KeyPress(SDLK_SPACE);
    KeyPress(SDLK_LEFT);
    // A repeat with no first press before it still counts, so held arrows keep moving as Tab does.
    KeyPress(SDLK_DOWN, 1);
    KeyPress(SDLK_F2);  // not the engine's
    // The table's letters and the keys' overlay; a letter with Ctrl, Alt or the system key is a
    // shortcut, not the letter, and a held letter acts once.
    KeyPress(SDLK_h);
    KeyPress(SDLK_u);
    KeyPress(SDLK_s);
    KeyPress(SDLK_s, 1);
    KeyPress(SDLK_s, 0, KMOD_LCTRL);
    KeyPress(SDLK_h, 0, KMOD_LALT);
    KeyPress(SDLK_u, 0, KMOD_LGUI);
    // Shift does not make a shortcut, so this is the second S in the expected list.
    KeyPress(SDLK_s, 0, KMOD_LSHIFT);
    KeyPress(SDLK_F1);
    Draw();
    const std::vector<Key> expected = {Key::Escape, Key::Escape, Key::Tab,  Key::Tab,  Key::Enter,
                                       Key::Enter,  Key::Space,  Key::Left, Key::Down, Key::H,
                                       Key::U,      Key::S,      Key::S,    Key::F1};
    EXPECT_EQ(keys, expected);
}

TEST_F(InputTest, MouseOnAHighDensityScreenIsScaledToPixels) {
    // A 960x540 window drawing 1920x1080 pixels: mouse units are half pixels.
    InputMapper mapper(host->GetEngine().Events());
    // Each mouse unit is 1920 / 960 = 2 pixels, so 720, 135 is pixel 1440, 270, the same spot as
    // in the plain click test.
    mapper.SetScreen({960, 540}, {1920, 1080});
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = 720;
    event.button.y = 135;
    EXPECT_TRUE(mapper.Handle(event));
    // The mapper was handed the event directly, past SDL's queue, so the engine's own frame is
    // enough to deliver it.
    host->GetEngine().Frame(1.0 / 60);
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0].position, (Vec2{480, 270}));
}

TEST_F(InputTest, LosingFocusCancelsPressesWithoutAClick) {
    Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
    Mouse(SDL_MOUSEBUTTONDOWN, 960, 540);
    Draw();
    host->Input().CancelAll();
    Draw();
    // These releases arrive after their presses were cancelled, and must not complete a click.
    Finger(SDL_FINGERUP, 5, 0.5f, 0.5f);
    Mouse(SDL_MOUSEBUTTONUP, 960, 540);
    Draw();
    for (const Press& press : presses) {
        EXPECT_NE(press.what, "click");
    }
    EXPECT_EQ(host->Input().ActiveTouches(), 0u);
}

TEST_F(InputTest, CtrlQEndsTheGameAndAPlainQDoesNot) {
    KeyPress(SDLK_q);
    Draw();
    EXPECT_FALSE(host->QuitRequested());
    KeyPress(SDLK_q, 0, KMOD_LCTRL);
    Draw();
    EXPECT_TRUE(host->QuitRequested());
}

TEST_F(InputTest, GoingToTheBackgroundSavesAtOnceAndEndsPresses) {
    int suspends = 0;
    host->SetSuspendHandler([&suspends] { ++suspends; });
    Finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f);
    Draw();
    SDL_Event event{};
    event.type = SDL_APP_WILLENTERBACKGROUND;
    Push(event);
    // No Draw() has run since the push, so a handler called only when the queue is read would
    // leave this at 0.
    EXPECT_EQ(suspends, 1);  // inside the push: the system may stop the game right after it
    Draw();
    Finger(SDL_FINGERUP, 9, 0.5f, 0.5f);
    Draw();
    EXPECT_EQ(host->Input().ActiveTouches(), 0u);
    for (const Press& press : presses) {
        EXPECT_NE(press.what, "click");
    }
    event.type = SDL_APP_TERMINATING;
    Push(event);
    // Exactly 2: the draws in between, which read the queued background event, must not save a
    // second time for it.
    EXPECT_EQ(suspends, 2);
}

}  // namespace
}  // namespace Platform::Sdl::Testing
