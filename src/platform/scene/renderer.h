#pragma once
// Renderer: the drawing backend. The engine builds the frame's draw list (draw_list.h) in the
// drawing phase of every frame and hands it over; the SDL backend rasterises it, the headless one
// may keep it for tests.

#include <string>
#include <vector>

#include "platform/scene/draw_list.h"

namespace Platform {

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void Draw(const DrawFrame& frame) = 0;
    // The picture drawn so far may be gone (a window uncovered or resized): a backend that draws
    // only what changed draws the whole next frame.
    virtual void Forget() {}
    // Pictures the screen is about to show: a backend may start loading them now, so the frame
    // that first shows them does not wait for them.
    virtual void Prefetch(std::vector<std::string> sprites) { (void)sprites; }
};

}  // namespace Platform
