#pragma once
// Image: draws a sprite (a resource name such as "Themes/Default-Bg"), tinted, over its element's
// rectangle, and is what pointers hit (when it is a raycast target, the default). An optional
// nine-slice border, in sprite pixels, keeps a panel's corners unscaled. A transparent image still
// catches pointers, which makes an invisible touch surface.
//
// The fill amount (0..1, default 1) draws only that part of the image from its left edge, the
// rest of the picture cut off rather than squeezed: level and progress bars. It does not change
// what pointers hit.

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "platform/scene/behaviour.h"
#include "platform/scene/geometry.h"

namespace Platform {

struct NineSliceBorder {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
    friend bool operator==(const NineSliceBorder&, const NineSliceBorder&) = default;
};

class Image : public Behaviour {
public:
    Image() = default;
    explicit Image(std::string sprite, Color color = Color::White())
        : sprite(std::move(sprite)), color(color) {}

    const std::string& Sprite() const { return sprite; }
    void SetSprite(std::string value) { sprite = std::move(value); }
    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }
    const std::optional<NineSliceBorder>& Border() const { return border; }
    void SetBorder(std::optional<NineSliceBorder> value) { border = value; }
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float value) { fillAmount = std::clamp(value, 0.0f, 1.0f); }

private:
    std::string sprite;
    Color color = Color::White();
    bool raycastTarget = true;
    std::optional<NineSliceBorder> border;
    float fillAmount = 1;
};

}  // namespace Platform
