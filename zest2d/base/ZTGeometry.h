// Points, sizes, rectangles and affine transforms in 32-bit floats, as the handheld's
// graphics types have them. GL space has its origin bottom-left.
#pragma once

struct CGPoint {
    float x = 0, y = 0;
    bool operator==(const CGPoint&) const = default;
};

struct CGSize {
    float width = 0, height = 0;
    bool operator==(const CGSize&) const = default;
};

struct CGRect {
    CGPoint origin;
    CGSize size;
    bool operator==(const CGRect&) const = default;
};

// Maps (x, y) to (a·x + c·y + tx, b·x + d·y + ty).
struct CGAffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    bool operator==(const CGAffineTransform&) const = default;
};

inline constexpr CGPoint CGPointZero{0, 0};
inline constexpr CGSize CGSizeZero{0, 0};
inline constexpr CGRect CGRectZero{};
inline constexpr CGAffineTransform CGAffineTransformIdentity{};

inline CGPoint CGPointMake(float x, float y) { return {x, y}; }
inline CGSize CGSizeMake(float w, float h) { return {w, h}; }
inline CGRect CGRectMake(float x, float y, float w, float h) { return {{x, y}, {w, h}}; }
#define ztp(x, y) CGPointMake(static_cast<float>(x), static_cast<float>(y))

float CGRectGetMinX(const CGRect& r);
float CGRectGetMaxX(const CGRect& r);
float CGRectGetMinY(const CGRect& r);
float CGRectGetMaxY(const CGRect& r);
// Edges included at the minimum, excluded at the maximum, as on the handheld.
bool CGRectContainsPoint(const CGRect& r, CGPoint p);
bool CGRectIntersectsRect(const CGRect& a, const CGRect& b);

CGAffineTransform CGAffineTransformMake(float a, float b, float c, float d, float tx, float ty);
CGAffineTransform CGAffineTransformMakeTranslation(float tx, float ty);
CGAffineTransform CGAffineTransformMakeRotation(float radians);
CGAffineTransform CGAffineTransformMakeScale(float sx, float sy);
// t1 then t2: the result maps p to t2(t1(p)).
CGAffineTransform CGAffineTransformConcat(const CGAffineTransform& t1, const CGAffineTransform& t2);
// These put the new operation first: it acts on the point before `t`.
CGAffineTransform CGAffineTransformTranslate(const CGAffineTransform& t, float tx, float ty);
CGAffineTransform CGAffineTransformRotate(const CGAffineTransform& t, float radians);
CGAffineTransform CGAffineTransformScale(const CGAffineTransform& t, float sx, float sy);
// A singular transform (a node at scale 0) has no inverse and is returned unchanged.
CGAffineTransform CGAffineTransformInvert(const CGAffineTransform& t);
// Computed in double precision, converted to float at the end.
CGPoint CGPointApplyAffineTransform(CGPoint p, const CGAffineTransform& t);
// The axis-aligned rectangle enclosing the transformed corners.
CGRect CGRectApplyAffineTransform(const CGRect& r, const CGAffineTransform& t);
