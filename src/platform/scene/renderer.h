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
};

}  // namespace Platform
