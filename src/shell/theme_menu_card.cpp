/*
 * Lays out the card of a theme in the store and keeps its state line and tap in step with the
 * stored theme and the unlocks. Build creates the elements and fills the sprite lists, but leaves
 * the pictures and the name empty. LoadTheme has to follow: it fixes the theme, fills those in and
 * ends with UpdateCurrentTheme. After that, UpdateCurrentTheme can be called alone whenever the
 * stored theme or an unlock changes.
 */
#include "shell/theme_menu_card.h"

#include "cards/enums.h"
#include "effects/screen_helpers.h"
#include "persistence/settings_access_layer.h"
#include "progression/currency_manager.h"
#include "shell/store_layout.h"

namespace Shell {

using Platform::Element;
using RummyLibrary::UnlockType;

namespace {

constexpr Platform::Color kInUseTint{1, 0.9f, 0.62f, 1};

const Effects::TextStyle kState{.size = 30,
                                .color = Effects::kInkColour,
                                .font = Platform::FontStyle::Bold,
                                .alignment = Platform::TextAlignment::MiddleLeft,
                                .wrap = false};

// A state line: an icon and its words, centred on the card.
Element& StateLine(Element& card, const std::string& name, const std::string& icon,
                   const std::string& words) {
    Element& line = card.CreateChild(name);
    // On the 440 wide card the line is 400 wide. The icon covers -190 to -130 and the words -100
    // to 200, so the box of words ends at the line's right edge.
    line.SetSize({ThemeMenuCard::kSize.x - 40, 80});
    line.SetLocalPosition({0, -232, 0});
    Effects::Picture(line, "Icon", icon, {60, 60}, {-160, 0, 0});
    Effects::Label(line, words, kState, {50, 0, 0}, {300, 70});
    return line;
}

}  // namespace

ThemeMenuCard& ThemeMenuCard::Build(Element& parent) {
    Platform::Button& button = StoreCard(parent, "ThemeCard", kSize);
    Element& root = button.GetElement();
    auto& card = root.AddComponent<ThemeMenuCard>();
    card.type = RummyLibrary::MenuCardType::Themes;
    card.tapButton = &button;
    // The theme in use takes no taps; it is not greyed out but lit, the one to look at.
    Platform::ButtonLooks looks = *button.Looks();
    // `looks` is a copy, so the change reaches the button only through SetLooks. The sprite stays
    // the normal one and just the colour differs.
    looks.disabled = {looks.normal.sprite, kInUseTint};
    button.SetLooks(looks);
    // LoadTheme uses the theme's enum value as the index into both lists, so this order has to
    // match the enum.
    for (const char* name : {"Default", "Theme2", "Theme3"}) {
        card.cardSprites.push_back(std::string("Themes/") + name + "-Preview");
        card.iconSprites.push_back(std::string("Themes/") + name + "-Icon");
    }
    card.baseImage = Effects::Picture(root, "Preview", "", {400, 267}, {0, 150, 0})
                         .GetComponent<Platform::Image>();
    card.iconImage = Effects::Picture(root, "Swatch", "", {120, 120}, {0, -30, 0})
                         .GetComponent<Platform::Image>();
    card.themeName = Effects::Label(root, "", kStoreCardName, {0, -130, 0}, {400, 70})
                         .GetComponent<Platform::Text>();
    // The three state lines lie on the same spot; UpdateCurrentTheme leaves exactly one of them
    // active.
    card.selectedTransform = &StateLine(root, "Selected", "UI/Badge-Selected", "In use");
    card.videoIconTransform = &StateLine(root, "Video", "Icons/Video", "Watch to unlock");
    card.useTransform = &StateLine(root, "Use", "Icons/Play", "Tap to use");
    // The lookup relies on StateLine naming its picture "Icon".
    card.useTransform->Find("Icon")->GetComponent<Platform::Image>()->SetColor(Effects::kInkColour);
    return card;
}

void ThemeMenuCard::LoadTheme(RummyLibrary::Theme cardTheme) {
    theme = cardTheme;
    const auto index = static_cast<size_t>(cardTheme);
    // A theme beyond the lists keeps the pictures it had, while its name and state are still set.
    if (index < cardSprites.size()) {
        if (baseImage) {
            baseImage->SetSprite(cardSprites[index]);
        }
        for (const auto& image : cardImages) {
            if (image) {
                image->SetSprite(cardSprites[index]);
            }
        }
    }
    if (iconImage && index < iconSprites.size()) {
        iconImage->SetSprite(iconSprites[index]);
    }
    if (themeName) {
        // As designed: the themes are known by number, counted from 1.
        themeName->SetText("Theme" + std::to_string(index + 1));
    }
    UpdateCurrentTheme();
}

void ThemeMenuCard::UpdateCurrentTheme() {
    if (theme == RummyLibrary::Theme::Default) {
        isPurchased = true;
    } else {
        // Themes other than Theme3 fall to the Theme2 unlock, so a new theme needs a case here.
        // The default theme never gets this far and leaves `unlock` as it was.
        unlock = theme == RummyLibrary::Theme::Theme3 ? UnlockType::Theme3 : UnlockType::Theme2;
        isPurchased = Progression::CurrencyManager::IsPurchaseUnlocked(unlock);
    }
    // The stored theme decides first, then the unlock: an unlocked Theme2 shows "Tap to use" while
    // Theme3 is stored, and "In use" once it is stored itself.
    const bool inUse = Persistence::SettingsAccessLayer::GetTheme() == theme;
    if (tapButton) {
        tapButton->SetInteractable(!inUse);
    }
    if (selectedTransform) {
        selectedTransform->SetActive(inUse);
    }
    if (videoIconTransform) {
        // A theme in use that is not unlocked (a store edited by hand) just shows it is in use.
        videoIconTransform->SetActive(!isPurchased && !inUse);
    }
    if (useTransform) {
        useTransform->SetActive(isPurchased && !inUse);
    }
}

}  // namespace Shell
