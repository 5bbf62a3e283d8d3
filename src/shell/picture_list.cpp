/*
 * Puts a numbered entry of a sprite list on an image, together with its border.
 */
#include "shell/picture_list.h"

#include <cstddef>

#include "effects/screen_helpers.h"

namespace Shell {

void SetSpriteAt(Platform::Image* image, const std::vector<std::string>& sprites, int32_t index) {
    // An index such as -1 or one past the end leaves the old sprite and border in place.
    if (image != nullptr && index >= 0 && static_cast<size_t>(index) < sprites.size()) {
        const std::string& sprite = sprites[static_cast<size_t>(index)];
        image->SetSprite(sprite);
        // A stretched picture keeps its corners.
        image->SetBorder(Effects::BorderOf(sprite));
    }
}

}  // namespace Shell
