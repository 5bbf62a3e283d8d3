/*
 * Plays a clip on the voice number this player took when it was constructed, through the engine's
 * audio backend; without a backend both playing and stopping do nothing.
 */
#include "platform/scene/audio_player.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/scene/audio_backend.h"
#include "platform/scene/engine_core.h"

namespace Platform {
uint64_t AudioPlayer::NewVoice() {
    static uint64_t next = 0;
    return ++next;
}

AudioPlayer::AudioPlayer() : voice(NewVoice()) {}

void AudioPlayer::SetVolume(float value) {
    volume = std::clamp(value, 0.0f, 1.0f);
}

void AudioPlayer::Play() {
    if (clip.empty() || !GetEngine().SoundsOn()) {
        return;
    }
    // Tested after the clip and the sound switch, so an empty or muted player returns without the
    // warning.
    if (!IsActiveAndEnabled()) {
        Log::Warning("Cannot play \"" + clip + "\": the audio player of \"" + GetElement().Name() +
                     "\" is not active");
        return;
    }
    if (AudioBackend* audio = GetEngine().Audio()) {
        audio->Play(voice, clip, volume);
    }
}

void AudioPlayer::Stop() {
    if (AudioBackend* audio = GetEngine().Audio()) {
        audio->Stop(voice);
    }
}

}  // namespace Platform
