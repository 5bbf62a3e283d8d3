// Frames drawn through the SDL backend, checked pixel by pixel against the source pictures.

#include <SDL_ttf.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <numbers>

#include "platform/core/log.h"
#include "sdl_test_support.h"

namespace Platform::Sdl::Testing {
namespace {

constexpr int kCentreX = 960;
constexpr int kCentreY = 540;

class DrawTest : public SceneFixture {};

// --- a card face

// The middle of the small heart under the ace's corner index: the centroid of its red pixels.
SDL_Point IndexPip(const SDL_Surface& card) {
    long sumX = 0, sumY = 0, count = 0;
    for (int y = 80; y < 150; ++y) {
        for (int x = 0; x < 100; ++x) {
            const Pixel p = At(card, x, y);
            if (p.a == 255 && p.r > 150 && p.g < 90) {
                sumX += x;
                sumY += y;
                ++count;
            }
        }
    }
    return count == 0 ? SDL_Point{-1, -1}
                      : SDL_Point{static_cast<int>(sumX / count), static_cast<int>(sumY / count)};
}

struct CardCase {
    const char* name;
    Vec3 rotation;
    float scale;
    // Half the card's extent on the screen, pixels.
    float halfWidth;
    float halfHeight;
};

class CardTest : public DrawTest, public ::testing::WithParamInterface<CardCase> {};

// Where a pixel of the 320x448 card picture lands: the card is centred on the screen, scaled,
// narrowed by |cos| of its turn about y (never mirrored) and turned counter-clockwise about z.
Vec2 ExpectedScreen(const CardCase& c, SDL_Point source) {
    const float radiansY = c.rotation.y * std::numbers::pi_v<float> / 180;
    const float radiansZ = c.rotation.z * std::numbers::pi_v<float> / 180;
    float x = (static_cast<float>(source.x) + 0.5f - 160) * c.scale * std::fabs(std::cos(radiansY));
    float y = (224 - static_cast<float>(source.y) - 0.5f) * c.scale;
    const float turnedX = x * std::cos(radiansZ) - y * std::sin(radiansZ);
    const float turnedY = x * std::sin(radiansZ) + y * std::cos(radiansZ);
    return {kCentreX + turnedX, kCentreY - turnedY};
}

TEST_P(CardTest, IndexAndFaceLandWhereTheTransformPutsThem) {
    const CardCase& c = GetParam();
    SurfacePtr source = LoadAsset("Cards/AH");
    ASSERT_NE(source, nullptr);
    const SDL_Point pip = IndexPip(*source);
    ASSERT_GE(pip.x, 0);
    const SDL_Point face{160, 30};  // cream, between the index and the big heart
    ASSERT_GT(At(*source, face.x, face.y).g, 230);

    Show([&](Engine& engine) {
        Element& card = AddImage(MakeCanvas(engine), "Card", "Cards/AH", {0, 0}, {320, 448});
        card.SetLocalScale({c.scale, c.scale, 1});
        card.SetLocalRotation(c.rotation);
    });

    const Vec2 pipAt = ExpectedScreen(c, pip);
    const Pixel red = PixelAt(static_cast<int>(pipAt.x), static_cast<int>(pipAt.y));
    EXPECT_GT(red.r, 150) << red;
    EXPECT_LT(red.g, 100) << red;
    const Vec2 faceAt = ExpectedScreen(c, face);
    const Pixel cream = PixelAt(static_cast<int>(faceAt.x), static_cast<int>(faceAt.y));
    EXPECT_GT(cream.g, 200) << cream;
    EXPECT_GT(cream.b, 190) << cream;

    // The card's edges: just inside is drawn, just outside is the black screen.
    const int w = static_cast<int>(c.halfWidth);
    const int h = static_cast<int>(c.halfHeight);
    for (const int sign : {-1, 1}) {
        EXPECT_FALSE(IsBlack(PixelAt(kCentreX + sign * (w - 4), kCentreY))) << sign;
        EXPECT_FALSE(IsBlack(PixelAt(kCentreX, kCentreY + sign * (h - 4)))) << sign;
        EXPECT_TRUE(IsBlack(PixelAt(kCentreX + sign * (w + 3), kCentreY))) << sign;
        EXPECT_TRUE(IsBlack(PixelAt(kCentreX, kCentreY + sign * (h + 3)))) << sign;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Transforms, CardTest,
    ::testing::Values(CardCase{"Upright", {0, 0, 0}, 1, 160, 224},
                      CardCase{"HalfSize", {0, 0, 0}, 0.5f, 80, 112},
                      CardCase{"ThirdSize", {0, 0, 0}, 1.0f / 3, 53, 75},
                      CardCase{"TurnedSixtyDegreesAboutY", {0, 60, 0}, 1, 80, 224},
                      CardCase{"FaceDownIsNotMirrored", {0, 180, 0}, 1, 160, 224},
                      CardCase{"QuarterTurnAboutZ", {0, 0, 90}, 1, 224, 160},
                      CardCase{"QuarterTurnAtHalfSize", {0, 0, -90}, 0.5f, 112, 80}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(DrawTest, CardAtItsOwnSizeIsCopiedPixelForPixel) {
    SurfacePtr source = LoadAsset("Cards/AH");
    ASSERT_NE(source, nullptr);
    Show([](Engine& engine) {
        AddImage(MakeCanvas(engine), "Card", "Cards/AH", {0, 0}, {320, 448});
    });
    int wrong = 0;
    for (int y = 0; y < 448; ++y) {
        for (int x = 0; x < 320; ++x) {
            const Pixel expected = OverBlack(At(*source, x, y));
            const Pixel drawn = PixelAt(800 + x, 316 + y);
            if (!Near(drawn, expected, 2) && ++wrong <= 5) {
                ADD_FAILURE() << "at " << x << "," << y << ": " << drawn << " not " << expected;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

// --- tint, opacity, order

struct PaintCase {
    const char* name;
    std::string sprite;  // empty: a plain colour
    Color tint;
    float groupAlpha;
    float innerGroupAlpha;
    // The expected centre pixel from the source's centre pixel (white for a plain colour).
    Pixel (*expected)(const Pixel& source);
};

class PaintTest : public DrawTest, public ::testing::WithParamInterface<PaintCase> {};

TEST_P(PaintTest, TintAndOpacityMultiply) {
    const PaintCase& c = GetParam();
    Pixel source{255, 255, 255, 255};
    if (!c.sprite.empty()) {
        SurfacePtr picture = LoadAsset(c.sprite);
        ASSERT_NE(picture, nullptr);
        source = At(*picture, picture->w / 2, picture->h / 2);
    }
    Show([&](Engine& engine) {
        Element& outer = MakeCanvas(engine).CreateChild("Outer");
        outer.AddComponent<CanvasGroup>().SetAlpha(c.groupAlpha);
        Element& inner = outer.CreateChild("Inner");
        inner.AddComponent<CanvasGroup>().SetAlpha(c.innerGroupAlpha);
        AddImage(inner, "Picture", c.sprite, {0, 0}, {320, 448})
            .GetComponent<Image>()
            ->SetColor(c.tint);
    });
    const Pixel expected = c.expected(source);
    const Pixel drawn = PixelAt(kCentreX, kCentreY);
    EXPECT_TRUE(Near(drawn, expected, 3)) << drawn << " not " << expected;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PaintTest,
    ::testing::Values(PaintCase{"RedTint",
                                "Cards/Front",
                                {1, 0, 0, 1},
                                1,
                                1,
                                [](const Pixel& s) {
                                    return Pixel{s.r, 0, 0, 255};
                                }},
                      PaintCase{"SelectionTint",
                                "Cards/Front",
                                {0.5f, 0.5f, 1, 1},
                                1,
                                1,
                                [](const Pixel& s) {
                                    return Pixel{(s.r + 1) / 2, (s.g + 1) / 2, s.b, 255};
                                }},
                      PaintCase{"HalfOpacityGroup",
                                "Cards/Front",
                                {1, 1, 1, 1},
                                0.5f,
                                1,
                                [](const Pixel& s) { return OverBlack(s, 0.5); }},
                      PaintCase{"NestedGroupsAndColourAlpha",
                                "Cards/Front",
                                {1, 1, 1, 0.8f},
                                0.5f,
                                0.5f,
                                [](const Pixel& s) { return OverBlack(s, 0.2); }},
                      PaintCase{"PlainColour",
                                "",
                                {0, 1, 0, 0.5f},
                                1,
                                1,
                                [](const Pixel&) {
                                    return Pixel{0, 128, 0, 255};
                                }},
                      PaintCase{"PlainColourInFadedGroup",
                                "",
                                {1, 0.5f, 0, 1},
                                0.5f,
                                1,
                                [](const Pixel&) {
                                    return Pixel{128, 64, 0, 255};
                                }}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(DrawTest, LaterSiblingsAndChildrenDrawOnTop) {
    Show([](Engine& engine) {
        Element& canvas = MakeCanvas(engine);
        AddImage(canvas, "Red", "", {0, 0}, {200, 200})
            .GetComponent<Image>()
            ->SetColor({1, 0, 0, 1});
        Element& blue = AddImage(canvas, "Blue", "", {100, 0}, {200, 200});
        blue.GetComponent<Image>()->SetColor({0, 0, 1, 1});
        AddImage(blue, "Green", "", {50, 0}, {40, 40})
            .GetComponent<Image>()
            ->SetColor({0, 1, 0, 1});
    });
    const Pixel overlap = PixelAt(kCentreX + 50, kCentreY);
    EXPECT_EQ(overlap, (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(PixelAt(kCentreX + 150, kCentreY), (Pixel{0, 255, 0, 255}));

    Find("Canvas/Blue")->SetAsFirstSibling();
    Draw();
    EXPECT_EQ(PixelAt(kCentreX + 50, kCentreY), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(kCentreX + 150, kCentreY), (Pixel{0, 255, 0, 255}));
}

TEST_F(DrawTest, TurnedPlainColourFillsItsTurnedRectangle) {
    Show([](Engine& engine) {
        Element& bar = AddImage(MakeCanvas(engine), "Bar", "", {0, 0}, {400, 40});
        bar.GetComponent<Image>()->SetColor({1, 1, 0, 1});
        bar.SetLocalRotation({0, 0, 90});
    });
    EXPECT_EQ(PixelAt(kCentreX, kCentreY - 180), (Pixel{255, 255, 0, 255}));
    EXPECT_TRUE(IsBlack(PixelAt(kCentreX + 180, kCentreY)));
}

// --- nine-slice

TEST_F(DrawTest, NineSliceKeepsCornersAndStretchesEdgesAlongTheirLength) {
    SurfacePtr source = LoadAsset("UI/Panel");  // 200x200 with 64 px borders
    ASSERT_NE(source, nullptr);
    Show([](Engine& engine) {
        AddImage(MakeCanvas(engine), "Panel", "UI/Panel", {0, 0}, {600, 300})
            .GetComponent<Image>()
            ->SetBorder(NineSliceBorder{64, 64, 64, 64});
    });
    const int left = kCentreX - 300;
    const int top = kCentreY - 150;
    int wrong = 0;
    const auto expect = [&](int screenX, int screenY, int sourceX, int sourceY, int tolerance) {
        const Pixel expected = OverBlack(At(*source, sourceX, sourceY));
        const Pixel drawn = PixelAt(screenX, screenY);
        if (!Near(drawn, expected, tolerance) && ++wrong <= 5) {
            ADD_FAILURE() << "screen " << screenX << "," << screenY << ": " << drawn
                          << " not source " << sourceX << "," << sourceY << " " << expected;
        }
    };
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            expect(left + x, top + y, x, y, 2);                          // top left
            expect(left + 536 + x, top + 236 + y, 136 + x, 136 + y, 2);  // bottom right
        }
        expect(kCentreX, top + y, 100, y, 4);   // the top edge, stretched sideways
        expect(left + y, kCentreY, y, 100, 4);  // the left edge, stretched downwards
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(DrawTest, NineSliceSmallerThanItsBordersShrinksThem) {
    SurfacePtr source = LoadAsset("UI/Panel");
    ASSERT_NE(source, nullptr);
    Show([](Engine& engine) {
        AddImage(MakeCanvas(engine), "Panel", "UI/Panel", {0, 0}, {64, 64})
            .GetComponent<Image>()
            ->SetBorder(NineSliceBorder{64, 64, 64, 64});
    });
    // Four corners of half size, nothing beyond the rectangle.
    EXPECT_TRUE(IsBlack(PixelAt(kCentreX - 34, kCentreY)));
    EXPECT_TRUE(IsBlack(PixelAt(kCentreX + 33, kCentreY)));
    const Pixel corner = OverBlack(At(*source, 40, 40));
    EXPECT_TRUE(Near(PixelAt(kCentreX - 32 + 20, kCentreY - 32 + 20), corner, 24));
}

TEST_F(DrawTest, TurnedNineSliceHasNoSeamsBetweenItsPieces) {
    constexpr float kDegrees = 7;
    Show([](Engine& engine) {
        Element& canvas = MakeCanvas(engine);
        AddImage(canvas, "Red", "", {0, 0}, {1920, 1080})
            .GetComponent<Image>()
            ->SetColor({1, 0, 0, 1});
        Element& panel = AddImage(canvas, "Panel", "UI/Panel", {0, 0}, {600, 300});
        panel.GetComponent<Image>()->SetBorder(NineSliceBorder{64, 64, 64, 64});
        panel.SetLocalRotation({0, 0, kDegrees});
    });
    const float radians = kDegrees * std::numbers::pi_v<float> / 180;
    const auto screen = [&](float x, float y) {
        return Vec2{kCentreX + x * std::cos(radians) - y * std::sin(radians),
                    kCentreY - (x * std::sin(radians) + y * std::cos(radians))};
    };
    // Where the pieces meet, inside the panel's cream interior: no red shows through.
    int seams = 0;
    for (float t = -80; t <= 80; t += 0.5f) {
        for (const Vec2 local : {Vec2{-236, t}, Vec2{236, t}, Vec2{t, -86}, Vec2{t, 86}}) {
            const Vec2 at = screen(local.x, local.y);
            const Pixel p = PixelAt(static_cast<int>(at.x), static_cast<int>(at.y));
            if (p.g < 180 && ++seams <= 5) {
                ADD_FAILURE() << "red at " << at.x << "," << at.y << ": " << p;
            }
        }
    }
    EXPECT_EQ(seams, 0);
}

// --- filled images

struct FillCase {
    const char* name;
    const char* sprite;
    bool nineSlice;
};

class FillTest : public DrawTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, FillAmountDrawsOnlyThatShareFromTheLeftEdge) {
    const FillCase& c = GetParam();
    Show([&c](Engine& engine) {
        Image& bar = *AddImage(MakeCanvas(engine), "Bar", c.sprite, {0, 0}, {1000, 200})
                          .GetComponent<Image>();
        bar.SetFillAmount(0.3f);
        if (c.nineSlice) {
            bar.SetBorder(NineSliceBorder{64, 64, 64, 64});
        }
    });
    // The bar runs from x 460 to 1460; 0.3 of it ends at 760.
    const int cut = kCentreX - 500 + 300;
    for (const int x : {kCentreX - 480, cut - 40, cut - 3}) {
        EXPECT_FALSE(IsBlack(PixelAt(x, kCentreY))) << x;
    }
    for (const int x : {cut + 2, kCentreX, kCentreX + 480}) {
        EXPECT_TRUE(IsBlack(PixelAt(x, kCentreY))) << x;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, FillTest,
                         ::testing::Values(FillCase{"PlainColour", "", false},
                                           FillCase{"Picture", "Themes/Default-Bg", false},
                                           FillCase{"NineSlice", "UI/Panel", true}),
                         [](const auto& test) { return std::string(test.param.name); });

// --- the keyboard focus

TEST_F(DrawTest, FocusedButtonIsDrawnWithItsRing) {
    Button* button = nullptr;
    Show([&button](Engine& engine) {
        Element& element =
            AddImage(MakeCanvas(engine), "Play", "UI/Button-Primary", {0, 0}, {240, 96});
        element.GetComponent<Image>()->SetBorder(NineSliceBorder{34, 42, 34, 34});
        button = &element.AddComponent<Button>();
        ButtonLooks looks;
        looks.normal = {"UI/Button-Primary", Color::White()};
        looks.focusRing = {"UI/Glow-Area", Color::White()};
        looks.ringBorder = NineSliceBorder{80, 80, 80, 80};
        looks.ringOutset = 48;
        button->SetLooks(looks);
    });
    // Just outside the button's right edge, inside the ring's glow.
    const int x = kCentreX + 120 + 8;
    EXPECT_TRUE(IsBlack(PixelAt(x, kCentreY)));
    host->GetEngine().Events().Focus().SetFocus(button);
    Draw(2);
    const Pixel glow = PixelAt(x, kCentreY);
    EXPECT_GT(glow.r, 60) << glow;
    EXPECT_GT(glow.r, glow.b) << glow;  // gold, not grey
    host->GetEngine().Events().Focus().Clear();
    Draw(2);
    EXPECT_TRUE(IsBlack(PixelAt(x, kCentreY)));
}

// --- the canvas scaler

struct LetterboxCase {
    const char* name;
    int width;
    int height;
    SDL_Rect content;  // where the 1920x1080 reference area lies
};

class LetterboxTest : public DrawTest, public ::testing::WithParamInterface<LetterboxCase> {};

TEST_P(LetterboxTest, ReferenceAreaIsFittedAndTheRestIsBlack) {
    const LetterboxCase& c = GetParam();
    Show(
        [](Engine& engine) {
            AddImage(MakeCanvas(engine), "Felt", "Themes/Default-Bg", {0, 0}, {1920, 1080});
        },
        c.width, c.height);
    ASSERT_EQ(pixels->w, c.width);
    const SDL_Rect& r = c.content;
    const int midX = r.x + r.w / 2;
    const int midY = r.y + r.h / 2;
    for (const auto& [x, y] : {std::pair{r.x + 2, midY},
                               {r.x + r.w - 3, midY},
                               {midX, r.y + 2},
                               {midX, r.y + r.h - 3}}) {
        EXPECT_FALSE(IsBlack(PixelAt(x, y))) << x << "," << y;
    }
    for (const auto& [x, y] : {std::pair{r.x - 2, midY},
                               {r.x + r.w + 1, midY},
                               {midX, r.y - 2},
                               {midX, r.y + r.h + 1}}) {
        if (x >= 0 && x < c.width && y >= 0 && y < c.height) {
            EXPECT_TRUE(IsBlack(PixelAt(x, y))) << x << "," << y;
        }
    }
}

// Expand fits the whole reference area: scale min(w / 1920, h / 1080), centred.
INSTANTIATE_TEST_SUITE_P(WindowSizes, LetterboxTest,
                         ::testing::Values(LetterboxCase{"Square", 1000, 1000, {0, 219, 1000, 562}},
                                           LetterboxCase{"Wide", 2000, 1000, {111, 0, 1778, 1000}},
                                           LetterboxCase{"Exact", 1920, 1080, {0, 0, 1920, 1080}}),
                         [](const auto& test) { return std::string(test.param.name); });

// --- masks

TEST_F(DrawTest, MaskClipsItsSubtree) {
    Show([](Engine& engine) {
        Element& mask = MakeCanvas(engine).CreateChild("Mask");
        mask.SetSize({200, 100});
        mask.AddComponent<RectMask>();
        AddImage(mask, "Big", "", {0, 0}, {800, 800}).GetComponent<Image>()->SetColor({1, 0, 0, 1});
    });
    EXPECT_EQ(PixelAt(kCentreX + 95, kCentreY + 45), (Pixel{255, 0, 0, 255}));
    EXPECT_TRUE(IsBlack(PixelAt(kCentreX + 105, kCentreY)));
    EXPECT_TRUE(IsBlack(PixelAt(kCentreX, kCentreY - 55)));
}

// --- text

struct TextCase {
    const char* name;
    TextAlignment alignment;
    int column;  // 0 left, 1 centre, 2 right
    int row;     // 0 upper, 1 middle, 2 lower
};

class TextTest : public DrawTest, public ::testing::WithParamInterface<TextCase> {};

// The text's ink (dark pixels) sits where its alignment puts it in a white 800x240 box, at the
// size the font gives it.
TEST_P(TextTest, InkLiesWhereTheAlignmentPutsIt) {
    const TextCase& c = GetParam();
    constexpr int kFontSize = 80;
    const SDL_Rect box{kCentreX - 400, kCentreY - 120, 800, 240};
    Show([&](Engine& engine) {
        Element& panel = AddImage(MakeCanvas(engine), "Box", "", {0, 0}, {800, 240});
        Element& label = panel.CreateChild("Label");
        label.SetSize({800, 240});
        auto& text = label.AddComponent<Text>("Rummy", static_cast<float>(kFontSize));
        text.SetColor({0, 0, 0, 1});
        text.SetAlignment(c.alignment);
    });

    int left = box.x + box.w, right = box.x, top = box.y + box.h, bottom = box.y, count = 0;
    for (int y = box.y; y < box.y + box.h; ++y) {
        for (int x = box.x; x < box.x + box.w; ++x) {
            if (PixelAt(x, y).r < 100) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                ++count;
            }
        }
    }
    ASSERT_GT(count, 500);
    // The box itself is drawn where it belongs, white.
    EXPECT_EQ(PixelAt(box.x + 1, box.y + 1), (Pixel{255, 255, 255, 255}));
    EXPECT_TRUE(IsBlack(PixelAt(box.x - 1, box.y - 1)));
    // From the cap of "R" to the tail of "y": about the font size.
    EXPECT_NEAR(bottom - top, kFontSize * 0.93, kFontSize * 0.12);

    const int inkMidX = (left + right) / 2;
    const int inkMidY = (top + bottom) / 2;
    switch (c.column) {
        case 0:
            EXPECT_LT(left - box.x, 12);
            break;
        case 1:
            EXPECT_NEAR(inkMidX, kCentreX, 4);
            break;
        default:
            EXPECT_LT(box.x + box.w - 1 - right, 12);
            break;
    }
    switch (c.row) {
        case 0:
            EXPECT_LT(top - box.y, 30);
            break;
        case 1:
            EXPECT_NEAR(inkMidY, kCentreY, 12);
            break;
        default:
            EXPECT_LT(box.y + box.h - 1 - bottom, 30);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Alignments, TextTest,
                         ::testing::Values(TextCase{"UpperLeft", TextAlignment::UpperLeft, 0, 0},
                                           TextCase{"MiddleCenter", TextAlignment::MiddleCenter, 1,
                                                    1},
                                           TextCase{"LowerRight", TextAlignment::LowerRight, 2, 2},
                                           TextCase{"MiddleLeft", TextAlignment::MiddleLeft, 0, 1}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(DrawTest, TextIsRenderedAtTheSizeItShowsOnScreen) {
    // At half the reference size the canvas scale is 0.5: 80-unit text is 40 pixels high.
    const auto inkHeight = [this] {
        int top = pixels->h, bottom = 0;
        for (int y = 0; y < pixels->h; ++y) {
            for (int x = 0; x < pixels->w; ++x) {
                if (PixelAt(x, y).r > 128) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        return bottom - top;
    };
    const auto build = [](Engine& engine) {
        Element& label = MakeCanvas(engine).CreateChild("Label");
        label.SetSize({800, 200});
        label.AddComponent<Text>("Rummy", 80.0f);
    };
    Show(build, 960, 540);
    const int small = inkHeight();
    Show(build, 1920, 1080);
    const int large = inkHeight();
    EXPECT_NEAR(small * 2, large, 4);
    EXPECT_NEAR(large, 80 * 0.93, 10);
}

TEST_F(DrawTest, LongTextWrapsToTheElementWidth) {
    Show([](Engine& engine) {
        Element& label = MakeCanvas(engine).CreateChild("Label");
        label.SetSize({400, 400});
        label.AddComponent<Text>("one two three four five six seven eight nine ten", 40.0f);
    });
    int left = pixels->w, right = 0, rows = 0;
    bool previousRowInk = false;
    for (int y = 0; y < pixels->h; ++y) {
        bool ink = false;
        for (int x = 0; x < pixels->w; ++x) {
            if (PixelAt(x, y).r > 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                ink = true;
            }
        }
        rows += ink && !previousRowInk;
        previousRowInk = ink;
    }
    EXPECT_GE(left, kCentreX - 200);
    EXPECT_LE(right, kCentreX + 200);
    EXPECT_GE(rows, 3);
}

// --- the software compositor

TEST_F(DrawTest, CompositorLeavesThePictureUnchanged) {
    Show([](Engine& engine) {
        Element& canvas = MakeCanvas(engine);
        AddImage(canvas, "Felt", "Themes/Default-Bg", {0, 0}, {1920, 1080});
        AddImage(canvas, "Panel", "UI/Panel", {0, 250}, {1400, 360})
            .GetComponent<Image>()
            ->SetBorder(NineSliceBorder{64, 64, 64, 64});
        const char* cards[] = {"AH", "2S", "3D", "4C", "KH", "QS", "JD", "10C", "9H", "0J"};
        for (int i = 0; i < 10; ++i) {
            const Vec2 at{-500.0f + 70.0f * static_cast<float>(i), 250};
            AddImage(canvas, "Shadow", "Cards/Shadow-Hearts", {at.x, at.y - 5}, {176, 240});
            Element& card =
                AddImage(canvas, "Card", std::string("Cards/") + cards[i], at, {160, 224});
            if (i == 3) {
                card.GetComponent<Image>()->SetColor({0.608f, 0.757f, 0.78f, 1});
            }
            if (i == 6) {
                card.SetLocalRotation({0, 0, 12});
            }
        }
        Element& faded = canvas.CreateChild("Faded");
        faded.AddComponent<CanvasGroup>().SetAlpha(0.6f);
        AddImage(faded, "Card", "Cards/KS", {300, -250}, {320, 448});
        Element& mask = canvas.CreateChild("Mask");
        mask.SetLocalPosition({-300, -250, 0});
        mask.SetSize({200, 150});
        mask.AddComponent<RectMask>();
        AddImage(mask, "Card", "Cards/QH", {0, 0}, {320, 448});
        AddImage(canvas, "Over", "Cards/AS", {-220, -250}, {200, 280});
        canvas.CreateChild("Label").AddComponent<Text>("Compositing", 60.0f);
    });
    SurfacePtr composited(SDL_DuplicateSurface(pixels.get()));
    host->GetRenderer().SetCompositing(false);
    host->GetEngine().Redraw();
    Draw();
    EXPECT_EQ(DifferentPixels(*composited, *pixels, "composited", "drawn whole"), 0);
}

// Scaled and halved copies blend an opaque core with the soft rim next to it: the compositor
// must not copy those pixels as opaque. A picture with its core at odd offsets, drawn at odd
// sizes over a fill, is drawn the same with and without the compositor.
TEST_F(DrawTest, CompositorKeepsScaledCoreEdgesExact) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("rummy-sdl-assets-" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "Test");
    SurfacePtr ring(SDL_CreateRGBSurfaceWithFormat(0, 203, 181, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < ring->h; ++y) {
        auto* row =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(ring->pixels) + y * ring->pitch);
        for (int x = 0; x < ring->w; ++x) {
            const int edge = std::min({x, y, ring->w - 1 - x, ring->h - 1 - y});
            const uint32_t alpha = edge < 3 ? 0 : edge < 7 ? 90 : 255;
            row[x] =
                alpha << 24 | static_cast<uint32_t>(x) << 16 | static_cast<uint32_t>(y) << 8 | 0x40;
        }
    }
    ASSERT_EQ(IMG_SavePNG(ring.get(), (root / "Test" / "Ring.png").c_str()), 0);
    Resources::SetAssetsRoot(root);

    Show([](Engine& engine) {
        Element& canvas = MakeCanvas(engine);
        AddImage(canvas, "Red", "", {0, 0}, {1920, 1080})
            .GetComponent<Image>()
            ->SetColor({1, 0, 0, 1});
        const Vec2 sizes[] = {{77, 61}, {150, 99}, {41, 203}, {203, 181}, {390, 333}, {23, 19}};
        for (int i = 0; i < 6; ++i) {
            const Vec2 at{-700.0f + 260.0f * static_cast<float>(i) + 0.3f, 13.7f};
            AddImage(canvas, "Under", "Test/Ring", at, sizes[i]);
            AddImage(canvas, "Over", "Test/Ring", {at.x + 9.4f, at.y - 5.2f}, sizes[i]);
        }
    });
    SurfacePtr composited(SDL_DuplicateSurface(pixels.get()));
    host->GetRenderer().SetCompositing(false);
    host->GetEngine().Redraw();
    Draw();
    std::filesystem::remove_all(root);
    EXPECT_EQ(DifferentPixels(*composited, *pixels, "composited", "drawn whole"), 0);
}

// A turned card's shadow, front and face are stacked and turned as one picture, and so are those
// of a card drawn upright at a size other than its pictures' (flipping, lifted): the same picture
// as drawing each of them, but for the rounding along the edges where the layers meet. The front
// is tinted and one card half faded, so each layer's paint counts.
TEST_F(DrawTest, TurnedCardLayersAreStackedIntoTheSamePicture) {
    Show([](Engine& engine) {
        Element& canvas = MakeCanvas(engine);
        AddImage(canvas, "Felt", "Themes/Default-Bg", {0, 0}, {1920, 1080});
        const struct {
            Vec2 at;
            Vec3 rotation;
            float scale;
            float alpha;
        } cards[] = {
            {{-500, 220}, {0, 0, 17.5f}, 1.3f, 1},   // turned
            {{0, 220}, {40, 0, -101.25f}, 1.3f, 1},  // turned, tilted back
            {{500, 220}, {0, 0, 180}, 1.3f, 0.5f},   // upside down, faded
            {{-300, -250}, {0, 55, 0}, 1.3f, 1},     // flipping: upright, narrowed
            {{300, -250}, {0, 0, 0}, 1.12f, 1},      // lifted: upright, grown
        };
        for (const auto& c : cards) {
            Element& card = canvas.CreateChild("Card");
            card.SetLocalPosition({c.at.x + 0.37f, c.at.y + 0.6f, 0});
            card.SetLocalRotation(c.rotation);
            card.SetSize({160, 224});
            card.SetLocalScale({c.scale, c.scale, 1});
            if (c.alpha < 1) {
                card.AddComponent<CanvasGroup>().SetAlpha(c.alpha);
            }
            AddImage(card, "FaceShadow", "Cards/Shadow-Spades", {0, 0}, {176, 240});
            AddImage(card, "Front", "Cards/Front", {0, 0}, {160, 224})
                .GetComponent<Image>()
                ->SetColor({0.608f, 0.757f, 0.78f, 1});
            AddImage(card, "Face", "Cards/QS", {0, 0}, {160, 224});
        }
    });
    SurfacePtr stacked(SDL_DuplicateSurface(pixels.get()));
    host->GetRenderer().SetCompositing(false);
    host->GetEngine().Redraw();
    Draw();
    // Each pixel within the range of the layers' picture around it (one pixel's shift) and 8
    // levels; a card narrowed to less than half its pictures' width samples their fine lines at
    // other places (the stack's pixels do not fall where the face's own do), so a few go further.
    int outside = 0;
    int worst = 0;
    for (int y = 1; y + 1 < pixels->h; ++y) {
        for (int x = 1; x + 1 < pixels->w; ++x) {
            const Pixel a = At(*stacked, x, y);
            Pixel low{255, 255, 255, 255};
            Pixel high{0, 0, 0, 0};
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const Pixel b = PixelAt(x + dx, y + dy);
                    low = {std::min(low.r, b.r), std::min(low.g, b.g), std::min(low.b, b.b), 255};
                    high = {std::max(high.r, b.r), std::max(high.g, b.g), std::max(high.b, b.b),
                            255};
                }
            }
            const int off = std::max({low.r - a.r, a.r - high.r, low.g - a.g, a.g - high.g,
                                      low.b - a.b, a.b - high.b, 0});
            worst = std::max(worst, off);
            outside += off > 8 ? 1 : 0;
        }
    }
    EXPECT_LE(worst, 48);
    // The flipping card alone has about 30,000 pixels.
    EXPECT_LT(outside, 300);
}

// A turned card (a shadow and a face, stacked) as a test changes it.
struct TurnedCard {
    Vec2 position{130.4f, -40.7f};
    float angle = 20;
    float scale = 1;
    Color tint{1, 1, 1, 1};
    std::string face = "Cards/QS";

    void Build(Engine& engine) const {
        Element& canvas = MakeCanvas(engine);
        canvas.CreateChild("Felt").SetSize({1920, 1080});
        canvas.Find("Felt")->AddComponent<Image>("").SetColor({0.1f, 0.4f, 0.2f, 1});
        Element& card = canvas.CreateChild("Card");
        AddImage(card, "Shadow", "Cards/Shadow-Spades", {0, -4}, {176, 240});
        AddImage(card, "Face", face, {0, 0}, {160, 224});
        Apply(card);
    }
    void Apply(Element& card) const {
        card.SetLocalPosition({position.x, position.y, 0});
        card.SetLocalRotation({0, 0, angle});
        card.SetLocalScale({scale, scale, 1});
        Image& image = *card.Find("Face")->GetComponent<Image>();
        image.SetSprite(face);
        image.SetColor(tint);
    }
};

// Turned copies are kept across frames and made again exactly when the turned picture changes:
// a card that glides without turning costs no new turn, and whatever the cache reuses or remakes,
// the picture is the one a fresh renderer draws of the same scene.
TEST_F(DrawTest, TurnedCopiesAreRemadeExactlyWhenTheTurnedPictureChanges) {
    const struct {
        const char* what;
        std::function<void(TurnedCard&)> change;
        bool remade;
    } cases[] = {
        {"glides by whole pixels",
         [](TurnedCard& c) {
             c.position = c.position + Vec2{57, -31};
         },
         false},
        {"glides by less than a pixel",
         [](TurnedCard& c) {
             c.position = c.position + Vec2{0.3f, 0.2f};
         },
         false},
        {"turns by a hundredth of a degree", [](TurnedCard& c) { c.angle += 0.01f; }, false},
        {"turns by a degree", [](TurnedCard& c) { c.angle += 1; }, true},
        {"grows", [](TurnedCard& c) { c.scale = 1.1f; }, true},
        {"is tinted",
         [](TurnedCard& c) {
             c.tint = {0.6f, 0.75f, 0.8f, 1};
         },
         true},
        {"shows another face", [](TurnedCard& c) { c.face = "Cards/KH"; }, true},
    };
    for (const auto& step : cases) {
        SCOPED_TRACE(step.what);
        TurnedCard card;
        Show([&card](Engine& engine) { card.Build(engine); }, 1920, 1080, 2);
        const uint64_t made = host->GetRenderer().Textures().CopiesMade();
        step.change(card);
        card.Apply(*Find("Canvas/Card"));
        Draw(2);
        EXPECT_EQ(host->GetRenderer().Textures().CopiesMade() > made, step.remade);
        SurfacePtr live(SDL_DuplicateSurface(pixels.get()));
        Show([&card](Engine& engine) { card.Build(engine); });
        EXPECT_EQ(DifferentPixels(*live, *pixels, "after the change", "drawn afresh"), 0);
    }
}

// A card drawn upright at a size other than its pictures' (flipping, lifted), its shadow, front
// and face where a card view has them, as a test changes it.
struct FlippingCard {
    float flip = 50;  // about y
    float scale = 1;
    Color tint{0.608f, 0.757f, 0.78f, 1};
    std::string face = "Cards/QS";

    void Build(Engine& engine) const {
        Element& canvas = MakeCanvas(engine);
        canvas.CreateChild("Felt").SetSize({1920, 1080});
        canvas.Find("Felt")->AddComponent<Image>("").SetColor({0.1f, 0.4f, 0.2f, 1});
        Element& card = canvas.CreateChild("Card");
        card.SetLocalPosition({-210.3f, 95.6f, 0});
        card.SetSize({160, 224});
        AddImage(card, "Shadow", "Cards/Shadow-Spades", {0, 0}, {176, 240});
        AddImage(card, "Front", "Cards/Front", {0, 0}, {160, 224});
        AddImage(card, "Face", face, {0, 0}, {160, 224});
        Apply(card);
    }
    void Apply(Element& card) const {
        card.SetLocalRotation({0, flip, 0});
        card.SetLocalScale({scale, scale, 1});
        card.Find("Front")->GetComponent<Image>()->SetColor(tint);
        card.Find("Face")->GetComponent<Image>()->SetSprite(face);
    }
};

// A flipping or growing card's layers are stacked once and the stack is scaled each frame: it is
// made again exactly when a layer changes (tint, picture, the detail its pictures are taken
// at), and whatever is kept or made, the picture is the one a fresh renderer draws. At rest
// (its pictures' halved copies at their own size) the card is drawn layer by layer again,
// exactly as the renderer without stacks draws it.
TEST_F(DrawTest, FlippingCardStackIsKeptUntilALayerChanges) {
    const struct {
        const char* what;
        std::function<void(FlippingCard&)> change;
        bool stackRemade;
    } cases[] = {
        {"flips further", [](FlippingCard& c) { c.flip = 65; }, false},
        {"flips back", [](FlippingCard& c) { c.flip = 20; }, false},
        {"is lifted while flipping", [](FlippingCard& c) { c.scale = 1.1f; }, true},
        {"is tinted",
         [](FlippingCard& c) {
             c.tint = {1, 1, 1, 1};
         },
         true},
        {"shows another face", [](FlippingCard& c) { c.face = "Cards/KH"; }, true},
    };
    const auto expectDrawnAfresh = [this](const FlippingCard& card, const char* as) {
        SurfacePtr live(SDL_DuplicateSurface(pixels.get()));
        Show([&card](Engine& engine) { card.Build(engine); });
        EXPECT_EQ(DifferentPixels(*live, *pixels, as, "drawn afresh"), 0);
    };
    for (const auto& step : cases) {
        SCOPED_TRACE(step.what);
        FlippingCard card;
        Show([&card](Engine& engine) { card.Build(engine); }, 1920, 1080, 2);
        const TextureCache& textures = host->GetRenderer().Textures();
        const uint64_t stacks = textures.StacksMade();
        const uint64_t copies = textures.CopiesMade();
        EXPECT_EQ(stacks, 1u);
        step.change(card);
        card.Apply(*Find("Canvas/Card"));
        Draw(2);
        EXPECT_EQ(textures.StacksMade() > stacks, step.stackRemade);
        EXPECT_GT(textures.CopiesMade(), copies);  // the stack at the card's new size
        expectDrawnAfresh(card, "after the change");
    }
    SCOPED_TRACE("lands face up at rest");
    FlippingCard card;
    Show([&card](Engine& engine) { card.Build(engine); }, 1920, 1080, 2);
    card.flip = 0;
    card.Apply(*Find("Canvas/Card"));
    const uint64_t stacks = host->GetRenderer().Textures().StacksMade();
    Draw(2);
    EXPECT_EQ(host->GetRenderer().Textures().StacksMade(), stacks);
    SurfacePtr layered(SDL_DuplicateSurface(pixels.get()));
    host->GetRenderer().SetCompositing(false);
    host->GetEngine().Redraw();
    Draw();
    int different = 0;
    for (int y = 0; y < pixels->h; ++y) {
        for (int x = 0; x < pixels->w; ++x) {
            different += At(*layered, x, y) != PixelAt(x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(different, 0);
}

// Only what changed is drawn again, over the picture kept from the frame before: after each
// change the picture is the whole frame drawn afresh, pixel for pixel.
TEST_F(DrawTest, RedrawingOnlyWhatChangedGivesTheWholePicture) {
    Show([](Engine& engine) {
        Element& canvas = MakeCanvas(engine);
        AddImage(canvas, "Felt", "Themes/Default-Bg", {0, 0}, {1920, 1080});
        AddImage(canvas, "Panel", "UI/Panel-Dark", {-300, 150}, {900, 500})
            .GetComponent<Image>()
            ->SetBorder(NineSliceBorder{28, 28, 28, 28});
        const char* cards[] = {"AH", "2S", "3D", "4C", "KH"};
        for (int i = 0; i < 5; ++i) {
            const Vec2 at{-600.0f + 90.0f * static_cast<float>(i), 150};
            AddImage(canvas, "Shadow" + std::to_string(i), "Cards/Shadow-Hearts", {at.x, at.y - 5},
                     {176, 240});
            AddImage(canvas, std::string("Card") + std::to_string(i),
                     std::string("Cards/") + cards[i], at, {160, 224});
        }
        AddImage(canvas, "Turned", "Cards/QS", {500, -200}, {160, 224})
            .SetLocalRotation({0, 0, 20});
        Element& mask = canvas.CreateChild("Mask");
        mask.SetLocalPosition({-400, -300, 0});
        mask.SetSize({200, 150});
        mask.AddComponent<RectMask>();
        AddImage(mask, "Inside", "Cards/JD", {0, 0}, {320, 448});
        Element& label = canvas.CreateChild("Label");
        label.SetLocalPosition({0, 420, 0});
        label.SetSize({1200, 100});
        label.AddComponent<Text>("A long line of text that will shrink", 60.0f);
    });
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"a card moves",
         [&] {
             Find("Canvas/Card2")->SetLocalPosition({-377.3f, 190.6f, 0});
         }},
        {"a turned card turns",
         [&] {
             Find("Canvas/Turned")->SetLocalRotation({0, 0, 31});
         }},
        {"the text shrinks", [&] { Find("Canvas/Label")->GetComponent<Text>()->SetText("Short"); }},
        {"the panel fades",
         [&] {
             Find("Canvas/Panel")->GetComponent<Image>()->SetColor({1, 1, 1, 0.4f});
         }},
        {"two cards change places in the drawing order",
         [&] { Find("Canvas/Card1")->SetSiblingIndex(20); }},
        {"a card goes", [&] { Find("Canvas/Card3")->SetActive(false); }},
        {"a card comes",
         [&] {
             AddImage(*Find("Canvas"), "New", "Cards/9C", {-640, 120}, {160, 224});
         }},
        {"the mask moves",
         [&] {
             Find("Canvas/Mask")->SetLocalPosition({-330, -280, 0});
         }},
    };
    for (const auto& step : changes) {
        SCOPED_TRACE(step.what);
        step.change();
        Draw();
        SurfacePtr changed(SDL_DuplicateSurface(pixels.get()));
        host->GetEngine().Redraw();
        Draw();
        EXPECT_EQ(DifferentPixels(*changed, *pixels, "drawn over", "drawn whole"), 0);
    }
    // A lost picture (here painted over behind the renderer's back) is drawn whole on request.
    const Pixel before = PixelAt(kCentreX, kCentreY);
    SDL_SetRenderDrawColor(host->RawRenderer(), 255, 0, 0, 255);
    SDL_RenderFillRect(host->RawRenderer(), nullptr);
    host->GetEngine().Redraw();
    Draw();
    EXPECT_EQ(PixelAt(kCentreX, kCentreY), before);
}

// A table in motion, frame after frame: cards glide by fractions of a pixel, rise, flip, turn as
// they fly (a card of three layers, stacked), fade and change tint; a panel pops in over a
// window dimming behind it, a glow pulses and a score counts. Every frame drawn over the picture
// kept from the one before is the frame a second host draws whole, pixel for pixel, so no change
// of one frame is left on the screen in the next.
TEST_F(DrawTest, AnimatedTableDrawnOverFrameAfterFrameIsTheWholePicture) {
    const auto build = [](Engine& engine) {
        Element& canvas = MakeCanvas(engine);
        AddImage(canvas, "Felt", "Themes/Default-Bg", {0, 0}, {1920, 1080});
        const char* cards[] = {"AH", "2S", "3D", "4C", "KH", "QS", "JD"};
        for (int i = 0; i < 7; ++i) {
            const Vec2 at{-700.0f + 95.0f * static_cast<float>(i), -300};
            AddImage(canvas, "Shadow" + std::to_string(i), "Cards/Shadow-Hearts", {at.x, at.y - 5},
                     {176, 240});
            AddImage(canvas, "Card" + std::to_string(i), std::string("Cards/") + cards[i], at,
                     {160, 224});
        }
        Element& flying = canvas.CreateChild("Flying");
        flying.SetSize({160, 224});
        AddImage(flying, "Shadow", "Cards/Shadow-Spades", {0, 0}, {176, 240});
        AddImage(flying, "Front", "Cards/Front", {0, 0}, {160, 224});
        AddImage(flying, "Face", "Cards/9C", {0, 0}, {160, 224});
        AddImage(canvas, "Glow", "UI/Glow-Card", {400, -300}, {220, 290});
        Element& score = canvas.CreateChild("Score");
        score.SetLocalPosition({600, 420, 0});
        score.SetSize({400, 80});
        score.AddComponent<Text>("0", 50.0f);
        AddImage(canvas, "Dimmer", "", {0, 0}, {1920, 1080})
            .GetComponent<Image>()
            ->SetColor({0, 0, 0, 0});
        AddImage(canvas, "Dialog", "UI/Panel", {0, 80}, {700, 420})
            .GetComponent<Image>()
            ->SetBorder(NineSliceBorder{40, 40, 40, 40});
        AddImage(canvas, "Button", "UI/Button-Primary", {0, -20}, {300, 90})
            .GetComponent<Image>()
            ->SetBorder(NineSliceBorder{30, 30, 30, 30});
    };
    // Frame f of the motion, the same in both hosts.
    const auto animate = [](Engine& engine, int f) {
        const auto at = [&engine](const std::string& name) { return engine.FindElement(name); };
        const auto t = static_cast<float>(f);
        at("Canvas/Card1")->SetLocalPosition({-605.0f + 3.7f * t, -300.0f + 1.3f * t, 0});
        at("Canvas/Card2")
            ->SetLocalPosition({-510, -300.0f + 26.0f * std::fabs(std::sin(t / 4)), 0});
        at("Canvas/Card3")->SetLocalRotation({9 * t, 0, 0});
        at("Canvas/Card4")->SetLocalRotation({0, 12 * t, 0});
        at("Canvas/Card5")
            ->GetComponent<Image>()
            ->SetColor({1, 0.75f + 0.01f * t, 0.8f, 1.0f - 0.02f * t});
        at("Canvas/Card6")->SetLocalScale({1 + 0.013f * t, 1 + 0.013f * t, 1});
        Element* flying = at("Canvas/Flying");
        flying->SetLocalPosition({150.0f + 13.3f * t, -330.0f + 3.1f * t, 0});
        flying->SetLocalRotation({0, 0, 7.5f * t});
        at("Canvas/Glow")
            ->GetComponent<Image>()
            ->SetColor({1, 1, 0.6f, 0.3f + 0.3f * std::fabs(std::sin(t / 3))});
        at("Canvas/Score")->GetComponent<Text>()->SetText(std::to_string(f * 5));
        at("Canvas/Dimmer")->GetComponent<Image>()->SetColor({0, 0, 0, std::min(0.6f, 0.03f * t)});
        const float pop = std::min(1.0f, 0.3f + 0.045f * t);
        at("Canvas/Dialog")->SetLocalScale({pop, pop, 1});
        at("Canvas/Button")->SetLocalScale({pop, pop, 1});
    };
    Show(build, 1280, 720);
    std::unique_ptr<SdlHost> whole = HostShowing(build, 1280, 720);
    ASSERT_NE(whole, nullptr);
    for (int f = 1; f <= 30; ++f) {
        SCOPED_TRACE(testing::Message() << "frame " << f);
        animate(host->GetEngine(), f);
        animate(whole->GetEngine(), f);
        Draw();
        whole->GetEngine().Redraw();
        whole->Frame(1.0 / 60);
        SurfacePtr expected = whole->ReadPixels();
        ASSERT_NE(expected, nullptr);
        ASSERT_EQ(DifferentPixels(*pixels, *expected, "drawn over", "drawn whole"), 0);
    }
}

// A dimmed window fading in over the table and a dialog growing over it: the unchanged table
// under them is kept as a picture and copied where it shows, until something of it changes.
// After each step the picture is the frame drawn whole by a second host, pixel for pixel.
TEST_F(DrawTest, TableUnderADialogIsKeptAsAPictureUntilItChanges) {
    const auto build = [](Engine& engine) {
        Element& canvas = MakeCanvas(engine);
        AddImage(canvas, "Felt", "Themes/Default-Bg", {0, 0}, {1920, 1080});
        const char* cards[] = {"AH", "2S", "3D", "4C"};
        for (int i = 0; i < 4; ++i) {
            const Vec2 at{-600.0f + 90.0f * static_cast<float>(i), -150};
            AddImage(canvas, "Shadow" + std::to_string(i), "Cards/Shadow-Hearts", {at.x, at.y - 5},
                     {176, 240});
            AddImage(canvas, std::string("Card") + std::to_string(i),
                     std::string("Cards/") + cards[i], at, {160, 224});
        }
        AddImage(canvas, "Turned", "Cards/QS", {500, -200}, {160, 224})
            .SetLocalRotation({0, 0, 20});
        Element& label = canvas.CreateChild("Label");
        label.SetLocalPosition({0, 420, 0});
        label.SetSize({1200, 100});
        label.AddComponent<Text>("Your turn", 60.0f);
        AddImage(canvas, "Dimmer", "", {0, 0}, {1920, 1080})
            .GetComponent<Image>()
            ->SetColor({0, 0, 0, 0.05f});
        AddImage(canvas, "Dialog", "UI/Panel-Dark", {0, 50}, {600, 400})
            .GetComponent<Image>()
            ->SetBorder(NineSliceBorder{28, 28, 28, 28});
    };
    Show(build);
    std::unique_ptr<SdlHost> whole = HostShowing(build, 1920, 1080);
    ASSERT_NE(whole, nullptr);

    const auto dim = [](float alpha) {
        return [alpha](Engine& engine) {
            engine.FindElement("Canvas/Dimmer")->GetComponent<Image>()->SetColor({0, 0, 0, alpha});
        };
    };
    const struct {
        const char* what;
        std::function<void(Engine&)> change;
        bool kept;
    } steps[] = {
        {"the window dims", dim(0.1f), false},
        {"the window dims again: the table is kept", dim(0.2f), true},
        {"and again", dim(0.3f), true},
        {"the dialog grows",
         [](Engine& engine) {
             engine.FindElement("Canvas/Dialog")->SetSize({700, 480});
         },
         true},
        {"a card under the dimmed window moves",
         [](Engine& engine) {
             engine.FindElement("Canvas/Card2")->SetLocalPosition({-377.3f, -110.6f, 0});
         },
         false},
        {"the window dims", dim(0.4f), false},
        {"the window dims again", dim(0.5f), true},
        {"the turned card under it turns",
         [](Engine& engine) {
             engine.FindElement("Canvas/Turned")->SetLocalRotation({0, 0, 31});
         },
         false},
        {"the window dims", dim(0.6f), false},
        {"the window dims again", dim(0.7f), true},
        {"the text under it changes",
         [](Engine& engine) {
             engine.FindElement("Canvas/Label")->GetComponent<Text>()->SetText("Round over");
         },
         false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(host->GetEngine());
        step.change(whole->GetEngine());
        Draw();
        EXPECT_EQ(host->GetRenderer().BackdropItems() > 0, step.kept);
        whole->GetEngine().Redraw();
        whole->Frame(1.0 / 60);
        SurfacePtr expected = whole->ReadPixels();
        ASSERT_NE(expected, nullptr);
        EXPECT_EQ(DifferentPixels(*pixels, *expected, "drawn over", "drawn whole"), 0);
    }
}

// The frame's fills and copies drawn by our own blits give SDL's own picture, pixel for pixel:
// a second host where SDL draws every op draws the same scene through the same changes (each
// redrawing a few separate regions). Tints and fades are applied while copying, so a picture
// drawn at its own size is never copied for them.
TEST_F(DrawTest, OwnBlitsDrawSdlsPicture) {
    const auto build = [](Engine& engine) {
        Element& canvas = MakeCanvas(engine);
        AddImage(canvas, "Felt", "Themes/Default-Bg", {0, 0}, {1920, 1080});
        AddImage(canvas, "Panel", "UI/Panel-Dark", {-300, 150}, {900, 500})
            .GetComponent<Image>()
            ->SetBorder(NineSliceBorder{28, 28, 28, 28});
        const char* cards[] = {"AH", "2S", "3D", "4C", "KH", "QS"};
        for (int i = 0; i < 6; ++i) {
            const Vec2 at{-700.0f + 90.0f * static_cast<float>(i), 150};
            AddImage(canvas, "Shadow" + std::to_string(i), "Cards/Shadow-Hearts", {at.x, at.y - 5},
                     {176, 240});
            // At the picture's own size (copied as it is) and at half of it (a scaled copy).
            AddImage(canvas, std::string("Card") + std::to_string(i),
                     std::string("Cards/") + cards[i], at, i < 3 ? Vec2{320, 448} : Vec2{160, 224});
        }
        AddImage(canvas, "Turned", "Cards/QS", {500, -200}, {160, 224})
            .SetLocalRotation({0, 0, 20});
        Element& mask = canvas.CreateChild("Mask");
        mask.SetLocalPosition({-400, -300, 0});
        mask.SetSize({200, 150});
        mask.AddComponent<RectMask>();
        AddImage(mask, "Inside", "Cards/JD", {0, 0}, {320, 448});
        Element& label = canvas.CreateChild("Label");
        label.SetLocalPosition({0, 420, 0});
        label.SetSize({1200, 100});
        label.AddComponent<Text>("Your turn", 60.0f);
        AddImage(canvas, "Glow", "", {600, 300}, {300, 200})
            .GetComponent<Image>()
            ->SetColor({1, 0.9f, 0.4f, 0.35f});
        // Turned, so drawn by SDL between our blits: a ribbon and a badge, each under a card.
        AddImage(canvas, "Ribbon", "", {-450, 150}, {700, 60}).SetLocalRotation({0, 0, 15});
        canvas.Find("Ribbon")->GetComponent<Image>()->SetColor({0.7f, 0.1f, 0.1f, 0.8f});
        Element& badge = AddImage(canvas, "Badge", "UI/Panel-Dark", {300, 100}, {400, 260});
        badge.SetLocalRotation({0, 0, -12});
        badge.GetComponent<Image>()->SetBorder(NineSliceBorder{28, 28, 28, 28});
        AddImage(canvas, "OnTop", "Cards/9C", {320, 100}, {160, 224});
    };
    Show(build);
    std::unique_ptr<SdlHost> sdls = HostShowing(build, 1920, 1080);
    ASSERT_NE(sdls, nullptr);
    sdls->GetRenderer().SetOwnBlits(false);
    sdls->Frame(1.0 / 60);

    const auto image = [](Engine& engine, const char* path) {
        return engine.FindElement(path)->GetComponent<Image>();
    };
    const struct {
        const char* what;
        std::function<void(Engine&)> change;
    } steps[] = {
        {"first frame", [](Engine&) {}},
        {"two cards far apart are tinted",
         [&](Engine& engine) {
             image(engine, "Canvas/Card1")->SetColor({0.608f, 0.757f, 0.78f, 1});
             image(engine, "Canvas/Card4")->SetColor({1, 0.5f, 0.5f, 1});
         }},
        {"a card fades and the text fades",
         [&](Engine& engine) {
             image(engine, "Canvas/Card2")->SetColor({1, 1, 1, 0.45f});
             engine.FindElement("Canvas/Label")->GetComponent<Text>()->SetColor({1, 1, 0.6f, 0.5f});
         }},
        {"a tinted card fades and moves, the mask moves",
         [&](Engine& engine) {
             image(engine, "Canvas/Card4")->SetColor({1, 0.5f, 0.5f, 0.7f});
             engine.FindElement("Canvas/Card4")->SetLocalPosition({-270.4f, 190.6f, 0});
             engine.FindElement("Canvas/Mask")->SetLocalPosition({-330, -280, 0});
         }},
        {"the panel and the glow fade",
         [&](Engine& engine) {
             image(engine, "Canvas/Panel")->SetColor({0.8f, 0.8f, 1, 0.6f});
             image(engine, "Canvas/Glow")->SetColor({0.2f, 0.9f, 0.4f, 0.8f});
         }},
    };
    const uint64_t made = host->GetRenderer().Textures().CopiesMade();
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(host->GetEngine());
        step.change(sdls->GetEngine());
        Draw();
        sdls->Frame(1.0 / 60);
        SurfacePtr expected = sdls->ReadPixels();
        ASSERT_NE(expected, nullptr);
        EXPECT_EQ(DifferentPixels(*pixels, *expected, "by our blits", "by SDL"), 0);
    }
    EXPECT_EQ(host->GetRenderer().Textures().CopiesMade(), made);
}

// A picture of one colour (the black of a fade) stretched over the window and fading is drawn as
// a fill of its colour: the felt under it darkens by the fade's opacity, and no scaled copy of
// the window's size is made for each step of the fade.
TEST_F(DrawTest, OneColouredPictureFadingOverTheWindowIsAFill) {
    Show([](Engine& engine) {
        Element& canvas = MakeCanvas(engine);
        AddImage(canvas, "Felt", "Themes/Default-Bg", {0, 0}, {1920, 1080});
        AddImage(canvas, "Fade", "UI/Fade", {0, 0}, {1920, 1080})
            .GetComponent<Image>()
            ->SetColor({1, 1, 1, 0});
    });
    SurfacePtr felt(SDL_DuplicateSurface(pixels.get()));
    const uint64_t made = host->GetRenderer().Textures().CopiesMade();
    for (const float alpha : {0.25f, 0.5f, 0.75f, 1.0f}) {
        SCOPED_TRACE(testing::Message() << "opacity " << alpha);
        Find("Canvas/Fade")->GetComponent<Image>()->SetColor({1, 1, 1, alpha});
        Draw();
        int off = 0;
        for (int y = 0; y < pixels->h; y += 7) {
            for (int x = 0; x < pixels->w; x += 7) {
                const Pixel under = At(*felt, x, y);
                const double rest = 1 - std::round(alpha * 255) / 255;
                const Pixel expected{static_cast<int>(under.r * rest),
                                     static_cast<int>(under.g * rest),
                                     static_cast<int>(under.b * rest), 255};
                if (!Near(PixelAt(x, y), expected, 1) && ++off <= 3) {
                    ADD_FAILURE() << "at " << x << "," << y << ": " << PixelAt(x, y)
                                  << ", expected " << expected;
                }
            }
        }
        EXPECT_EQ(off, 0);
    }
    EXPECT_EQ(host->GetRenderer().Textures().CopiesMade(), made);
}

// --- resources and caches

TEST_F(DrawTest, MissingPictureDrawsNothingAndIsLoggedOnce) {
    ScopedLogCapture log;
    Show(
        [](Engine& engine) {
            AddImage(MakeCanvas(engine), "Ghost", "Cards/NoSuchCard", {0, 0}, {320, 448});
        },
        1920, 1080, 3);
    EXPECT_TRUE(IsBlack(PixelAt(kCentreX, kCentreY)));
    EXPECT_EQ(log.Sink().Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "Picture not found: Cards/NoSuchCard"));
}

// Pictures prefetched while the scene is built are drawn as if loaded on first use; a name that
// cannot be found is said once, by the prefetch; a prefetch still running when the host goes is
// waited for.
TEST_F(DrawTest, PrefetchedPicturesAreDrawnAsLoadedOnes) {
    SurfacePtr source = LoadAsset("Cards/7C");
    ASSERT_NE(source, nullptr);
    ScopedLogCapture log;
    Show([](Engine& engine) {
        engine.PrefetchPictures({"Cards/7C", "Cards/NoSuchCard", "Cards/8C"});
        Element& canvas = MakeCanvas(engine);
        AddImage(canvas, "Card", "Cards/7C", {0, 0}, {320, 448});
        AddImage(canvas, "Ghost", "Cards/NoSuchCard", {600, 0}, {320, 448});
    });
    EXPECT_TRUE(Near(PixelAt(kCentreX, kCentreY), OverBlack(At(*source, 160, 224)), 2));
    EXPECT_EQ(log.Sink().Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "Picture not found: Cards/NoSuchCard"));
    host->GetEngine().PrefetchPictures({"Cards/9C", "Cards/10C"});
    host.reset();
}

// A copy made for a paint, size or turn that is not drawn again in the next frame goes then, so a
// fading or turning picture keeps no trail of copies; one drawn again is kept as long as before.
TEST_F(DrawTest, CopiesOfAChangingPictureGoAtOnceAndStillOnesStay) {
    Show(
        [](Engine& engine) {
            Element& canvas = MakeCanvas(engine);
            AddImage(canvas, "Still", "Cards/KS", {-400, 0}, {150, 210})
                .GetComponent<Image>()
                ->SetColor({0.8f, 0.8f, 1, 1});
            AddImage(canvas, "Fading", "Cards/QH", {0, 0}, {150, 210});
            AddImage(canvas, "Turning", "Cards/JD", {400, 0}, {150, 210});
        },
        1920, 1080, 2);
    TextureCache& textures = host->GetRenderer().Textures();
    const size_t before = textures.ScaledCopyCount();  // one for each card
    for (int i = 1; i <= 40; ++i) {
        Find("Canvas/Fading")->GetComponent<Image>()->SetColor({1, 1, 1, 1 - 0.02f * i});
        Find("Canvas/Turning")->SetLocalRotation({0, 0, 3.0f * static_cast<float>(i)});
        Draw();
        // The copies from before, and for each changing card this frame's and the last frame's.
        EXPECT_LE(textures.ScaledCopyCount(), before + 4) << "frame " << i;
    }
    Find("Canvas/Still")->SetActive(false);
    const auto redraw = [this](uint64_t frames) {
        for (uint64_t i = 0; i < frames; ++i) {
            host->GetEngine().Redraw();
            Draw();
        }
    };
    redraw(TextureCache::kUnusedFrames - 1);
    EXPECT_EQ(textures.ScaledCopyCount(), 3u);  // the still card's copy is not drawn, but kept
    redraw(2);
    EXPECT_EQ(textures.ScaledCopyCount(), 2u);
}

TEST_F(DrawTest, CachesKeepWhatIsDrawnAndDropWhatIsNoLonger) {
    Show(
        [](Engine& engine) {
            Element& canvas = MakeCanvas(engine);
            AddImage(canvas, "Card", "Cards/KS", {0, 0}, {150, 210});
            canvas.CreateChild("Label").AddComponent<Text>("Score 10", 40.0f);
        },
        1920, 1080, 5);
    TextureCache& textures = host->GetRenderer().Textures();
    TextCache& texts = host->GetRenderer().Texts();
    EXPECT_EQ(texts.Size(), 1u);
    EXPECT_EQ(textures.ScaledCopyCount(), 1u);  // software: the card is scaled once, then copied

    // Fading text keeps its texture; new text adds one.
    Find("Canvas/Label")->GetComponent<Text>()->SetColor({1, 1, 1, 0.5f});
    Draw();
    EXPECT_EQ(texts.Size(), 1u);
    Find("Canvas/Label")->GetComponent<Text>()->SetText("Score 20");
    Find("Canvas/Card")->SetSize({320, 448});
    Draw();
    EXPECT_EQ(texts.Size(), 2u);

    // Copies age by the frames drawn: a still screen that draws nothing keeps them.
    Draw(static_cast<int>(std::max(TextCache::kUnusedFrames, TextureCache::kUnusedFrames)) + 2);
    EXPECT_EQ(texts.Size(), 2u);
    for (uint64_t i = 0; i < std::max(TextCache::kUnusedFrames, TextureCache::kUnusedFrames) + 2;
         ++i) {
        host->GetEngine().Redraw();
        Draw();
    }
    EXPECT_EQ(texts.Size(), 1u);
    EXPECT_EQ(textures.ScaledCopyCount(), 0u);  // drawn at its own size now
}

}  // namespace
}  // namespace Platform::Sdl::Testing
