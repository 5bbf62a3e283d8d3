#pragma once
// Text: a string drawn inside its element's rectangle with a font size (canvas units), a colour
// and an alignment. Text never catches pointers, so labels do not swallow taps meant for what lies
// under them.

#include <cstdint>
#include <string>
#include <utility>

#include "platform/scene/behaviour.h"
#include "platform/scene/geometry.h"

namespace Platform {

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

private:
    std::string text;
    float fontSize = 36;
    Color color = Color::White();
    TextAlignment alignment = TextAlignment::MiddleCenter;
};

}  // namespace Platform
