#include "shell/picture_list.h"

#include <cstddef>

namespace Shell {

void SetSpriteAt(Platform::Image* image, const std::vector<std::string>& sprites, int32_t index) {
    if (image != nullptr && index >= 0 && static_cast<size_t>(index) < sprites.size()) {
        image->SetSprite(sprites[static_cast<size_t>(index)]);
    }
}

}  // namespace Shell
