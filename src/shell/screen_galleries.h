#pragma once
// The galleries of the shell's own screens (rummy-table --preview
// statistics|joker-store|theme-store|instructions|intro): each opens its dialog over the default
// felt, on the figures of the data folder in use, and opens it again a moment after it is closed.
//
// - "Preview/statistics": the statistics dialog.
// - "Preview/joker-store": the joker store (a pack bought there is bought in the data folder).
// - "Preview/theme-store": the theme store (likewise a theme chosen or unlocked there).
// - "Preview/instructions": the help, turning to its next page every few seconds.
// - "Preview/intro": the pages before the tutorial, turning the same way.
// Laid out for 1920x1080 canvas units.

namespace Platform {
class Engine;
}

namespace Shell {

inline constexpr const char* kPreviewStatisticsScene = "Preview/statistics";
inline constexpr const char* kPreviewJokerStoreScene = "Preview/joker-store";
inline constexpr const char* kPreviewThemeStoreScene = "Preview/theme-store";
inline constexpr const char* kPreviewInstructionsScene = "Preview/instructions";
inline constexpr const char* kPreviewIntroScene = "Preview/intro";

void BuildStatisticsGallery(Platform::Engine& engine);
void BuildJokerStoreGallery(Platform::Engine& engine);
void BuildThemeStoreGallery(Platform::Engine& engine);
void BuildInstructionsGallery(Platform::Engine& engine);
void BuildIntroductionGallery(Platform::Engine& engine);

}  // namespace Shell
