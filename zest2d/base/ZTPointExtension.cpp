/*
 * Implements the out-of-line point functions: lengths, angles, interpolation, tolerance
 * comparison, rotation about a pivot and line intersection, all in float.
 */
#include "ZTPointExtension.h"

#include <cfloat>
#include <cmath>

float ztpLength(CGPoint v) { return std::sqrt(v.x * v.x + v.y * v.y); }

float ztpDistance(CGPoint a, CGPoint b) { return ztpLength(ztpSub(a, b)); }

CGPoint ztpNormalize(CGPoint v) { return ztpMult(v, 1.0f / ztpLength(v)); }

float ztpToAngle(CGPoint v) { return std::atan2(v.y, v.x); }

CGPoint ztpLerp(CGPoint a, CGPoint b, float alpha) { return ztpAdd(ztpMult(a, 1.0f - alpha), ztpMult(b, alpha)); }

bool ztpFuzzyEqual(CGPoint a, CGPoint b, float variance)
{
    return a.x - variance <= b.x && b.x <= a.x + variance && a.y - variance <= b.y && b.y <= a.y + variance;
}

CGPoint ztpRotateByAngle(CGPoint v, CGPoint pivot, float angle)
{
    const CGPoint r = ztpSub(v, pivot);
    const float cosa = std::cos(angle), sina = std::sin(angle);
    return {pivot.x + r.x * cosa - r.y * sina, pivot.y + r.y * cosa + r.x * sina};
}

bool ztpLineIntersect(CGPoint p1, CGPoint p2, CGPoint p3, CGPoint p4, float* s, float* t)
{
    const CGPoint d2 = ztpSub(p4, p3);
    // A direction within FLT_EPSILON of zero in each coordinate counts as a degenerate segment.
    if (ztpFuzzyEqual(d2, CGPointZero, FLT_EPSILON)) return false;
    const CGPoint d1 = ztpSub(p2, p1);
    if (ztpFuzzyEqual(d1, CGPointZero, FLT_EPSILON)) return false;

    const float o = ztpDot(d2, d2);
    const float r = ztpDot(d2, d1);
    // The denominator is |d1|²·|d2|² − (d1·d2)², which is zero exactly when the directions are
    // parallel.
    const float denominator = ztpDot(d1, d1) * o - r * r;
    if (std::fabs(denominator) < FLT_EPSILON) return false;

    // Dotting w + s·d1 − t·d2 = 0 with d2 and with d1 gives two linear equations; s is solved
    // first and t then follows from the d2 equation.
    const CGPoint w = ztpSub(p1, p3);
    const float u = ztpDot(w, d2);
    *s = (u * r - ztpDot(w, d1) * o) / denominator;
    *t = (u + r * *s) / o;
    return true;
}
