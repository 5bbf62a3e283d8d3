#pragma once
// SdlAudio: the engine's sound device (audio_backend.h) on SDL_mixer.
//
// - Each engine voice plays on one mixer channel at a time; playing a voice again cuts off what
//   it was playing; channels are added when all are busy, so overlapping sounds never steal each
//   other's channel.
// - Clips are resource names ("Sounds/ButtonTap"), read on first use and kept. A clip that cannot
//   be found or read is logged once and plays as silence.
// - Sounds that overlap never clip: each clip's peak is measured when it is read, and whenever a
//   sound starts, the voices sounding together are turned down as one, just enough that their
//   peaks add up to no more than full scale (MixGain). So a deal's handful of sounds starting in
//   one frame mixes clean, and a sound alone plays at the volume asked for.
// - When no sound device can be opened (common on servers and in CI) the game runs silent and the
//   log says so once; on a machine without a sound card the drivers that would fill stderr with
//   the sound library's complaints are not tried.
// SDL_mixer is process-wide: one SdlAudio at a time. Main thread only.

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/audio_backend.h"
#include "platform/sdl/sdl_libraries.h"

namespace Platform::Sdl {

class SdlAudio : public AudioBackend {
public:
    static constexpr int kInitialChannels = 16;

    SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;
    ~SdlAudio() override;

    bool IsOpen() const { return open; }

    void Play(uint64_t voice, std::string_view clip, float volume) override;
    void Stop(uint64_t voice) override;
    void StopAll() override;

    // The common factor for sounds whose peak levels (0..1 of full scale, each already times its
    // volume) add up to `summedPeaks`: 1 while they fit under full scale, else what makes them fit.
    static float MixGain(float summedPeaks);

    // The voice is sounding now.
    bool IsPlaying(uint64_t voice) const;

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
    };
    using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

    struct Clip {
        ChunkPtr chunk;  // null for a clip that could not be loaded
        float peak = 0;  // the loudest sample, 0..1 of full scale
    };
    struct ChannelUse {
        uint64_t voice = 0;  // the voice it last started for
        float volume = 0;    // as asked for
        float peak = 0;      // of the clip it plays
    };

    const Clip& LoadClip(std::string_view clip);
    // Sets the volume of every channel sounding, and of the one `starting`, so that their peaks
    // fit under full scale together.
    void BalanceVolumes(int starting);
    // An idle channel, made when none is.
    int FreeChannel();
    // The channel still playing for the voice, or -1.
    int ChannelOf(uint64_t voice) const;

    SdlLibraries libraries;
    bool open = false;
    std::map<std::string, Clip, std::less<>> clips;
    std::map<uint64_t, int> voiceChannels;
    std::vector<ChannelUse> channels;
};

}  // namespace Platform::Sdl
