/*
 * Builds, reads, prints and remaps cards. Text comes in by two routes: a strict parser that
 * accepts exactly one well-formed card, and a lenient one behind the text constructor that reports
 * no error. A wild transform moves the current rank and suit into the previous-face fields before
 * overwriting them. FaceRank and FaceSuit read those fields back, falling back to the leftover
 * data entries, and comparison, printing and revert all go through these two. SetData and Data
 * split and rejoin the dictionary around the same fields.
 */
#include "cards/playing_card.h"

#include <algorithm>
#include <charconv>
#include <typeinfo>

#include "cards/enums.h"
#include "cards/recycling_allocator.h"
#include "platform/core/message_text.h"

namespace CardLibrary {
namespace {

struct RankPrefix {
    std::string_view text;
    int32_t rank;
};

// Tested in this order, first match wins: "10" before "1", and jokers' "0" and "1" last.
constexpr RankPrefix kRankPrefixes[] = {
    {"A", 1}, {"2", 2},   {"3", 3},  {"4", 4},  {"5", 5},  {"6", 6}, {"7", 7}, {"8", 8},
    {"9", 9}, {"10", 10}, {"J", 11}, {"Q", 12}, {"K", 13}, {"0", 0}, {"1", 1},
};

// The highest joker rank that a deck of this system holds (a powerup joker in the Persian mode).
constexpr int32_t kHighestJokerRank = 4;

// A joker's rank stays a number, so rank 1 gives "A" for hearts but "1" for a joker.
// ParseStrictFace matches its input against this text, so a change here also changes which texts
// it accepts.
std::string RankText(int32_t rank, PlayingCardSuit suit) {
    if (suit != PlayingCardSuit::Jokers) {
        switch (rank) {
            case 1:
                return "A";
            case 11:
                return "J";
            case 12:
                return "Q";
            case 13:
                return "K";
            default:
                break;
        }
    }
    return std::to_string(rank);
}

// Every value other than the four suits prints as 'J', including a number that names no suit.
char SuitLetter(PlayingCardSuit suit) {
    switch (suit) {
        case PlayingCardSuit::Clubs:
            return 'C';
        case PlayingCardSuit::Diamonds:
            return 'D';
        case PlayingCardSuit::Spades:
            return 'S';
        case PlayingCardSuit::Hearts:
            return 'H';
        default:
            return 'J';
    }
}

std::string FaceText(int32_t rank, PlayingCardSuit suit) {
    return RankText(rank, suit) + SuitLetter(suit);
}

// The inverse of SuitLetter, for capitals only; a lower-case letter gives nothing.
std::optional<PlayingCardSuit> SuitFromLetter(char letter) {
    switch (letter) {
        case 'H':
            return PlayingCardSuit::Hearts;
        case 'C':
            return PlayingCardSuit::Clubs;
        case 'D':
            return PlayingCardSuit::Diamonds;
        case 'S':
            return PlayingCardSuit::Spades;
        case 'J':
            return PlayingCardSuit::Jokers;
        default:
            return std::nullopt;
    }
}

// The entry as a decimal integer (as std::from_chars reads one: "07" and "-0" are numbers too);
// nothing when it is absent or not a number.
std::optional<int32_t> ReadDecimal(const PlayingCard::DataMap* data, const char* key) {
    if (data == nullptr) {
        return std::nullopt;
    }
    const auto it = data->find(key);
    if (it == data->end()) {
        return std::nullopt;
    }
    int32_t value = 0;
    const std::string& text = it->second;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number has to reach the end of the text: std::from_chars reads "7x" as 7 but stops
    // before the "x", so the entry is refused. Empty text and a number too large for 32 bits come
    // back as errors.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Removes the entry and gives its number when its text is exactly what std::to_string writes, so
// that Data() gives the same text back; leaves any other entry where it is.
std::optional<int32_t> TakeDecimal(PlayingCard::DataMap& data, const char* key) {
    const auto it = data.find(key);
    if (it == data.end()) {
        return std::nullopt;
    }
    const auto value = ReadDecimal(&data, key);
    // "07" reads as 7, but std::to_string writes "7", so the entry stays in the map and Data()
    // later returns "07" unchanged.
    if (!value || std::to_string(*value) != it->second) {
        return std::nullopt;
    }
    data.erase(it);
    return value;
}

struct Face {
    int32_t rank;
    PlayingCardSuit suit;
};

// Exactly one card face of the short form, no wild part.
std::optional<Face> ParseStrictFace(std::string_view text) {
    // At least one rank character and the suit letter; this also makes rankText[0] below valid.
    if (text.size() < 2) {
        return std::nullopt;
    }
    const std::string_view rankText = text.substr(0, text.size() - 1);
    const auto suit = SuitFromLetter(text.back());
    if (!suit) {
        return std::nullopt;
    }
    if (*suit == PlayingCardSuit::Jokers) {
        const char digit = rankText[0];
        if (rankText.size() != 1 || digit < '0' || digit > '0' + kHighestJokerRank) {
            return std::nullopt;
        }
        return Face{digit - '0', *suit};
    }
    // Comparing with the printed form leaves one spelling for each rank: "AH" matches at 1 and
    // "10H" at 10, while "1H" and "01H" match nothing.
    for (int32_t rank = 1; rank <= 13; ++rank) {
        if (RankText(rank, *suit) == rankText) {
            return Face{rank, *suit};
        }
    }
    return std::nullopt;
}

std::optional<PlayingCardPtr> ParseStrictCard(std::string_view text) {
    if (!text.ends_with(')')) {
        const auto face = ParseStrictFace(text);
        if (!face) {
            return std::nullopt;
        }
        return std::make_shared<PlayingCard>(face->rank, face->suit);
    }
    const size_t open = text.find('(');
    if (open == std::string_view::npos) {
        return std::nullopt;
    }
    const auto mapped = ParseStrictFace(text.substr(0, open));
    // For "7C(0J)" the size is 6 and the bracket is at 2, so this takes 6 - 2 - 2 = 2 characters
    // from position 3: "0J". The text ends with ')' and so the bracket is at most at size - 2,
    // which keeps the subtraction from wrapping.
    const auto joker = ParseStrictFace(text.substr(open + 1, text.size() - open - 2));
    // Only a joker can stand for a card, and only for a real one: "7C(8C)" and "0J(1J)" are both
    // refused.
    if (!mapped || !joker || mapped->suit == PlayingCardSuit::Jokers ||
        joker->suit != PlayingCardSuit::Jokers) {
        return std::nullopt;
    }
    // The card starts as the joker and is then mapped, so the transform itself records the joker
    // as the previous face.
    auto card = std::make_shared<PlayingCard>(joker->rank, joker->suit);
    card->ApplyWildTransform(mapped->suit, mapped->rank);
    return card;
}

}  // namespace

PlayingCard::PlayingCard(int32_t cardRank, PlayingCardSuit cardSuit)
    : rank(cardRank), suit(cardSuit) {}

PlayingCard::PlayingCard(std::string_view strValue) {
    ParseShortText(strValue);
}

// "10H" matches the prefix "10"; dropping one character leaves "0H", and the check for '0' then
// leaves "H". For "7C(0J)" the outer face is read first, the call repeats on "0J", and the outer
// face is laid over it as a wild transform.
void PlayingCard::ParseShortText(std::string_view text) {
    for (const auto& prefix : kRankPrefixes) {
        if (text.starts_with(prefix.text)) {
            rank = prefix.rank;
            break;
        }
    }
    std::string_view rest = text.empty() ? text : text.substr(1);
    if (rest.starts_with('0')) {  // the second digit of "10"
        rest.remove_prefix(1);
    }
    if (!rest.empty()) {
        suit = SuitFromLetter(rest[0]).value_or(suit);
    }
    if (rest.find('(') != std::string_view::npos) {
        // "C(0J)": the previous face starts two characters in.
        const int32_t mappedRank = rank;
        // Rank and suit are saved because the nested call overwrites both fields with the inner
        // face.
        const PlayingCardSuit mappedSuit = suit;
        // The start is clamped because substr throws when it lies past the end: for "7(" the rest
        // is just "(", so the nested call gets empty text and changes neither rank nor suit.
        ParseShortText(rest.substr(std::min<size_t>(2, rest.size()), 2));
        ApplyWildTransform(mappedSuit, mappedRank);
    } else {
        type = CardType::Regular;
    }
}

// The error string is written only on failure; after a success it still holds whatever the caller
// had in it.
std::optional<PlayingCardPtr> PlayingCard::ParseStrict(std::string_view text, std::string* error) {
    auto card = ParseStrictCard(text);
    if (!card && error != nullptr) {
        *error = "not a card: " + Platform::QuotedInput(text) +
                 " (expected a rank A, 2-10, J, Q or K followed by a suit C, D, S or H; a joker 0J "
                 "to 4J; or a wild card such as 7C(0J))";
    }
    return card;
}

// The card and its reference counts share one block, taken from the calling thread's recycler.
PlayingCardPtr PlayingCard::Copy() const {
    // The searches copy cards all the time: a candidate's jokers, trial melds.
    return std::allocate_shared<PlayingCard>(RecyclingAllocator<PlayingCard>{}, *this);
}

// The copy constructor runs through here too. A null map stays null, so a card without extra
// entries is copied without an allocation.
PlayingCard::OtherEntries& PlayingCard::OtherEntries::operator=(const OtherEntries& other) {
    if (this != &other) {
        entries = other.entries ? std::make_unique<DataMap>(*other.entries) : nullptr;
    }
    return *this;
}

// An empty map is stored as null, so a non-null Map() has at least one entry; Erase keeps the same
// rule when it removes the last one.
void PlayingCard::OtherEntries::Set(DataMap value) {
    entries = value.empty() ? nullptr : std::make_unique<DataMap>(std::move(value));
}

void PlayingCard::OtherEntries::Erase(const char* key) {
    if (entries) {
        entries->erase(key);
        if (entries->empty()) {
            entries.reset();
        }
    }
}

// Each previous-face key lives either in its field or in the map, not both, since emplace would
// keep the map's text and ignore the field.
PlayingCard::DataMap PlayingCard::Data() const {
    DataMap data = otherData.Map() != nullptr ? *otherData.Map() : DataMap{};
    if (previousRank) {
        data.emplace(kPreviousRankKey, std::to_string(*previousRank));
    }
    if (previousSuit) {
        data.emplace(kPreviousSuitKey, std::to_string(*previousSuit));
    }
    return data;
}

// Both keys are taken out of the map before the remainder is moved away. With "previousRank" = "0"
// and "previousSuit" = "03", the rank goes into its field and the suit stays in the map as text.
void PlayingCard::SetData(DataMap value) {
    previousRank = TakeDecimal(value, kPreviousRankKey);
    previousSuit = TakeDecimal(value, kPreviousSuitKey);
    otherData.Set(std::move(value));
}

void PlayingCard::ForgetPreviousFace() {
    previousRank.reset();
    previousSuit.reset();
    if (otherData.Map() != nullptr) {
        otherData.Erase(kPreviousRankKey);
        otherData.Erase(kPreviousSuitKey);
    }
}

// The type is tested first because SetData can leave a previous face on a Regular card, where it
// must not count. A text such as "07" that stayed in the map is still read here as 7; with no
// readable number the current rank is used.
int32_t PlayingCard::FaceRank() const {
    if (type != CardType::Wild && type != CardType::Commited) {
        return rank;
    }
    if (previousRank) {
        return *previousRank;
    }
    return ReadDecimal(otherData.Map(), kPreviousRankKey).value_or(rank);
}

PlayingCardSuit PlayingCard::FaceSuit() const {
    if (type != CardType::Wild && type != CardType::Commited) {
        return suit;
    }
    const auto previous =
        previousSuit ? previousSuit : ReadDecimal(otherData.Map(), kPreviousSuitKey);
    return previous ? static_cast<PlayingCardSuit>(*previous) : suit;
}

// Unique id, group and played flag play no part, so two separate cards with the same face compare
// as the same.
bool PlayingCard::IsSameCard(const PlayingCard& card) const {
    return FaceRank() == card.FaceRank() && FaceSuit() == card.FaceSuit();
}

void PlayingCard::ApplyWildTransform(PlayingCardSuit newSuit, int32_t newRank) {
    type = CardType::Wild;
    // Text entries left under these keys would win over the new fields in Data(), so they are
    // removed first.
    ForgetPreviousFace();
    // The old face has to be recorded before the assignments below: mapping 0J to the seven of
    // clubs stores rank 0 and the jokers' number, then sets rank 7 and clubs.
    previousRank = rank;
    previousSuit = static_cast<int32_t>(suit);
    rank = newRank;
    suit = newSuit;
}

void PlayingCard::CommitWildTransform() {
    if (type == CardType::Wild) {
        type = CardType::Commited;
    }
}

void PlayingCard::UndoWildTransformCommit() {
    if (type == CardType::Commited) {
        type = CardType::Wild;
    }
}

// A Commited card is left alone here, so its commit has to be undone before it can be reverted.
void PlayingCard::RevertWildTransform() {
    if (type != CardType::Wild) {
        return;
    }
    // The face is read while the type is still Wild; once it is Regular, FaceRank and FaceSuit
    // would return the mapped values instead.
    const int32_t faceRank = FaceRank();
    const PlayingCardSuit faceSuit = FaceSuit();
    type = CardType::Regular;
    rank = faceRank;
    suit = faceSuit;
    ForgetPreviousFace();
}

PlayingCardPtr PlayingCard::PreviousState() const {
    if (type != CardType::Wild && type != CardType::Commited) {
        return nullptr;
    }
    return std::make_shared<PlayingCard>(FaceRank(), FaceSuit());
}

std::string PlayingCard::ToShortString() const {
    std::string text = FaceText(rank, suit);
    if (type == CardType::Wild) {
        // The previous face is printed directly rather than through PreviousState(), which would
        // draw a new identity from the shared generator and so change a seeded game by logging.
        text += "(" + FaceText(FaceRank(), FaceSuit()) + ")";
    }
    return text;
}

bool PlayingCard::Equals(const Card& other) const {
    return typeid(other) == typeid(PlayingCard) && other.UniqueId() == UniqueId();
}

// A suit with no named member appears as its decimal number.
std::string PlayingCard::ToString() const {
    return "[PlayingCard: Rank=" + std::to_string(rank) + ", Suit=" + RummyLibrary::EnumName(suit) +
           ", Group=" + std::to_string(group) + ", Played=" + (played ? "True" : "False") + "]";
}

}  // namespace CardLibrary
