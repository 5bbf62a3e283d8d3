/*
 * Connects the card's button, if it has one, to CardTapped.
 */
#include "shell/main_menu_card.h"

#include "platform/scene/button.h"

namespace Shell {

void MainMenuCard::Awake() {
    if (auto* button = GetComponent<Platform::Button>()) {
        button->onClick.Subscribe(this, [this] { CardTapped(); });
    }
}

}  // namespace Shell
