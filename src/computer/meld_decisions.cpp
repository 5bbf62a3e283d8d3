// The computer's meld stage: the scores of the possible melds and layoffs, the melds that the
// weaker computers overlook, the choice among the best, and the naming of the chosen meld's
// jokers.

#include <algorithm>
#include <memory>

#include "cards/ranks.h"
#include "computer/best_list.h"
#include "computer/computer_player.h"
#include "computer/seat_knowledge.h"

namespace RummyLibrary {
namespace {

using CardLibrary::PlayingCardPtr;
using CardLibrary::PlayingCardSuit;

using CardLibrary::kAceHigh;
using CardLibrary::SeriesRank;

bool IsLayoff(const MeldMove& move) {
    return move.meld->Type() == MeldType::Layoff;
}

// The first joker of the meld that shows no face yet. Not only those the meld lists as unmapped:
// a meld copy forgets that list, so a layoff of two jokers lists only the one appended last, and
// the other would reach the table unnamed, to be placed there by the target on its own, where it
// could take the face meant for its partner.
PlayingCardPtr FirstUnplacedJoker(const RummyMeld& meld) {
    for (const auto& card : meld) {
        if (card->Suit() == PlayingCardSuit::Jokers) {
            return card;
        }
    }
    return nullptr;
}

// The two parts of every meld and layoff score, C + V·K.
struct MeldTerms {
    int32_t c = 0;  // bonuses and penalties
    int32_t v = 0;  // the points laid down, or a verdict that replaces them
    int32_t k = 1;  // the weight of the points

    int32_t Total() const { return c + v * k; }
};

// As designed: points count three times once the opponent is close to going out, for the strong
// computers; a meld that uses the card just taken from the pile is worth more.
constexpr int32_t kNearlyOut = 3;
constexpr int32_t kNearlyOutWeight = 3;
constexpr int32_t kUsesDrawnCard = 50;

MeldTerms StartTerms(const MeldMove& move, const RummyBoard& evaluated,
                     const SeatKnowledge& knowledge, Difficulty difficulty) {
    MeldTerms terms;
    terms.v = evaluated.ValueForMeldMove(move);
    if (knowledge.OpponentCount() <= kNearlyOut && IsStrong(difficulty)) {
        terms.k = kNearlyOutWeight;
    }
    const PlayingCardPtr& drawn = evaluated.DrawnCard();
    if (drawn && move.meld->ContainsCard(drawn)) {
        terms.c = kUsesDrawnCard;
    }
    return terms;
}

// A rank as it stands in a series: an ace above the king counts kAceHigh.
int32_t RankInSeries(int32_t rank, const RankSpan& span) {
    return SeriesRank(rank, span.hi == kAceHigh);
}

// Bonuses for the hand's further cards of the series' suit that could later extend it:
// two ranks beyond either end, and three.
int32_t ExtensionBonus(const RummyHand& hand, const RummyMeld& laid, PlayingCardSuit suit,
                       const RankSpan& span, int32_t twoBeyond, int32_t threeBeyond) {
    int32_t bonus = 0;
    for (const auto& card : hand) {
        if (card->Suit() != suit || laid.ContainsCard(card)) {
            continue;
        }
        const int32_t rank = card->Rank();
        if (rank == span.lo - 2 || rank == span.hi + 2) {
            bonus += twoBeyond;
        } else if (rank == span.lo - 3 || rank == span.hi + 3) {
            bonus += threeBeyond;
        }
    }
    return bonus;
}

bool EveryHandHolds(const RummyBoard& board, int32_t cards) {
    for (const auto& hand : board.PlayerHands()) {
        if (hand->Count() < cards) {
            return false;
        }
    }
    return true;
}

int32_t JokerLikeCount(const RummyMeld& meld) {
    int32_t count = 0;
    for (const auto& card : meld) {
        count += IsJokerLike(*card) ? 1 : 0;
    }
    return count;
}

// The span of a layoff's natural cards; an ace counts 14 when it goes above the target's king.
std::optional<RankSpan> LayoffSpan(const RummyMeld& layoff, const RummyMeld& target) {
    const auto targetSpan = SeriesSpan(target);
    const bool aceHigh = targetSpan && targetSpan->hi >= 13;
    std::optional<RankSpan> span;
    for (const auto& card : layoff) {
        if (card->Suit() == PlayingCardSuit::Jokers) {
            continue;
        }
        const int32_t rank = SeriesRank(card->Rank(), aceHigh);
        span = span ? RankSpan{std::min(span->lo, rank), std::max(span->hi, rank)}
                    : RankSpan{rank, rank};
    }
    return span;
}

}  // namespace

Platform::Routine ComputerPlayer::ComputeMeldMove(RummyBoardPtr liveBoard,
                                                  MeldMoveComputed callback) {
    UpdateDifficulty();
    MovePtr move = ComputeMeldMove(*liveBoard);
    co_await Platform::WaitSeconds(0);
    if (!move && liveBoard->CanBlockDealerJoker()) {
        move = ComputeJokerBlockMove(*liveBoard);
    }
    if (!move) {
        move = ComputeDiscardMove(*liveBoard);
    }
    constexpr int32_t kMissChanceStep = 10;  // as designed
    baseChance += kMissChanceStep;
    if (liveBoard->Config()->Variant() == GameMode::Persian) {
        if (auto meldMove = std::dynamic_pointer_cast<MeldMove>(move)) {
            RummyMeld& meld = *meldMove->meld;
            meld.SetVariant(GameMode::Persian);
            constexpr int32_t kDoubledCount = 4;  // as designed
            if ((meld.Type() == MeldType::Rank || meld.Type() == MeldType::Jokers) &&
                meld.Count() == kDoubledCount) {
                meld.SetMultiplier(2);
            }
        }
    }
    callback(std::move(move));
}

MeldMovePtr ComputerPlayer::ComputeMeldMove(const RummyBoard& evaluated) {
    UpdateDifficulty();
    const PlayerId seat = evaluated.CurrentPlayer();
    const RummyHand& hand = *evaluated.HandOf(seat);
    const std::vector<MeldMovePtr> layoffs = hand.ComputePossibleLayoffs(evaluated);
    const std::vector<RummyMeldPtr> melds = hand.ComputePossibleMelds(evaluated);
    // A candidate worth nothing is dropped, unless the live board holds a meld card: then every
    // candidate stays in the running and one with the meld card wins. (In a look-ahead the live
    // board is still in its draw stage and holds none.)
    const bool keepWorthless = board->MeldCard() != nullptr;
    const bool mayOverlook = evaluated.MeldCard() == nullptr;
    BestList<MeldMovePtr> best(Better::Higher);
    for (const auto& layoff : layoffs) {
        int32_t score = ScoreMeldMove(*layoff, layoffs, melds, evaluated);
        if (score <= 0 && !keepWorthless) {
            continue;
        }
        if (mayOverlook && difficulty == Difficulty::Easy) {
            score = CheckEasyMeldMiss(evaluated, *layoff, score);
        }
        best.Offer(layoff, score);
    }
    for (const auto& meld : melds) {
        auto move = std::make_shared<MeldMove>(seat, meld);
        int32_t score = ScoreMeldMove(*move, layoffs, melds, evaluated);
        if (score <= 0 && !keepWorthless) {
            continue;
        }
        if (mayOverlook && difficulty == Difficulty::Medium) {
            score = CheckMediumMeldMiss(evaluated, *move, score);
        } else if (mayOverlook && difficulty == Difficulty::Easy) {
            score = CheckEasyMeldMiss(evaluated, *move, score);
        }
        best.Offer(move, score);
    }
    if (best.Empty()) {
        return nullptr;
    }
    MeldMovePtr chosen = best.Items()[PickIndex(best.Items().size())];
    const GameMode mode = evaluated.Config()->Variant();
    const bool namesJokers =
        mode != GameMode::Persian &&
        (mode != GameMode::DealerGambit || evaluated.JokerType() == JokerType::Wild);
    if (namesJokers && FirstUnplacedJoker(*chosen->meld)) {
        ComputerJokerMapping(*chosen, evaluated);
    }
    return chosen;
}

MovePtr ComputerPlayer::GetBestMeldMove(const RummyBoard& evaluated) {
    if (MeldMovePtr meld = ComputeMeldMove(evaluated)) {
        return meld;
    }
    return ComputeDiscardMove(evaluated);
}

int32_t ComputerPlayer::ScoreMeldMove(const MeldMove& move,
                                      const std::vector<MeldMovePtr>& possibleLayoffs,
                                      const std::vector<RummyMeldPtr>& possibleMelds,
                                      const RummyBoard& evaluated) const {
    const PlayingCardPtr& meldCard = evaluated.MeldCard();
    if (evaluated.Stage() == GameStage::MeldDiscard &&
        !(meldCard && move.meld->ContainsCard(meldCard))) {
        return kMissingMeldCardScore;
    }
    if (move.meld->Count() == evaluated.HandOf(evaluated.CurrentPlayer())->Count()) {
        return kGoOutScore;
    }
    if (IsLayoff(move)) {
        return ScoreLayoff(move, possibleMelds, evaluated);
    }
    return ScoreMeld(move, possibleLayoffs, evaluated);
}

namespace {

// A meld whose cards could all be laid off is better kept for that; a doubling joker in Dealer
// Gambit is worth its place.
void ScoreMeldSetting(MeldTerms& terms, const RummyMeld& meld,
                      const std::vector<MeldMovePtr>& possibleLayoffs,
                      const RummyBoard& evaluated) {
    // As designed.
    constexpr int32_t kDoublingJoker = 15;
    constexpr int32_t kBetterAsLayoff = -250;
    if (evaluated.Config()->Variant() == GameMode::DealerGambit &&
        evaluated.JokerType() == JokerType::Double && meld.ContainsJokers()) {
        terms.c += kDoublingJoker;
    }
    const auto covers = [&meld](const MeldMovePtr& layoff) {
        return std::all_of(meld.begin(), meld.end(),
                           [&](const PlayingCardPtr& c) { return layoff->meld->ContainsCard(c); });
    };
    if (std::any_of(possibleLayoffs.begin(), possibleLayoffs.end(), covers)) {
        terms.v = kBetterAsLayoff;
    }
}

// A rank meld (or three cards still open to both kinds).
void ScoreRankMeld(MeldTerms& terms, const RummyMeld& meld, const RummyBoard& evaluated,
                   const SeatKnowledge& knowledge, Difficulty difficulty) {
    // As designed: jokers are spared at Expert while the opponent is far from going out; natural
    // rank melds, four cards above all, are preferred by the strong computers.
    constexpr int32_t kJokerCostFromOpponentCount = 5;
    constexpr int32_t kJokerCost = 7;
    constexpr int32_t kTwoJokersVerdict = -200;
    constexpr int32_t kFullRank = 70;
    constexpr int32_t kNaturalRank = 20;
    constexpr int32_t kPersianEarlyThree = 30;
    constexpr int32_t kPersianEarlyHand = 5;
    constexpr int32_t kPersianEarlyDeck = 16;
    constexpr int32_t kPersianFour = 300;
    const bool strong = IsStrong(difficulty);
    const int32_t jokers =
        difficulty == Difficulty::Expert && knowledge.OpponentCount() >= kJokerCostFromOpponentCount
            ? JokerLikeCount(meld)
            : 0;
    terms.c -= kJokerCost * jokers;
    if (difficulty == Difficulty::Expert && jokers > 1) {
        terms.v = kTwoJokersVerdict;
    } else if (strong && jokers == 0) {
        terms.c += meld.Count() == 4 ? kFullRank : kNaturalRank;
    }
    if (evaluated.Config()->Variant() != GameMode::Persian || !strong) {
        return;
    }
    const int32_t deck = evaluated.Deck() ? evaluated.Deck()->Count() : 0;
    if (meld.Count() == 3 && EveryHandHolds(evaluated, kPersianEarlyHand) &&
        deck >= kPersianEarlyDeck) {
        terms.c -= kPersianEarlyThree;
    } else if (meld.Count() == 4) {
        terms.c += kPersianFour;
    }
}

void ScoreSeriesMeld(MeldTerms& terms, const RummyMeld& meld, const SeatKnowledge& knowledge,
                     Difficulty difficulty) {
    // As designed: a joker at an end of a run is wasted on the strong computers (a natural run of
    // the same cards is better), any joker costs a little, long runs gain.
    constexpr int32_t kEndJokerVerdict = -200;
    constexpr int32_t kJokerCost = 5;
    constexpr int32_t kPerCard = 5;
    constexpr int32_t kTwoJokers = 40;
    constexpr int32_t kTwoBeyond = 15;
    constexpr int32_t kThreeBeyond = 12;
    const auto span = SeriesSpan(meld);
    if (!span) {
        return;
    }
    const bool strong = IsStrong(difficulty);
    int32_t scanned = 0;
    for (const auto& card : meld) {
        if (!IsJokerLike(*card)) {
            continue;
        }
        ++scanned;
        const bool named = card->Suit() != PlayingCardSuit::Jokers;
        const int32_t rank = RankInSeries(card->Rank(), *span);
        if (strong && named && (rank == span->lo || rank == span->hi)) {
            terms.v = kEndJokerVerdict;
            break;
        }
        terms.c -= kJokerCost;
    }
    terms.c += kPerCard * meld.Count();
    if (scanned == 2 && difficulty != Difficulty::Easy) {
        terms.c -= kTwoJokers;
    }
    if (terms.Total() > 0 && strong) {
        terms.c += ExtensionBonus(knowledge.Hand(), meld, meld.SeriesSuit(), *span, kTwoBeyond,
                                  kThreeBeyond);
    }
}

}  // namespace

int32_t ComputerPlayer::ScoreMeld(const MeldMove& move,
                                  const std::vector<MeldMovePtr>& possibleLayoffs,
                                  const RummyBoard& evaluated) const {
    const SeatKnowledge knowledge(evaluated);
    MeldTerms terms = StartTerms(move, evaluated, knowledge, difficulty);
    const RummyMeld& meld = *move.meld;
    ScoreMeldSetting(terms, meld, possibleLayoffs, evaluated);
    switch (meld.Type()) {
        case MeldType::Rank:
        case MeldType::Unknown:
            ScoreRankMeld(terms, meld, evaluated, knowledge, difficulty);
            break;
        case MeldType::Series:
            ScoreSeriesMeld(terms, meld, knowledge, difficulty);
            break;
        case MeldType::Layoff:
        case MeldType::Jokers:
            break;
    }
    return terms.Total();
}

int32_t ComputerPlayer::ScoreLayoff(const MeldMove& move,
                                    const std::vector<RummyMeldPtr>& possibleMelds,
                                    const RummyBoard& evaluated) const {
    const SeatKnowledge knowledge(evaluated);
    MeldTerms terms = StartTerms(move, evaluated, knowledge, difficulty);
    const RummyMeld& cards = *move.meld;
    const int32_t n = knowledge.OpponentCount();

    // As designed: cards that could form a meld of their own are better laid as one.
    constexpr int32_t kInHandMeld = 5;
    constexpr int32_t kOwnMeldVerdict = 250;
    for (const auto& meld : possibleMelds) {
        int32_t contained = 0;
        for (const auto& card : cards) {
            if (meld->ContainsCard(card)) {
                terms.c -= kInHandMeld;
                ++contained;
            }
        }
        if (contained == cards.Count() && meld->Count() == cards.Count()) {
            terms.v = kOwnMeldVerdict;
        }
    }

    const RummyMeldPtr target = evaluated.GetMeldForIdentifier(move.layoffId);
    if (!target) {
        return terms.Total();
    }
    switch (target->Type()) {
        case MeldType::Jokers: {
            constexpr int32_t kOntoJokers = 500;  // as designed
            terms.c += kOntoJokers;
            break;
        }
        case MeldType::Rank: {
            // As designed: an Expert keeps its jokers off rank melds until the opponent is almost
            // out.
            constexpr int32_t kKeepJokerVerdict = -100;
            constexpr int32_t kJokerFreeFrom = 3;
            constexpr int32_t kPerCard = 20;
            for (const auto& card : cards) {
                if (IsJokerLike(*card) && difficulty == Difficulty::Expert) {
                    if (n >= kJokerFreeFrom) {
                        terms.v = kKeepJokerVerdict;
                    }
                } else {
                    terms.c += kPerCard;
                }
            }
            break;
        }
        case MeldType::Series: {
            // As designed: further cards of the suit that could follow are a bonus; jokers cost,
            // and a joker laid off alone is kept while the opponent is far from going out.
            constexpr int32_t kTwoBeyond = 12;
            constexpr int32_t kThreeBeyond = 10;
            constexpr int32_t kJokerCost = 10;
            constexpr int32_t kLoneJokerVerdict = -100;
            constexpr int32_t kLoneJokerFrom = 4;
            if (IsStrong(difficulty)) {
                if (const auto span = LayoffSpan(cards, *target)) {
                    terms.c += ExtensionBonus(knowledge.Hand(), cards, target->SeriesSuit(), *span,
                                              kTwoBeyond, kThreeBeyond);
                }
            }
            const int32_t jokers = JokerLikeCount(cards);
            terms.c -= kJokerCost * jokers;
            if (jokers == cards.Count() && n >= kLoneJokerFrom && difficulty != Difficulty::Easy) {
                terms.v = kLoneJokerVerdict;
            }
            break;
        }
        case MeldType::Unknown:
        case MeldType::Layoff:
            break;
    }
    return terms.Total();
}

int32_t ComputerPlayer::CheckEasyMeldMiss(const RummyBoard& evaluated, const MeldMove& move,
                                          int32_t score) {
    // As designed: the fuller the hand (and the longer the turn), the likelier a miss; a layoff is
    // missed the more often the more melds there are to look at.
    constexpr int32_t kPerHandCard = 3;
    constexpr int32_t kLayoffPerMeld = 5;
    constexpr int32_t kLayoffBase = 12;
    const int32_t cards = evaluated.HandOf(evaluated.CurrentPlayer())->Count();
    const auto melds = static_cast<int32_t>(evaluated.Melds().size());
    if (R100() < baseChance + kPerHandCard * cards) {
        score = 0;
    }
    if (IsLayoff(move) && R100() < kLayoffPerMeld * melds + kLayoffBase) {
        score = 0;
    }
    return score;
}

int32_t ComputerPlayer::CheckMediumMeldMiss(const RummyBoard& evaluated, const MeldMove& move,
                                            int32_t score) {
    // As designed: a Medium computer misses new melds only, the more often the fuller its hand.
    constexpr int32_t kPerHandCard = 2;
    const int32_t cards = evaluated.HandOf(evaluated.CurrentPlayer())->Count();
    if (!IsLayoff(move) && R100() < kPerHandCard * cards) {
        score = 0;
    }
    return score;
}

void ComputerPlayer::ComputerJokerMapping(MeldMove& move, const RummyBoard& evaluated) {
    RummyMeld& meld = *move.meld;
    // A layoff's jokers are named on the target meld as it will stand with the layoff's cards.
    std::shared_ptr<RummyMeld> scratch;
    if (IsLayoff(move)) {
        const RummyMeldPtr target = evaluated.GetMeldForIdentifier(move.layoffId);
        if (!target) {
            return;
        }
        scratch = std::make_shared<RummyMeld>(*target);
        for (const auto& card : meld) {
            scratch->AppendCard(card->Copy());
        }
    }
    RummyMeld& named = scratch ? *scratch : meld;
    const SeatKnowledge knowledge(evaluated);
    const bool strong = IsStrong(difficulty);
    while (const PlayingCardPtr joker = FirstUnplacedJoker(meld)) {
        const int32_t index = named.IndexOfCard(joker);
        if (index < 0) {
            break;
        }
        const PlayingCardPtr own = named[index];
        if (own->Suit() != PlayingCardSuit::Jokers) {
            // The target placed it itself when the layoff's cards joined.
            meld.ApplyWildTransform(joker, own->Rank(), own->Suit());
            continue;
        }
        std::vector<PlayingCardPtr> candidates = named.GetPossibleMappings(own);
        if (candidates.empty()) {
            break;
        }
        if (strong) {
            std::vector<PlayingCardPtr> obtainable;
            for (const auto& candidate : candidates) {
                if (knowledge.Left(candidate->Rank(), candidate->Suit()) > 0) {
                    obtainable.push_back(candidate);
                }
            }
            if (!obtainable.empty()) {
                candidates = std::move(obtainable);
            }
        }
        const PlayingCardPtr& choice = candidates[PickIndex(candidates.size())];
        if (scratch) {
            scratch->ApplyWildTransform(own, choice->Rank(), choice->Suit());
        }
        meld.ApplyWildTransform(joker, choice->Rank(), choice->Suit());
    }
}

}  // namespace RummyLibrary
