#pragma once
// CardController: one card view on the table. It shows the face or the back of its PlayingCard
// according to the card's state, flips with an animation, tints itself when selected, bounces as
// a hint, and answers where it is and whether a point lies on it.
//
// A card view shows a card; it never owns game state. The only change it makes to its card is the
// face state that Flip, RevealCard and HideCard are asked to show.
//
// Structure (built by the card template, card_artwork.h): the root carries the card's rectangle,
// this controller and `boxCollider`, a transparent image that is the card's only raycast target
// (turn it off to let pointers through to what lies under the card). Its children, in drawing
// order: the hint's glow, the face shadow, the plain front, the copy of the face template, the
// group marker and the back.
//
// Guarantees:
// - Face down: the back is shown and the front, the face shadow, the group marker and every
//   image of the face are hidden. Face up: the reverse, except that the group marker shows only
//   for a card whose group is at least 1. The view's rotation about y is 180 degrees face down and
//   0 face up.
// - A flip turns the view edge-on over 0.25 s, changes the side at that moment, and turns it the
//   rest of the way over another 0.25 s.
// - A bounce lifts the card 60 units and back over 0.7 s; a bounce asked for while one runs is
//   ignored. A bounce cut short (the view deactivated) puts the card back where it rested and
//   does not block later ones. A bounce points a hint at the card: from the moment it is asked
//   for (before the card starts to move) until it ends, the card is lit by its glow and its
//   picture stands raised as under a hovering pointer.
// - While enabled the view follows the factory's card back, so a back changed while the view was
//   disabled shows as soon as it is enabled again.
// - A lift (SetLifted) raises what the card shows, never its rectangle: the collider, the frame
//   and the fans' places stay where they are, so a pointer that lifted a card does not leave it
//   by lifting it.

#include "cards/playing_card.h"
#include "cards/rectangle.h"
#include "platform/core/event.h"
#include "platform/core/routine.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/geometry.h"
#include "platform/scene/image.h"
#include "platform/scene/scene_object.h"

namespace Table {

class HoverBehavior;

class CardController : public Platform::Behaviour {
public:
    using PlayingCardPtr = CardLibrary::PlayingCardPtr;

    static constexpr Platform::Color kDefaultSelectedColor{0.608f, 0.757f, 0.78f, 1.0f};
    static constexpr double kFlipHalfTime = 0.25;   // as designed
    static constexpr double kBounceDelay = 0.1;     // as designed
    static constexpr double kBounceHalfTime = 0.3;  // as designed
    static constexpr float kBounceHeight = 60;      // as designed
    // A lift shows clearly over a fan's neighbours without hiding the card above it in the hand.
    static constexpr float kLiftHeight = 26;
    // Quick enough to follow a pointer sweeping along the hand.
    static constexpr double kLiftTime = 0.08;

    // Set by the card template.
    Platform::Ref<Platform::Image> cardBack;
    Platform::Ref<Platform::Image> cardFront;
    Platform::Ref<Platform::Image> cardFaceShadow;
    Platform::Ref<Platform::Image> groupShadow;
    Platform::Ref<Platform::Image> hintGlow;  // behind the card, lit while a hint points at it
    Platform::Color selectedColor = kDefaultSelectedColor;

    // The root's own image, looked up when the view is created.
    Platform::Image* BoxCollider() const { return boxCollider; }

    const PlayingCardPtr& Card() const { return card; }
    // Whether the card shown is one of the jokers (whatever face it stands for).
    bool ShowsJoker() const {
        return card != nullptr && card->Suit() == CardLibrary::PlayingCardSuit::Jokers;
    }
    // Stores the card, turns the view to its side and shows that side.
    void SetCard(PlayingCardPtr value);
    Platform::Element* CardFace() const { return cardFace.Get(); }
    // Destroys the previous face copy and places `face` inside the view, keeping its local layout.
    void SetCardFace(Platform::Element* face);

    // Whether the front is tinted (not the recorded flag).
    bool Selected() const;
    void SetSelected(bool value);
    bool IsAnimating() const { return isAnimating; }
    // A hint points at the card: its bounce runs.
    bool Hinted() const { return isAnimating; }

    void Flip();
    void RevealCard();
    void HideCard();
    void RefreshCardState();
    // Replaces the face by one for the card's current identity (a joker that took another face).
    void UpdateCardFace();
    // Sets and shows the group marker for a card whose group is at least 1, hides it otherwise.
    void UpdateCardFront();
    // Drawn over its siblings.
    void BringToFront();
    void Destroy();

    CardLibrary::Rectangle ComputeFrame() const;
    // Edges included.
    bool ContainsPoint(float x, float y) const;

    void BounceUp();
    // Ends a bounce at once, the card back where it rested (a card picked up mid-bounce).
    void StopBounce();

    // Raises the card's picture by kLiftHeight over kLiftTime (a card a gesture can take, under
    // the pointer), or lowers it again; at once when `animated` is false.
    void SetLifted(bool value, bool animated = true);
    bool Lifted() const { return lifted; }
    // Whether the picture stands raised now: lifted, or pointed at by a hint.
    bool Raised() const { return raised; }

    bool HilightOnHover() const { return static_cast<bool>(hoverBehavior); }
    void SetHilightOnHover(bool value);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    class BounceGuard;

    // Shows the side that the card's state asks for.
    void CardStateUpdated();
    Platform::Routine FlipRoutine();
    Platform::Routine BounceRoutine();
    // Runs `apply` on the front, the face shadow, the group marker and every image of the face.
    template <class Apply>
    void ForEachFrontImage(Apply&& apply) const;
    void ApplyTint();
    void ShowBack(const std::string& sprite);
    void TurnTo(float degreesAboutY);
    // Lights the hint's glow and raises the picture while a hint points at the card, and the
    // reverse.
    void ShowHinted();
    // Raises the picture by kLiftHeight over kLiftTime, or lowers it; at once when `animated` is
    // false.
    void Raise(bool value, bool animated);

    Platform::Image* boxCollider = nullptr;
    Platform::Ref<Platform::Element> cardFace;
    PlayingCardPtr card;
    Platform::Ref<HoverBehavior> hoverBehavior;
    Platform::EventConnection backConnection;
    Platform::RoutineHandle bounce;
    bool isAnimating = false;
    bool selected = false;
    bool lifted = false;
    bool raised = false;
};

}  // namespace Table
