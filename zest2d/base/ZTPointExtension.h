// Plain functions on points, shared by the engine and the game. Single-precision throughout.
#pragma once

#include "ZTGeometry.h"

inline CGPoint ztpNeg(CGPoint v) { return {-v.x, -v.y}; }
inline CGPoint ztpAdd(CGPoint a, CGPoint b) { return {a.x + b.x, a.y + b.y}; }
inline CGPoint ztpSub(CGPoint a, CGPoint b) { return {a.x - b.x, a.y - b.y}; }
inline CGPoint ztpMult(CGPoint v, float s) { return {v.x * s, v.y * s}; }
inline float ztpDot(CGPoint a, CGPoint b) { return a.x * b.x + a.y * b.y; }
inline CGPoint ztpCompMult(CGPoint a, CGPoint b) { return {a.x * b.x, a.y * b.y}; }
inline CGPoint ztpMidpoint(CGPoint a, CGPoint b) { return {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f}; }

float ztpLength(CGPoint v);
float ztpDistance(CGPoint a, CGPoint b);
// No guard: the zero vector is not passed.
CGPoint ztpNormalize(CGPoint v);
// Radians, atan2(v.y, v.x).
float ztpToAngle(CGPoint v);
CGPoint ztpLerp(CGPoint a, CGPoint b, float alpha);
// Each coordinate of b within [a - variance, a + variance], bounds included.
bool ztpFuzzyEqual(CGPoint a, CGPoint b, float variance);
// Turns v about pivot by angle radians, counter-clockwise for positive angles.
CGPoint ztpRotateByAngle(CGPoint v, CGPoint pivot, float angle);
// Finds s and t with p1 + s·(p2 − p1) = p3 + t·(p4 − p3). False, leaving *s and *t alone, for
// a degenerate segment or parallel (or coincident) lines. s and t are not limited to [0, 1].
bool ztpLineIntersect(CGPoint p1, CGPoint p2, CGPoint p3, CGPoint p4, float* s, float* t);
