/*
 * Builds the player's strip on a dark panel and stores each changeable part in the PlayerInfoNode
 * added to that panel, which later sets the texts, pictures and fill.
 */
#include "shell/player_info_layout.h"

#include "effects/screen_helpers.h"
#include "platform/scene/button.h"

namespace Shell {

using Platform::Element;

namespace {

const Effects::TextStyle kName{.size = 38,
                               .font = Platform::FontStyle::Bold,
                               .alignment = Platform::TextAlignment::MiddleLeft,
                               .wrap = false};
const Effects::TextStyle kLevel{.size = 28,
                                .color = {1, 0.86f, 0.45f, 1},
                                .font = Platform::FontStyle::Bold,
                                .alignment = Platform::TextAlignment::MiddleLeft,
                                .wrap = false};
const Effects::TextStyle kBalance{
    .size = 30, .alignment = Platform::TextAlignment::MiddleLeft, .wrap = false};

constexpr Platform::Vec2 kPictureSize{132, 132};
constexpr float kPictureX = -236;
// Labels are placed by their centre, so each adds half its width to this: the 400-wide name sits
// at +200 and the 130-wide level at +65.
constexpr float kTextLeft = -150;  // where the texts and the bar start

// An icon and the balance beside it, starting at `x`.
Element& Balance(Element& panel, const char* name, const char* icon, float x, float y,
                 Platform::Ref<Platform::Text>& label) {
    // Icon and label share a parent, so hiding that one element hides the whole balance. Measured
    // from `x`, the icon covers 0 to 44 and the label 49 to 199.
    Element& balance = panel.CreateChild(name);
    balance.SetLocalPosition({x, y, 0});
    Effects::Picture(balance, "Icon", icon, {44, 44}, {22, 0, 0});
    // `label` is a reference to the node's own field, so the assignment connects it directly.
    label = Effects::Label(balance, "0", kBalance, {124, 0, 0}, {150, 44})
                .GetComponent<Platform::Text>();
    return balance;
}

}  // namespace

PlayerInfoNode& BuildPlayerInfo(Element& parent) {
    Element& panel =
        Effects::Panel(parent, "PlayerInfo", Effects::PanelStyle::Dark, kPlayerInfoSize);
    auto& node = panel.AddComponent<PlayerInfoNode>();

    Element& picture = Effects::Picture(panel, "Picture", PlayerInfoNode::kGuestPicture,
                                        kPictureSize, {kPictureX, 0, 0});
    // The picture has to receive hits for the button on it to be tapped.
    picture.GetComponent<Platform::Image>()->SetRaycastTarget(true);
    picture.AddComponent<Platform::Button>().onClick.Subscribe(
        &node, [&node] { node.PlayerPictureTapped(); });
    node.playerImage = picture.GetComponent<Platform::Image>();
    // A child of the picture, so it moves with it. At (46, -46) its 56 units reach 8 past the
    // picture's lower right edges. It starts hidden until the node has a state to show.
    Element& overlay = Effects::Picture(picture, "Overlay", PlayerInfoNode::kLoadingPicture,
                                        {56, 56}, {46, -46, 0});
    overlay.SetActive(false);
    node.overlayImage = overlay.GetComponent<Platform::Image>();

    node.nameLabel = Effects::Label(panel, "", kName, {kTextLeft + 200, 48, 0}, {400, 50})
                         .GetComponent<Platform::Text>();
    node.levelLabel = Effects::Label(panel, "Level 1", kLevel, {kTextLeft + 65, 0, 0}, {130, 40})
                          .GetComponent<Platform::Text>();
    Effects::Picture(panel, "BarTrack", "UI/Bar-Track", {300, 30}, {kTextLeft + 290, 0, 0});
    // Same size and place as the track, so a partial fill leaves the rest of the track visible.
    // Both run from -10 to 290, 10 units after the level text.
    Element& fill =
        Effects::Picture(panel, "BarFill", "UI/Bar-Fill", {300, 30}, {kTextLeft + 290, 0, 0});
    node.fillImage = fill.GetComponent<Platform::Image>();
    // Empty at first, in agreement with the node's initial currentFill of 0.
    node.fillImage->SetFillAmount(0);

    node.currencyElement =
        &Balance(panel, "Coins", "Icons/Coin", kTextLeft, -48, node.currencyLabel);
    // Starts 220 after the coins, whose label ends at 199, so the two balances do not touch.
    node.chipsElement =
        &Balance(panel, "Chips", "Icons/Chip", kTextLeft + 220, -48, node.chipsLabel);
    return node;
}

}  // namespace Shell
