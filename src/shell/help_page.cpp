/*
 * Turns plain help text into blocks and blocks into a column of labels. ParseHelpPage walks the
 * lines once and picks each one's kind from its indentation, its inner spaces and the blank lines
 * around it. BuildHelpPage then places the blocks from the top down, measuring each label before
 * it places the next, and sizes the page from the total. The two steps share only the HelpBlock
 * list, so parsing needs no scene.
 */
#include "shell/help_page.h"

#include <algorithm>

#include "effects/screen_helpers.h"
#include "platform/scene/text.h"

namespace Shell {

using Platform::Element;
using Kind = HelpBlock::Kind;

namespace {

constexpr size_t kLongestHeading = 48;
constexpr size_t kColumnGap = 2;  // spaces that split a row into its two columns
constexpr float kIndent = 48;
constexpr float kKeyColumn = 260;
constexpr float kBlockGap = 24;  // before a block after a blank line
constexpr float kLineGap = 6;    // between the lines of one block

const Effects::TextStyle kTitleStyle{.size = 46,
                                     .color = Effects::kInkColour,
                                     .font = Platform::FontStyle::Bold,
                                     .alignment = Platform::TextAlignment::UpperLeft};
const Effects::TextStyle kHeadingStyle{.size = 36,
                                       .color = {0.45f, 0.22f, 0.05f, 1},
                                       .font = Platform::FontStyle::Bold,
                                       .alignment = Platform::TextAlignment::UpperLeft};
const Effects::TextStyle kBodyStyle{
    .size = 30, .color = Effects::kInkColour, .alignment = Platform::TextAlignment::UpperLeft};
const Effects::TextStyle kKeyStyle{.size = 30,
                                   .color = Effects::kInkColour,
                                   .font = Platform::FontStyle::Bold,
                                   .alignment = Platform::TextAlignment::UpperLeft};

// Strips carriage returns too, so text with Windows line ends parses the same. The result is a
// view into the argument and lives no longer than its text.
std::string_view Trim(std::string_view line) {
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const size_t last = line.find_last_not_of(" \t\r");
    return line.substr(first, last - first + 1);
}

// Splits at each newline and keeps empty lines, which the parser needs as separators. "a\n" gives
// "a" and an empty line; empty text gives one empty line. The last line has no newline to find, so
// its end is held to the text's size.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The line must not be empty, as back() needs a character; the parser has dropped blank lines by
// then. The length is counted in bytes.
bool LooksLikeHeading(std::string_view line) {
    const char last = line.back();
    return line.size() <= kLongestHeading && last != '.' && last != ':' && last != ',';
}

}  // namespace

std::vector<HelpBlock> ParseHelpPage(std::string_view text) {
    std::vector<HelpBlock> blocks;
    const std::vector<std::string_view> lines = Lines(text);
    bool blankBefore = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string_view raw = lines[i];
        const std::string_view line = Trim(raw);
        if (line.empty()) {
            // Blank lines ahead of the title leave this false, so the page does not start with a
            // gap.
            blankBefore = !blocks.empty();
            continue;
        }
        HelpBlock block;
        block.spaced = blankBefore;
        block.text = std::string(line);
        const bool textFollows = i + 1 < lines.size() && !Trim(lines[i + 1]).empty();
        // Searched in the trimmed line, so spaces at either end do not make a row.
        const size_t gap = line.find(std::string(kColumnGap, ' '));
        // The order of the tests matters. Indentation comes before the gap, so a worked example
        // with wide spaces stays in one piece; the gap comes before the heading, so a short first
        // row of a table is not taken for one.
        if (blocks.empty()) {
            block.kind = Kind::Title;
        } else if (raw.front() == ' ' || raw.front() == '\t') {
            block.kind = Kind::Indented;
        } else if (gap != std::string_view::npos) {
            block.kind = Kind::Row;
            // In "Space       select the card" the gap is at 5: the text becomes "Space", and
            // trimming the rest leaves "select the card".
            block.text = std::string(Trim(line.substr(0, gap)));
            block.detail = std::string(Trim(line.substr(gap)));
        } else if (blankBefore && textFollows && LooksLikeHeading(line)) {
            block.kind = Kind::Heading;
        }
        blocks.push_back(std::move(block));
        blankBefore = false;
    }
    return blocks;
}

Element& BuildHelpPage(Element& parent, const std::vector<HelpBlock>& blocks, float width,
                       float minimumHeight) {
    Element& page = parent.CreateChild("Page");
    // Laid out from the top down in a holder, then centred in a page of the measured height.
    Element& column = page.CreateChild("Text");
    // Runs downwards from 0 into negative numbers. Blocks 40 and 30 tall with a blank line between
    // them take it to -46, -70 and -106, so the page measures 106.
    float y = 0;
    auto place = [&column, &y](const std::string& text, const Effects::TextStyle& style, float x,
                               float labelWidth) {
        // Made with no height first: the wrapped text can be measured only once the label has its
        // width. The position is the label's centre, hence the halves.
        Element& label = Effects::Label(column, text, style, {}, {labelWidth, 0});
        const float height = label.GetComponent<Platform::Text>()->MeasuredSize().y;
        label.SetSize({labelWidth, height});
        label.SetLocalPosition({x + labelWidth / 2, y - height / 2, 0});
        return height;
    };
    for (const HelpBlock& block : blocks) {
        if (block.spaced) {
            y -= kBlockGap;
        }
        float height = 0;
        switch (block.kind) {
            case Kind::Title:
                height = place(block.text, kTitleStyle, 0, width);
                break;
            case Kind::Heading:
                height = place(block.text, kHeadingStyle, 0, width);
                break;
            case Kind::Paragraph:
                height = place(block.text, kBodyStyle, 0, width);
                break;
            case Kind::Indented:
                height = place(block.text, kBodyStyle, kIndent, width - kIndent);
                break;
            case Kind::Row:
                // Both cells start at the same y, since place() does not move it; the taller one
                // decides where the next block begins.
                height = std::max(place(block.text, kKeyStyle, 0, kKeyColumn),
                                  place(block.detail, kBodyStyle, kKeyColumn, width - kKeyColumn));
                break;
        }
        y -= height + kLineGap;
    }
    const float height = std::max(-y, minimumHeight);
    page.SetSize({width, height});
    // Puts the column's origin at the page's top left corner, which the labels' positions are
    // counted from.
    column.SetLocalPosition({-width / 2, height / 2, 0});
    return page;
}

}  // namespace Shell
