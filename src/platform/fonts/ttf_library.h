#pragma once
// TtfLibrary: SDL_ttf initialised for as long as a holder lives (SDL_ttf counts its users), and
// the owning handle of an opened font.

#include <SDL_ttf.h>

#include <memory>

namespace Platform::Fonts {

struct FontCloser {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
using FontPtr = std::unique_ptr<TTF_Font, FontCloser>;

class TtfLibrary {
public:
    TtfLibrary();
    TtfLibrary(const TtfLibrary&) = delete;
    TtfLibrary& operator=(const TtfLibrary&) = delete;
    ~TtfLibrary();

    bool Ok() const { return ok; }

private:
    bool ok = false;
};

}  // namespace Platform::Fonts
