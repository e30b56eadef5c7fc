/*
 * Implements the rectangle queries and affine transform arithmetic declared in the header. Edges
 * are found with min and max so negative sizes work, and inversion and point mapping compute in
 * double before rounding to float.
 */
#include "ZTGeometry.h"

#include <algorithm>
#include <cmath>

// Taking the min and max of both edges lets a negative size work: origin.x 10 with width -4 gives
// MinX 6 and MaxX 10.
float CGRectGetMinX(const CGRect& r) { return std::min(r.origin.x, r.origin.x + r.size.width); }
float CGRectGetMaxX(const CGRect& r) { return std::max(r.origin.x, r.origin.x + r.size.width); }
float CGRectGetMinY(const CGRect& r) { return std::min(r.origin.y, r.origin.y + r.size.height); }
float CGRectGetMaxY(const CGRect& r) { return std::max(r.origin.y, r.origin.y + r.size.height); }

bool CGRectContainsPoint(const CGRect& r, CGPoint p)
{
    // Half-open on both axes: a rectangle 10 wide at x 0 holds x 0 but not x 10.
    return p.x >= CGRectGetMinX(r) && p.x < CGRectGetMaxX(r) && p.y >= CGRectGetMinY(r) && p.y < CGRectGetMaxY(r);
}

bool CGRectIntersectsRect(const CGRect& a, const CGRect& b)
{
    // Strict comparisons mean rectangles that only share an edge do not intersect: [0, 10] and
    // [10, 20] fail on 10 < 10.
    return CGRectGetMinX(a) < CGRectGetMaxX(b) && CGRectGetMinX(b) < CGRectGetMaxX(a) &&
           CGRectGetMinY(a) < CGRectGetMaxY(b) && CGRectGetMinY(b) < CGRectGetMaxY(a);
}

CGAffineTransform CGAffineTransformMake(float a, float b, float c, float d, float tx, float ty)
{
    return {a, b, c, d, tx, ty};
}

CGAffineTransform CGAffineTransformMakeTranslation(float tx, float ty) { return {1, 0, 0, 1, tx, ty}; }

CGAffineTransform CGAffineTransformMakeRotation(float radians)
{
    const float c = std::cos(radians), s = std::sin(radians);
    return {c, s, -s, c, 0, 0};
}

CGAffineTransform CGAffineTransformMakeScale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }

CGAffineTransform CGAffineTransformConcat(const CGAffineTransform& t1, const CGAffineTransform& t2)
{
    // t1's translation passes through t2's linear part before t2's translation is added, which is
    // what makes the result apply t1 first.
    return {t1.a * t2.a + t1.b * t2.c,          t1.a * t2.b + t1.b * t2.d,
            t1.c * t2.a + t1.d * t2.c,          t1.c * t2.b + t1.d * t2.d,
            t1.tx * t2.a + t1.ty * t2.c + t2.tx, t1.tx * t2.b + t1.ty * t2.d + t2.ty};
}

CGAffineTransform CGAffineTransformTranslate(const CGAffineTransform& t, float tx, float ty)
{
    return CGAffineTransformConcat(CGAffineTransformMakeTranslation(tx, ty), t);
}

CGAffineTransform CGAffineTransformRotate(const CGAffineTransform& t, float radians)
{
    return CGAffineTransformConcat(CGAffineTransformMakeRotation(radians), t);
}

CGAffineTransform CGAffineTransformScale(const CGAffineTransform& t, float sx, float sy)
{
    return CGAffineTransformConcat(CGAffineTransformMakeScale(sx, sy), t);
}

CGAffineTransform CGAffineTransformInvert(const CGAffineTransform& t)
{
    const double det = double(t.a) * t.d - double(t.b) * t.c;
    if (det == 0 || !std::isfinite(det)) return t;
    // The inverse linear part is the adjugate over the determinant, and the translation is the old
    // one mapped through it and negated: scale 2 with tx 4 inverts to scale 0.5 with tx -2.
    const double ia = t.d / det, ib = -t.b / det, ic = -t.c / det, id = t.a / det;
    return {float(ia), float(ib), float(ic), float(id), float(-(ia * t.tx + ic * t.ty)),
            float(-(ib * t.tx + id * t.ty))};
}

CGPoint CGPointApplyAffineTransform(CGPoint p, const CGAffineTransform& t)
{
    const double x = p.x, y = p.y;
    return {float(double(t.a) * x + double(t.c) * y + t.tx), float(double(t.b) * x + double(t.d) * y + t.ty)};
}

CGRect CGRectApplyAffineTransform(const CGRect& r, const CGAffineTransform& t)
{
    // All four corners are mapped because after a rotation any of them can be the extreme on
    // either axis.
    const CGPoint corners[4] = {
        CGPointApplyAffineTransform({CGRectGetMinX(r), CGRectGetMinY(r)}, t),
        CGPointApplyAffineTransform({CGRectGetMaxX(r), CGRectGetMinY(r)}, t),
        CGPointApplyAffineTransform({CGRectGetMinX(r), CGRectGetMaxY(r)}, t),
        CGPointApplyAffineTransform({CGRectGetMaxX(r), CGRectGetMaxY(r)}, t),
    };
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const CGPoint& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {{minX, minY}, {maxX - minX, maxY - minY}};
}
