#pragma once
// Pixel operations on ARGB8888 surfaces (straight alpha), the layout the backend keeps pictures
// and text in.

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/scene/geometry.h"
#include "platform/sdl/compositor.h"
#include "platform/sdl/sdl_handles.h"

namespace Platform::Sdl {

uint32_t* Row(SDL_Surface& surface, int y);

// A rectangle of fully opaque pixels, the largest or at most three rows short of it (empty when
// there is none).
SDL_Rect OpaqueCore(SDL_Surface& surface);

// The colour every pixel of the surface has, if they all have the same.
std::optional<uint32_t> UniformColour(SDL_Surface& surface);

// Multiplies every pixel of the rows [begin, end) by the paint, as SDL's colour and alpha
// modulation do while copying.
void ModulateRows(SDL_Surface& surface, const Paint& paint, int begin, int end);

// The whole pixels covered by a `size` rectangle turned clockwise by `degrees` about its middle,
// which lies at `centre`.
SDL_Rect TurnedBounds(Vec2 size, double degrees, Vec2 centre);

// The pixels of what a TurnPlan draws (`region` of a picture to `size`, turned clockwise by
// `degrees` about its middle at `centre`) that surely come out fully opaque, given `core`, a
// rectangle of opaque pixels of the picture; none when there are none to be sure of.
std::optional<SDL_Rect> TurnedOpaqueArea(const SDL_Rect& core, const SDL_Rect& region, Vec2 size,
                                         double degrees, Vec2 centre);

// A region of a picture scaled to `size` and turned clockwise by `degrees` about its middle at
// `centre`, sampled bilinearly with colours weighted by opacity, into `target`, which covers
// TurnedBounds (every pixel of it is written: clear where the picture does not reach). Planned
// once and written a band of rows at a time, on any thread (the rows are independent), so that
// the turns of a whole frame can be shared out among the row workers together: one card's turn
// alone is too small to share. Both surfaces must outlive the plan.
class TurnPlan {
public:
    TurnPlan(SDL_Surface& target, SDL_Surface& source, const SDL_Rect& region, Vec2 size,
             double degrees, Vec2 centre);
    // The rows and pixels written (none when nothing is to be drawn).
    int Rows() const { return bounds.h; }
    int Width() const { return bounds.w; }
    size_t Pixels() const { return static_cast<size_t>(bounds.w) * static_cast<size_t>(bounds.h); }
    void WriteRows(int begin, int end) const;

private:
    static constexpr double kOne = 65536;  // 16.16 fixed point
    SDL_Surface* target;
    SDL_Rect region;
    Vec2 size;
    Vec2 centre;
    SDL_Rect bounds;
    double cosine = 1;
    double sine = 0;
    // Source pixels per picture unit along its own axes.
    double scaleX = 1;
    double scaleY = 1;
    // Source position (16.16, pixel centres at .5 removed) per screen step.
    int64_t stepX = 0;
    int64_t stepY = 0;
    const uint8_t* pixels = nullptr;
    ptrdiff_t pitch = 0;
};

// Draws the `at.w` x `at.h` pixels of `source` from `from` over `target` at `at` (straight
// alpha "over", as a blended copy draws), with the paint multiplied in as SDL's colour and alpha
// modulation do. Pixels outside the target are left out. The rows are shared among the row
// workers (a stack of a card's layers is composed of three such draws).
void DrawOver(SDL_Surface& target, const SDL_Rect& at, SDL_Surface& source, SDL_Point from,
              const Paint& paint);

// Half the size, each pixel the average of a 2x2 block. Colours are weighted by opacity, so the
// transparent black around a card's rounded corners does not darken its edge.
SurfacePtr Halve(SDL_Surface& source);

}  // namespace Platform::Sdl
