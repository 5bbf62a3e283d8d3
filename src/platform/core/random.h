#pragma once
// The platform's uniform pseudo-random source. One seed serves the whole program: entropy unless
// RUMMY_SEED (or a --seed flag, through SeedShared) fixes it. Two streams are drawn from it: the
// game's (Shared: the deal, card identities, the computer and every generator seeded from it) and
// the presentation's (Presentation: effects, particles, animation jitter). What the screen shows
// never moves the game's stream, so a seeded game deals and plays the same with or without a
// window, and a seeded run reproduces end to end. The algorithm (xoshiro256**) and the bounded draw
// are our own code, so a seed means the same on every platform.

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace Platform {

class Random {
public:
    using result_type = uint64_t;

    explicit Random(uint64_t seed);

    uint64_t NextU64();
    // Uniform integer with minInclusive <= n < maxExclusive; minInclusive when the range is empty.
    int32_t Range(int32_t minInclusive, int32_t maxExclusive);
    // Uniform double in [0, 1).
    double NextDouble();

    // UniformRandomBitGenerator, for the standard algorithms.
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return std::numeric_limits<result_type>::max(); }
    result_type operator()() { return NextU64(); }

    // The game's stream; seeded from RUMMY_SEED or entropy on first use.
    static Random& Shared();
    // The presentation's stream, derived from the same seed.
    static Random& Presentation();
    // Seeds both streams.
    static void SeedShared(uint64_t seed);
    // The seed both streams were last seeded with.
    static uint64_t SharedSeed();

    // A seed given as text (--seed, RUMMY_SEED): decimal digits only, 0 to 2^64 - 1; nothing for
    // any other text (a sign, blanks, a number out of range), which must not become some seed.
    static std::optional<uint64_t> ParseSeed(std::string_view text);
    static constexpr const char* kSeedRule =
        "a seed is a whole number from 0 to 18446744073709551615";

private:
    uint64_t state[4];
};

}  // namespace Platform
