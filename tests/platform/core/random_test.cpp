#include "platform/core/random.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

namespace Platform {
namespace {

TEST(RandomTest, SameSeedSameSequence) {
    Random a(7);
    Random b(7);
    Random c(8);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const uint64_t x = a.NextU64();
        EXPECT_EQ(x, b.NextU64());
        differs |= x != c.NextU64();
    }
    EXPECT_TRUE(differs);
}

// Draws from the presentation's stream leave the game's where it was; seeding resets both.
TEST(RandomTest, TheGameAndThePresentationDrawSeparateStreamsFromOneSeed) {
    const auto draw = [](Random& random) {
        std::array<uint64_t, 8> values{};
        for (auto& value : values) {
            value = random.NextU64();
        }
        return values;
    };
    Random::SeedShared(42);
    const auto game = draw(Random::Shared());
    const auto presentation = draw(Random::Presentation());
    EXPECT_NE(game, presentation);

    Random::SeedShared(42);
    for (int i = 0; i < 1000; ++i) {
        Random::Presentation().NextDouble();
    }
    EXPECT_EQ(draw(Random::Shared()), game);
    Random::SeedShared(42);
    EXPECT_EQ(draw(Random::Presentation()), presentation);
    EXPECT_EQ(Random::SharedSeed(), 42u);
}

TEST(RandomTest, RangeStaysInBoundsAndIsRoughlyUniform) {
    Random random(1);
    std::array<int, 7> counts{};
    const int draws = 70000;
    for (int i = 0; i < draws; ++i) {
        const int32_t n = random.Range(-3, 4);
        ASSERT_GE(n, -3);
        ASSERT_LT(n, 4);
        ++counts[static_cast<size_t>(n + 3)];
    }
    // Chi-square with 6 degrees of freedom; 22.46 is the 0.1% critical value.
    double chi = 0;
    for (int count : counts) {
        chi += std::pow(count - draws / 7.0, 2) / (draws / 7.0);
    }
    EXPECT_LT(chi, 22.46);
}

TEST(RandomTest, EmptyRangeGivesItsLowerBoundAndDoublesStayBelowOne) {
    Random random(3);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 2), 5);
    for (int i = 0; i < 1000; ++i) {
        const double d = random.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
    }
}

// A seed from a command line or RUMMY_SEED: only what reads as exactly one 64-bit number. A minus
// sign must not wrap around to a huge seed, nor an overflow clip to the largest one.
TEST(RandomTest, ParseSeedTakesOnlyDecimalNumbersThatFit) {
    const struct {
        const char* text;
        std::optional<uint64_t> seed;
    } cases[] = {
        {"0", 0},
        {"42", 42},
        {"007", 7},
        {"18446744073709551615", UINT64_MAX},
        {"18446744073709551616", std::nullopt},
        {"-3", std::nullopt},
        {"+3", std::nullopt},
        {" 3", std::nullopt},
        {"3 ", std::nullopt},
        {"0x10", std::nullopt},
        {"1e3", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Random::ParseSeed(c.text), c.seed) << '"' << c.text << '"';
    }
}

}  // namespace
}  // namespace Platform
