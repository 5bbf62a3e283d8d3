/*
 * Builds a fixed canvas that puts the drawing features side by side, with a card turned by a
 * Turner and a button that reverses it. RegisterBackendTestScene hands Build to the scene manager;
 * Build lays out the felt and the panel, then fills the panel through AddCard and AddText.
 * Creation order matters: shadows and the glow are made before the cards they lie under. Positions
 * are offsets from the parent, with y growing upwards.
 */
#include "backend_test_scene.h"

#include <cmath>
#include <string>

#include "platform/scene/engine.h"

namespace RummyTable {
namespace {

using Platform::Element;

// Shadow and glow sizes are multiples of this, but the positions in Build are fixed numbers and do
// not follow a change.
constexpr Platform::Vec2 kCardSize{200, 280};
// The generated shadows reach 16 px past a 320 px card on each side.
constexpr float kShadowScale = 352.0f / 320.0f;

// Turns its element about y without end, showing the back while the far side faces the viewer.
class Turner : public Platform::Behaviour {
public:
    Turner(std::string face, std::string back) : face(std::move(face)), back(std::move(back)) {}
    // Only the sign changes, so the card turns back from its present angle without a jump.
    void Reverse() { speed = -speed; }

protected:
    // At 60 degrees a second a frame of 1/60 s turns the card by 1 degree, a full turn in six
    // seconds. The element needs an Image already, as AddCard gives it.
    void Update() override {
        Element& card = GetElement();
        Platform::Vec3 rotation = card.LocalRotation();
        // fmod keeps the sign, so a reversed turn runs through negative angles: -360.5 becomes
        // -0.5. The cosine below is the same for both signs.
        rotation.y =
            std::fmod(rotation.y + speed * static_cast<float>(GetClock().DeltaTime()), 360);
        card.SetLocalRotation(rotation);
        // The cosine is negative between 90 and 270 degrees: at 120 it is -0.5 and the back shows.
        const bool backShows = std::cos(rotation.y * 3.14159265f / 180) < 0;
        card.GetComponent<Platform::Image>()->SetSprite(backShows ? back : face);
    }

private:
    std::string face;
    std::string back;
    float speed = 60;  // degrees a second
};

// Makes two siblings, the shadow and then the card, and returns the card. The shadow does not
// follow the card's later changes; callers reach it by the card's name plus "Shadow". The name
// also picks the sprite under "Cards/".
Element& AddCard(Element& parent, const std::string& name, Platform::Vec2 position,
                 const std::string& shadow) {
    Element& shadowElement = parent.CreateChild(name + "Shadow");
    shadowElement.SetLocalPosition({position.x, position.y - 6, 0});
    // 200 by 280 becomes 220 by 308, which is 10 and 14 units past the card on each side.
    shadowElement.SetSize(kCardSize * kShadowScale);
    shadowElement.AddComponent<Platform::Image>(shadow).SetRaycastTarget(false);
    Element& card = parent.CreateChild(name);
    card.SetLocalPosition({position.x, position.y, 0});
    card.SetSize(kCardSize);
    card.AddComponent<Platform::Image>("Cards/" + name);
    return card;
}

// Every label is named "Text", so callers use the returned element, not the name, to reach a
// particular one.
Element& AddText(Element& parent, const std::string& text, Platform::Vec2 position,
                 Platform::Vec2 size, float fontSize, Platform::TextAlignment alignment) {
    Element& label = parent.CreateChild("Text");
    label.SetLocalPosition({position.x, position.y, 0});
    label.SetSize(size);
    auto& component = label.AddComponent<Platform::Text>(text, fontSize);
    component.SetAlignment(alignment);
    return label;
}

void Build(Platform::Engine& engine) {
    Element& canvas = engine.CreateRoot("Canvas");
    canvas.AddComponent<Platform::Canvas>();

    Element& felt = canvas.CreateChild("Felt");
    felt.SetSize({1920, 1080});
    felt.AddComponent<Platform::Image>("Themes/Default-Bg");

    Element& panel = canvas.CreateChild("Panel");
    panel.SetLocalPosition({0, -30, 0});
    panel.SetSize({1640, 900});
    // The border keeps the corners at their own size while the middle stretches to the panel.
    panel.AddComponent<Platform::Image>("UI/Panel")
        .SetBorder(Platform::NineSliceBorder{64, 64, 64, 64});

    Element& header = panel.CreateChild("Header");
    header.SetLocalPosition({0, 420, 0});
    header.SetSize({760, 96});
    header.AddComponent<Platform::Image>("UI/Panel-Header")
        .SetBorder(Platform::NineSliceBorder{40, 40, 40, 40});
    AddText(header, "Rummy Table: backend test", {0, 4}, {720, 80}, 44,
            Platform::TextAlignment::MiddleCenter);

    // Paired by index with the shadows below; the loop's count of 5 must match both arrays.
    const char* faces[] = {"AH", "KS", "10D", "QC", "0J"};
    const char* shadows[] = {"Hearts", "Spades", "Diamonds", "Clubs", "0J"};
    for (int i = 0; i < 5; ++i) {
        // Steps of 220 run from x = -640 to 240 and leave 20 units between cards 200 wide.
        AddCard(panel, faces[i], {-640.0f + 220.0f * static_cast<float>(i), 170},
                std::string("Cards/Shadow-") + shadows[i]);
    }

    // A selected card: the table's selection tint.
    Element& tinted = AddCard(panel, "7H", {-640, -170}, "Cards/Shadow-Hearts");
    tinted.GetComponent<Platform::Image>()->SetColor({0.608f, 0.757f, 0.78f, 1});
    // Half transparent, through a canvas group.
    Element& faded = panel.CreateChild("Faded");
    faded.SetLocalPosition({-420, -170, 0});
    faded.AddComponent<Platform::CanvasGroup>().SetAlpha(0.5f);
    // Placed at the group's origin, so the group's alpha covers card and shadow together.
    AddCard(faded, "9S", {0, 0}, "Cards/Shadow-Spades");
    // A glowing target.
    Element& glow = panel.CreateChild("Glow");
    glow.SetLocalPosition({-200, -170, 0});
    // A scale of 1.25 gives 250 by 350, so the glow shows 25 units beside the card and 35 above
    // and below it.
    glow.SetSize(kCardSize * (400.0f / 320.0f));
    glow.AddComponent<Platform::Image>("UI/Glow-Card").SetRaycastTarget(false);
    glow.AddComponent<Platform::Highlight>().SetBool(Platform::Highlight::kActive, true);
    AddCard(panel, "5C", {-200, -170}, "Cards/Shadow-Clubs");
    // Turned about z, with its shadow.
    Element& turned = AddCard(panel, "JD", {20, -170}, "Cards/Shadow-Diamonds");
    turned.SetLocalRotation({0, 0, 15});
    // The shadow is a sibling, so it has to be turned by the same angle itself.
    panel.Find("JDShadow")->SetLocalRotation({0, 0, 15});

    Element& flipping = AddCard(panel, "QH", {240, -170}, "Cards/Shadow-Hearts");
    auto& turner = flipping.AddComponent<Turner>("Cards/QH", "Cards/Back-Default");
    // The shadow would lie flat while the card turns about y, so it is hidden.
    panel.Find("QHShadow")->SetActive(false);

    Element& button = panel.CreateChild("Button");
    button.SetLocalPosition({560, -300, 0});
    button.SetSize({360, 110});
    button.AddComponent<Platform::Image>("UI/Button-Primary")
        .SetBorder(Platform::NineSliceBorder{34, 42, 34, 34});
    auto& tap = button.AddComponent<Platform::AudioPlayer>("Sounds/ButtonTap");
    // The handler holds references to both components, so they must live as long as it can be
    // called; all belong to children of the same panel.
    button.AddComponent<Platform::Button>().onClick.Subscribe(&turner, [&turner, &tap] {
        tap.Play();
        turner.Reverse();
    });
    AddText(button, "Reverse", {0, 4}, {320, 90}, 44, Platform::TextAlignment::MiddleCenter);

    const Platform::TextAlignment alignments[] = {Platform::TextAlignment::UpperLeft,
                                                  Platform::TextAlignment::MiddleCenter,
                                                  Platform::TextAlignment::LowerRight};
    const char* labels[] = {"Upper left", "Middle centre", "Lower right"};
    for (int i = 0; i < 3; ++i) {
        Element& box = panel.CreateChild("Box");
        // The boxes stand at y = 240, 110 and -20, with gaps of 20 between heights of 110.
        box.SetLocalPosition({560, 240.0f - 130.0f * static_cast<float>(i), 0});
        box.SetSize({360, 110});
        box.AddComponent<Platform::Image>("UI/Panel-Inset")
            .SetBorder(Platform::NineSliceBorder{28, 28, 28, 28});
        // The text area is 15 units narrower than the box at each side and 12 at top and bottom,
        // so corner-aligned text keeps off the border.
        Element& label = AddText(box, labels[i], {0, 0}, {330, 86}, 30, alignments[i]);
        label.GetComponent<Platform::Text>()->SetColor({0.15f, 0.12f, 0.1f, 1});
    }
    AddText(panel,
            "A long line of text wraps inside its rectangle when it does not fit on one line.",
            {-150, -370}, {1100, 90}, 32, Platform::TextAlignment::MiddleLeft)
        .GetComponent<Platform::Text>()
        ->SetColor({0.15f, 0.12f, 0.1f, 1});
}

}  // namespace

// The program also falls back to this scene when no start-up scene is registered.
void RegisterBackendTestScene(Platform::SceneManager& scenes) {
    scenes.RegisterScene(kBackendTestScene, Build);
}

}  // namespace RummyTable
