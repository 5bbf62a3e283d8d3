#pragma once
// The draw list: what a frame shows, as a pure function of the element tree, so a backend only
// rasterises and tests can check what would be drawn.
//
// CollectDrawList(root) walks the tree in drawing order (an element before its children, siblings
// in order, components in the order added) and gives one item per enabled Image and Text of every
// active element that is not waiting to be destroyed. Each item carries:
// - `transform`: the element's world transform seen orthographically (canvas units, y up), to be
//   applied to the element's rectangle centred on the origin, of `size`;
// - `color`: the tint with the accumulated opacity multiplied into alpha (canvas groups and
//   highlight glows down the tree); fully transparent subtrees are left out;
// - `clip`: the intersection of the rectangles of enclosing RectMasks, when there are any.
// A Highlight's glow scale enlarges its element's subtree about the element's centre.
// Open dialogs (modal_stack.h) are drawn after everything else under the root, bottom dialog
// first, whatever their place among their siblings, and no mask around their opener clips them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/geometry.h"
#include "platform/scene/image.h"
#include "platform/scene/text.h"

namespace Platform {

class Element;
class Engine;

enum class DrawKind : int32_t { Image = 0, Text = 1 };

struct DrawItem {
    DrawKind kind = DrawKind::Image;
    const Element* element = nullptr;
    Affine2 transform;
    Vec2 size;
    Color color;
    std::string sprite;
    std::optional<NineSliceBorder> border;
    float fill = 1;  // images: the part drawn, from the left edge
    std::string text;
    float fontSize = 0;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    FontStyle font = FontStyle::Regular;
    bool wrap = true;
    std::optional<Rect> clip;

    friend bool operator==(const DrawItem&, const DrawItem&) = default;
};

std::vector<DrawItem> CollectDrawList(const Element& root);

// One canvas of a frame: its items in canvas units and the map to screen pixels.
struct CanvasLayer {
    const Element* root = nullptr;
    Affine2 canvasToScreen;
    Rect referenceRect;  // the letterbox rectangle on screen, pixels, top-left corner
    std::vector<DrawItem> items;

    friend bool operator==(const CanvasLayer&, const CanvasLayer&) = default;
};

// Two equal frames show the same picture.
struct DrawFrame {
    Vec2 screenSize;
    std::vector<CanvasLayer> layers;  // in drawing order

    friend bool operator==(const DrawFrame&, const DrawFrame&) = default;
};

DrawFrame BuildDrawFrame(const Engine& engine);

}  // namespace Platform
