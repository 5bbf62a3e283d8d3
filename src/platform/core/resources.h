#pragma once
// Resources: finds the files behind resource names such as "Data/Levels", "Themes/Default-Bg" or
// "Sounds/ButtonTap" under the assets root. A name has no extension; it is tried with each
// extension of its kind in turn (text: .json, .txt; pictures: .png, .jpg, .qoi; sounds: .wav,
// .ogg).
//
// The assets root is, in this order: the folder given with SetAssetsRoot (the --assets option),
// the RUMMY_ASSETS environment variable, "<application folder>/assets", and
// "<application folder>/../share/rummy-table/assets" (an installed game); of the last two the first
// that exists, the former when neither does.
//
// Names never leave the root: a name that is empty, absolute, or has an empty, "." or ".."
// component, a backslash or a NUL is refused (and logged) instead of being looked up.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

enum class ResourceKind : int32_t { Text = 0, Picture = 1, Sound = 2 };

class Resources {
public:
    // An empty path goes back to the environment and the application folder.
    static void SetAssetsRoot(std::filesystem::path root);
    // The folder of the running program; found through /proc/self/exe unless set here (platforms
    // without /proc pass what their backend reports, e.g. SDL_GetBasePath).
    static void SetApplicationDirectory(std::filesystem::path directory);
    static std::filesystem::path ApplicationDirectory();
    static std::filesystem::path AssetsRoot();

    // The file holding the resource, or nothing when the name is refused or no file exists.
    static std::optional<std::filesystem::path> Resolve(std::string_view name, ResourceKind kind);
    // The whole text asset, or nothing when it does not exist, cannot be read, or is not UTF-8
    // (the last two are logged).
    static std::optional<std::string> LoadText(std::string_view name);
};

}  // namespace Platform
