/*
 * Checks how text is measured, both through the engine's font metrics and through Text components
 * sized by their element. Expected sizes are worked out from a one-line measure and the line
 * height rather than written as fixed numbers. A width limit of 0 in Measure means no wrapping.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/headless/headless_host.h"
#include "platform/scene/engine.h"

namespace Platform {
namespace {

class TextMetricsTest : public ::testing::Test {
protected:
    // The body runs after the members below are initialised, so the root already exists here.
    TextMetricsTest() { canvas.AddComponent<Canvas>(); }

    Text& Label(const std::string& text, float width, float fontSize) {
        Element& element = canvas.CreateChild("Label");
        element.SetSize({width, 40});
        return element.AddComponent<Text>(text, fontSize);
    }

    Headless::HeadlessHost host;
    Element& canvas = host.GetEngine().CreateRoot("Canvas");
};

TEST_F(TextMetricsTest, WrappedTextIsAsTallAsItsLinesAndNoWiderThanItsElement) {
    const FontMetrics& metrics = *host.GetEngine().Fonts();
    const float line = metrics.LineHeight(FontStyle::Regular, 30);
    ASSERT_GT(line, 30);  // the font's line spacing is more than its size
    const Vec2 oneLine = metrics.Measure("Draw a card", FontStyle::Regular, 30, 0);
    EXPECT_GT(oneLine.x, 100);

    const std::string rules =
        "Draw a card from the deck or take the top of the discard pile, lay your melds and "
        "end your turn with a discard.";
    Text& help = Label(rules, 400, 30);
    const Vec2 wrapped = help.MeasuredSize();
    EXPECT_LE(wrapped.x, 400);
    EXPECT_GT(wrapped.x, 300);  // lines are filled before they break
    // Line count from the height, rounded to the nearest whole: three line heights above a single
    // line give 3.5, cut to 3, plus 1 makes 4 lines.
    const int lines = static_cast<int>((wrapped.y - oneLine.y) / line + 0.5f) + 1;
    EXPECT_GE(lines, 4);
    EXPECT_FLOAT_EQ(wrapped.y, oneLine.y + static_cast<float>(lines - 1) * line);

    // Twice as wide, at most about half the lines.
    help.GetElement().SetSize({800, 40});
    // Whole-number division: 5 lines at 400 units allow 2 extra lines here, so at most 3.
    EXPECT_LE(help.MeasuredSize().y, oneLine.y + static_cast<float>(lines / 2) * line);
    // Not wrapping, it is one line however narrow its element.
    help.SetWrap(false);
    EXPECT_FLOAT_EQ(help.MeasuredSize().y, oneLine.y);
    // Newlines always break; bold is wider.
    EXPECT_FLOAT_EQ(metrics.Measure("A\nB\nC", FontStyle::Regular, 30, 0).y, oneLine.y + 2 * line);
    EXPECT_GT(metrics.Measure("Draw a card", FontStyle::Bold, 30, 0).x, oneLine.x);
    // Size scales the measure.
    const Vec2 large = metrics.Measure("Draw a card", FontStyle::Regular, 60, 0);
    EXPECT_NEAR(large.x / oneLine.x, 2, 0.1f);
    EXPECT_EQ(metrics.Measure("", FontStyle::Regular, 30, 100), (Vec2{}));
}

TEST_F(TextMetricsTest, AWordWiderThanTheWidthBreaksWhereItReachesIt) {
    const FontMetrics& metrics = *host.GetEngine().Fonts();
    const Vec2 word = metrics.Measure("Unbelievablylongword", FontStyle::Regular, 30, 0);
    const Vec2 broken = metrics.Measure("Unbelievablylongword", FontStyle::Regular, 30, word.x / 3);
    EXPECT_LE(broken.x, word.x / 3);
    // Pieces no wider than a third of the word need at least three lines, hence two line heights
    // on top of the first.
    EXPECT_GE(broken.y, word.y + 2 * metrics.LineHeight(FontStyle::Regular, 30));
}

}  // namespace
}  // namespace Platform
