/*
 * Produces the two random streams and keeps them, with their seed, in one state object built on
 * first use. A seed is expanded into four words of generator state, and Range and NextDouble each
 * shape raw 64-bit draws from it. Range may take more than one draw, so the stream's position
 * depends on the calls made before.
 */
#include "platform/core/random.h"

#include <charconv>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>

namespace Platform {
namespace {

uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

__extension__ typedef unsigned __int128 UInt128;

uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

std::optional<uint64_t> SeedFromEnvironment() {
    const char* text = std::getenv("RUMMY_SEED");
    if (text == nullptr || *text == '\0') {
        return std::nullopt;
    }
    return Random::ParseSeed(text);
}

uint64_t EntropySeed() {
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ device();
}

// Mixed into the seed for the presentation's stream, so that it starts far from the game's; any
// fixed odd constant does.
constexpr uint64_t kPresentationStream = 0xD1B54A32D192ED03ULL;

struct SharedState {
    uint64_t seed;
    Random generator;
    Random presentation;
    explicit SharedState(uint64_t first)
        : seed(first), generator(first), presentation(first ^ kPresentationStream) {}
    // value_or evaluates its argument first, so entropy is read even when the environment supplies
    // the seed. Unset, empty or unparsable text leaves the entropy seed in use.
    SharedState() : SharedState(SeedFromEnvironment().value_or(EntropySeed())) {}
};

SharedState& Shared() {
    static SharedState state;
    return state;
}

}  // namespace

std::optional<uint64_t> Random::ParseSeed(std::string_view text) {
    uint64_t seed = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, seed);
    // The whole text must be consumed: "12x" stops at the x and gives nothing.
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return seed;
}

Random::Random(uint64_t seed) {
    // Each call advances the local seed, so the four words differ and even seed 0 avoids the
    // all-zero state, in which the generator would stay stuck.
    for (auto& word : state) {
        word = SplitMix64(seed);
    }
}

uint64_t Random::NextU64() {
    const uint64_t result = Rotl(state[1] * 5, 7) * 9;
    // Taken before state[1] changes below; reordering these steps would change the sequence every
    // seed gives.
    const uint64_t t = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = Rotl(state[3], 45);
    return result;
}

int32_t Random::Range(int32_t minInclusive, int32_t maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // Lemire's multiply-and-reject: unbiased without a division in the common case.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    UInt128 product = static_cast<UInt128>(NextU64()) * span;
    uint64_t low = static_cast<uint64_t>(product);
    if (low < span) {
        // This is 2^64 mod span. For Range(0, 6) it is 4: a low half under 4 is drawn again, which
        // leaves each result equally many draws.
        const uint64_t threshold = (0 - span) % span;
        while (low < threshold) {
            product = static_cast<UInt128>(NextU64()) * span;
            low = static_cast<uint64_t>(product);
        }
    }
    return static_cast<int32_t>(minInclusive + static_cast<int64_t>(product >> 64));
}

double Random::NextDouble() {
    // The top 53 bits fit a double exactly, and the largest result is 1 - 2^-53.
    return static_cast<double>(NextU64() >> 11) * 0x1.0p-53;
}

Random& Random::Shared() {
    return Platform::Shared().generator;
}

Random& Random::Presentation() {
    return Platform::Shared().presentation;
}

void Random::SeedShared(uint64_t seed) {
    // Assigned in place, so references already held to either stream stay valid and continue from
    // the new seed.
    Platform::Shared() = SharedState(seed);
}

uint64_t Random::SharedSeed() {
    return Platform::Shared().seed;
}

}  // namespace Platform
