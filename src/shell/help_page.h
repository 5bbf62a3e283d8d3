#pragma once
// HelpPage: a page of the help text (assets/Help/<page>.txt) laid out for the instructions
// dialog. The text is plain, and its shape says what each line is:
// - the first line is the page's title;
// - a short line after a blank line, with text under it and no closing stop, is a heading;
// - a line that starts with spaces is set in from the left (worked examples, sub-points);
// - a line whose words are split by a run of spaces ("Space       select the card") is a row of
//   a two-column table (the keys);
// - any other line is a paragraph, wrapped to the page's width. Blank lines separate blocks.
// The page is a column of labels as tall as its text measures (never less than asked for),
// first block at its top.

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/element.h"

namespace Shell {

struct HelpBlock {
    enum class Kind { Title, Heading, Paragraph, Indented, Row };
    Kind kind = Kind::Paragraph;
    std::string text;
    std::string detail;   // a row's second column
    bool spaced = false;  // a blank line before it

    friend bool operator==(const HelpBlock&, const HelpBlock&) = default;
};

std::vector<HelpBlock> ParseHelpPage(std::string_view text);

// The page of `blocks`, `width` wide and at least `minimumHeight` tall, under `parent`.
Platform::Element& BuildHelpPage(Platform::Element& parent, const std::vector<HelpBlock>& blocks,
                                 float width, float minimumHeight);

}  // namespace Shell
