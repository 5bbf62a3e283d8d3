#pragma once
// Value types of the scene: vectors in canvas units, RGBA colours, axis-aligned rectangles and the
// transforms of elements.
//
// Conventions: canvas units; y points up; an element's pivot is its centre. Rotations are Euler
// angles in degrees applied about z first, then x, then y (a card flip turns about y). A Transform3
// maps local points to the parent's space: position × rotation × scale. Drawing is orthographic, so
// the 2D view of a transform (Affine2) keeps x and y and drops z.

#include <cmath>
#include <optional>

namespace Platform {

struct Vec2 {
    float x = 0;
    float y = 0;

    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend Vec2 operator/(Vec2 a, float s) { return {a.x / s, a.y / s}; }
    friend bool operator==(Vec2, Vec2) = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    // Component by component.
    static Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
};

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    Vec3() = default;
    constexpr Vec3(float x, float y, float z = 0) : x(x), y(y), z(z) {}
    Vec2 XY() const { return {x, y}; }

    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vec3, Vec3) = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
};

struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    friend Color operator*(Color a, Color b) {
        return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
    }
    friend bool operator==(Color, Color) = default;
};

// An axis-aligned rectangle: lower-left corner (y up) and size.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    // The overlap of two rectangles; empty (zero size) when they do not meet.
    static Rect Intersection(const Rect& a, const Rect& b);
    friend bool operator==(const Rect&, const Rect&) = default;
};

// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine2 {
    float a = 1;
    float b = 0;
    float c = 0;
    float d = 1;
    float tx = 0;
    float ty = 0;

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    friend Affine2 operator*(const Affine2& m, const Affine2& n);
    friend bool operator==(const Affine2&, const Affine2&) = default;
    // Absent when the map is degenerate (an element turned edge-on).
    std::optional<Affine2> Inverse() const;
    // The bounding box of the image of a rectangle centred on the origin.
    Rect BoundsOf(Vec2 size) const;
};

// An affine map of 3D space: a 3x3 linear part and a translation (rows of m).
struct Transform3 {
    float m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

    static Transform3 FromTRS(Vec3 position, Vec3 eulerDegrees, Vec3 scale);
    friend Transform3 operator*(const Transform3& p, const Transform3& q);
    Vec3 ApplyPoint(Vec3 p) const;
    Vec3 Translation() const { return {m[0][3], m[1][3], m[2][3]}; }
    // The lengths of the images of the three axes.
    Vec3 LossyScale() const;
    std::optional<Transform3> Inverse() const;
    Affine2 Project2D() const { return {m[0][0], m[1][0], m[0][1], m[1][1], m[0][3], m[1][3]}; }
};

}  // namespace Platform
