/*
 * Finds resource files by a name without extension and loads text ones. Resolve checks the name,
 * asks AssetsRoot for the folder and tries the extensions of the kind in turn; LoadText reads what
 * it found. The folder comes from the first source that applies: an explicit setting, the
 * environment, then places relative to the program. It is worked out again at each lookup, so a
 * changed setting takes effect with the next one.
 */
#include "platform/core/resources.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <span>
#include <system_error>

#include "platform/core/log.h"
#include "platform/core/utf8.h"

namespace Platform {
namespace {

struct Settings {
    std::filesystem::path assetsRoot;
    std::filesystem::path applicationDirectory;
};

Settings& State() {
    static Settings settings;
    return settings;
}

std::span<const std::string_view> Extensions(ResourceKind kind) {
    // The arrays must be static because the returned span only points at them. Their order is the
    // order of preference: a .png is taken before a .jpg of the same name.
    static constexpr std::string_view kText[] = {".json", ".txt"};
    static constexpr std::string_view kPicture[] = {".png", ".jpg", ".qoi"};
    static constexpr std::string_view kSound[] = {".wav", ".ogg"};
    switch (kind) {
        case ResourceKind::Text:
            return kText;
        case ResourceKind::Picture:
            return kPicture;
        case ResourceKind::Sound:
            return kSound;
    }
    return {};
}

// Accepts relative names with forward slashes, such as "cards/back". An empty part is refused too,
// which covers "a//b" and a trailing slash.
bool IsSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos) {
        return false;
    }
    size_t start = 0;
    for (;;) {
        const size_t end = name.find('/', start);
        // For the last part end is npos, and substr clamps the length to what remains.
        const std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        if (end == std::string_view::npos) {
            return true;
        }
        start = end + 1;
    }
}

bool IsDirectory(const std::filesystem::path& path) {
    // The error_code form reports a missing or unreadable path as false instead of throwing.
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

}  // namespace

void Resources::SetAssetsRoot(std::filesystem::path root) {
    State().assetsRoot = std::move(root);
}

void Resources::SetApplicationDirectory(std::filesystem::path directory) {
    State().applicationDirectory = std::move(directory);
}

std::filesystem::path Resources::ApplicationDirectory() {
    if (!State().applicationDirectory.empty()) {
        return State().applicationDirectory;
    }
    std::error_code error;
    // Where this link cannot be read, the current directory is used instead.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        return executable.parent_path();
    }
    return std::filesystem::current_path(error);
}

std::filesystem::path Resources::AssetsRoot() {
    if (!State().assetsRoot.empty()) {
        return State().assetsRoot;
    }
    if (const char* variable = std::getenv("RUMMY_ASSETS"); variable && *variable) {
        return variable;
    }
    const std::filesystem::path application = ApplicationDirectory();
    const std::filesystem::path beside = application / "assets";
    // From a program in /usr/bin the ".." folds away, giving a folder under /usr/share.
    const std::filesystem::path installed =
        (application / ".." / "share" / "rummy-table" / "assets").lexically_normal();
    // The installed folder is chosen only when there is none beside the program. With neither
    // present the path beside it is still returned, and lookups there find nothing.
    if (!IsDirectory(beside) && IsDirectory(installed)) {
        return installed;
    }
    return beside;
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view name, ResourceKind kind) {
    if (!IsSafeName(name)) {
        Log::Error("Refused resource name \"" + std::string(name) +
                   "\": it must stay inside the assets folder");
        return std::nullopt;
    }
    const std::filesystem::path root = AssetsRoot();
    for (const std::string_view extension : Extensions(kind)) {
        std::filesystem::path candidate = root / name;
        // Appends to the name instead of replacing an extension, so "card.v2" becomes
        // "card.v2.png".
        candidate += extension;
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) {
            return candidate;
        }
    }
    // A missing file is not logged here, unlike a refused name; the caller decides whether it
    // matters.
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
    const auto path = Resolve(name, ResourceKind::Text);
    if (!path) {
        return std::nullopt;
    }
    // Binary mode keeps the bytes as stored, line endings included.
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        Log::Error("Could not read the resource file " + path->string());
        return std::nullopt;
    }
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!Utf8::IsValid(text)) {
        Log::Error("The resource file " + path->string() + " is not UTF-8 text");
        return std::nullopt;
    }
    return text;
}

}  // namespace Platform
