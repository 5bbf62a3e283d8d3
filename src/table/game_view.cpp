#include "table/game_view.h"

#include <algorithm>
#include <utility>

#include "cards/enums.h"
#include "persistence/settings_access_layer.h"
#include "platform/scene/engine_core.h"
#include "platform/scene/tween.h"
#include "rules/persian_meld.h"
#include "rules/score_card.h"
#include "table/card_controller.h"
#include "table/card_factory.h"
#include "table/card_fan_controller.h"
#include "table/game_speed.h"
#include "table/meld_table_view.h"
#include "table/meld_view.h"
#include "table/player_info.h"

namespace Table {

using CardLibrary::CardState;
using Persistence::SettingsAccessLayer;
using RummyLibrary::GameMode;
using RummyLibrary::GameStage;
using RummyLibrary::PlayerType;

namespace {

template <class T>
T* At(const std::vector<Platform::Ref<T>>& list, int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < list.size()
               ? list[static_cast<size_t>(index)].Get()
               : nullptr;
}

template <class T>
T* ComponentOn(const Platform::Ref<Platform::Element>& element) {
    return element ? element->GetComponent<T>() : nullptr;
}

}  // namespace

void GameView::SetShown(const Platform::Ref<Platform::Element>& element, bool shown) {
    if (element) {
        element->SetActive(shown);
    }
}

void GameView::Awake() {
    SetShown(discardInspect, false);
    SetShown(discardSplitLabel, false);
    SetShown(jokerBaseImage, false);
    if (playerJokerImage) {
        playerJokerImage->GetElement().SetActive(false);
    }
    if (opponentJokerImage) {
        opponentJokerImage->GetElement().SetActive(false);
    }
}

void GameView::Start() {
    StartUp();
}

void GameView::OnDisable() {
    Platform::NotificationManager::RemoveObserver(this);
}

void GameView::OnDestroy() {
    if (CardFactory::shared != nullptr) {
        CardFactory::shared->CardBackUpdated.Unsubscribe(this);
    }
}

void GameView::StartUp() {
    if (startedUp) {
        return;
    }
    startedUp = true;
    touchEnabled = false;
    press.Clear();
    handPresented = false;
    SetShown(discardImage, false);
    if (discardButton) {
        discardButton->SetInteractable(false);
    }
    SetShown(referencePositions, false);
    playerHands.clear();
    for (const auto& element : playerHandTransforms) {
        playerHands.emplace_back(ComponentOn<CardFanController>(element));
    }
    if (handHighlight && !playerHands.empty() && playerHands.front()) {
        handPadding =
            handHighlight->GetElement().Size().y - playerHands.front()->GetElement().Size().y;
    }
    deckFan = ComponentOn<CardFanController>(deckLocation);
    drawDiscardFan = ComponentOn<CardFanController>(drawDiscardLocation);
    discardFan = ComponentOn<CardFanController>(discardLocation);
    meldFan = ComponentOn<CardFanController>(meldFanTransform);
    if (deckImage) {
        deckImageHome = deckImage->LocalPosition();
    }
    SetShown(deckImage, false);
    playerInfo.clear();
    for (const auto& element : playerInfoTransforms) {
        playerInfo.emplace_back(ComponentOn<PlayerInfo>(element));
    }
    meldTables.clear();
    for (const auto& element : meldTableTransforms) {
        if (auto* table = ComponentOn<MeldTableView>(element)) {
            meldTables.emplace_back(table);
        }
    }
    mode = GameViewMode::Draw;
    SetShown(commitButton, false);
    SetShown(recallButton, false);
    SetShown(undoButton, false);
    SetShown(drawModeSurface, true);
    SetShown(meldModeSurface, false);
    SetShown(jokerSelectionSurface, false);
    if (jokerHighlight) {
        jokerHighlight->SetBool(Platform::Highlight::kEnabled, false);
    }
    UpdateGameSpeed();
    WireControls();
    Platform::NotificationManager::AddObserver(SettingsAccessLayer::SpeedUpdatedNotification, this,
                                               &GameView::OnSpeedUpdated);
    if (CardFactory::shared != nullptr && deckImage) {
        // The stock picture follows the card back of the theme.
        CardFactory::shared->CardBackUpdated.Subscribe(this, [this] {
            if (auto* picture = deckImage->GetComponent<Platform::Image>()) {
                picture->SetSprite(CardFactory::spriteForCardBack());
            }
        });
    }
}

void GameView::OnSpeedUpdated(const Platform::Notification&) {
    UpdateGameSpeed();
}

void GameView::UpdateGameSpeed() {
    speed = SettingsAccessLayer::GetSpeed();
    const float cardSpeed = TimingsFor(speed).cardSpeed;
    std::vector<Platform::Ref<CardFanController>> fans = {dealerFanController,
                                                          jokerFanController,
                                                          possibilitiesFanController,
                                                          remainderFanController,
                                                          deckFan,
                                                          drawDiscardFan,
                                                          discardFan,
                                                          meldFan};
    fans.insert(fans.end(), playerHands.begin(), playerHands.end());
    for (const auto& fan : fans) {
        if (fan) {
            fan->cardSpeed = cardSpeed;
        }
    }
}

void GameView::PlaySound(RummyLibrary::Sounds sound) {
    GetEngine().PlaySound(RummyLibrary::EnumName(sound));
}

int32_t GameView::ScoreColumnOf(int32_t seat) const {
    const GameMode variant = board != nullptr ? board->Config()->Variant() : GameMode::Regular;
    return variant == GameMode::Partnership || variant == GameMode::Persian ? seat % 2 : seat;
}

MeldTableView* GameView::MeldTableForSeat(int32_t seat) const {
    if (meldTables.empty()) {
        return nullptr;
    }
    const GameMode variant = board != nullptr ? board->Config()->Variant() : GameMode::Regular;
    if ((variant == GameMode::Partnership || variant == GameMode::Persian) && seat == 2) {
        seat = 0;
    }
    return meldTables[static_cast<size_t>(
                          std::clamp(seat, 0, static_cast<int32_t>(meldTables.size()) - 1))]
        .Get();
}

void GameView::OrientViewForPlayer(PlayerId seat) {
    if (seat == currentPlayerOrientation) {
        return;
    }
    currentPlayerOrientation = seat;
    const auto swapFirstTwo = [](auto& list) {
        if (list.size() >= 2) {
            std::swap(list[0], list[1]);
        }
    };
    swapFirstTwo(dealLocations);
    swapFirstTwo(playerInfo);
    swapFirstTwo(seatTurnHighlights);
    swapFirstTwo(meldTables);
    swapFirstTwo(playerHands);
    if (!jokerLocations.empty()) {
        swapFirstTwo(jokerLocations);
        std::swap(playerJokerImage, opponentJokerImage);
        const size_t count = std::min(playerJokerSprites.size(), opponentJokerSprites.size());
        for (size_t index = 0; index < count; ++index) {
            std::swap(playerJokerSprites[index], opponentJokerSprites[index]);
        }
    }
}

bool GameView::ShowsFaceUp(PlayerId seat) const {
    const auto index = static_cast<size_t>(seat);
    return board != nullptr && index < board->Players().size() &&
           board->Players()[index].type == PlayerType::User;
}

CardFanController* GameView::HandFan(PlayerId seat) const {
    return At(playerHands, static_cast<int32_t>(seat));
}

Platform::Vec3 GameView::DealLocation(PlayerId seat) const {
    if (Platform::Element* location = At(dealLocations, static_cast<int32_t>(seat))) {
        return location->LocalPosition();
    }
    return deckFan ? deckFan->GetElement().LocalPosition() : Platform::Vec3{};
}

CardController* GameView::NewCardView(const CardLibrary::PlayingCardPtr& card, bool faceUp,
                                      Platform::Vec3 at) {
    CardLibrary::PlayingCardPtr shown = card->Copy();
    shown->SetCurrentState(faceUp ? CardState::FaceUp : CardState::FaceDown);
    CardController* view = CardFactory::controllerForCard(shown, GetElement());
    if (view != nullptr) {
        view->GetElement().SetLocalPosition(at);
    }
    return view;
}

void GameView::LoadGame(RummyLibrary::RummyBoardPtr game) {
    StartUp();
    board = std::move(game);
    OrientViewForPlayer(board->Config()->PlayerId());
    ShowSeatScores();
    for (size_t seat = 0; seat < board->Players().size(); ++seat) {
        if (PlayerInfo* panel = At(playerInfo, static_cast<int32_t>(seat))) {
            panel->LoadPlayer(board->Players()[seat]);
            panel->UpdateWinScore(board->ScoreCard()->WinScore());
        }
    }
    ClearPreviousHand();
    UpdateDeadwood();
    UpdateMeldScores();
    ShowTurn();
    laidOutSize = GetElement().Size();
    if (board->Stage() == GameStage::Deal) {
        return;
    }
    // The hands.
    for (size_t seat = 0; seat < board->PlayerHands().size(); ++seat) {
        const auto seatId = static_cast<PlayerId>(seat);
        CardFanController* fan = HandFan(seatId);
        if (fan == nullptr) {
            continue;
        }
        for (const auto& card : *board->PlayerHands()[seat]) {
            fan->Add(NewCardView(card, ShowsFaceUp(seatId), fan->GetElement().LocalPosition()));
        }
        fan->SortFromCollection(*board->PlayerHands()[seat], false);
    }
    // The melds, each on the table of the seat that laid it.
    for (const auto& meld : board->Melds()) {
        std::vector<CardController*> views;
        for (const auto& card : *meld) {
            CardController* view = NewCardView(card, true, {});
            if (view != nullptr) {
                view->UpdateCardFront();
                views.push_back(view);
            }
        }
        const int32_t seat = static_cast<int32_t>(meld->Player());
        if (MeldTableView* table = MeldTableForSeat(std::max(0, seat))) {
            table->AddMeld(DisplayCopy(*meld), views, false);
        }
    }
    // The stock and the discard pile.
    SetDeckImageShown(board->Deck()->Count() > 0);
    if (deckFan) {
        for (const auto& card : *board->Deck()) {
            deckFan->Add(NewCardView(card, false, deckFan->GetElement().LocalPosition()));
        }
        deckFan->RearrangeCards(false);
    }
    if (drawDiscardFan) {
        for (const auto& card : *board->DiscardPile()) {
            drawDiscardFan->Add(
                NewCardView(card, true, drawDiscardFan->GetElement().LocalPosition()));
        }
        drawDiscardFan->RearrangeCards(false);
    }
    if (board->Config()->Variant() == GameMode::DealerGambit) {
        const bool choosing = board->Stage() == GameStage::DealerSelect;
        if (choosing) {
            // The user chooses the joker's power before seeing the hand.
            if (CardFanController* fan = HandFan(PlayerId::One)) {
                for (CardController* view : fan->Cards()) {
                    view->HideCard();
                }
            }
        }
        if (dealerFanController) {
            // The set-aside joker lies face up; a card that blocks it lies face down on it.
            bool first = true;
            for (const auto& card : *board->DealerJoker()) {
                dealerFanController->Add(
                    NewCardView(card, first, dealerFanController->GetElement().LocalPosition()));
                first = false;
            }
            dealerFanController->RearrangeCards(false);
        }
        if (choosing) {
            if (playerJokerImage) {
                playerJokerImage->GetElement().SetActive(false);
            }
            if (opponentJokerImage) {
                opponentJokerImage->GetElement().SetActive(false);
            }
        } else {
            ShowJokerBadge();
        }
        UpdateJokerPosition();
    }
}

void GameView::ClearPreviousHand() {
    for (const auto& fan : playerHands) {
        if (fan) {
            fan->Clear();
        }
    }
    for (const auto& table : meldTables) {
        table->ClearAllCards();
    }
    for (const auto& fan : {drawDiscardFan, discardFan, deckFan, meldFan, dealerFanController}) {
        if (fan) {
            fan->Clear();
        }
    }
    for (const auto& panel : playerInfo) {
        if (panel) {
            panel->SetMeld(0);
            panel->SetDeadwood(0);
        }
    }
    handPresented = false;
}

void GameView::ShowTurn() {
    for (size_t seat = 0; seat < seatTurnHighlights.size(); ++seat) {
        if (seatTurnHighlights[seat]) {
            seatTurnHighlights[seat]->SetBool(
                Platform::Highlight::kActive,
                board != nullptr && static_cast<size_t>(board->CurrentPlayer()) == seat);
        }
    }
}

void GameView::LateUpdate() {
    const Platform::Vec2 size = GetElement().Size();
    if (size == laidOutSize) {
        return;
    }
    laidOutSize = size;
    if (board != nullptr) {
        LayOutAtOnce();
    }
}

void GameView::LayOutAtOnce() {
    std::vector<Platform::Ref<CardFanController>> fans = {deckFan, drawDiscardFan, discardFan,
                                                          meldFan, dealerFanController};
    fans.insert(fans.end(), playerHands.begin(), playerHands.end());
    for (const auto& fan : fans) {
        if (!fan) {
            continue;
        }
        for (CardController* view : fan->Cards()) {
            Platform::Tween::Cancel(view->GetElement());
        }
        fan->RearrangeCards(false);
    }
    for (const auto& table : meldTables) {
        table->RearrangeMeldViews(false);
    }
    UpdateJokerPosition();
}

void GameView::ShowSeatScores() {
    const std::vector<int32_t>& scores = board->PlayerScores();
    for (size_t seat = 0; seat < board->Players().size(); ++seat) {
        const auto column = static_cast<size_t>(ScoreColumnOf(static_cast<int32_t>(seat)));
        if (PlayerInfo* panel = At(playerInfo, static_cast<int32_t>(seat));
            panel != nullptr && column < scores.size()) {
            panel->UpdateScore(scores[column]);
        }
    }
}

void GameView::UpdateDeadwood() {
    for (size_t seat = 0; seat < board->HandPoints().size(); ++seat) {
        if (PlayerInfo* panel = At(playerInfo, static_cast<int32_t>(seat))) {
            panel->SetDeadwood(board->HandPoints()[seat]);
        }
    }
}

void GameView::UpdateMeldScores() {
    for (size_t seat = 0; seat < board->MeldPoints().size(); ++seat) {
        if (PlayerInfo* panel = At(playerInfo, static_cast<int32_t>(seat))) {
            panel->SetMeld(board->MeldPoints()[seat]);
        }
    }
}

void GameView::ShowJokerBadge() {
    const auto type = static_cast<size_t>(board->JokerType());
    const bool userDeals = board->Dealer() == PlayerId::One;
    Platform::Image* shown = (userDeals ? playerJokerImage : opponentJokerImage).Get();
    Platform::Image* hidden = (userDeals ? opponentJokerImage : playerJokerImage).Get();
    const std::vector<std::string>& sprites = userDeals ? playerJokerSprites : opponentJokerSprites;
    if (shown != nullptr && type < sprites.size()) {
        shown->SetSprite(sprites[type]);
        shown->GetElement().SetActive(true);
    }
    if (hidden != nullptr) {
        hidden->GetElement().SetActive(false);
    }
}

void GameView::UpdateJokerPosition() {
    if (board == nullptr || board->Config()->Variant() != GameMode::DealerGambit ||
        board->Stage() == GameStage::Deal) {
        return;
    }
    Platform::Element* location = At(jokerLocations, static_cast<int32_t>(board->Dealer()));
    SetShown(jokerBaseImage, true);
    if (location == nullptr) {
        return;
    }
    const Platform::Vec3 at = location->LocalPosition();
    if (jokerBaseImage) {
        jokerBaseImage->SetLocalPosition(at);
    }
    if (dealerHighlight) {
        dealerHighlight->GetElement().SetLocalPosition(at);
    }
    if (dealerFanController) {
        dealerFanController->GetElement().SetLocalPosition(at);
        dealerFanController->RearrangeCards(false);
    }
}

void GameView::SetDeckImageShown(bool shown) {
    SetShown(deckImage, shown);
}

// --- highlights

void GameView::SetHighlight(const Platform::Ref<Platform::Highlight>& highlight, bool present,
                            bool active, bool enabled) {
    if (!highlight) {
        return;
    }
    highlight->SetBool(Platform::Highlight::kPresent, present);
    highlight->SetBool(Platform::Highlight::kActive, active);
    highlight->SetBool(Platform::Highlight::kEnabled, enabled);
}

void GameView::ClearAllHighlights() {
    for (const auto& highlight : {deckHighlight, discardHighlight, handHighlight, meldAreaHighlight,
                                  meldDiscardHighlight, jokerHighlight, dealerHighlight}) {
        if (highlight && highlight->GetElement().ActiveInHierarchy()) {
            SetHighlight(highlight, false, false, false);
        }
    }
    for (const auto& table : meldTables) {
        table->ClearAllHighlights();
    }
}

void GameView::ResizeHandHighlightNow(bool shown) {
    if (!handHighlight || board == nullptr) {
        return;
    }
    CardFanController* fan = HandFan(board->CurrentPlayer());
    if (fan == nullptr || fan->Count() == 0) {
        return;
    }
    Platform::Element& element = handHighlight->GetElement();
    element.SetActive(shown);
    const CardLibrary::Rectangle area = fan->ComputeCardArea();
    element.SetSize({static_cast<float>(area.Width()) + handPadding, element.Size().y});
    element.SetLocalPosition({static_cast<float>(area.X() + area.Width() / 2),
                              fan->GetElement().LocalPosition().y, element.LocalPosition().z});
    handHighlight->SetBool(Platform::Highlight::kActive, true);
}

Platform::Routine GameView::PresentHandHighlight(double delay) {
    if (!handHighlight) {
        co_return;
    }
    handHighlight->GetElement().SetActive(true);
    handHighlight->SetBool(Platform::Highlight::kActive, false);
    handHighlight->SetBool(Platform::Highlight::kEnabled, false);
    PresentDealerHighlight(board != nullptr && board->CanMeldDealerJoker());
    co_await Platform::WaitSeconds(delay);
    if (board == nullptr || HandFan(board->CurrentPlayer()) == nullptr) {
        co_return;
    }
    ResizeHandHighlightNow(true);
    handHighlight->SetBool(Platform::Highlight::kPresent, !handPresented);
    handPresented = true;
}

Platform::Routine GameView::ResizeHandHighlight(double delay, bool shown) {
    if (!handHighlight) {
        co_return;
    }
    handHighlight->GetElement().SetActive(false);
    co_await Platform::WaitSeconds(delay);
    ResizeHandHighlightNow(shown);
}

void GameView::PresentDiscardHighlight() {
    if (!discardHighlight || !drawDiscardFan) {
        return;
    }
    Platform::Element& element = discardHighlight->GetElement();
    const CardLibrary::Rectangle area = drawDiscardFan->ComputeCardArea();
    const Platform::Vec3 at = element.LocalPosition();
    element.SetLocalPosition({static_cast<float>(area.X() + area.Width() / 2), at.y, at.z});
    element.SetSize(
        {static_cast<float>(area.Width() + (element.Size().y - area.Height())), element.Size().y});
    discardHighlight->SetBool(Platform::Highlight::kPresent, true);
    discardHighlight->SetBool(Platform::Highlight::kActive, true);
}

void GameView::PresentDealerHighlight(bool present) {
    if (!dealerHighlight) {
        return;
    }
    if (present) {
        SetHighlight(dealerHighlight, true, true, true);
    } else {
        dealerHighlight->SetBool(Platform::Highlight::kActive, false);
        dealerHighlight->SetBool(Platform::Highlight::kEnabled, false);
    }
}

CardController* GameView::FindCardController(const CardLibrary::PlayingCardPtr& card) const {
    if (card == nullptr) {
        return nullptr;
    }
    for (CardController* view : GetElement().GetComponentsInChildren<CardController>(true)) {
        if (view->Card() != nullptr && view->Card()->UniqueId() == card->UniqueId() &&
            !view->GetElement().IsPendingDestroy()) {
            return view;
        }
    }
    return nullptr;
}

void GameView::DisplayHandOver() {
    CloseMeldingMode(PlayerId::None);
    PlaySound(RummyLibrary::Sounds::SndGin);
    GameViewShowHandSummary();
}

}  // namespace Table
