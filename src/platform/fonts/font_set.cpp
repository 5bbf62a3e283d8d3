/*
 * Reads font files into memory once and opens them per pixel size on demand. Get stamps the size
 * it returns with the counter that DropUnused advances, and DropUnused closes sizes whose stamp
 * has grown too old. The file bytes stay loaded, so a closed size reopens without another read.
 */
#include "platform/fonts/font_set.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/log.h"
#include "platform/core/resources.h"

namespace Platform::Fonts {
namespace {

std::vector<char> ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

const char* FontResource(FontStyle style) {
    return style == FontStyle::Bold ? "Fonts/DejaVuSans-Bold" : "Fonts/DejaVuSans";
}

TTF_Font* FontSet::Get(const std::string& name, int pixelSize) {
    FontFile& file = files[name];
    if (file.failed || !library.Ok()) {
        return nullptr;
    }
    if (file.bytes.empty()) {
        const std::filesystem::path path = Resources::AssetsRoot() / (name + ".ttf");
        file.bytes = ReadFile(path);
        if (file.bytes.empty()) {
            Log::Error("Font not found: " + path.string());
            file.failed = true;
            return nullptr;
        }
    }
    Opened& opened = file.sizes[pixelSize];
    opened.lastUsed = now;
    if (!opened.font) {
        // SDL reads straight from these bytes without copying them, so they must stay unchanged
        // while a font is open. The 1 passed below makes SDL_ttf free the stream, even on failure.
        SDL_RWops* data =
            SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size()));
        opened.font.reset(TTF_OpenFontRW(data, 1, pixelSize));
        if (!opened.font) {
            Log::Error("Font could not be opened: " + name + " (" + TTF_GetError() + ")");
            // One size failing ends the font at every size: those already open are closed too.
            file.failed = true;
            file.sizes.clear();
            return nullptr;
        }
    }
    return opened.font.get();
}

void FontSet::DropUnused(uint64_t uses) {
    for (auto& [name, file] : files) {
        // With uses 2, a size stamped 5 stays while now is 7 and goes when it is 8.
        std::erase_if(file.sizes,
                      [&](const auto& entry) { return entry.second.lastUsed + uses < now; });
    }
    ++now;
}

}  // namespace Platform::Fonts
