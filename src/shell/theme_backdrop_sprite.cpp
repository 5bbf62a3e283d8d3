/*
 * Joins the theme's enum name into a sprite path; None is not mapped to Default here.
 */
#include "shell/theme_backdrop_sprite.h"

namespace Shell {

std::string ThemeBackdropSprite(RummyLibrary::Theme theme) {
    return "Themes/" + std::string(RummyLibrary::EnumName(theme)) + "-Bg";
}

}  // namespace Shell
