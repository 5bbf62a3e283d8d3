#pragma once
// AudioBackend: the sound device as the scene engine sees it. The SDL backend plays through
// SDL_mixer; the headless backend records what was started. An engine without one is silent.

#include <cstdint>
#include <string_view>

namespace Platform {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts `clip` (a resource name such as "Sounds/ButtonTap") from its beginning on `voice`,
    // cutting off whatever that voice was playing. Volume 0..1.
    virtual void Play(uint64_t voice, std::string_view clip, float volume) = 0;
    virtual void Stop(uint64_t voice) = 0;
    // Silences every voice.
    virtual void StopAll() = 0;
};

}  // namespace Platform
