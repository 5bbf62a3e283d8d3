#pragma once
// Text: a string drawn inside its element's rectangle with a font (regular or bold), a font size
// (canvas units), a colour and an alignment. Lines wrap at the element's width unless wrapping is
// off, and break at newlines. The backend draws text at the pixel size it shows on the screen, so
// it stays sharp at any window scale; font_metrics.h measures it the same way. Text never catches
// pointers, so labels do not swallow taps meant for what lies under them.

#include <cstdint>
#include <string>
#include <utility>

#include "platform/scene/behaviour.h"
#include "platform/scene/geometry.h"

namespace Platform {

enum class FontStyle : int32_t { Regular = 0, Bold = 1 };

enum class TextAlignment : int32_t {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

class Text : public Behaviour {
public:
    Text() = default;
    explicit Text(std::string text, float fontSize = 36)
        : text(std::move(text)), fontSize(fontSize) {}

    const std::string& GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }
    float FontSize() const { return fontSize; }
    void SetFontSize(float value) { fontSize = value; }
    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }
    TextAlignment Alignment() const { return alignment; }
    void SetAlignment(TextAlignment value) { alignment = value; }
    // The size the text takes, canvas units: wrapped at the element's width when it wraps (see
    // font_metrics.h); zero with no font metrics.
    Vec2 MeasuredSize() const;
    FontStyle Font() const { return font; }
    void SetFont(FontStyle value) { font = value; }
    bool Wrap() const { return wrap; }
    void SetWrap(bool value) { wrap = value; }

private:
    std::string text;
    float fontSize = 36;
    Color color = Color::White();
    TextAlignment alignment = TextAlignment::MiddleCenter;
    FontStyle font = FontStyle::Regular;
    bool wrap = true;
};

}  // namespace Platform
