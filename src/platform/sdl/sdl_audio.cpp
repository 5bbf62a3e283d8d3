#include "platform/sdl/sdl_audio.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "platform/core/log.h"
#include "platform/core/resources.h"

namespace Platform::Sdl {
namespace {

constexpr int kFrequency = 44100;  // the generated sounds' rate
constexpr int kChunkSize = 1024;   // ~23 ms: short enough for taps, long enough not to stutter

// ALSA plays through the device files of a sound card.
bool HasSoundCard() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", error)) {
        if (entry.path().filename().string().starts_with("pcm")) {
            return true;
        }
    }
    return false;
}

// The audio subsystem to start, after choosing the drivers SDL may try. Without a sound card,
// SDL's ALSA driver (and sndio, which falls back to ALSA) writes a page of "cannot find card"
// lines to stderr before it fails, so unless the user named a driver those two are left out; a
// sound server (PulseAudio, PipeWire) can still play.
uint32_t AudioSubsystem() {
    if (SDL_GetHint(SDL_HINT_AUDIODRIVER) == nullptr && !HasSoundCard()) {
        std::string drivers;
        for (int k = 0; k < SDL_GetNumAudioDrivers(); ++k) {
            const std::string_view driver = SDL_GetAudioDriver(k);
            if (driver != "alsa" && driver != "sndio" && driver != "disk" && driver != "dummy") {
                drivers += (drivers.empty() ? "" : ",") + std::string(driver);
            }
        }
        SDL_SetHint(SDL_HINT_AUDIODRIVER, drivers.c_str());
    }
    return SDL_INIT_AUDIO;
}

}  // namespace

SdlAudio::SdlAudio() : libraries(AudioSubsystem()) {
    if (!libraries.Ok() ||
        Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS, kChunkSize) != 0) {
        const std::string reason = libraries.Ok() ? Mix_GetError() : libraries.Error();
        Log::Warning("No sound device could be opened (" + reason + "); the game runs silent.");
        return;
    }
    open = true;
    // WAV needs no decoder library; Ogg clips play where SDL_mixer has one.
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(kInitialChannels);
    channelVoices.assign(kInitialChannels, 0);
}

SdlAudio::~SdlAudio() {
    if (open) {
        Mix_HaltChannel(-1);
        chunks.clear();
        Mix_CloseAudio();
        Mix_Quit();
    }
}

Mix_Chunk* SdlAudio::Chunk(std::string_view clip) {
    if (auto found = chunks.find(clip); found != chunks.end()) {
        return found->second.get();
    }
    ChunkPtr chunk;
    if (const std::optional<std::filesystem::path> path =
            Resources::Resolve(clip, ResourceKind::Sound)) {
        chunk.reset(Mix_LoadWAV(path->c_str()));
        if (!chunk) {
            Log::Warning("Sound could not be read: " + std::string(clip) + " (" + Mix_GetError() +
                         ")");
        }
    } else {
        Log::Warning("Sound not found: " + std::string(clip));
    }
    return chunks.emplace(std::string(clip), std::move(chunk)).first->second.get();
}

int SdlAudio::ChannelOf(uint64_t voice) const {
    const auto found = voiceChannels.find(voice);
    if (found == voiceChannels.end()) {
        return -1;
    }
    const int channel = found->second;
    return channelVoices[static_cast<size_t>(channel)] == voice && Mix_Playing(channel) != 0
               ? channel
               : -1;
}

int SdlAudio::FreeChannel() {
    const int count = static_cast<int>(channelVoices.size());
    for (int channel = 0; channel < count; ++channel) {
        // Only this object starts sounds, so a channel found idle stays idle until it does.
        if (Mix_Playing(channel) == 0) {
            return channel;
        }
    }
    // Every channel is busy: add as many again and take the first new one.
    Mix_AllocateChannels(count * 2);
    channelVoices.resize(static_cast<size_t>(count) * 2, 0);
    return count;
}

void SdlAudio::Play(uint64_t voice, std::string_view clip, float volume) {
    if (!open) {
        return;
    }
    Stop(voice);
    Mix_Chunk* chunk = Chunk(clip);
    if (chunk == nullptr) {
        return;
    }
    const int channel = FreeChannel();
    Mix_Volume(channel,
               static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    if (Mix_PlayChannel(channel, chunk, 0) < 0) {
        return;
    }
    channelVoices[static_cast<size_t>(channel)] = voice;
    voiceChannels[voice] = channel;
}

void SdlAudio::Stop(uint64_t voice) {
    if (!open) {
        return;
    }
    if (const int channel = ChannelOf(voice); channel >= 0) {
        Mix_HaltChannel(channel);
    }
    voiceChannels.erase(voice);
}

bool SdlAudio::IsPlaying(uint64_t voice) const {
    return open && ChannelOf(voice) >= 0;
}

}  // namespace Platform::Sdl
