/*
 * Answers questions about single positions: it judges a meld, or lists a hand's melds, layoffs or
 * takeable discards. A command parses its cards, rejects repeated ones, builds a board for the
 * chosen mode and, where a table is given, lays it by real moves. The rules library then does the
 * judging, and the result goes back as JSON for the command-line runner to print. Registration
 * ties each command to its own options object and to one of the run functions.
 */
#include "inspect_commands.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "arguments.h"
#include "cards/enums.h"
#include "json_output.h"
#include "rules/persian_board.h"
#include "rules/persian_hand.h"
#include "rules/persian_meld.h"
#include "rules/rummy_board.h"
#include "rules/rummy_configuration.h"
#include "rules/rummy_hand.h"
#include "rules/rummy_meld.h"

namespace RummySim {
namespace {

using CardLibrary::CardCollection;
using CardLibrary::CardCollectionPtr;
using CardLibrary::PlayingCardPtr;
using CardLibrary::PlayingCardSuit;
using RummyLibrary::GameMode;
using RummyLibrary::MeldType;
using RummyLibrary::PersianHand;
using RummyLibrary::PersianMeld;
using RummyLibrary::PlayerId;
using RummyLibrary::RummyBoard;
using RummyLibrary::RummyHand;
using RummyLibrary::RummyHandPtr;
using RummyLibrary::RummyMeld;
using RummyLibrary::RummyMeldPtr;
using Json = nlohmann::ordered_json;

// One structure serves all four commands. A command binds the members it needs, and the others
// keep their defaults, so an omitted table is an empty text and gives no melds.
struct Options {
    std::string mode = "Regular";
    std::string jokerType = "Wild";
    std::string cards;
    std::string hand;
    std::string table;
    std::string pile;
    std::string dealerJoker;
    // Bound for the melds command alone and null in the others, so code shared between commands
    // must not read it.
    CLI::Option* dealerJokerOption = nullptr;
};

// The board of an inspection, of the class the game plays the mode with: seat 0 deals and is to
// move.
std::shared_ptr<RummyBoard> NewBoard(const Options& options) {
    // Both names are parsed before anything is built, so a misspelt one ends in a usage error. The
    // joker type is checked even in modes that are not DealerGambit.
    const GameMode mode = ParseGameMode(options.mode);
    const RummyLibrary::JokerType jokers = ParseJokerType(options.jokerType);
    auto config = std::make_shared<RummyLibrary::RummyConfiguration>(mode);
    config->type = RummyLibrary::GameType::Single;  // a local game, whatever was last chosen
    auto board = RummyLibrary::CreateBoard(config);
    board->SetJokerType(jokers);
    board->SetDealer(PlayerId::One);
    board->SetCurrentPlayer(PlayerId::One);
    return board;
}

// Decides on the configuration's variant. Melds and hands both ask here, which keeps their classes
// in step with each other.
bool IsPersian(const RummyBoard& board) {
    return board.Config()->Variant() == GameMode::Persian;
}

// Melds and hands of the classes that the board's mode plays with, so that the Persian rules judge
// a Persian inspection.
RummyMeldPtr NewMeld(const RummyBoard& board, const CardCollection& cards) {
    RummyMeldPtr meld = IsPersian(board) ? std::make_shared<PersianMeld>(MeldType::Unknown)
                                         : std::make_shared<RummyMeld>(MeldType::Unknown);
    // The variant and joker power are set before the cards go in, so the meld has its rules while
    // it is being built. They come from the board, so the two cannot differ.
    meld->SetVariant(board.Config()->Variant());
    meld->SetJokerType(board.JokerType());
    for (const auto& card : cards) {
        meld->AppendCard(card);
    }
    return meld;
}

// The hand is separate from the board's seats: callers pass the board in when they ask for moves.
RummyHandPtr NewHand(const RummyBoard& board, const CardCollection& cards) {
    if (IsPersian(board)) {
        return std::make_shared<PersianHand>(cards);
    }
    return std::make_shared<RummyHand>(cards);
}

// Lays the table through seat 0's meld moves, each made from cards given to its hand for it. The
// inspected hand is not the board's: seat 0 is left to move, with an empty hand.
void LayTable(RummyBoard& board, const std::vector<CardCollectionPtr>& table) {
    for (size_t k = 0; k < table.size(); ++k) {
        const RummyMeldPtr meld = NewMeld(board, *table[k]);
        // Checked before the move, so a bad meld becomes a usage error that names its position.
        // With "3H,4H,5H|7C,8D,9S" the message speaks of meld 2.
        if (!meld->IsValidMeld()) {
            throw UsageError("--table (meld " + std::to_string(k + 1) +
                             "): not a valid meld: " + table[k]->ToShortString());
        }
        // Stage and player are set again for each meld, because the previous meld move has ended
        // the hand and the next one has to start from seat 0's meld stage.
        board.SetStage(RummyLibrary::GameStage::Meld);
        board.SetCurrentPlayer(PlayerId::One);
        // The move plays cards out of the seat's hand, so they must be there first. They are taken
        // from the meld and not from the parsed list, so hand and move hold the same cards.
        board.PlayerHands()[0]->AppendCardsFromCollection(*meld);
        board.ApplyMove(std::make_shared<RummyLibrary::MeldMove>(PlayerId::One, meld));
    }
    // Every other hand is empty, so each meld move ended the hand.
    board.SetStage(RummyLibrary::GameStage::Meld);
    // Done even when the table is empty, so callers get the same stage and player in either case.
    board.SetCurrentPlayer(PlayerId::One);
}

// Gathers a hand and the table's melds for the repeated-card check. The pointers do not own
// anything: the caller must keep its collections alive while it uses the list.
std::vector<const CardCollection*> Groups(const CardCollectionPtr& first,
                                          const std::vector<CardCollectionPtr>& more) {
    std::vector<const CardCollection*> groups{first.get()};
    for (const auto& group : more) {
        groups.push_back(group.get());
    }
    return groups;
}

Json RunMeld(const Options& options) {
    const CardCollectionPtr cards = ParseCardList("--cards", options.cards);
    // Runs before the meld is built, so a repeated card is a usage error and not merely an invalid
    // meld.
    RequireDistinctCards({cards.get()});
    const auto board = NewBoard(options);
    const RummyMeldPtr meld = NewMeld(*board, *cards);

    Json result;
    result["type"] = RummyLibrary::EnumName(meld->Type());
    // An invalid meld is an ordinary answer here, with valid set to false. Laying a table treats
    // the same finding as an error.
    result["valid"] = meld->IsValidMeld();
    result["cards"] = CardsJson(*meld);
    result["unmapped"] = CardsJson(meld->UnmappedJokers());
    std::vector<PlayingCardPtr> mappings;
    // Looks for the first unmapped joker that still has the joker suit and lists the cards it
    // could stand for. Further jokers are not listed, and with none the array stays empty.
    for (const auto& card : meld->UnmappedJokers()) {
        if (card->Suit() == PlayingCardSuit::Jokers) {
            mappings = meld->GetPossibleMappings(card);
            break;
        }
    }
    result["mappings"] = CardsJson(mappings);
    result["value"] = meld->ComputeTotalMeldValue();
    return result;
}

Json RunMelds(const Options& options) {
    const CardCollectionPtr hand = ParseCardList("--hand", options.hand);
    // Starts as an empty collection, so the repeated-card check can take it whether or not the
    // option was given.
    auto dealerJoker = std::make_shared<CardCollection>();
    if (options.dealerJokerOption->count() > 0) {
        dealerJoker->AppendCard(ParseCard("--dealer-joker", options.dealerJoker));
    }
    // The joker set aside counts as a card of the deck, so the same joker cannot also be in the
    // hand.
    RequireDistinctCards({hand.get(), dealerJoker.get()});
    const auto board = NewBoard(options);
    if (dealerJoker->Count() > 0) {
        // The mode is tested before the card: --dealer-joker 7H in a Regular game is refused for
        // the mode, and in DealerGambit because it is not a joker.
        if (board->Config()->Variant() != GameMode::DealerGambit) {
            throw UsageError("--dealer-joker: only a DealerGambit game sets a joker aside");
        }
        if ((*dealerJoker)[0]->Suit() != PlayingCardSuit::Jokers) {
            throw UsageError("--dealer-joker: not a joker: " + dealerJoker->ToShortString());
        }
        // Must come before the search below, which reads the board.
        board->SetDealerJoker(dealerJoker);
    }
    Json melds = Json::array();
    for (const auto& meld : NewHand(*board, *hand)->ComputePossibleMelds(*board)) {
        melds.push_back(CardsJson(*meld));
    }
    Json result;
    result["melds"] = std::move(melds);
    return result;
}

Json RunLayoffs(const Options& options) {
    const CardCollectionPtr hand = ParseCardList("--hand", options.hand);
    const auto table = ParseMeldList("--table", options.table);
    RequireDistinctCards(Groups(hand, table));
    const auto board = NewBoard(options);
    LayTable(*board, table);

    Json layoffs = Json::array();
    for (const auto& move : NewHand(*board, *hand)->ComputePossibleLayoffs(*board)) {
        // The move names its meld by unique id, and the output needs a position. The search gives
        // the index among the board's melds, counted from 0, so a match on the second meld gives
        // 1. A layoff that matches none keeps -1.
        int target = -1;
        for (size_t k = 0; k < board->Melds().size(); ++k) {
            if (board->Melds()[k]->UniqueId() == move->layoffId) {
                target = static_cast<int>(k);
            }
        }
        Json layoff;
        layoff["target"] = target;
        layoff["cards"] = CardsJson(*move->meld);
        layoffs.push_back(std::move(layoff));
    }
    Json result;
    result["layoffs"] = std::move(layoffs);
    return result;
}

Json RunDiscards(const Options& options) {
    const CardCollectionPtr hand = ParseCardList("--hand", options.hand);
    const CardCollectionPtr pile = ParseCardList("--pile", options.pile);
    const auto table = ParseMeldList("--table", options.table);
    // Hand, table and pile are checked together, since one deck supplies them all. The pile is
    // added by hand because the helper takes a single collection and a list of melds.
    std::vector<const CardCollection*> groups = Groups(hand, table);
    groups.push_back(pile.get());
    RequireDistinctCards(groups);
    const auto board = NewBoard(options);
    LayTable(*board, table);

    Json result;
    // The pile keeps the order in which it was typed, bottom first, so its last card is the top
    // one.
    result["takeable"] = CardsJson(NewHand(*board, *hand)->ComputeDiscardMelds(*pile, *board));
    return result;
}

using Runner = Json (*)(const Options&);

// A subcommand with the options every inspection takes; choosing it on the command line makes
// `run` the runner.
std::shared_ptr<Options> AddCommand(CLI::App& app, CommandRunner& runner, const char* name,
                                    const char* description, Runner run, CLI::App*& command) {
    // Made anew for each command, so values given to one cannot reach another. The two callbacks
    // share ownership of it, which keeps the bound strings alive after registration.
    auto options = std::make_shared<Options>();
    command = app.add_subcommand(name, description);
    command->add_option("--mode", options->mode, "game mode: " + NamesOf<GameMode>())
        ->capture_default_str();
    command
        ->add_option("--joker-type", options->jokerType,
                     "Dealer Gambit joker power: " + NamesOf<RummyLibrary::JokerType>())
        ->capture_default_str();
    // The outer lambda runs when parsing picks this command, and the inner one when the work is
    // due. The runner is held by reference and must outlive the parse.
    command->callback(
        [&runner, options, run] { runner = [options, run] { return run(*options); }; });
    return options;
}

}  // namespace

void AddInspectCommands(CLI::App& app, CommandRunner& runner) {
    constexpr const char* kCards = "cards in the short text form, comma-separated: 7H,8H,0J,7C(0J)";
    constexpr const char* kTable =
        "melds on the table, laid by seat 0, separated by |: 3H,4H,5H|7C,7D,7S";
    // Reused for all four commands: AddCommand points it at the new one, so a command's own
    // options have to be added before the next AddCommand call.
    CLI::App* command = nullptr;

    auto meld = AddCommand(app, runner, "meld", "Build a meld from the cards and judge it", RunMeld,
                           command);
    command->add_option("--cards", meld->cards, kCards)->required();

    auto melds =
        AddCommand(app, runner, "melds", "List the candidate melds of a hand", RunMelds, command);
    command->add_option("--hand", melds->hand, kCards)->required();
    // The option is kept because the run function asks for its count, which tells whether a joker
    // was given.
    melds->dealerJokerOption = command->add_option(
        "--dealer-joker", melds->dealerJoker,
        "the joker set aside in Dealer Gambit; seat 0 is the dealer and may meld it");

    auto layoffs = AddCommand(app, runner, "layoffs", "List the layoffs of a hand onto the table",
                              RunLayoffs, command);
    command->add_option("--hand", layoffs->hand, kCards)->required();
    command->add_option("--table", layoffs->table, kTable)->required();

    auto discards = AddCommand(app, runner, "discards",
                               "List the discard-pile cards that a hand may take, top card first",
                               RunDiscards, command);
    command->add_option("--hand", discards->hand, kCards)->required();
    command
        ->add_option("--pile", discards->pile,
                     "the discard pile, bottom to top: " + std::string(kCards))
        ->required();
    // Not required, unlike the table of the layoffs command: a discard can be judged with no melds
    // laid.
    command->add_option("--table", discards->table, kTable);
}

}  // namespace RummySim
