/*
 * Checks the searches a hand offers: the melds it can lay, the cards it can add to melds on the
 * table, and the discard pile cards worth taking. Cases are written as short card texts; Board and
 * Hand turn them into objects, a search runs, and the text helpers flatten its result so that both
 * content and order are compared. A randomized test then holds the discard search against a slower
 * one built from the other two searches. Further tests check that searching leaves the hand and
 * the table untouched and that moves with the same cards are merged.
 */
#include "rules/rummy_hand.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cards/card_collection.h"
#include "cards/deck.h"
#include "platform/core/random.h"
#include "rules/rummy_board.h"
#include "rules/rummy_configuration.h"

namespace RummyLibrary {
namespace {

using CardLibrary::CardCollection;
using CardLibrary::CardType;
using CardLibrary::PlayingCard;
using CardLibrary::PlayingCardPtr;
using CardLibrary::PlayingCardSuit;

using Texts = std::vector<std::string>;

// Describes a board in one initializer. The defaults give a Regular game with wild jokers and no
// melds, which is what the discard cases use as their empty table.
struct Table {
    GameMode mode = GameMode::Regular;
    JokerType jokers = JokerType::Wild;
    std::vector<const char*> melds;
};

// A board of the user's turn with the given melds laid by seat 0, as a meld move lays them:
// sorted, wild cards committed, cards tagged with the seat's group.
std::shared_ptr<RummyBoard> Board(const Table& table) {
    auto board = std::make_shared<RummyBoard>(std::make_shared<RummyConfiguration>(table.mode));
    board->SetJokerType(table.jokers);
    board->SetCurrentPlayer(PlayerId::One);
    // Seat Two deals while seat One is to move, so the dealer's set-aside joker is not offered
    // unless a test changes the current player.
    board->SetDealer(PlayerId::Two);
    std::vector<RummyMeldPtr> melds;
    for (const char* cards : table.melds) {
        auto meld = std::make_shared<RummyMeld>(MeldType::Unknown);
        meld->SetVariant(table.mode);
        // The joker type is set on the board and again on each meld, since a meld judges its
        // jokers by its own copy of the rules. Both it and the variant are set before the first
        // card goes in.
        meld->SetJokerType(table.jokers);
        for (const auto& card : CardCollection(cards)) {
            meld->AppendCard(card);
        }
        // Sorting comes while the joker is still wild, and committing then fixes the face it
        // shows. For example "4D,5D,7D,0J" puts the joker at 6D and ends as "4D,5D,6D,7D", with no
        // joker visible in the text.
        meld->SortMeld();
        for (const auto& card : meld->Cards()) {
            card->CommitWildTransform();
            card->SetGroup(1);
        }
        // The committed faces are final, so the records of wild placements are dropped with them.
        meld->SetWildMaps({});
        meld->SetPlayer(PlayerId::One);
        melds.push_back(meld);
    }
    board->SetMelds(std::move(melds));
    return board;
}

RummyHand Hand(std::string_view cards) {
    return RummyHand(CardCollection(cards));
}

// Keeps the order of the melds, so a comparison with the expected list also checks the order in
// which the search found them.
Texts MeldTexts(const std::vector<RummyMeldPtr>& melds) {
    Texts texts;
    for (const auto& meld : melds) {
        texts.push_back(meld->ToShortString());
    }
    return texts;
}

Texts CardTexts(const std::vector<PlayingCardPtr>& cards) {
    Texts texts;
    for (const auto& card : cards) {
        texts.push_back(card->ToShortString());
    }
    return texts;
}

// "target:cards" for each layoff.
Texts LayoffTexts(const std::vector<MeldMovePtr>& moves, const RummyBoard& board) {
    Texts texts;
    for (const auto& move : moves) {
        // Moves name their target by unique id, which differs between melds built from the same
        // cards. The position on the table is used in the text instead, and -1 stays when no meld
        // has that id, so a wrong target shows up in the comparison.
        int target = -1;
        for (size_t k = 0; k < board.Melds().size(); ++k) {
            if (board.Melds()[k]->UniqueId() == move->layoffId) {
                target = static_cast<int>(k);
            }
        }
        texts.push_back(std::to_string(target) + ":" + move->meld->ToShortString());
    }
    return texts;
}

TEST(RummyHandTest, CandidateMeldsComeInTheirOrder) {
    struct Case {
        const char* hand;
        Texts melds;
        GameMode mode = GameMode::Regular;
        JokerType jokers = JokerType::Wild;
    };
    // In the expected texts "7D(0J)" is joker 0 standing for the seven of diamonds, and a bare
    // "0J" is a joker without a face. With 8D, 9D and two jokers, joker 0 first makes 7-8-9 and
    // 8-9-10. Joker 1 then extends the former to 6-7-8-9 and 7-8-9-10, and the latter to 7-8-9-10
    // and 8-9-10-J. Last come 8D and 9D, each with both jokers as a rank meld.
    const Case cases[] = {
        // Runs are taken whole.
        {"7H,5H,4H,6H", {"4H,5H,6H,7H"}},
        {"KH,AH,QH", {"QH,KH,AH"}},
        {"3H,2H,AH", {"AH,2H,3H"}},
        {"5S,7S,0J", {"5S,6S(0J),7S"}},
        {"8D,9D,0J", {"7D(0J),8D,9D", "8D,9D,10D(0J)"}},
        // One joker's variants, then the second joker on each of them, then the rank candidates.
        {"8D,9D,1J,0J",
         {"7D(0J),8D,9D", "8D,9D,10D(0J)", "6D(1J),7D(0J),8D,9D", "7D(0J),8D,9D,10D(1J)",
          "7D(1J),8D,9D,10D(0J)", "8D,9D,10D(0J),JD(1J)", "8D,0J,1J", "9D,0J,1J"}},
        // A lone card with two jokers: below, above, around.
        {"5C,0J,1J", {"3C(1J),4C(0J),5C", "5C,6C(0J),7C(1J)", "4C(0J),5C,6C(1J)", "5C,0J,1J"}},
        // The ace joins above the king, through a joker where needed.
        {"JH,QH,AH,0J", {"10H(0J),JH,QH", "AH,JH,QH,KH(0J)"}},
        {"QH,AH,0J", {"AH,QH,KH(0J)"}},
        // Suits in order, and each run before the rank candidates.
        {"9H,9C,10C,JC,9D", {"9C,10C,JC", "9C,9D,9H"}},
        {"9C,9D,9S", {"9C,9D,9S"}},
        {"9C,9D,9S,9H", {"9C,9D,9S,9H"}},
        {"9C,9D,0J", {"9C,9D,0J"}},
        {"9C,9D,9S,0J", {"9C,9D,9S", "9C,9D,9S,9H(0J)"}},
        // Three naturals take one joker at most: a rank meld holds four cards.
        {"9C,9D,9S,0J,1J",
         {"7C(1J),8C(0J),9C", "9C,10C(0J),JC(1J)", "8C(0J),9C,10C(1J)", "7D(1J),8D(0J),9D",
          "9D,10D(0J),JD(1J)", "8D(0J),9D,10D(1J)", "7S(1J),8S(0J),9S", "9S,10S(0J),JS(1J)",
          "8S(0J),9S,10S(1J)", "9C,9D,9S", "9C,9D,9S,9H(0J)"}},
        {"2C,7D,KS", {}},
        // Dealer Gambit: jokers that split or double stand for nothing; a doubling joker doubles
        // every candidate instead.
        {"8D,9D,10D,0J", {"8D,9D,10D"}, GameMode::DealerGambit, JokerType::DiscardSplit},
        {"8D,9D,10D,0J,5S,5C,5H",
         {"8D,9D,10D", "5C,5S,5H", "8D,9D,10D,0J", "5C,5S,5H,0J"},
         GameMode::DealerGambit,
         JokerType::Double},
        {"8D,9D,0J", {"7D(0J),8D,9D", "8D,9D,10D(0J)"}, GameMode::DealerGambit, JokerType::Wild},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hand) + " in " + EnumName(c.mode) + "/" + EnumName(c.jokers));
        const auto board = Board({c.mode, c.jokers, {}});
        const auto melds = Hand(c.hand).ComputePossibleMelds(*board);
        EXPECT_EQ(MeldTexts(melds), c.melds);
        // Each candidate must carry the mode and joker type of the board, because its validity
        // depends on them once it is used outside the search.
        for (const auto& meld : melds) {
            EXPECT_EQ(meld->Variant(), c.mode);
            EXPECT_EQ(meld->JokerType(), c.jokers);
        }
    }
}

TEST(RummyHandTest, TheDealerMayMeldTheSetAsideJoker) {
    struct Case {
        JokerType jokers;
        PlayerId toMove;
        const char* hand;
        Texts melds;
    };
    // With a wild joker set aside, the dealer's 8D and 9D give the same two runs as if 0J were in
    // the hand. A splitting joker adds nothing, and a doubling one only joins a meld that is
    // complete without it.
    const Case cases[] = {
        {JokerType::Wild, PlayerId::Two, "8D,9D", {"7D(0J),8D,9D", "8D,9D,10D(0J)"}},
        {JokerType::Wild, PlayerId::One, "8D,9D", {}},  // not the dealer
        {JokerType::DiscardSplit, PlayerId::Two, "8D,9D", {}},
        {JokerType::Double, PlayerId::Two, "8D,9D,10D", {"8D,9D,10D", "8D,9D,10D,0J"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.jokers) + " with seat " + EnumName(c.toMove) + " to move");
        const auto board = Board({GameMode::DealerGambit, c.jokers, {}});
        board->DealerJoker()->AppendCard(std::make_shared<PlayingCard>(0, PlayingCardSuit::Jokers));
        // Board makes seat Two the dealer, so this line decides whether the seat to move may use
        // the pile.
        board->SetCurrentPlayer(c.toMove);
        EXPECT_EQ(MeldTexts(Hand(c.hand).ComputePossibleMelds(*board)), c.melds);
        EXPECT_EQ(board->DealerJoker()->ToShortString(), "0J") << "the pile is left alone";
    }
    // Once blocked, the pile holds two cards and the joker is out of reach.
    const auto blocked = Board({GameMode::DealerGambit, JokerType::Wild, {}});
    blocked->DealerJoker()->AppendCard(std::make_shared<PlayingCard>(0, PlayingCardSuit::Jokers));
    blocked->DealerJoker()->AppendCard(std::make_shared<PlayingCard>(1, PlayingCardSuit::Jokers));
    // The dealer is to move and the joker is wild, so the second card in the pile is all that can
    // make the answer false.
    blocked->SetCurrentPlayer(PlayerId::Two);
    EXPECT_FALSE(blocked->CanMeldDealerJoker());
}

TEST(RummyHandTest, LayoffsOntoTheTable) {
    struct Case {
        Table table;
        const char* hand;
        Texts layoffs;
    };
    // With 3H,4H,5H on the table and 6H,8H,0J in hand, 6H fits alone but 8H needs a seven. The
    // joker fills that place, which gives the second layoff "6H,0J,8H". A rank meld of three has
    // one place left, so 7H and 0J are listed as alternatives and not together. Below, a 6H that
    // fits two melds is offered once, while "6H" and "6H,7H" differ and both stay.
    const Case cases[] = {
        {{GameMode::Regular, JokerType::Wild, {"3H,4H,5H"}}, "6H,7H,KC", {"0:6H,7H"}},
        // Cards that fit only after another one are found pass after pass.
        {{GameMode::Regular, JokerType::Wild, {"3H,4H,5H"}}, "8H,7H,6H", {"0:6H,7H,8H"}},
        // Without the joker, and with it when it lets one more card on.
        {{GameMode::Regular, JokerType::Wild, {"3H,4H,5H"}}, "6H,8H,0J", {"0:6H", "0:6H,0J,8H"}},
        {{GameMode::Regular, JokerType::Wild, {"3H,4H,5H"}}, "6H,0J", {"0:6H", "0:0J,6H"}},
        {{GameMode::DealerGambit, JokerType::Double, {"3H,4H,5H"}}, "6H,0J", {"0:6H"}},
        {{GameMode::DealerGambit, JokerType::DiscardSplit, {"3H,4H,5H"}}, "6H,8H,0J", {"0:6H"}},
        // The same cards onto two melds: only onto the first.
        {{GameMode::Regular, JokerType::Wild, {"3H,4H,5H", "6D,6S,6C"}}, "6H", {"0:6H"}},
        {{GameMode::Regular, JokerType::Wild, {"6D,6S,6C", "3H,4H,5H"}},
         "6H,7H",
         {"0:6H", "1:6H,7H"}},
        {{GameMode::Regular, JokerType::Wild, {"7C,7D,7S"}}, "7H,0J", {"0:7H", "0:0J"}},
        {{GameMode::Regular, JokerType::Wild, {"QH,KH,AH"}}, "JH,10H,2H", {"0:JH,10H"}},
        {{GameMode::Regular, JokerType::Wild, {"5H,6H,8H,0J"}}, "4H,9H", {"0:4H,9H"}},
        {{GameMode::Regular, JokerType::Wild, {}}, "6H,7H", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hand) + " onto " + std::to_string(c.table.melds.size()) +
                     " melds in " + EnumName(c.table.mode) + "/" + EnumName(c.table.jokers));
        const auto board = Board(c.table);
        const auto moves = Hand(c.hand).ComputePossibleLayoffs(*board);
        EXPECT_EQ(LayoffTexts(moves, *board), c.layoffs);
        for (const auto& move : moves) {
            EXPECT_EQ(move->moveType, MoveType::Meld);
            // Board makes seat One the current player, and that is the seat the moves must carry.
            EXPECT_EQ(move->player, PlayerId::One);
            EXPECT_EQ(move->meld->Type(), MeldType::Layoff);
        }
    }
}

TEST(RummyHandTest, DiscardPileCardsWorthTaking) {
    struct Case {
        Table table;
        const char* hand;
        const char* pile;  // bottom to top
        Texts takeable;    // top first
    };
    const Table empty;
    // The top card is listed even when it is of no use, as 2D with the hand 5H,KC. Any deeper card
    // must earn its place: with the pile 7H,6H,2D, taking 6H gives only 5H,6H and it is left out,
    // while taking 7H brings 6H along and completes 5H,6H,7H. With splitting jokers, which stand
    // for nothing, the two jokers no longer make deeper cards useful.
    const Case cases[] = {
        {empty, "5H,6H,KC,2D", "9S,7H,QD", {"QD", "7H"}},
        // A deeper card counts with every card above it.
        {empty, "5H,KC", "7H,6H,2D", {"2D", "7H"}},
        {empty, "5H,KC", "9S,2D", {"2D"}},
        {empty, "5H,KC", "", {}},
        {{GameMode::Regular, JokerType::Wild, {"3C,4C,5C"}}, "KD,9S", "6C,2H", {"2H", "6C"}},
        // Two jokers make a rank candidate of any card.
        {empty, "0J,1J,KC", "4D,9S,2H", {"2H", "9S", "4D"}},
        {{GameMode::DealerGambit, JokerType::DiscardSplit, {}}, "0J,1J,KC", "4D,9S,2H", {"2H"}},
        // In a candidate and in a layoff: listed once.
        {{GameMode::Regular, JokerType::Wild, {"3H,4H,5H"}}, "7H,8H", "6H,2C", {"2C", "6H"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hand) + " with pile " + c.pile);
        const auto board = Board(c.table);
        const CardCollection pile{std::string_view(c.pile)};
        const auto takeable = Hand(c.hand).ComputeDiscardMelds(pile, *board);
        EXPECT_EQ(CardTexts(takeable), c.takeable);
        for (const auto& card : takeable) {
            EXPECT_TRUE(pile.ContainsCard(card)) << "the pile's own cards, by identity";
        }
    }
}

TEST(RummyHandTest, SearchingChangesNeitherTheHandNorTheTable) {
    // Both melds are easy to disturb: one has its ace above the king, the other contains a
    // committed joker. A search that sorted or extended the originals would show in the texts
    // compared below.
    const auto board = Board({GameMode::Regular, JokerType::Wild, {"QS,KS,AS", "4D,5D,7D,0J"}});
    // The hand is unsorted and holds two jokers, so both a sort in place and a joker left with a
    // face would be noticed.
    const RummyHand hand = Hand("2J,JS,2D,8D,1J,3D,KD,10S");
    const std::string handBefore = hand.ToShortString();
    const Texts tableBefore = MeldTexts(board->Melds());
    ASSERT_EQ(tableBefore, (Texts{"QS,KS,AS", "4D,5D,6D,7D"}));

    // Each search has to find something, otherwise the unchanged hand and table would prove
    // little.
    EXPECT_FALSE(hand.ComputePossibleMelds(*board).empty());
    EXPECT_FALSE(hand.ComputePossibleLayoffs(*board).empty());
    EXPECT_FALSE(hand.ComputeDiscardMelds(CardCollection("9S,10S,9D,2S"), *board).empty());

    EXPECT_EQ(hand.ToShortString(), handBefore);
    for (const auto& card : hand) {
        // The searches give jokers a face while trying places. That has to happen on copies, as
        // the type of the hand's own cards must still be Regular afterwards.
        EXPECT_EQ(card->Type(), CardType::Regular) << card->ToShortString();
    }
    EXPECT_EQ(MeldTexts(board->Melds()), tableBefore) << "the table keeps its display order";
}

// Two moves count as the same when their cards match, whatever the order of the cards or the
// target meld, and the one added first stays. Here "7H,6H" onto meld 2 is dropped because "6H,7H"
// onto meld 1 is already listed, while "6H" alone is a different set and is added.
TEST(RummyHandTest, AddMeldMoveSkipsTheSameCards) {
    std::vector<MeldMovePtr> moves;
    const auto layoff = [](std::string_view cards, int32_t target) {
        auto meld = std::make_shared<RummyMeld>(MeldType::Layoff);
        for (const auto& card : CardCollection(cards)) {
            meld->AppendCard(card);
        }
        auto move = std::make_shared<MeldMove>(PlayerId::One, meld);
        move->layoffId = target;
        return move;
    };
    RummyHand::AddMeldMove(layoff("6H,7H", 1), moves);
    RummyHand::AddMeldMove(layoff("7H,6H", 2), moves);
    RummyHand::AddMeldMove(layoff("6H", 1), moves);
    ASSERT_EQ(moves.size(), 2U);
    EXPECT_EQ(moves[0]->layoffId, 1);
    EXPECT_EQ(moves[1]->meld->ToShortString(), "6H");
}

// The discard-pile search takes shortcuts; it must agree with its definition: every card of the
// pile, drawn with the cards above it, is tried against the full meld and layoff searches.
class SearchableHand : public RummyHand {
public:
    using RummyHand::ComputeMeldsForCards;
};

Texts DiscardsByDefinition(const RummyHand& hand, const CardCollection& discardPile,
                           const RummyBoard& board) {
    // An empty hand that only gives access to ComputeMeldsForCards, which the class above makes
    // public. The cards to search are passed as an argument, since the given hand is a plain
    // RummyHand.
    const SearchableHand searcher;
    RummyHand drawn(hand);
    // Dealing removes cards, so the loop works on copies of the pile and the hand.
    CardCollection pile(discardPile);
    std::vector<PlayingCardPtr> takeable;
    if (pile.Count() == 0) {
        return {};
    }
    // The top card is taken without a search, and an empty pile has already returned an empty
    // list.
    takeable.push_back(pile.DealCard());
    drawn.AppendCard(takeable.back());
    while (pile.Count() > 0) {
        const PlayingCardPtr card = pile.DealCard();
        // The card joins the drawn hand before the searches and stays there, whether or not it
        // proves useful. That is how a deeper card is judged together with all the cards above it.
        drawn.AppendCard(card);
        bool used = false;
        for (const auto& meld : searcher.ComputeMeldsForCards(drawn, board)) {
            // Only a meld with this very card counts. Otherwise a single candidate already in the
            // hand would make every deeper card look worth taking.
            used = used || meld->ContainsCard(card);
        }
        // Layoffs are searched with the drawn hand, so cards picked up earlier can bridge the way
        // to a table meld.
        for (const auto& move : drawn.ComputePossibleLayoffs(board)) {
            used = used || move->meld->ContainsCard(card);
        }
        if (used) {
            takeable.push_back(card);
        }
    }
    return CardTexts(takeable);
}

TEST(RummyHandTest, DiscardSearchAgreesWithItsDefinition) {
    // The fixed seed repeats the same deals in each run, so a failure can be reproduced.
    Platform::Random random(77);
    const Table modes[] = {
        {GameMode::Regular, JokerType::Wild, {}},
        {GameMode::DealerGambit, JokerType::Wild, {}},
        {GameMode::DealerGambit, JokerType::Double, {}},
        {GameMode::DealerGambit, JokerType::DiscardSplit, {}},
    };
    int listedDeep = 0;
    for (int round = 0; round < 160; ++round) {
        // The 160 rounds go through the four modes in turn, 40 rounds each.
        const Table& mode = modes[round % 4];
        CardCollection deck = *CardLibrary::Deck::NewStandardJokerDeck(1);
        // Shuffles by swapping each position with a random one from itself to the end. Range
        // leaves out its upper bound, so passing Count() never reaches past the last card.
        for (int32_t i = 0; i + 1 < deck.Count(); ++i) {
            std::swap(deck.Cards()[static_cast<size_t>(i)],
                      deck.Cards()[static_cast<size_t>(random.Range(i, deck.Count()))]);
        }
        // Table melds: series of three from the deck's cards when they are still there.
        auto board = Board(mode);
        std::vector<RummyMeldPtr> melds;
        for (int k = random.Range(0, 4); k > 0; --k) {
            const auto suit = static_cast<PlayingCardSuit>(random.Range(0, 4));
            // The low rank is 1 to 11, so the run ends at 13 at most and no ace is asked for above
            // a king.
            const int32_t low = random.Range(1, 12);
            auto meld = std::make_shared<RummyMeld>(MeldType::Unknown);
            meld->SetVariant(mode.mode);
            meld->SetJokerType(mode.jokers);
            for (int32_t r = low; r < low + 3; ++r) {
                const PlayingCard face(r, suit);
                if (const PlayingCardPtr card =
                        deck.FindCard(std::make_shared<PlayingCard>(face))) {
                    // The card leaves the deck so that it cannot turn up again in the hand or the
                    // pile. If an earlier meld took one of the three cards, the rest is too short
                    // to be valid; that meld is dropped and its cards are out of play for this
                    // round.
                    deck.RemoveCard(card);
                    meld->AppendCard(card);
                }
            }
            if (meld->IsValidMeld()) {
                melds.push_back(meld);
            }
        }
        board->SetMelds(melds);
        RummyHand hand;
        // Hands hold 5 to 13 cards and piles 2 to 19. With up to three melds of three on the
        // table, a round uses at most 13 + 19 + 9 = 41 cards, which a deck of 52 or more can
        // supply.
        for (int k = random.Range(5, 14); k > 0; --k) {
            hand.AppendCard(deck.DealCard());
        }
        CardCollection pile;
        for (int k = random.Range(2, 20); k > 0; --k) {
            pile.AppendCard(deck.DealCard());
        }
        // The deal is added to a failure message, so a mismatch can be turned into a fixed case.
        SCOPED_TRACE("hand " + hand.ToShortString() + ", pile " + pile.ToShortString() + " in " +
                     EnumName(mode.mode) + "/" + EnumName(mode.jokers));
        const Texts expected = DiscardsByDefinition(hand, pile, *board);
        ASSERT_EQ(CardTexts(hand.ComputeDiscardMelds(pile, *board)), expected);
        // One is subtracted for the top card, which is listed in any case. What is left counts the
        // deeper cards, and the check after the loop uses the sum to make sure the comparison
        // covered more than trivial results.
        listedDeep += static_cast<int>(expected.size()) - 1;
    }
    EXPECT_GT(listedDeep, 100) << "the deals should make many deeper cards worth taking";
}

}  // namespace
}  // namespace RummyLibrary
