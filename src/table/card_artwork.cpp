/*
 * Builds the card view and its faces in code as templates and fills a CardFactory with them,
 * together with the names of the shadow, group and back pictures. ConfigureStandardCardArtwork is
 * where it all meets: it stores the templates and name lists in the factory, then asks the engine
 * to prefetch what CardPictures lists. The factory looks entries up by position, so the order
 * within each list matters as much as its content: suit faces start at rank 1, joker faces and
 * joker shadows at rank 0. A picture added to a template or list has to be added to CardPictures
 * too, or it is not prefetched.
 */
#include "table/card_artwork.h"

#include <array>

#include "platform/scene/element.h"
#include "platform/scene/image.h"
#include "table/card_controller.h"
#include "table/card_factory.h"

namespace Table {

namespace {

// Inclusive: the loops run from 0 through this rank, so each joker list has five entries, "0J" to
// "4J" in their names.
constexpr int32_t kHighestJokerRank = 4;  // the Persian powerup joker
constexpr int32_t kGroupCount = 4;

// Appends a child, so the order of the calls decides what is drawn over what. Raycasts are
// switched off to leave the root's image as the one that receives pointers.
Platform::Image& AddPicture(Platform::Element& parent, std::string name, std::string sprite,
                            Platform::Vec2 size) {
    Platform::Element& child = parent.CreateChild(std::move(name));
    child.SetSize(size);
    auto& image = child.AddComponent<Platform::Image>(std::move(sprite));
    image.SetRaycastTarget(false);
    return image;
}

void BuildCardView(Platform::Element& root) {
    root.SetSize(kCardSize);
    // The collider: the card's only raycast target, invisible.
    root.AddComponent<Platform::Image>("", Platform::Color::Clear());
    auto& controller = root.AddComponent<CardController>();
    // Under everything, off until a hint points at the card.
    controller.hintGlow =
        &AddPicture(root, "HintGlow", "UI/Glow-Card",
                    {kCardSize.x + 2 * kCardGlowPad, kCardSize.y + 2 * kCardGlowPad});
    controller.hintGlow->SetEnabled(false);
    // The pad counts on both sides: 160 + 2 * 8 by 224 + 2 * 8 gives 176 by 240.
    const Platform::Vec2 shadowSize{kCardSize.x + 2 * kShadowPad, kCardSize.y + 2 * kShadowPad};
    // No sprite yet: the shadow depends on the suit, which createControllerForCard sets once the
    // card is known.
    controller.cardFaceShadow = &AddPicture(root, "FaceShadow", "", shadowSize);
    controller.cardFront = &AddPicture(root, "Front", "Cards/Front", kCardSize);
    controller.groupShadow = &AddPicture(root, "Group", "", kCardSize);
    controller.cardBack =
        &AddPicture(root, "Back", CardBackSprite(RummyLibrary::Theme::Default), kCardSize);
}

// The lambda keeps its own copy of `shortForm`, because the template builds its element after this
// function has returned.
Platform::Template FaceTemplate(const std::string& shortForm) {
    return Platform::Template("Face-" + shortForm, [shortForm](Platform::Element& root) {
        root.SetSize(kCardSize);
        auto& image = root.AddComponent<Platform::Image>("Cards/" + shortForm);
        image.SetRaycastTarget(false);
    });
}

// The card's short text form, the name of its picture.
std::string FaceName(int32_t rank, char suitLetter) {
    static constexpr std::array<const char*, 13> kRanks = {"A", "2", "3",  "4", "5", "6", "7",
                                                           "8", "9", "10", "J", "Q", "K"};
    // `rank` must be 1 to 13, since nothing checks it here; rank 10 with 'H' gives "10H".
    return std::string(kRanks[static_cast<size_t>(rank - 1)]) + suitLetter;
}

std::vector<Platform::Template> SuitFaces(char suitLetter) {
    std::vector<Platform::Template> faces;
    for (int32_t rank = 1; rank <= 13; ++rank) {
        faces.push_back(FaceTemplate(FaceName(rank, suitLetter)));
    }
    return faces;
}

}  // namespace

const Platform::Template& StandardCardTemplate() {
    // Created on the first call and kept, so the returned reference stays valid for later callers.
    static const Platform::Template kCardView("Card", BuildCardView);
    return kCardView;
}

std::string CardBackSprite(RummyLibrary::Theme theme) {
    switch (theme) {
        case RummyLibrary::Theme::Theme2:
            return "Cards/Back-Theme2";
        case RummyLibrary::Theme::Theme3:
            return "Cards/Back-Theme3";
        case RummyLibrary::Theme::Default:
        case RummyLibrary::Theme::None:
            break;
    }
    return "Cards/Back-Default";
}

namespace {

std::vector<std::string> JokerShadows() {
    std::vector<std::string> shadows;
    for (int32_t rank = 0; rank <= kHighestJokerRank; ++rank) {
        shadows.push_back("Cards/Shadow-" + std::to_string(rank) + "J");
    }
    return shadows;
}

// The positions are fixed by CardFactory::shadowForCard: hearts 0, diamonds 1, spades 2, clubs 3.
// Reordering the list would give suits each other's shadows.
const std::vector<std::string> kCardShadows = {"Cards/Shadow-Hearts", "Cards/Shadow-Diamonds",
                                               "Cards/Shadow-Spades", "Cards/Shadow-Clubs"};

std::vector<std::string> GroupFronts() {
    std::vector<std::string> fronts;
    for (int32_t group = 1; group <= kGroupCount; ++group) {
        fronts.push_back("Cards/Group" + std::to_string(group));
    }
    return fronts;
}

}  // namespace

// Lists 73 names: the front, back and glow, 52 suit faces, 5 joker faces, 5 joker shadows, 4 suit
// shadows and 4 group markers.
std::vector<std::string> CardPictures(RummyLibrary::Theme theme) {
    std::vector<std::string> pictures = {"Cards/Front", CardBackSprite(theme), "UI/Glow-Card"};
    for (const char suit : {'H', 'S', 'D', 'C'}) {
        for (int32_t rank = 1; rank <= 13; ++rank) {
            pictures.push_back("Cards/" + FaceName(rank, suit));
        }
    }
    for (int32_t rank = 0; rank <= kHighestJokerRank; ++rank) {
        pictures.push_back("Cards/" + std::to_string(rank) + "J");
    }
    for (const std::vector<std::string>& list : {JokerShadows(), kCardShadows, GroupFronts()}) {
        pictures.insert(pictures.end(), list.begin(), list.end());
    }
    return pictures;
}

void ConfigureStandardCardArtwork(CardFactory& factory, RummyLibrary::Theme theme) {
    factory.cardTemplate = StandardCardTemplate();
    factory.heartsFaces = SuitFaces('H');
    factory.spadesFaces = SuitFaces('S');
    factory.diamondFaces = SuitFaces('D');
    factory.clubsFaces = SuitFaces('C');
    // The joker faces are appended one by one, unlike the lists assigned whole, so without this a
    // second call would leave ten of them.
    factory.jokerFaces.clear();
    for (int32_t rank = 0; rank <= kHighestJokerRank; ++rank) {
        factory.jokerFaces.push_back(FaceTemplate(std::to_string(rank) + "J"));
    }
    factory.jokerShadows = JokerShadows();
    factory.cardShadows = kCardShadows;
    factory.cardGroupFronts = GroupFronts();
    factory.cardBackSprite = CardBackSprite(theme);
    // The first frame that shows the cards then need not wait for their pictures.
    factory.GetEngine().PrefetchPictures(CardPictures(theme));
}

}  // namespace Table
