#pragma once
// A headless engine with a canvas, a card factory set up with the standard artwork and a table
// element to put card views on.

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "cards/playing_card.h"
#include "platform/headless/headless_host.h"
#include "platform/scene/engine.h"
#include "table/card_artwork.h"
#include "table/card_controller.h"
#include "table/card_factory.h"

class CardSceneTest : public ::testing::Test {
protected:
    CardSceneTest() {
        canvas.AddComponent<Platform::Canvas>();
        Table::ConfigureStandardCardArtwork(factory);
    }

    // A new view of the card in short text form ("AS", "0J"), face up unless told.
    Table::CardController& View(std::string_view shortForm, bool faceUp = true) {
        auto card = std::make_shared<CardLibrary::PlayingCard>(shortForm);
        card->SetCurrentState(faceUp ? CardLibrary::CardState::FaceUp
                                     : CardLibrary::CardState::FaceDown);
        Table::CardController* view = Table::CardFactory::controllerForCard(card, table);
        EXPECT_NE(view, nullptr) << shortForm;
        return *view;
    }

    Platform::Headless::HeadlessHost host;  // 1/60 s frames
    Platform::Engine& engine = host.GetEngine();
    Platform::Element& canvas = engine.CreateRoot("Canvas");
    Table::CardFactory& factory =
        canvas.CreateChild("CardFactory").AddComponent<Table::CardFactory>();
    Platform::Element& table = canvas.CreateChild("Table");
};
