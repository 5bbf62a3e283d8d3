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
// WRITING A BEHAVIOUR. Derive from Platform::Behaviour, override the lifecycle callbacks you need
// (behaviour.h gives their order), add handler interfaces (pointer_events.h) to receive pointers,
// and start routines (platform/core/routine.h) that stop with the element:
//
//     class PlayButtonScript : public Platform::Behaviour {
//     protected:
//         void Start() override {
//             GetComponent<Platform::Button>()->onClick.Subscribe(this, [this] { Pressed(); });
//         }
//         void OnDestroy() override {
//             if (auto* button = GetComponent<Platform::Button>())
//             button->onClick.Unsubscribe(this);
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
#include "platform/scene/geometry.h"
#include "platform/scene/highlight.h"
#include "platform/scene/image.h"
#include "platform/scene/pointer_events.h"
#include "platform/scene/renderer.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/scroll_rect.h"
#include "platform/scene/text.h"
#include "platform/scene/tween.h"
