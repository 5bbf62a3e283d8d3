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

// The loudest sample of a chunk in the device's format, 0..1 of full scale; full scale for a
// format it does not know, which only ever turns sounds down.
float PeakOf(const Mix_Chunk& chunk) {
    int frequency = 0;
    uint16_t format = 0;
    int channelCount = 0;
    if (Mix_QuerySpec(&frequency, &format, &channelCount) == 0) {
        return 1;
    }
    float peak = 0;
    if (format == AUDIO_S16SYS) {
        const auto* samples = reinterpret_cast<const int16_t*>(chunk.abuf);
        for (size_t i = 0; i < chunk.alen / sizeof(int16_t); ++i) {
            peak = std::max(peak, std::abs(static_cast<float>(samples[i])) / 32768.0f);
        }
    } else if (format == AUDIO_F32SYS) {
        const auto* samples = reinterpret_cast<const float*>(chunk.abuf);
        for (size_t i = 0; i < chunk.alen / sizeof(float); ++i) {
            peak = std::max(peak, std::abs(samples[i]));
        }
    } else {
        return 1;
    }
    return std::min(peak, 1.0f);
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
    channels.assign(kInitialChannels, ChannelUse{});
}

SdlAudio::~SdlAudio() {
    if (open) {
        Mix_HaltChannel(-1);
        clips.clear();
        Mix_CloseAudio();
        Mix_Quit();
    }
}

float SdlAudio::MixGain(float summedPeaks) {
    return summedPeaks > 1 ? 1 / summedPeaks : 1;
}

const SdlAudio::Clip& SdlAudio::LoadClip(std::string_view clip) {
    if (auto found = clips.find(clip); found != clips.end()) {
        return found->second;
    }
    Clip loaded;
    if (const std::optional<std::filesystem::path> path =
            Resources::Resolve(clip, ResourceKind::Sound)) {
        loaded.chunk.reset(Mix_LoadWAV(path->c_str()));
        if (loaded.chunk) {
            loaded.peak = PeakOf(*loaded.chunk);
        } else {
            Log::Warning("Sound could not be read: " + std::string(clip) + " (" + Mix_GetError() +
                         ")");
        }
    } else {
        Log::Warning("Sound not found: " + std::string(clip));
    }
    return clips.emplace(std::string(clip), std::move(loaded)).first->second;
}

int SdlAudio::ChannelOf(uint64_t voice) const {
    const auto found = voiceChannels.find(voice);
    if (found == voiceChannels.end()) {
        return -1;
    }
    const int channel = found->second;
    return channels[static_cast<size_t>(channel)].voice == voice && Mix_Playing(channel) != 0
               ? channel
               : -1;
}

int SdlAudio::FreeChannel() {
    const int count = static_cast<int>(channels.size());
    for (int channel = 0; channel < count; ++channel) {
        // Only this object starts sounds, so a channel found idle stays idle until it does.
        if (Mix_Playing(channel) == 0) {
            return channel;
        }
    }
    // Every channel is busy: add as many again and take the first new one.
    Mix_AllocateChannels(count * 2);
    channels.resize(static_cast<size_t>(count) * 2, ChannelUse{});
    return count;
}

void SdlAudio::BalanceVolumes(int starting) {
    const auto sounding = [starting](int channel) {
        return channel == starting || Mix_Playing(channel) != 0;
    };
    float summed = 0;
    for (size_t channel = 0; channel < channels.size(); ++channel) {
        if (sounding(static_cast<int>(channel))) {
            summed += channels[channel].volume * channels[channel].peak;
        }
    }
    const float gain = MixGain(summed);
    for (size_t channel = 0; channel < channels.size(); ++channel) {
        if (sounding(static_cast<int>(channel))) {
            // Rounded down, so the peaks never add up past full scale.
            Mix_Volume(static_cast<int>(channel),
                       static_cast<int>(channels[channel].volume * gain * MIX_MAX_VOLUME));
        }
    }
}

void SdlAudio::Play(uint64_t voice, std::string_view clip, float volume) {
    if (!open) {
        return;
    }
    Stop(voice);
    const Clip& loaded = LoadClip(clip);
    if (!loaded.chunk) {
        return;
    }
    const int channel = FreeChannel();
    channels[static_cast<size_t>(channel)] = {voice, std::clamp(volume, 0.0f, 1.0f), loaded.peak};
    // The others are turned down before the new sound starts: the mixer, which runs on its own
    // thread, never sees them all at full volume.
    BalanceVolumes(channel);
    if (Mix_PlayChannel(channel, loaded.chunk.get(), 0) >= 0) {
        voiceChannels[voice] = channel;
    }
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

void SdlAudio::StopAll() {
    if (!open) {
        return;
    }
    Mix_HaltChannel(-1);
    voiceChannels.clear();
}

bool SdlAudio::IsPlaying(uint64_t voice) const {
    return open && ChannelOf(voice) >= 0;
}

}  // namespace Platform::Sdl
