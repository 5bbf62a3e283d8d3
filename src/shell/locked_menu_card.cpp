/*
 * Dresses the card for one game mode, whose number picks both sprites; the title is set only if
 * the layout has a label.
 */
#include "shell/locked_menu_card.h"

#include "game/mode_titles.h"
#include "shell/picture_list.h"

namespace Shell {

void LockedMenuCard::SetGameMode(RummyLibrary::GameMode mode) {
    variant = mode;
    SetSpriteAt(baseImage.Get(), baseSprites, static_cast<int32_t>(mode));
    SetSpriteAt(gameTypeImage.Get(), gameTypeSprites, static_cast<int32_t>(mode));
    if (titleLabel) {
        titleLabel->SetText(Game::ModeTitle(mode));
    }
}

}  // namespace Shell
