/*
 * Implements the per-frame updates of the vertex-grid effects. Most go through mapVertices, which
 * hands each vertex with its grid position to a lambda and uses the vertex it returns. Waves,
 * liquid, ripple and twirl scale a sine of ztGridWavePhase by their amplitude. The flips move the
 * four corners of a one-cell grid through setVertex. The lens recomputes only when its position
 * has changed.
 */
#include "ZTGrid3DActions.h"

#include <cmath>

#include "ZTException.h"
#include "ZTPointExtension.h"
#include "platform/Random.h"

namespace {
constexpr float kHalfPi3D = 1.5707964f;
}  // namespace

// ---- waves ----

void ZTWaves3D::update(float t)
{
    const float k = ztGridWavePhase(t, waves_), a = scaledAmplitude();
    mapVertices([&](int32_t, int32_t, ztVertex3F v) {
        // The phase advances along the diagonal: every 100 units of x + y add one radian.
        v.z += std::sin(k + (v.y + v.x) * 0.01f) * a;
        return v;
    });
}

void ZTLiquid::update(float t)
{
    const float k = ztGridWavePhase(t, waves_), a = scaledAmplitude();
    mapVertices(
        [&](int32_t, int32_t, ztVertex3F v) {
            const ztVertex3F o = v;
            // Both offsets are taken from the unmoved coordinates in o, so the y wave does not
            // depend on the new x.
            v.x = o.x + std::sin(k + o.x * 0.01f) * a;
            v.y = o.y + std::sin(k + o.y * 0.01f) * a;
            return v;
        },
        1, 1);
}

bool ZTWaves::initWithWaves(int32_t waves, float amplitude, bool horizontal, bool vertical, ztGridSize gridSize, float duration)
{
    if (!ZTWaveEffect::initWithWaves(waves, amplitude, gridSize, duration)) return false;
    horizontal_ = horizontal;
    vertical_ = vertical;
    return true;
}

void ZTWaves::update(float t)
{
    const float k = ztGridWavePhase(t, waves_), a = scaledAmplitude();
    mapVertices([&](int32_t, int32_t, ztVertex3F v) {
        // Vertical waves shift x by a sine of y, and horizontal waves shift y by a sine of x; both
        // may be on together.
        if (vertical_) v.x += std::sin(k + v.y * 0.01f) * a;
        if (horizontal_) v.y += std::sin(k + v.x * 0.01f) * a;
        return v;
    });
}

// ---- flips ----

bool ZTFlipX3D::initWithSize(ztGridSize gridSize, float duration)
{
    // Only a single cell has just the four corners the flip moves; any other size raises.
    if (gridSize.x != 1 || gridSize.y != 1) ZTException::raise("FlipX3D", "Grid size must be (1,1)");
    return ZTGrid3DAction::initWithSize(gridSize, duration);
}

void ZTFlipX3D::update(float t) { flip(t, true); }

void ZTFlipY3D::update(float t) { flip(t, false); }

void ZTFlipX3D::flip(float t, bool columns)
{
    if (!targetGrid()) return;
    // The coordinate that moves, and vertex k of line n (a column, or a row).
    float ztVertex3F::*along = columns ? &ztVertex3F::x : &ztVertex3F::y;
    const auto at = [columns](int32_t line, int32_t k) { return columns ? ztGridSize{line, k} : ztGridSize{k, line}; };

    // Over the action the angle runs from 0 to pi. sin gives a z bulge that peaks at t = 0.5, and
    // mx falls from 1 to 0, so d grows from 0 to extent.
    const float angle = kZTGridPi * t;
    const float mz = std::sin(angle);
    const float mx = std::cos(angle / 2);
    const float a0 = originalVertex({1, 1}).*along, a1 = originalVertex({0, 0}).*along;
    const bool nearFirst = a0 > a1;
    const int32_t nearLine = nearFirst ? 0 : 1, farLine = nearFirst ? 1 : 0;
    const float extent = nearFirst ? a0 : a1;
    const float d = extent - extent * mx;
    // Take extent 480 at t = 1/3: mx = cos(pi/6), about 0.866, so d is about 64. The near edge
    // moves to 64 and the far edge from 480 to 416. dz = floor(480 * 0.866 / 4) = 103, raising one
    // edge and lowering the other.
    const float dz = std::fabs(std::floor(extent * mz / 4));

    for (int32_t k = 0; k < 2; ++k) {
        ztVertex3F v = originalVertex(at(nearLine, k));
        v.*along = d;
        v.z += dz;
        setVertex(at(nearLine, k), v);
        v = originalVertex(at(farLine, k));
        v.*along -= d;
        v.z -= dz;
        setVertex(at(farLine, k), v);
    }
}

// ---- lens and ripple ----

bool ZTLens3D::initWithPosition(CGPoint position, float radius, ztGridSize gridSize, float duration)
{
    if (!initWithSize(gridSize, duration)) return false;
    position_ = position;
    radius_ = radius;
    lensEffect_ = 0.7f;
    lastPosition_ = {-1, -1};
    return true;
}

void ZTLens3D::update(float)
{
    // The update ignores t and recomputes only when the position changes. lastPosition_ starts at
    // (-1, -1), so the first update after a real position runs.
    if (position_ == lastPosition_ || !targetGrid()) return;
    mapVertices([&](int32_t, int32_t, ztVertex3F v) {
        const CGPoint d = ztpSub(position_, {v.x, v.y});
        const float r = ztpLength(d);
        // Only vertices strictly inside the radius and off the centre move; r > 0 keeps the
        // normalise away from a zero-length vector.
        if (r < radius_ && r > 0) {
            float p = (radius_ - r) / radius_;
            if (p == 0) p = 0.001f;
            // newR = p^0.7 * radius: half-way out (p = 0.5) gives about 0.616 * radius. The length
            // on the next line is newR itself, so z rises by newR * 0.7.
            const float newR = std::exp(std::log(p) * lensEffect_) * radius_;
            v.z += ztpLength(ztpMult(ztpNormalize(d), newR)) * lensEffect_;
        }
        return v;
    });
    lastPosition_ = position_;
}

bool ZTRipple3D::initWithPosition(CGPoint position, float radius, int32_t waves, float amplitude, ztGridSize gridSize,
                                  float duration)
{
    if (!initWithSize(gridSize, duration)) return false;
    position_ = position;
    radius_ = radius;
    waves_ = waves;
    amplitude_ = amplitude;
    amplitudeRate_ = 1.0f;
    return true;
}

void ZTRipple3D::update(float t)
{
    const float k = ztGridWavePhase(t, waves_), a = scaledAmplitude();
    mapVertices([&](int32_t, int32_t, ztVertex3F v) {
        const float r = ztpLength(ztpSub(position_, {v.x, v.y}));
        if (r < radius_) {
            const float q = radius_ - r;
            const float fade = q / radius_;
            // The wave fades quadratically, from full strength at the centre to zero at the
            // radius. q * 0.1 adds one radian for every 10 units inward.
            v.z += std::sin(k + q * 0.1f) * a * (fade * fade);
        }
        return v;
    });
}

// ---- shaky and twirl ----

void ZTShaky3D::update(float)
{
    mapVertices([&](int32_t, int32_t, ztVertex3F v) {
        // Every coordinate gets its own ztGridShake draw on every update.
        v.x += static_cast<float>(ztGridShake(randrange_));
        v.y += static_cast<float>(ztGridShake(randrange_));
        if (shakeZ_) v.z += static_cast<float>(ztGridShake(randrange_));
        return v;
    });
}

bool ZTTwirl::initWithPosition(CGPoint position, int32_t twirls, float amplitude, ztGridSize gridSize, float duration)
{
    if (!initWithSize(gridSize, duration)) return false;
    setPosition(position);
    twirls_ = twirls;
    amplitude_ = amplitude;
    amplitudeRate_ = 1.0f;
    return true;
}

void ZTTwirl::update(float t)
{
    const CGPoint c = position_;
    const float amp = 0.1f * amplitude_ * amplitudeRate_;
    // cos(pi/2 + x) equals -sin(x), so turn swings between -1 and 1 as the phase advances.
    const float turn = std::cos(kHalfPi3D + ztGridWavePhase(t, twirls_));
    const float halfX = static_cast<float>(gridSize_.x) / 2, halfY = static_cast<float>(gridSize_.y) / 2;
    mapVertices([&](int32_t i, int32_t j, ztVertex3F v) {
        // The twist angle grows with distance in grid cells from the grid's middle, not from
        // position_. The rotation itself is about position_.
        const float r = ztpLength({static_cast<float>(i) - halfX, static_cast<float>(j) - halfY});
        const float a = r * turn * amp;
        const float s = std::sin(a), co = std::cos(a);
        // These two lines rotate the vertex by -a around c.
        const float dx = s * (v.y - c.y) + co * (v.x - c.x);
        const float dy = co * (v.y - c.y) - s * (v.x - c.x);
        return ztVertex3F{c.x + dx, c.y + dy, v.z};
    });
}

// ---- page turn ----

void ZTPageTurn3D::update(float t)
{
    // theta falls from pi/2 at t = 0 to 0 at t = 1. Because of the square root it falls fastest
    // early: at t = 0.25, theta = pi/4.
    const float theta = kHalfPi3D - kHalfPi3D * std::sqrt(t);
    const float sinTheta = std::sin(theta), cosTheta = std::cos(theta);
    // The apex stays at -100 for the first quarter and then drops: at t = 0.75, ay = -100 - 500 *
    // 0.25 = -225.
    float tt = t - 0.25f;
    if (tt < 0) tt = 0;
    const float ay = -100 - 500 * (tt * tt);  // the cone's apex, below the page

    mapVertices([&](int32_t, int32_t, ztVertex3F v) {
        const float bigR = std::sqrt((v.y - ay) * (v.y - ay) + v.x * v.x);
        ztVertex3F out{0, bigR + ay, 0.9f};
        if (sinTheta == 0) {
            // The end of the turn (the cone closed flat): the limit of the curl as t -> 1,
            // every point folded onto the spine, instead of a division by zero.
            return out;
        }
        const float r = bigR * sinTheta;
        // alpha is the vertex's angle round the apex. Dividing by sinTheta spreads that angle over
        // the narrower cone.
        const float alpha = std::asin(v.x / bigR);
        const float beta = alpha / sinTheta;
        const float cosBeta = std::cos(beta);
        out.y = bigR + ay - r * (1 - cosBeta) * sinTheta;
        // A point whose unrolled angle beta passes pi has wrapped round the cone, so it is placed
        // on the spine just off the page.
        if (static_cast<double>(beta) <= 3.141592653589793) {
            out.x = r * std::sin(beta);
            out.z = r * (1 - cosBeta) * cosTheta / 100;
        } else {
            out.x = 0;
            out.z = 0.001f;
        }
        // z never goes below 0.9, the value the flat case also uses.
        if (out.z < 0.9f) out.z = 0.9f;
        return out;
    });
}
