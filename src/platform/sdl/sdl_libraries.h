#pragma once
// SdlLibraries: SDL and its companions (SDL_image for PNG, SDL_ttf) initialised for as long as
// any holder lives. Holders nest: each adds the SDL subsystems it needs, and the last one to go
// shuts the libraries down, so tests may create and destroy hosts one after another.
// While they are up, SIGINT and SIGTERM arrive as SDL_QUIT events.

#include <cstdint>
#include <string>

namespace Platform::Sdl {

class SdlLibraries {
public:
    // `subsystems` are SDL_INIT_* flags; SDL_INIT_EVENTS is always included.
    explicit SdlLibraries(uint32_t subsystems);
    SdlLibraries(const SdlLibraries&) = delete;
    SdlLibraries& operator=(const SdlLibraries&) = delete;
    ~SdlLibraries();

    // False when a subsystem could not be started; Error() says why.
    bool Ok() const { return ok; }
    const std::string& Error() const { return error; }

private:
    uint32_t subsystems = 0;
    bool ok = false;
    std::string error;
};

}  // namespace Platform::Sdl
