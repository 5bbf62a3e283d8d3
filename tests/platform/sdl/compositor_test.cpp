// The software compositor: hidden parts dropped, opaque cores copied, the rest blended.

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "platform/sdl/compositor.h"

namespace Platform::Sdl {
namespace {

// Stand-ins for two textures; the compositor never looks inside them.
SDL_Texture* const kCard = reinterpret_cast<SDL_Texture*>(0x10);
SDL_Texture* const kShadow = reinterpret_cast<SDL_Texture*>(0x20);

// The source starts at 0,0 with the target's size, so the copy is unscaled and a piece cut from it
// must have a source offset equal to its distance from the target's corner. With `opaque` empty
// the whole copy counts as blended.
DrawOp Copy(SDL_Texture* texture, SDL_Rect target, std::optional<SDL_Rect> opaque) {
    DrawOp op;
    op.texture = texture;
    op.source = {0, 0, target.w, target.h};
    op.target = target;
    op.opaqueArea = opaque;
    return op;
}

// Widened before multiplying, so the product is computed as a long.
long Area(const SDL_Rect& r) {
    return static_cast<long>(r.w) * r.h;
}

// Pixels written per texture, and how many of them blend.
struct Coverage {
    long card = 0;
    long shadow = 0;
    long blended = 0;
};

// Adds up target areas without looking at clips, so a pixel written by two ops counts twice. Any
// texture other than kCard goes to the shadow's sum.
Coverage Measure(const std::vector<DrawOp>& ops) {
    Coverage c;
    for (const DrawOp& op : ops) {
        (op.texture == kCard ? c.card : c.shadow) += Area(op.target);
        if (op.Blends()) {
            c.blended += Area(op.target);
        }
        // Every piece shows the part of its texture that lies under it.
        EXPECT_EQ(op.source.w, op.target.w);
        EXPECT_EQ(op.source.h, op.target.h);
    }
    return c;
}

TEST(CompositorTest, CopyHiddenByALaterOpaqueCopyIsDropped) {
    const SDL_Rect place{100, 100, 150, 210};
    const auto result =
        CompositeForSoftware({Copy(kShadow, place, std::nullopt), Copy(kCard, place, place)});
    const Coverage c = Measure(result);
    // The card is opaque over all of its 150x210 target, so no pixel of the shadow beneath can
    // show.
    EXPECT_EQ(c.shadow, 0);
    EXPECT_EQ(c.card, Area(place));
}

TEST(CompositorTest, ShadowKeepsItsRimAndTheCardBlendsOnlyOutsideItsCore) {
    const SDL_Rect shadow{92, 96, 166, 232};
    const SDL_Rect card{100, 100, 150, 210};
    const SDL_Rect core{100, 109, 150, 192};  // rounded corners leave the top and bottom rows
    const auto result =
        CompositeForSoftware({Copy(kShadow, shadow, std::nullopt), Copy(kCard, card, core)});
    const Coverage c = Measure(result);
    // Only the core hides what lies below: 166x232 less 150x192 leaves 38512 - 28800 = 9712 shadow
    // pixels, including those under the card's blended rows.
    EXPECT_EQ(c.shadow, Area(shadow) - Area(core));
    EXPECT_EQ(c.card, Area(card));
    // The card is split, not shrunk: its 31500 pixels are all drawn, but only the 9 rows above and
    // 9 below the core blend, 18 * 150 = 2700, which gives 12412 with the shadow.
    EXPECT_EQ(c.blended, c.shadow + Area(card) - Area(core));
    // The shadow's source offsets follow the pieces.
    for (const DrawOp& op : result) {
        if (op.texture == kShadow) {
            EXPECT_EQ(op.source.x, op.target.x - shadow.x);
            EXPECT_EQ(op.source.y, op.target.y - shadow.y);
        }
    }
}

TEST(CompositorTest, FanCardsShowOnlyTheirUncoveredStrip) {
    std::vector<DrawOp> fan;
    for (int i = 0; i < 10; ++i) {
        const SDL_Rect card{100 + 40 * i, 100, 150, 210};
        fan.push_back(Copy(kCard, card, card));
    }
    const Coverage c = Measure(CompositeForSoftware(fan));
    // Each card starts 40 pixels right of the one before, so nine keep a 40-pixel strip and the
    // last stays whole: 75600 + 31500 = 107100 pixels, against 315000 if all were drawn in full.
    EXPECT_EQ(c.card, 9 * 40 * 210 + 150 * 210);
    EXPECT_EQ(c.blended, 0);
}

TEST(CompositorTest, CoverCountsOnlyInsideItsClipAndTurnedCopiesNeitherHideNorSplit) {
    const SDL_Rect place{0, 0, 100, 100};
    DrawOp clipped = Copy(kCard, place, place);
    clipped.clip = SDL_Rect{0, 0, 50, 100};
    Coverage c = Measure(CompositeForSoftware({Copy(kShadow, place, std::nullopt), clipped}));
    // The opaque area spans 100 columns but the clip lets only the left 50 be drawn, so the shadow
    // must survive in the other 50.
    EXPECT_EQ(c.shadow, 50 * 100);

    DrawOp turned = Copy(kCard, place, place);
    turned.upright = false;
    DrawOp turnedShadow = Copy(kShadow, place, std::nullopt);
    turnedShadow.upright = false;
    const auto result = CompositeForSoftware({Copy(kShadow, place, std::nullopt), turned});
    c = Measure(result);
    EXPECT_EQ(c.shadow, Area(place));
    // Two ops in, two out: the turned card's opaque area hides nothing, although its target
    // matches the shadow's.
    EXPECT_EQ(result.size(), 2u);
    // The other way round, a turned copy under an opaque upright one is neither dropped nor cut.
    EXPECT_EQ(CompositeForSoftware({turnedShadow, Copy(kCard, place, place)}).size(), 2u);
}

TEST(CompositorTest, SubtractLeavesExactlyTheUncoveredPixels) {
    // The cases cut a corner, a hole in the middle, a band right across, nothing, and everything;
    // from 8000 pixels they leave 7600, 7600, 7000, 8000 and 0.
    const SDL_Rect a{10, 10, 100, 80};
    for (const SDL_Rect& b :
         {SDL_Rect{0, 0, 30, 30}, SDL_Rect{40, 30, 20, 20}, SDL_Rect{0, 40, 200, 10},
          SDL_Rect{200, 200, 5, 5}, SDL_Rect{0, 0, 300, 300}}) {
        const std::vector<SDL_Rect> parts = Subtract(a, b);
        SDL_Rect overlap{};
        const long covered = SDL_IntersectRect(&a, &b, &overlap) == SDL_TRUE ? Area(overlap) : 0;
        const long left =
            std::accumulate(parts.begin(), parts.end(), 0L,
                            [](long sum, const SDL_Rect& r) { return sum + Area(r); });
        EXPECT_EQ(left, Area(a) - covered);
        for (const SDL_Rect& part : parts) {
            SDL_Rect inside{};
            EXPECT_EQ(SDL_IntersectRect(&part, &b, &inside), SDL_FALSE);
            EXPECT_EQ(SDL_IntersectRect(&part, &a, &inside), SDL_TRUE);
            // Equal areas mean the part lies wholly inside `a`; intersecting it alone would let a
            // part stick out.
            EXPECT_EQ(Area(inside), Area(part));
        }
    }
}

}  // namespace
}  // namespace Platform::Sdl
