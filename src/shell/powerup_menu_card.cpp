/*
 * Builds and fills a store card that sells a pack of jokers for coins. Build lays out the card in
 * its large or small form but chooses no pack; LoadPurchase must follow to set the count, picture
 * and price. UpdateAffordable can then be called on its own to refresh the price and its colour.
 */
#include "shell/powerup_menu_card.h"

#include "effects/screen_helpers.h"
#include "progression/currency_manager.h"
#include "shell/store_layout.h"

namespace Shell {

using Platform::Element;
using Progression::CurrencyManager;
using RummyLibrary::UnlockType;

namespace {

// The price takes this red when the balance does not cover it.
constexpr Platform::Color kShortOfCoins{0.7f, 0.12f, 0.08f, 1};

const Effects::TextStyle kQuantity{
    .size = 88, .color = Effects::kInkColour, .font = Platform::FontStyle::Bold, .wrap = false};
const Effects::TextStyle kCost{
    .size = 46, .color = Effects::kInkColour, .font = Platform::FontStyle::Bold, .wrap = false};

}  // namespace

// Both forms have the same parts and differ only in size and in the few offsets chosen by `large`.
// The card component sits on the store button's own element.
PowerupMenuCard& PowerupMenuCard::Build(Element& parent, bool large) {
    const Platform::Vec2 size = large ? kLargeSize : kSmallSize;
    Platform::Button& button = StoreCard(parent, large ? "LargeJokerCard" : "SmallJokerCard", size);
    Element& root = button.GetElement();
    auto& card = root.AddComponent<PowerupMenuCard>();
    card.type = RummyLibrary::MenuCardType::Jokers;
    // The order matters: LoadPurchase picks the entries by position, 0 to 2.
    card.iconSprites = {"Store/JokerPack1", "Store/JokerPack2", "Store/JokerPack3"};
    // Large: picture, count and price stacked; small: picture at the left, the rest beside it.
    const float picture = large ? 300 : 220;
    // In the small form the 220-unit picture covers -280 to -60 across, and the texts are centred
    // around 130 to stay clear of it.
    const Platform::Vec3 pictureAt = large ? Platform::Vec3{0, 110, 0} : Platform::Vec3{-170, 0, 0};
    const float textX = large ? 0 : 130;
    const float quantityY = large ? -100 : 55;
    const float costY = large ? -220 : -75;
    card.iconImage = Effects::Picture(root, "Icon", "", {picture, picture}, pictureAt)
                         .GetComponent<Platform::Image>();
    Element& quantity = Effects::Label(root, "", kQuantity, {textX - 50, quantityY, 0}, {180, 100});
    card.quantityLabel = quantity.GetComponent<Platform::Text>();
    Effects::Label(root, "jokers", kStoreCardLine, {textX + 95, quantityY - 12, 0}, {160, 60});
    Effects::Picture(root, "Coin", "Icons/Coin", {64, 64}, {textX - 80, costY, 0});
    // Repeats kCost with left alignment, so the price starts next to the coin however many digits
    // it has: the box begins at textX - 50 and the coin ends at textX - 48.
    Element& cost = Effects::Label(root, "",
                                   {.size = kCost.size,
                                    .color = kCost.color,
                                    .font = kCost.font,
                                    .alignment = Platform::TextAlignment::MiddleLeft,
                                    .wrap = false},
                                   {textX + 50, costY, 0}, {200, 70});
    card.costLabel = cost.GetComponent<Platform::Text>();
    return card;
}

void PowerupMenuCard::LoadPurchase(UnlockType pack) {
    // Stored first, because UpdateAffordable at the end reads the pack from this field.
    unlock = pack;
    const int32_t count = CurrencyManager::JokerPackCount(pack);
    if (quantityLabel) {
        quantityLabel->SetText(std::to_string(count));
    }
    // A pack other than JokerPack2 or JokerPack3 gets the first picture.
    const size_t index = pack == UnlockType::JokerPack3   ? 2
                         : pack == UnlockType::JokerPack2 ? 1
                                                          : 0;
    // The sprite list is a field that can be changed, so a shorter list keeps the old picture
    // instead of reading past its end.
    if (iconImage && index < iconSprites.size()) {
        iconImage->SetSprite(iconSprites[index]);
    }
    UpdateAffordable();
}

// Asks for the cost and the funds afresh each time, so calling it after the balance changes is
// enough to correct the colour.
void PowerupMenuCard::UpdateAffordable() {
    if (costLabel) {
        const int32_t cost = CurrencyManager::CostForPurchase(unlock);
        costLabel->SetText(std::to_string(cost));
        costLabel->SetColor(CurrencyManager::HasSufficientFunds(cost) ? Effects::kInkColour
                                                                      : kShortOfCoins);
    }
}

}  // namespace Shell
