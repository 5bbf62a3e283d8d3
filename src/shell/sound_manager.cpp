/*
 * Loads the sound effects onto the current engine and plays them by enum value or by name.
 * PlaySound and StopSound go through Shared, which makes the instance on first use and loads the
 * players whenever there is an engine but no live holder element. Names played by the engine
 * arrive through the function LoadSounds installs and end in the same PlaySound. The sound switch
 * is cached in playSounds, which the settings event refreshes through UpdatePlaySounds.
 */
#include "shell/sound_manager.h"

#include <array>
#include <optional>
#include <set>

#include "cards/enums.h"
#include "persistence/settings_access_layer.h"
#include "platform/core/log.h"
#include "platform/scene/engine_core.h"
#include "platform/scene/scene_manager.h"

namespace Shell {

using RummyLibrary::Sounds;

namespace {

// As designed: the coin shower's player comes last.
constexpr std::array<Sounds, 15> kLoadOrder = {
    Sounds::ButtonTap,     Sounds::CardFlip,  Sounds::CardSlide,  Sounds::DealingCards,
    Sounds::Lost,          Sounds::PieceMove, Sounds::SndGin,     Sounds::SndKnock,
    Sounds::SndPlayerPass, Sounds::Won,       Sounds::LevelUp,    Sounds::SlotAlert,
    Sounds::SlotPresent,   Sounds::SlotSpin,  Sounds::CoinShower,
};

// Owns the instance; SoundManager::shared is only a plain pointer to it.
std::unique_ptr<SoundManager>& Instance() {
    static std::unique_ptr<SoundManager> instance;
    return instance;
}

}  // namespace

SoundManager* SoundManager::shared = nullptr;

SoundManager::~SoundManager() {
    Persistence::SettingsAccessLayer::SoundSettingUpdated.Unsubscribe(this);
}

std::string SoundManager::FileOf(Sounds sound) {
    // Three sounds have files named differently from their enumerators. The others use the
    // enumerator's name, so renaming one changes the file that is looked for.
    switch (sound) {
        case Sounds::LevelUp:
            return "magic_flourish_05";
        case Sounds::SlotAlert:
            return "DominoAlert";
        case Sounds::SlotSpin:
            return "SlotSpinningTriggerOnSpinTap";
        default:
            return RummyLibrary::EnumName(sound);
    }
}

SoundManager* SoundManager::Shared() {
    std::unique_ptr<SoundManager>& instance = Instance();
    if (!instance) {
        // The constructor is private, so std::make_unique could not call it.
        instance.reset(new SoundManager());
        shared = instance.get();
    }
    // The holder reference is empty before the first load and again once its engine is gone, so
    // one test covers both. Without an engine the instance still exists, but has no live players.
    if (!instance->sfxObject && Platform::Engine::Current() != nullptr) {
        instance->LoadSounds();
    }
    return instance.get();
}

void SoundManager::Initialize() {
    Shared();
}

void SoundManager::PlaySound(Sounds sound) {
    Shared()->_PlaySound(sound);
}

void SoundManager::StopSound(Sounds sound) {
    Shared()->_StopSound(sound);
}

void SoundManager::UpdatePlaySounds() {
    if (shared == nullptr) {
        return;
    }
    shared->playSounds = Persistence::SettingsAccessLayer::GetPlaySounds();
    // Without a holder only the cached switch changes; LoadSounds sets the engine's when it runs.
    if (shared->sfxObject) {
        shared->sfxObject->GetEngine().SetSoundsOn(shared->playSounds);
    }
}

void SoundManager::LoadSounds() {
    Platform::Engine& engine = *Platform::Engine::Current();
    // Loading can happen once per engine while the instance lives on, so the subscription must not
    // be repeated.
    if (!subscribed) {
        Persistence::SettingsAccessLayer::SoundSettingUpdated.Subscribe(this,
                                                                        [] { UpdatePlaySounds(); });
        subscribed = true;
    }
    playSounds = Persistence::SettingsAccessLayer::GetPlaySounds();
    // Drops the references to an earlier engine's players.
    sounds.clear();
    Platform::Element& holder = engine.CreateRoot(kHolderName);
    engine.Scenes().KeepAcrossLoads(holder);
    sfxObject = &holder;
    for (Sounds sound : kLoadOrder) {
        LoadSound(sound, FileOf(sound));
    }
    engine.SetSoundsOn(playSounds);
    engine.SetSoundPlayer([](std::string_view name) {
        if (shared != nullptr) {
            shared->PlayNamed(name);
        }
    });
}

void SoundManager::LoadSound(Sounds sound, const std::string& file) {
    auto& player = sfxObject->AddComponent<Platform::AudioPlayer>("Sounds/" + file);
    sounds[sound] = &player;
}

void SoundManager::_PlaySound(Sounds sound) {
    if (!playSounds) {
        return;
    }
    // A sound without an entry, or whose player is gone, is skipped quietly.
    if (auto found = sounds.find(sound); found != sounds.end() && found->second) {
        found->second->Play();
    }
}

void SoundManager::_StopSound(Sounds sound) {
    if (auto found = sounds.find(sound); found != sounds.end() && found->second) {
        found->second->Stop();
    }
}

void SoundManager::PlayNamed(std::string_view name) {
    if (const std::optional<Sounds> sound = RummyLibrary::Enums::TryParse<Sounds>(name)) {
        PlaySound(*sound);
        return;
    }
    static std::set<std::string, std::less<>> reported;
    // The insertion succeeds only for a new name, which keeps a sound requested again and again
    // from filling the log.
    if (reported.insert(std::string(name)).second) {
        Platform::Log::Warning("No such sound: " + std::string(name));
    }
}

}  // namespace Shell
