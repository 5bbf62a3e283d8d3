// libFuzzer target for the stored JSON form and the saved game read from it. Arbitrary text must
// never crash the reader, recurse without bound or read outside the input (the sanitizers watch
// that); every failure must be a Stored::ReadError; whatever is accepted must write back to text
// that reads back to the same text; a saved game the check accepts is resumed and played a few
// steps without a fault; and the reader must accept exactly the JSON that nlohmann accepts, less
// the nesting it refuses on purpose.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "cards/card_collection.h"
#include "computer/autoplay.h"
#include "persistence/json_reader.h"
#include "persistence/storage_manager.h"
#include "persistence/stored_form.h"
#include "progression/app_event.h"
#include "rules/moves.h"
#include "rules/rummy_board.h"

namespace {

using Persistence::StorageManager;
using Progression::AppEventPtr;
namespace Stored = Persistence::Stored;

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// Reading as T either fails with ReadError or gives a value whose text is stable.
template <class T>
void CheckRoundTrip(std::string_view text) {
    T value{};
    try {
        value = Stored::FromJson<T>(text);
    } catch (const Stored::ReadError&) {
        return;
    }
    const std::string written = Stored::ToJson(value);
    Require(Stored::ToJson(Stored::FromJson<T>(written)) == written);
}

// The deepest nesting of arrays and objects in text that is known to be JSON.
size_t NestingDepth(std::string_view text) {
    size_t depth = 0;
    size_t deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// Resumes a saved game the check accepted and plays it on for a few steps, as the game would.
void PlayOn(const RummyLibrary::RummyBoardPtr& board) {
    constexpr int kSteps = 40;
    board->ResumeGame();
    RummyLibrary::AutoPlay play(board, RummyLibrary::Difficulty::Easy);
    for (int step = 0; step < kSteps && !play.IsOver(); ++step) {
        play.ApplyCurrentStage();
    }
}

bool OursAccepts(std::string_view text) {
    try {
        Stored::JsonReader reader(text);
        reader.SkipValue();
        reader.Finish();
        return true;
    } catch (const Stored::ReadError&) {
        return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        CheckRoundTrip<Stored::Dictionary>(text);
        CheckRoundTrip<Stored::Value>(text);
        CheckRoundTrip<std::vector<AppEventPtr>>(text);
        CheckRoundTrip<CardLibrary::CardCollectionPtr>(text);
        CheckRoundTrip<std::vector<RummyLibrary::MovePtr>>(text);
        CheckRoundTrip<RummyLibrary::RummyBoardPtr>(text);
        // A saved game: read, then checked for sense; it fails only with a ReadError, and what
        // passes plays on.
        RummyLibrary::RummyBoardPtr saved;
        try {
            saved = StorageManager::BoardFromJson(text);
            Require(saved != nullptr);
        } catch (const Stored::ReadError&) {
        }
        if (saved) {
            PlayOn(saved);
        }
    } catch (...) {
        // Anything but a ReadError escaping the reader is a fault.
        std::abort();
    }

    const bool ours = OursAccepts(text);
    // nlohmann stops at a NUL byte as at the end of the text, and skips a leading byte-order
    // mark; JSON has neither, and the reader refuses both.
    if (text.find('\0') != std::string_view::npos || text.substr(0, 3) == "\xEF\xBB\xBF") {
        Require(!ours);
        return 0;
    }
    bool theirs = true;
    try {
        (void)nlohmann::json::parse(text);
    } catch (const nlohmann::json::out_of_range& error) {
        // A number beyond the range of a double is valid JSON that nlohmann cannot hold; the
        // reader skips such a number, since the stored form never has one.
        if (error.id == 406) {
            return 0;
        }
        theirs = false;
    } catch (const nlohmann::json::exception&) {
        theirs = false;
    }
    if (theirs) {
        Require(ours == (NestingDepth(text) <= Stored::JsonReader::kMaxDepth));
    } else {
        Require(!ours);
    }
    return 0;
}
