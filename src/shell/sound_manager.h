#pragma once
// SoundManager: the game's sound effects (Sounds), for every screen. One shared instance, made by
// the first Initialize, PlaySound or StopSound, loads the sounds (LoadSounds): it reads the sound
// switch ("PlaySounds"), makes a holder element kept across scene loads, gives it one audio player
// per sound with its clip "Sounds/<file>" (in the order 0 to 10, 12, 13, 14, 11), and installs
// itself as the engine's sound player, so every layer's named sounds (Engine::PlaySound: the
// table's card sounds, the buttons' taps) go through it and follow the switch.
//
// Guarantees:
// - PlaySound starts a sound from its beginning, a sound already playing restarting, only while
//   sounds are on; StopSound stops it whatever the switch says.
// - The switch is honoured at once: UpdatePlaySounds (called whenever the settings layer stores
//   the switch) re-reads it and sets the engine's switch, which silences what is sounding when
//   sounds go off.
// - Each sound has a voice of its own: different sounds started together overlap.
// - A name the engine is asked to play that is no sound is logged once and plays nothing.
// - When the engine the sounds were loaded on is gone (tests run one engine after another), the
//   next call loads them again on the current engine; with no engine at all nothing plays.
// Main thread only.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/scene/audio_player.h"
#include "platform/scene/element.h"
#include "platform/scene/scene_object.h"
#include "rules/game_enums.h"

namespace Shell {

class SoundManager {
public:
    using Sounds = RummyLibrary::Sounds;

    static constexpr const char* kHolderName = "SoundEffects";

    // The shared instance; null until the first call below.
    static SoundManager* shared;

    static void Initialize();
    static void PlaySound(Sounds sound);
    static void StopSound(Sounds sound);
    // Re-reads the sound switch; nothing without the shared instance.
    static void UpdatePlaySounds();

    // The clip's file under "Sounds/".
    static std::string FileOf(Sounds sound);

    void _PlaySound(Sounds sound);
    void _StopSound(Sounds sound);
    bool PlaySounds() const { return playSounds; }

    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;
    ~SoundManager();

private:
    SoundManager() = default;
    // The shared instance, with its sounds loaded on the current engine.
    static SoundManager* Shared();

    void LoadSounds();
    void LoadSound(Sounds sound, const std::string& file);
    // Plays an engine sound name.
    void PlayNamed(std::string_view name);

    std::map<Sounds, Platform::Ref<Platform::AudioPlayer>> sounds;
    Platform::Ref<Platform::Element> sfxObject;
    bool playSounds = true;
    bool subscribed = false;
};

}  // namespace Shell
