#pragma once
// The scene engine, all of it: include this in screen code.
//
// BUILDING A SCENE. A scene is a name and a builder function registered with the scene manager.
// The builder creates root elements; a root with a Canvas is a drawing surface laid out for
// 1920x1080 canvas units (origin at the centre, y up; an element's position is its centre in its
// parent's space). Templates are builder functions too, copied with Instantiate. Builders run with
// no callbacks; Awake and OnEnable follow once the tree is in place, so fields set by a builder are
// there when Awake reads them.
//
//     const Platform::Template kBadge("Badge", [](Platform::Element& root) {
//         root.SetSize({120, 120});
//         root.AddComponent<Platform::Image>("Table/Badge");
//         root.CreateChild("Label").AddComponent<Platform::Text>("1", 48);
//     });
//
//     engine.Scenes().RegisterScene("MainMenu", [](Platform::Engine& engine) {
//         Platform::Element& canvas = engine.CreateRoot("Canvas");
//         canvas.AddComponent<Platform::Canvas>();
//         Platform::Element& play = canvas.CreateChild("Play");
//         play.SetLocalPosition({0, -300, 0});
//         play.SetSize({400, 120});
//         play.AddComponent<Platform::Image>("Menu/Button");
//         play.AddComponent<Platform::Button>();
//         play.AddComponent<PlayButtonScript>();   // a behaviour of the screen
//         Platform::Instantiate(kBadge, canvas);
//     });
//     engine.Scenes().LoadScene("MainMenu");       // at the end of this frame
//
// LAYING OUT FOR ANY WINDOW. A canvas root is the whole window in canvas units (1920x1080 at the
// reference shape; wider or taller windows give more units, never fewer, so the reference layout
// always shows). Content placed from the centre keeps the reference layout; anchors (element.h)
// put edge controls on the window's edges and stretch backdrops over all of it:
//
//     felt.StretchToParent();                                  // no bars at any shape
//     menuButton.AnchorTo(Platform::Anchor::TopRight, {-24, -24});
//     levelBar.GetComponent<Platform::Image>()->SetFillAmount(0.4f);
//
// BUILDING A SCREEN OR A DIALOG. Screens use the shared helpers of effects/screen_helpers.h
// (Label, Picture, Panel, MakeButton, OpenDialog): each makes one child in the game's look and
// returns it. Buttons show normal, hovered, pressed, disabled and focused looks, play
// the sound "ButtonTap" before `onClick` (Engine::PlaySound, which the game's sound manager takes
// over; click handlers do not play it again), and are reached by
// Tab, the arrows and Enter as well as by taps. A dialog derives from Effects::Dialog
// (effects/dialog.h): it covers the window with a shade, is modal while open (only the topmost
// dialog gets pointers, focus and the back key; one back press closes one dialog), pops in, and
// Close(answer) pops it out and raises `onDone` (or the dialog's own event); its opener then
// destroys it:
//
//     class QuitAlert : public Effects::Dialog {           // answers 1 = quit, kDismissed = stay
//     public:
//         Platform::Event<> Quit;
//     protected:
//         void DismissAnimationDone() override {
//             if (Answer() == 1) Quit.Invoke();
//             Effects::Dialog::DismissAnimationDone();
//         }
//     };
//     auto& alert = Effects::OpenDialog<QuitAlert>(GetElement(), {720, 400});
//     Platform::Element& panel = *alert.Panel();
//     Effects::Label(panel, "Leave the game?", {.size = 44, .color = Effects::kInkColour},
//                    {0, 90, 0}, {640, 60});
//     Effects::MakeButton(panel, "Quit", "Quit", Effects::ButtonStyle::Danger, {240, 96},
//                         {-140, -90, 0})
//         .onClick.Subscribe(&alert, [&alert] { alert.Close(1); });
//     Effects::MakeButton(panel, "Stay", "Stay", Effects::ButtonStyle::Primary, {240, 96},
//                         {140, -90, 0})
//         .onClick.Subscribe(&alert, [&alert] { alert.Close(Effects::Dialog::kDismissed); });
//     alert.onDone.Subscribe(this, [&alert](int) { Platform::Destroy(&alert.GetElement()); });
//
// A screen takes the back key by implementing Platform::BackKeyHandler (it is sent there only
// while no dialog is open), or by polling Events().BackKeyFor(GetElement()).
//
// WRITING A BEHAVIOUR. Derive from Platform::Behaviour, override the lifecycle callbacks you need
// (behaviour.h gives their order), add handler interfaces (pointer_events.h) to receive pointers,
// and start routines (platform/core/routine.h) that stop with the element. Events it subscribes
// to as `this` stop calling it when it is destroyed (Unsubscribe is for ending one earlier):
//
//     class PlayButtonScript : public Platform::Behaviour {
//     protected:
//         void Start() override {
//             GetComponent<Platform::Button>()->onClick.Subscribe(this, [this] { Pressed(); });
//         }
//     private:
//         void Pressed() { StartRoutine(PulseThenLoad(&GetElement())); }
//         static Platform::Routine PulseThenLoad(Platform::Element* button) {
//             Platform::Tween::ScaleTo(*button, {1.1f, 1.1f, 1}, 0.1);
//             co_await Platform::WaitSeconds(0.1);
//             button->GetEngine().Scenes().LoadScene("GameScene");
//         }
//     };
//
// DRIVING IT IN A TEST. The headless backend (platform/headless/headless_host.h) owns an engine
// with a fixed frame time, steps frames, injects pointers and keys in canvas units, records the
// sounds started and keeps the last draw list:
//
//     Platform::Headless::HeadlessHost host;
//     RegisterMenuScenes(host.GetEngine());
//     host.GetEngine().Scenes().LoadScene("MainMenu");
//     host.Step();                                     // the load happens at the end of frame 1
//     host.Tap({0, -300});                             // press and release on the play button
//     host.RunFor(0.2);
//     EXPECT_EQ(host.GetEngine().Scenes().ActiveSceneName(), "GameScene");

#include "platform/core/clock.h"
#include "platform/core/event.h"
#include "platform/core/notification_manager.h"
#include "platform/core/routine.h"
#include "platform/core/routine_scheduler.h"
#include "platform/scene/audio_backend.h"
#include "platform/scene/audio_player.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/button.h"
#include "platform/scene/canvas.h"
#include "platform/scene/canvas_group.h"
#include "platform/scene/draw_list.h"
#include "platform/scene/element.h"
#include "platform/scene/engine_core.h"
#include "platform/scene/event_system.h"
#include "platform/scene/focus.h"
#include "platform/scene/font_metrics.h"
#include "platform/scene/geometry.h"
#include "platform/scene/highlight.h"
#include "platform/scene/image.h"
#include "platform/scene/layout_group.h"
#include "platform/scene/modal_stack.h"
#include "platform/scene/pointer_events.h"
#include "platform/scene/renderer.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/scroll_rect.h"
#include "platform/scene/text.h"
#include "platform/scene/tween.h"
