/*
 * Checks that ids survive a trip through their 36-character text, that malformed text parses to an
 * empty optional, and that new ids draw on the shared random generator, so reseeding it repeats
 * them.
 */
#include "platform/core/unique_id.h"

#include <gtest/gtest.h>

#include <unordered_set>

#include "platform/core/random.h"

namespace Platform {
namespace {

TEST(UniqueIdTest, TextFormRoundTripsAndIsCanonical) {
    const UniqueId id = UniqueId::New();
    const std::string text = id.ToString();
    ASSERT_EQ(text.size(), 36u);
    EXPECT_EQ(text[8], '-');
    EXPECT_EQ(text[14], '4');  // version 4
    EXPECT_EQ(UniqueId::Parse(text), id);

    // Digits of either case are accepted, but the text written back is lowercase.
    const auto upper = UniqueId::Parse("0123ABCD-4567-89ab-CDEF-0123456789ab");
    ASSERT_TRUE(upper.has_value());
    EXPECT_EQ(upper->ToString(), "0123abcd-4567-89ab-cdef-0123456789ab");
}

TEST(UniqueIdTest, ParseRejectsMalformedText) {
    // In order: empty, one digit short, one too many, a plus for a hyphen, a non-hex g, and a
    // misplaced hyphen at the right length.
    for (const char* bad :
         {"", "0123abcd-4567-89ab-cdef-0123456789a", "0123abcd-4567-89ab-cdef-0123456789abc",
          "0123abcd+4567-89ab-cdef-0123456789ab", "0123abcg-4567-89ab-cdef-0123456789ab",
          "0123abcd-4567-89ab-cdef0-123456789ab"}) {
        EXPECT_FALSE(UniqueId::Parse(bad).has_value()) << bad;
    }
}

TEST(UniqueIdTest, SeededRunsCreateTheSameIdsAndIdsDoNotRepeat) {
    Random::SeedShared(42);
    const UniqueId first = UniqueId::New();
    Random::SeedShared(42);
    EXPECT_EQ(UniqueId::New(), first);

    std::unordered_set<UniqueId> seen;
    for (int i = 0; i < 10000; ++i) {
        EXPECT_TRUE(seen.insert(UniqueId::New()).second);
    }
}

}  // namespace
}  // namespace Platform
