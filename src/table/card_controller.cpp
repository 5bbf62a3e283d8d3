/*
 * Keeps one card view in step with its card: the card's state decides which images are enabled and
 * how far the view is turned, and CardStateUpdated is the common step that applies it to the
 * images. Two kinds of movement are kept apart: a bounce moves the root, and with it the card's
 * frame, while a lift moves only the children. The picture stands raised while either `lifted` or
 * `isAnimating` holds, so both SetLifted and ShowHinted pass the two flags combined to Raise. Flip
 * and bounce run as routines, and BounceGuard ties the bounce's clean-up to the end of its
 * routine.
 */
#include "table/card_controller.h"

#include <utility>

#include "platform/scene/element.h"
#include "platform/scene/engine_core.h"
#include "platform/scene/tween.h"
#include "table/card_factory.h"
#include "table/hover_behavior.h"

namespace Table {

namespace {

using CardLibrary::CardState;

// A missing card counts as face down, so callers may use the card without a null check once this
// has returned true.
bool IsFaceUp(const CardLibrary::PlayingCardPtr& card) {
    return card != nullptr && card->CurrentState() == CardState::FaceUp;
}

}  // namespace

// The state of one bounce. While it lasts the card shows that a hint points at it; however the
// bounce ends, that look goes and the flag is cleared, and a bounce cut short (its view
// deactivated) also stops its move and puts the card back where it rested.
class CardController::BounceGuard {
public:
    // The flag is set before ShowHinted, which reads it to light the glow and raise the picture.
    explicit BounceGuard(CardController& card) : card(&card), view(&card.GetElement()) {
        card.isAnimating = true;
        card.ShowHinted();
    }
    BounceGuard(const BounceGuard&) = delete;
    BounceGuard& operator=(const BounceGuard&) = delete;
    // Runs for a finished bounce and for one cut short alike. Both references are tested because
    // the view may be gone by then. A card that is also lifted stays raised, since ShowHinted
    // still sees `lifted`.
    ~BounceGuard() {
        if (CardController* controller = card.Get()) {
            controller->isAnimating = false;
            controller->ShowHinted();
        }
        // A bounce stopped during its opening delay has not moved, so `rest` holds no position yet
        // and must not be applied.
        if (!finished && lifted) {
            move.Cancel();
            if (Platform::Element* element = view.Get()) {
                element->SetLocalPosition(rest);
            }
        }
    }

    void Move(Platform::Vec3 to, double duration) {
        Platform::Element& element = *view;
        // Only the first move records the resting place; the second starts from the top of the
        // bounce and would otherwise store that. A card at y 100 rises to 160 and still returns to
        // 100.
        if (!lifted) {
            lifted = true;
            rest = {element.LocalPosition().x, element.LocalPosition().y, 0};
        }
        move = Platform::Tween::MoveTo(element, to, duration);
    }
    Platform::Vec3 Rest() const { return rest; }
    void Finish() { finished = true; }

private:
    Platform::Ref<CardController> card;
    Platform::Ref<Platform::Element> view;
    Platform::TweenHandle move;
    Platform::Vec3 rest;
    bool lifted = false;
    bool finished = false;
};

void CardController::Awake() {
    boxCollider = GetComponent<Platform::Image>();
}

void CardController::OnEnable() {
    // Reads the back afresh, since a change made while the view was disabled raised no call here.
    ShowBack(CardFactory::spriteForCardBack());
    if (CardFactory::shared != nullptr) {
        backConnection = CardFactory::shared->CardBackUpdated.Subscribe(
            this, [this] { ShowBack(CardFactory::spriteForCardBack()); });
    }
}

void CardController::Start() {
    // Applies the recorded selection again, so that front images which joined after SetSelected
    // get the tint as well.
    if (selected) {
        SetSelected(true);
    }
    ShowBack(CardFactory::spriteForCardBack());
}

void CardController::OnDisable() {
    backConnection.Disconnect();
}

void CardController::ShowBack(const std::string& sprite) {
    // Without a factory the template's own back stays.
    if (cardBack && !sprite.empty()) {
        cardBack->SetSprite(sprite);
    }
}

void CardController::TurnTo(float degreesAboutY) {
    Platform::Vec3 rotation = GetElement().LocalRotation();
    rotation.y = degreesAboutY;
    GetElement().SetLocalRotation(rotation);
}

void CardController::SetCard(PlayingCardPtr value) {
    card = std::move(value);
    // Turns at once, without a tween; a null card is shown from the back, at 180 degrees.
    TurnTo(IsFaceUp(card) ? 0 : 180);
    CardStateUpdated();
}

void CardController::SetCardFace(Platform::Element* face) {
    // Passing the current face again must not destroy it, hence the second test.
    if (Platform::Element* previous = cardFace.Get(); previous != nullptr && previous != face) {
        Platform::Destroy(previous);
    }
    cardFace = face;
    if (face != nullptr) {
        face->SetParent(&GetElement(), false);
        // The other parts already stand at the lift height, and Raise returns early while the
        // state is unchanged, so a new face has to be put at that height here.
        if (raised) {
            const Platform::Vec3 at = face->LocalPosition();
            face->SetLocalPosition({at.x, kLiftHeight, at.z});
        }
        // Over the plain front, under the group marker and the back.
        if (cardFront && cardFront->GetElement().Parent() == &GetElement()) {
            face->SetSiblingIndex(cardFront->GetElement().SiblingIndex() + 1);
        }
        // A new face on a selected card takes the tint with it.
        if (Selected()) {
            for (Platform::Image* image : face->GetComponentsInChildren<Platform::Image>(true)) {
                image->SetColor(selectedColor);
            }
        }
    }
    CardStateUpdated();
}

template <class Apply>
void CardController::ForEachFrontImage(Apply&& apply) const {
    for (Platform::Image* image : {cardFront.Get(), cardFaceShadow.Get(), groupShadow.Get()}) {
        if (image != nullptr) {
            apply(*image);
        }
    }
    if (const Platform::Element* face = cardFace.Get()) {
        for (Platform::Image* image : face->GetComponentsInChildren<Platform::Image>(true)) {
            apply(*image);
        }
    }
}

void CardController::RefreshCardState() {
    CardStateUpdated();
}

void CardController::CardStateUpdated() {
    const bool faceUp = IsFaceUp(card);
    if (cardBack) {
        cardBack->SetEnabled(!faceUp);
    }
    ForEachFrontImage([faceUp](Platform::Image& image) { image.SetEnabled(faceUp); });
    // Must follow the loop above, which switches the marker on with the rest of a face-up front.
    // `faceUp` is tested first because it also guarantees that the card is not null.
    if (groupShadow) {
        // A marker only for a card laid by a group, never the template's placeholder.
        groupShadow->SetEnabled(faceUp && card->Group() >= 1 && !groupShadow->Sprite().empty());
    }
}

bool CardController::Selected() const {
    return cardFront && cardFront->GetColor() != Platform::Color::White();
}

void CardController::SetSelected(bool value) {
    selected = value;
    const Platform::Color color = value ? selectedColor : Platform::Color::White();
    ForEachFrontImage([color](Platform::Image& image) { image.SetColor(color); });
}

void CardController::Flip() {
    if (card != nullptr) {
        StartRoutine(FlipRoutine());
    }
}

Platform::Routine CardController::FlipRoutine() {
    // The card's state changes before the animation starts, so the game sees the new side at once
    // while the view still shows the old one for a quarter of a second.
    card->SetCurrentState(IsFaceUp(card) ? CardState::FaceDown : CardState::FaceUp);
    Platform::Element& view = GetElement();
    const Platform::Vec3 rotation = view.LocalRotation();
    Platform::Tween::RotateTo(view, {rotation.x, 90, rotation.z}, kFlipHalfTime);
    co_await Platform::WaitSeconds(kFlipHalfTime);
    // Edge-on now: the side changes where nobody sees it.
    CardStateUpdated();
    // The state is read again after the wait, so the turn ends on the side the card has now, the
    // same one CardStateUpdated has just shown.
    Platform::Tween::RotateTo(view, {rotation.x, IsFaceUp(card) ? 0.0f : 180.0f, rotation.z},
                              kFlipHalfTime);
}

void CardController::RevealCard() {
    if (card != nullptr && card->CurrentState() == CardState::FaceDown) {
        card->SetCurrentState(CardState::FaceUp);
        GetElement().SetLocalRotation({0, 0, 0});
        CardStateUpdated();
    }
}

void CardController::HideCard() {
    if (card != nullptr && card->CurrentState() != CardState::FaceDown) {
        card->SetCurrentState(CardState::FaceDown);
        TurnTo(180);
        CardStateUpdated();
    }
}

void CardController::UpdateCardFace() {
    if (CardFactory::shared != nullptr && card != nullptr) {
        // The new face is created inside this view, and SetCardFace then destroys the old one.
        // With no template for the card the result is null, and the view is left without a face.
        SetCardFace(CardFactory::shared->spriteForCard(card, GetElement()));
    }
}

void CardController::UpdateCardFront() {
    if (!groupShadow || card == nullptr) {
        return;
    }
    // For a group below 1 the old sprite stays in place; CardStateUpdated hides the marker by the
    // group number.
    if (card->Group() >= 1 && CardFactory::shared != nullptr) {
        groupShadow->SetSprite(CardFactory::shared->spriteForCardGroup(card));
    }
    CardStateUpdated();
}

void CardController::BringToFront() {
    GetElement().SetAsLastSibling();
}

void CardController::Destroy() {
    Platform::Destroy(&GetElement());
}

// The position is the view's centre, in its parent's coordinates. An unscaled 160 by 224 card at
// (0, 0) gives the corner (-80, -112). Rotation is not taken into account.
CardLibrary::Rectangle CardController::ComputeFrame() const {
    const Platform::Element& view = GetElement();
    const float width = view.Size().x * view.LocalScale().x;
    const float height = view.Size().y * view.LocalScale().y;
    const Platform::Vec3 position = view.LocalPosition();
    return {position.x - width / 2, position.y - height / 2, width, height};
}

bool CardController::ContainsPoint(float x, float y) const {
    return ComputeFrame().ContainsPoint({x, y});
}

void CardController::BounceUp() {
    if (!isAnimating) {
        bounce = StartRoutine(BounceRoutine());
    }
}

void CardController::StopBounce() {
    if (bounce.IsRunning()) {
        // Ending the routine destroys its BounceGuard, which puts the card back and clears the
        // flag.
        StopRoutine(bounce);
    }
}

Platform::Routine CardController::BounceRoutine() {
    BounceGuard bounce(*this);
    co_await Platform::WaitSeconds(kBounceDelay);
    // Read after the delay, so a card that was moved in the meantime bounces from its new place.
    const Platform::Vec3 position = GetElement().LocalPosition();
    bounce.Move({position.x, position.y + kBounceHeight, 0}, kBounceHalfTime);
    co_await Platform::WaitSeconds(kBounceHalfTime);
    bounce.Move(bounce.Rest(), kBounceHalfTime);
    co_await Platform::WaitSeconds(kBounceHalfTime);
    bounce.Finish();
}

void CardController::SetLifted(bool value, bool animated) {
    lifted = value;
    // Lowering a card while a hint's bounce runs only records the wish; the picture comes down
    // when the bounce ends.
    Raise(lifted || isAnimating, animated);
}

void CardController::ShowHinted() {
    if (hintGlow) {
        hintGlow->SetEnabled(isAnimating);
    }
    Raise(lifted || isAnimating, true);
}

void CardController::Raise(bool value, bool animated) {
    if (value == raised) {
        return;
    }
    raised = value;
    const float height = value ? kLiftHeight : 0;
    Platform::Element& root = GetElement();
    for (size_t index = 0; index < root.ChildCount(); ++index) {
        Platform::Element& part = *root.Child(index);
        const Platform::Vec3 at = part.LocalPosition();
        // A lift still under way would go on pulling the part towards its old goal. The new goal
        // is an absolute height, so a part caught halfway at 13 still ends at 26 or 0.
        Platform::Tween::Cancel(part);
        if (animated) {
            Platform::Tween::MoveTo(part, {at.x, height, at.z}, kLiftTime);
        } else {
            part.SetLocalPosition({at.x, height, at.z});
        }
    }
}

void CardController::SetHilightOnHover(bool value) {
    if (value && !hoverBehavior) {
        hoverBehavior = &GetElement().AddComponent<HoverBehavior>(GetElement().LocalScale());
    } else if (!value && hoverBehavior) {
        // Hovering may have left the view enlarged, so the scale recorded when the behaviour was
        // added is restored before it goes.
        GetElement().SetLocalScale(hoverBehavior->InitialScale());
        Platform::Destroy(hoverBehavior.Get());
        hoverBehavior = nullptr;
    }
}

}  // namespace Table
