#pragma once
// MainMenuCard: the base of every card in the menus (game modes, locked modes, difficulties,
// themes, joker packs). The card's element is a button; a tap (its tap sound played by the
// button) raises EventHandler with the card.

#include "platform/core/event.h"
#include "platform/scene/behaviour.h"
#include "rules/game_enums.h"

namespace Shell {

class MainMenuCard : public Platform::Behaviour {
public:
    using MainMenuCardEventHandler = Platform::Event<MainMenuCard&>;

    // Set in the card's layout; the menus do not read it.
    RummyLibrary::MenuCardType type = RummyLibrary::MenuCardType::GameMode;
    MainMenuCardEventHandler EventHandler;

    void CardTapped() { EventHandler.Invoke(*this); }

protected:
    void Awake() override;
};

}  // namespace Shell
