/*
 * Turns affine maps and element rectangles into the centred, turned quads and whole-pixel
 * rectangles that copies are drawn with. A map from ElementToScreen goes into QuadOf; IsUpright
 * then separates quads fit for SnapEdges or SnapKeepingSize from the turned ones QuantisedTurn is
 * for. NineSlice, CropToFill and AlignText work before that step, in local space with y up and the
 * origin at the element's centre, so their rectangles still need mapping to the screen. No
 * function keeps state.
 */
#include "platform/sdl/draw_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace Platform::Sdl {
namespace {

constexpr double kUprightDegrees = 0.01;

float Determinant(const Affine2& m) {
    return m.a * m.d - m.b * m.c;
}

}  // namespace

Affine2 ElementToScreen(const Affine2& canvasToScreen, const Affine2& elementToCanvas) {
    const Affine2 map = canvasToScreen * elementToCanvas;
    // The canvas map itself flips y; only a reflection beyond it mirrors the picture.
    if (Determinant(map) * Determinant(canvasToScreen) < 0) {
        // Multiplied on the right, so local x is negated before the map applies. With a canvas
        // determinant of -1 and an element determinant of -0.5 the map has 0.5, the product is
        // negative and the flip is made. An edge-on element gives zero and passes unchanged.
        return map * Affine2{-1, 0, 0, 1, 0, 0};
    }
    return map;
}

ScreenQuad QuadOf(const Affine2& m, const Rect& local) {
    const Vec2 axisX{m.a, m.b};
    // The picture's rows run down the screen, against the local y axis.
    const Vec2 down{-m.c, -m.d};
    const double angle = std::atan2(axisX.y, axisX.x);
    // The unit vector a quarter turn clockwise from the x axis on the screen. Projecting the down
    // vector onto it drops the shear: with axisX (2, 0) and down (-1, 2) the height factor is 2,
    // the sideways -1 being ignored.
    const Vec2 across{static_cast<float>(-std::sin(angle)), static_cast<float>(std::cos(angle))};
    // The floor of zero keeps the size from going negative if the map passed in still reflects.
    const float height = std::max(0.0f, down.x * across.x + down.y * across.y);
    ScreenQuad quad;
    quad.centre = m.Apply({local.x + local.width / 2, local.y + local.height / 2});
    quad.size = {axisX.Length() * local.width, height * local.height};
    quad.angle = angle * 180.0 / std::numbers::pi;
    return quad;
}

bool IsUpright(const ScreenQuad& quad) {
    return std::fabs(quad.angle) < kUprightDegrees;
}

// The size follows from the rounded edges, so it can vary with position: a width of 5.4 centred on
// 10 spans 7 to 13, but centred on 10.4 it spans 8 to 13.
SDL_Rect SnapEdges(const ScreenQuad& quad) {
    const int left = static_cast<int>(std::lround(quad.centre.x - quad.size.x / 2));
    const int top = static_cast<int>(std::lround(quad.centre.y - quad.size.y / 2));
    const int right = static_cast<int>(std::lround(quad.centre.x + quad.size.x / 2));
    const int bottom = static_cast<int>(std::lround(quad.centre.y + quad.size.y / 2));
    return {left, top, right - left, bottom - top};
}

ScreenQuad QuantisedTurn(const ScreenQuad& quad) {
    // Both step counts are powers of two, so the rounded values are exact in binary and equal
    // turns compare equal. An angle of 10.02 becomes 321/32, or 10.03125.
    constexpr double kAngleSteps = 32;  // per degree
    constexpr float kSizeSteps = 64;    // per pixel
    ScreenQuad turn;
    turn.centre = {std::round(quad.centre.x), std::round(quad.centre.y)};
    turn.size = {std::round(quad.size.x * kSizeSteps) / kSizeSteps,
                 std::round(quad.size.y * kSizeSteps) / kSizeSteps};
    turn.angle = std::round(quad.angle * kAngleSteps) / kAngleSteps;
    return turn;
}

SDL_Rect SnapKeepingSize(const ScreenQuad& quad) {
    const int width = static_cast<int>(std::lround(quad.size.x));
    const int height = static_cast<int>(std::lround(quad.size.y));
    // Half the width is taken in floating point: 5 pixels centred on 10.6 start at 8.1, which
    // rounds to 8, where an integer half would give 9.
    return {static_cast<int>(std::lround(quad.centre.x - static_cast<float>(width) / 2)),
            static_cast<int>(std::lround(quad.centre.y - static_cast<float>(height) / 2)), width,
            height};
}

std::vector<NineSlicePiece> NineSlice(SDL_Point textureSize, const NineSliceBorder& border,
                                      Vec2 size) {
    // Texture borders, clamped so that opposite borders never overlap in the texture.
    const auto fit = [](float first, float second, float extent) {
        first = std::max(first, 0.0f);
        second = std::max(second, 0.0f);
        const float total = first + second;
        if (total > extent && total > 0) {
            // Both shrink by one factor: borders of 30 and 10 in an extent of 20 become 15 and 5.
            return std::pair{first * extent / total, second * extent / total};
        }
        return std::pair{first, second};
    };
    const auto [left, right] = fit(border.left, border.right, static_cast<float>(textureSize.x));
    const auto [top, bottom] = fit(border.top, border.bottom, static_cast<float>(textureSize.y));
    // The same borders in the element, shrunk when the rectangle is smaller than they are.
    const auto [localLeft, localRight] = fit(left, right, size.x);
    const auto [localBottom, localTop] = fit(bottom, top, size.y);

    const int sourceX[4] = {0, static_cast<int>(std::lround(left)),
                            textureSize.x - static_cast<int>(std::lround(right)), textureSize.x};
    const int sourceY[4] = {0, static_cast<int>(std::lround(top)),
                            textureSize.y - static_cast<int>(std::lround(bottom)), textureSize.y};
    const float localX[4] = {-size.x / 2, -size.x / 2 + localLeft, size.x / 2 - localRight,
                             size.x / 2};
    // Top to bottom, like the texture rows.
    const float localY[4] = {size.y / 2, size.y / 2 - localTop, -size.y / 2 + localBottom,
                             -size.y / 2};

    std::vector<NineSlicePiece> pieces;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const SDL_Rect source{sourceX[column], sourceY[row],
                                  sourceX[column + 1] - sourceX[column],
                                  sourceY[row + 1] - sourceY[row]};
            // Local y falls as the row grows, so the lower edge of a piece is the next line.
            const Rect local{localX[column], localY[row + 1], localX[column + 1] - localX[column],
                             localY[row] - localY[row + 1]};
            if (source.w > 0 && source.h > 0 && local.width > 0 && local.height > 0) {
                pieces.push_back({source, local});
            }
        }
    }
    return pieces;
}

std::vector<NineSlicePiece> CropToFill(std::vector<NineSlicePiece> pieces, Vec2 size, float fill) {
    if (fill >= 1) {
        return pieces;
    }
    // A size of 100 filled to 0.25 is cut at -25. At zero or below the cut lies on the left edge,
    // so no piece from NineSlice is kept.
    const float cut = -size.x / 2 + std::max(fill, 0.0f) * size.x;
    std::vector<NineSlicePiece> kept;
    for (NineSlicePiece piece : pieces) {
        if (piece.local.x >= cut) {
            continue;
        }
        if (piece.local.x + piece.local.width > cut) {
            // The piece starts before the cut and ends after it, so its width is above zero here.
            // A piece from -30 to -10 cut at -25 keeps a quarter: 40 source pixels become 10, and
            // never fewer than 1.
            const float share = (cut - piece.local.x) / piece.local.width;
            piece.local.width = cut - piece.local.x;
            piece.source.w = std::max(
                1, static_cast<int>(std::lround(static_cast<float>(piece.source.w) * share)));
        }
        kept.push_back(piece);
    }
    return kept;
}

Rect AlignText(Vec2 blockPixels, float pixelsPerUnit, Vec2 size, TextAlignment alignment) {
    const Vec2 block = blockPixels / pixelsPerUnit;
    // Relies on the enumerators running row by row from the upper left, three to a row: 7 is
    // column 1, row 2, the lower centre.
    const int index = static_cast<int>(alignment);
    const int column = index % 3;  // left, centre, right
    const int row = index / 3;     // upper, middle, lower
    const float x = column == 0 ? -size.x / 2 : column == 1 ? -block.x / 2 : size.x / 2 - block.x;
    const float y = row == 0 ? size.y / 2 - block.y : row == 1 ? -block.y / 2 : -size.y / 2;
    return {x, y, block.x, block.y};
}

}  // namespace Platform::Sdl
