#pragma once
// AudioPlayer: one voice that plays a clip from its start (a clip already playing restarts) and
// stops it; it also stops when disabled or destroyed. An empty clip plays nothing, and nothing
// plays while the engine's sound switch is off (Engine::SetSoundsOn); a player that is not active
// and enabled refuses to play, with a warning. Stop works whatever the switch says.

#include <cstdint>
#include <string>
#include <utility>

#include "platform/scene/behaviour.h"

namespace Platform {

class AudioPlayer : public Behaviour {
public:
    AudioPlayer();
    // A voice number no other player or named sound uses.
    static uint64_t NewVoice();
    explicit AudioPlayer(std::string clip) : AudioPlayer() { this->clip = std::move(clip); }

    const std::string& Clip() const { return clip; }
    void SetClip(std::string value) { clip = std::move(value); }
    float Volume() const { return volume; }
    void SetVolume(float value);
    uint64_t Voice() const { return voice; }

    void Play();
    void Stop();

protected:
    void OnDisable() override { Stop(); }

private:
    std::string clip;
    float volume = 1;
    uint64_t voice;
};

}  // namespace Platform
