/*
 * Builds, chains, inverts and applies the affine maps that carry points between an element's space
 * and its parent's, and overlaps rectangles. FromTRS makes a local-to-parent map, products chain
 * such maps from child to ancestor with the right-hand one applied first, and the 2D inverse or
 * bounding box then works on the flattened view. Everything is a plain value with no shared state.
 * A map that cannot be undone gives an empty optional, which callers must check.
 */
#include "platform/scene/geometry.h"

#include <algorithm>
#include <numbers>

namespace Platform {
namespace {

// A map counts as degenerate when its determinant is this small against the size of its parts.
constexpr float kDegenerate = 1e-6f;

float Radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

// Quarter turns give exact zeros, so an edge-on card is exactly edge-on.
float Snapped(float value) {
    // The float cosine of 90 degrees is about -4e-8, not 0. Left in, it would pass the relative
    // test in Affine2::Inverse, since the determinant and its parts shrink together, and an
    // edge-on card would get a huge inverse.
    return std::fabs(value) < 1e-6f ? 0.0f : value;
}

}  // namespace

Rect Rect::Intersection(const Rect& a, const Rect& b) {
    const float left = std::max(a.x, b.x);
    const float bottom = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width);
    const float top = std::min(a.y + a.height, b.y + b.height);
    // Touching edges do not count as overlap: x 0 with width 10 against x 10 gives left = right =
    // 10, so the result is empty.
    if (right <= left || top <= bottom) {
        // The corner of an empty result may lie outside both rectangles, so only its zero size has
        // meaning.
        return {left, bottom, 0, 0};
    }
    return {left, bottom, right - left, top - bottom};
}

Affine2 operator*(const Affine2& m, const Affine2& n) {
    // The offset of n passes through the linear part of m: if m doubles and n moves by 3 in x, the
    // product moves by 6.
    return {m.a * n.a + m.c * n.b, m.b * n.a + m.d * n.b,          m.a * n.c + m.c * n.d,
            m.b * n.c + m.d * n.d, m.a * n.tx + m.c * n.ty + m.tx, m.b * n.tx + m.d * n.ty + m.ty};
}

std::optional<Affine2> Affine2::Inverse() const {
    const float det = a * d - b * c;
    // The limit is relative, so a uniform scale of 0.001 still inverts (1e-6 against 1e-12). The
    // test uses <= so that an all-zero map, 0 against 0, is rejected before the division.
    if (std::fabs(det) <= kDegenerate * (std::fabs(a * d) + std::fabs(b * c))) {
        return std::nullopt;
    }
    const float ia = d / det;
    const float ib = -b / det;
    const float ic = -c / det;
    const float id = a / det;
    // Undoes the translation in the inverted axes: scale 2 with tx 6 gives ia 0.5 and an offset of
    // -3.
    return Affine2{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Rect Affine2::BoundsOf(Vec2 size) const {
    const float hw = size.x / 2;
    const float hh = size.y / 2;
    // All four corners are needed because a turn can make any of them the extreme one; a 4 by 2
    // rectangle turned by 90 degrees gets a 2 by 4 box.
    const Vec2 corners[] = {Apply({-hw, -hh}), Apply({hw, -hh}), Apply({hw, hh}), Apply({-hw, hh})};
    float left = corners[0].x;
    float right = corners[0].x;
    float bottom = corners[0].y;
    float top = corners[0].y;
    for (const Vec2& corner : corners) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        bottom = std::min(bottom, corner.y);
        top = std::max(top, corner.y);
    }
    return {left, bottom, right - left, top - bottom};
}

Transform3 Transform3::FromTRS(Vec3 position, Vec3 eulerDegrees, Vec3 scale) {
    const float cx = Snapped(std::cos(Radians(eulerDegrees.x)));
    const float sx = Snapped(std::sin(Radians(eulerDegrees.x)));
    const float cy = Snapped(std::cos(Radians(eulerDegrees.y)));
    const float sy = Snapped(std::sin(Radians(eulerDegrees.y)));
    const float cz = Snapped(std::cos(Radians(eulerDegrees.z)));
    const float sz = Snapped(std::sin(Radians(eulerDegrees.z)));
    // R = Ry * Rx * Rz: z is applied first, then x, then y.
    const float r[3][3] = {
        {cy * cz + sy * sx * sz, -cy * sz + sy * sx * cz, sy * cx},
        {cx * sz, cx * cz, -sx},
        {-sy * cz + cy * sx * sz, sy * sz + cy * sx * cz, cy * cx},
    };
    Transform3 t;
    const float s[3] = {scale.x, scale.y, scale.z};
    const float p[3] = {position.x, position.y, position.z};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Scaling whole columns puts the scale before the rotation, so each factor acts along
            // the element's own axis.
            t.m[row][col] = r[row][col] * s[col];
        }
        t.m[row][3] = p[row];
    }
    return t;
}

Transform3 operator*(const Transform3& p, const Transform3& q) {
    Transform3 t;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col) {
            // The unstored bottom row counts as 0 0 0 1, so p's translation is added in the last
            // column only.
            float sum = col == 3 ? p.m[row][3] : 0.0f;
            for (int k = 0; k < 3; ++k) {
                sum += p.m[row][k] * q.m[k][col];
            }
            t.m[row][col] = sum;
        }
    }
    return t;
}

Vec3 Transform3::ApplyPoint(Vec3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

Vec3 Transform3::LossyScale() const {
    // A column is the image of a unit axis. Its length loses the sign, so a scale of -2 reads as
    // 2.
    const auto column = [this](int col) { return Vec3(m[0][col], m[1][col], m[2][col]).Length(); };
    return {column(0), column(1), column(2)};
}

std::optional<Transform3> Transform3::Inverse() const {
    const float a = m[0][0], b = m[0][1], c = m[0][2];
    const float d = m[1][0], e = m[1][1], f = m[1][2];
    const float g = m[2][0], h = m[2][1], i = m[2][2];
    const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    const Vec3 scale = LossyScale();
    // The product of the column lengths is the largest value the determinant can reach, so this
    // measures flatness whatever the size. A zero scale on one axis, z included, leaves no
    // inverse.
    if (std::fabs(det) <= kDegenerate * scale.x * scale.y * scale.z) {
        return std::nullopt;
    }
    Transform3 t;
    const float inv[3][3] = {
        {(e * i - f * h) / det, (c * h - b * i) / det, (b * f - c * e) / det},
        {(f * g - d * i) / det, (a * i - c * g) / det, (c * d - a * f) / det},
        {(d * h - e * g) / det, (b * g - a * h) / det, (a * e - b * d) / det},
    };
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            t.m[row][col] = inv[row][col];
        }
        t.m[row][3] = -(inv[row][0] * m[0][3] + inv[row][1] * m[1][3] + inv[row][2] * m[2][3]);
    }
    return t;
}

}  // namespace Platform
