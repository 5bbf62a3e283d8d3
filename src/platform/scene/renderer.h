#pragma once
// Renderer: the drawing backend. The engine builds the frame's draw list (draw_list.h) in the
// drawing phase of every frame and hands it over; the SDL backend rasterises it, the headless one
// may keep it for tests.

#include "platform/scene/draw_list.h"

namespace Platform {

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void Draw(const DrawFrame& frame) = 0;
    // The picture drawn so far may be gone (a window uncovered or resized): a backend that draws
    // only what changed draws the whole next frame.
    virtual void Forget() {}
};

}  // namespace Platform
