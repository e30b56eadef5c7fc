#include "ZTGrid3DActions.h"

#include <cmath>

namespace {
constexpr float kPi3D = 3.1415927f;
constexpr float kHalfPi3D = 1.5707964f;
}  // namespace

void ZTPageTurn3D::update(float t)
{
    const float theta = kHalfPi3D - kHalfPi3D * std::sqrt(t);
    const float sinTheta = std::sin(theta), cosTheta = std::cos(theta);
    float tt = t - 0.25f;
    if (tt < 0) tt = 0;
    const float ay = -100 - 500 * tt * tt;  // the cone's apex, below the page

    mapVertices([&](int32_t, int32_t, ztVertex3F v) {
        const float bigR = std::sqrt((v.y - ay) * (v.y - ay) + v.x * v.x);
        ztVertex3F out{0, bigR + ay, 0.9f};
        if (sinTheta == 0) {
            // The end of the turn (the cone closed flat): the limit of the curl as t -> 1,
            // every point folded onto the spine, instead of a division by zero.
            return out;
        }
        const float r = bigR * sinTheta;
        const float alpha = std::asin(v.x / bigR);
        const float beta = alpha / sinTheta;
        const float cosBeta = std::cos(beta);
        out.y = bigR + ay - r * (1 - cosBeta) * sinTheta;
        if (static_cast<double>(beta) <= 3.141592653589793) {
            out.x = r * std::sin(beta);
            out.z = r * (1 - cosBeta) * cosTheta / 100;
        } else {
            out.x = 0;
            out.z = 0.001f;
        }
        if (out.z < 0.9f) out.z = 0.9f;
        return out;
    });
}
