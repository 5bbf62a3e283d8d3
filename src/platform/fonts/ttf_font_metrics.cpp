/*
 * Measures and wraps text with SDL_ttf fonts taken from a FontSet. Measure picks a pixel size,
 * converts the wrap width to that size, lets BreakLines split the text, then scales the widest
 * line and the stacked height back to the requested size. LineHeight scales in the same way, so
 * the two agree for sizes that are rounded or capped.
 */
#include "platform/fonts/ttf_font_metrics.h"

#include <algorithm>
#include <cmath>

namespace Platform::Fonts {
namespace {

bool IsBreak(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Bytes taken by the first `count` characters of UTF-8 text.
size_t BytesOf(std::string_view text, int count) {
    // Steps over a lead byte and then its continuation bytes (10xxxxxx). For "aéb" and count 2 the
    // result is 3, since é takes two bytes.
    size_t at = 0;
    for (int taken = 0; at < text.size() && taken < count; ++taken) {
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) {
            ++at;
        }
    }
    return at;
}

std::string_view TrimEnd(std::string_view text) {
    while (!text.empty() && IsBreak(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string_view TrimStart(std::string_view text) {
    while (!text.empty() && IsBreak(text.front())) {
        text.remove_prefix(1);
    }
    return text;
}

int WidthOf(TTF_Font* font, std::string_view line) {
    int width = 0;
    // SDL_ttf needs a terminated string, which a view into a longer text is not. A failed
    // measurement counts as width 0, so BreakLines leaves such a paragraph whole.
    const std::string text(line);
    return TTF_SizeUTF8(font, text.c_str(), &width, nullptr) == 0 ? width : 0;
}

}  // namespace

std::vector<std::string> TtfFontMetrics::BreakLines(TTF_Font* font, std::string_view text,
                                                    int wrapWidth) {
    std::vector<std::string> lines;
    size_t start = 0;
    // The <= lets an empty text, or the end after a final newline, still give one empty line, so
    // lines is never empty and Measure can subtract 1 from its size.
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        std::string_view paragraph = text.substr(start, end - start);
        start = end + 1;
        if (wrapWidth <= 0 || WidthOf(font, paragraph) <= wrapWidth) {
            lines.emplace_back(paragraph);
            continue;
        }
        while (!paragraph.empty()) {
            int extent = 0;
            int count = 0;
            const std::string rest(paragraph);
            TTF_MeasureUTF8(font, rest.c_str(), wrapWidth, &extent, &count);
            // SDL_ttf counts characters, the cut needs bytes. At least one character is taken even
            // when none fits, otherwise the loop would never end.
            const size_t fits = std::max<size_t>(BytesOf(paragraph, std::max(count, 1)), 1);
            if (fits >= paragraph.size()) {
                lines.emplace_back(paragraph);
                break;
            }
            // Back to the last space that fits; a word wider than the width breaks where it is.
            size_t cut = fits;
            // Starts at the first byte that does not fit, so a space just there still lets the
            // whole word before it stay. For "ab cd" with fits 4, the search stops at 2 and gives
            // "ab", then "cd". Stopping above 0 keeps the cut from being empty.
            for (size_t i = fits; i > 0; --i) {
                if (IsBreak(paragraph[i])) {
                    cut = i;
                    break;
                }
            }
            lines.emplace_back(TrimEnd(paragraph.substr(0, cut)));
            paragraph = TrimStart(paragraph.substr(cut));
        }
    }
    return lines;
}

TTF_Font* TtfFontMetrics::Font(FontStyle style, float fontSize) const {
    const int pixels = std::clamp(static_cast<int>(std::lround(fontSize)), 1, kMaxPixelSize);
    return fonts.Get(FontResource(style), pixels);
}

Vec2 TtfFontMetrics::Measure(std::string_view text, FontStyle style, float fontSize,
                             float wrapWidth) const {
    TTF_Font* font = Font(style, fontSize);
    if (font == nullptr || text.empty()) {
        return {};
    }
    // Sizes beyond the largest font are measured at it and scaled.
    const float scale = fontSize / static_cast<float>(std::min(
                                       static_cast<int>(std::lround(fontSize)), kMaxPixelSize));
    // At font size 2048 the text is measured at 1024 with scale 2, so a wrap width of 600 becomes
    // 300. The minimum of 1 matters because 0 would turn wrapping off.
    const int wrap = wrapWidth > 0 ? std::max(1, static_cast<int>(wrapWidth / scale)) : 0;
    const std::vector<std::string> lines = BreakLines(font, text, wrap);
    int widest = 0;
    for (const std::string& line : lines) {
        widest = std::max(widest, WidthOf(font, line));
    }
    // The first line counts with its full font height, each further one with the line skip.
    const int height =
        TTF_FontHeight(font) + static_cast<int>(lines.size() - 1) * TTF_FontLineSkip(font);
    return Vec2{static_cast<float>(widest), static_cast<float>(height)} * scale;
}

float TtfFontMetrics::LineHeight(FontStyle style, float fontSize) const {
    TTF_Font* font = Font(style, fontSize);
    if (font == nullptr) {
        return 0;
    }
    return static_cast<float>(TTF_FontLineSkip(font)) * fontSize /
           static_cast<float>(std::min(static_cast<int>(std::lround(fontSize)), kMaxPixelSize));
}

}  // namespace Platform::Fonts
