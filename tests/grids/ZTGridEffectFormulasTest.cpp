// Every effect's mesh, vertex by vertex, against its formula written out in single precision
// in the order of its terms, at a few times and an amplitude rate that is not a power of two,
// so a reordered product or a changed constant shows.
#include <cmath>
#include <functional>
#include <vector>

#include "GridTestSupport.h"
#include "ZTGrid3DActions.h"
#include "ZTPointExtension.h"
#include "ZTTiledGrid3DActions.h"
#include "platform/Random.h"

namespace {

// A float literal of pi, used by every expected formula so that no term is computed in double.
constexpr float kFormulaPi = 3.1415927f;
// The amplitude rate is given only through withRate. Lens3D, the flips and PageTurn3D are built
// without it.
constexpr float kRate = 0.3f;
const float kTimes[] = {0.3f, 0.49f, 0.6f, 0.9f};

// 2 pi t n, as pi t n added to itself.
float formulaPhase(float t, int32_t n)
{
    // The product is evaluated left to right, like the effects. For t 0.3 and n 3, half is about
    // 2.8274 and the phase about 5.6549. Adding half to itself is an exact doubling in float.
    const float half = kFormulaPi * t * static_cast<float>(n);
    return half + half;
}

template <class A>
A* withRate(A* action)
{
    // Sets the rate before the action starts and returns the same pointer, so it fits inline
    // inside the make lambdas.
    action->setAmplitudeRate(kRate);
    return action;
}

struct VertexCase {
    const char* name;
    // Each call builds a new action, so a case can start again from scratch.
    std::function<ZTGrid3DAction*()> make;
    // The vertex (i, j) at time t from its undeformed position o.
    std::function<ztVertex3F(int32_t i, int32_t j, ztVertex3F o, float t)> expected;
};

const ztGridSize kMesh{6, 4};  // cells of 80 x 80 points
// Ripple3D and Lens3D share this centre and radius. Vertices 150 or more points away are left
// unmoved.
const CGPoint kCentre{200, 150};
constexpr float kRadius = 150;

const std::vector<VertexCase>& vertexCases()
{
    static const std::vector<VertexCase> cases = {
        {"Waves3D", [] { return withRate(ZTWaves3D::actionWithWaves(3, 12.0f, kMesh, 1.0f)); },
         [](int32_t, int32_t, ztVertex3F o, float t) {
             // An amplitude of 12 scaled by the rate gives 3.6.
             const float a = 12.0f * kRate;
             o.z = o.z + std::sin(formulaPhase(t, 3) + (o.y + o.x) * 0.01f) * a;
             return o;
         }},
        {"Ripple3D", [] { return withRate(ZTRipple3D::actionWithPosition(kCentre, kRadius, 2, 20.0f, kMesh, 1.0f)); },
         [](int32_t, int32_t, ztVertex3F o, float t) {
             // The distance from the centre decides whether the vertex lies inside the ripple.
             const float r = ztpLength(ztpSub(kCentre, {o.x, o.y}));
             if (r < kRadius) {
                 const float q = kRadius - r;
                 const float a = 20.0f * kRate;
                 // f falls from 1 at the centre to 0 at the radius, and its square damps the wave.
                 // For vertex (240, 160), r is about 41.23, q about 108.77 and f squared about
                 // 0.526.
                 const float f = q / kRadius;
                 o.z = o.z + std::sin(formulaPhase(t, 2) + q * 0.1f) * a * (f * f);
             }
             return o;
         }},
        {"Liquid", [] { return withRate(ZTLiquid::actionWithWaves(2, 9.0f, kMesh, 1.0f)); },
         [](int32_t i, int32_t j, ztVertex3F o, float t) {
             // Vertices on the mesh border stay fixed. In the 6 x 4 mesh only i 1 to 5 and j 1 to
             // 3 move.
             if (i < 1 || j < 1 || i > kMesh.x - 1 || j > kMesh.y - 1) return o;
             const float k = formulaPhase(t, 2), a = 9.0f * kRate;
             // x is shifted by a sine of x and y by a sine of y. z is unchanged.
             return ztVertex3F{o.x + std::sin(k + o.x * 0.01f) * a, o.y + std::sin(k + o.y * 0.01f) * a, o.z};
         }},
        {"Waves", [] { return withRate(ZTWaves::actionWithWaves(2, 7.0f, true, true, kMesh, 1.0f)); },
         [](int32_t, int32_t, ztVertex3F o, float t) {
             const float k = formulaPhase(t, 2), a = 7.0f * kRate;
             const float x = o.x + std::sin(k + o.y * 0.01f) * a;
             // The y shift is computed from the already shifted x, so x must be moved first.
             return ztVertex3F{x, o.y + std::sin(k + x * 0.01f) * a, o.z};
         }},
        {"WavesHorizontalOnly", [] { return withRate(ZTWaves::actionWithWaves(2, 7.0f, true, false, kMesh, 1.0f)); },
         [](int32_t, int32_t, ztVertex3F o, float t) {
             const float a = 7.0f * kRate;
             // With the last flag false, only y moves, driven by x. x stays where it was.
             o.y = o.y + std::sin(formulaPhase(t, 2) + o.x * 0.01f) * a;
             return o;
         }},
        {"Twirl", [] { return withRate(ZTTwirl::actionWithPosition(CGPoint{240, 160}, 1, 2.0f, kMesh, 1.0f)); },
         [](int32_t i, int32_t j, ztVertex3F o, float t) {
             const CGPoint c{240, 160};
             // The offset from the mesh middle is counted in cells, not points. For vertex (0, 0)
             // it is (-3, -2), so r is about 3.606.
             const CGPoint avg{static_cast<float>(i) - static_cast<float>(kMesh.x) / 2.0f,
                               static_cast<float>(j) - static_cast<float>(kMesh.y) / 2.0f};
             const float r = ztpLength(avg);
             const float amp = 0.1f * 2.0f * kRate;
             // The turn angle grows with the cell distance r. At t 0, cos(pi/2) is about 0, so
             // there is almost no turn.
             const float a = r * std::cos(kFormulaPi / 2 + formulaPhase(t, 1)) * amp;
             // Rotates the vertex about c by angle a. z is kept.
             const float dx = std::sin(a) * (o.y - c.y) + std::cos(a) * (o.x - c.x);
             const float dy = std::cos(a) * (o.y - c.y) - std::sin(a) * (o.x - c.x);
             return ztVertex3F{c.x + dx, c.y + dy, o.z};
         }},
        {"Lens3D", [] { return ZTLens3D::actionWithPosition(kCentre, kRadius, kMesh, 1.0f); },
         [](int32_t, int32_t, ztVertex3F o, float) {
             const CGPoint d = ztpSub(kCentre, {o.x, o.y});
             const float r = ztpLength(d);
             if (r < kRadius && r > 0) {
                 float p = (kRadius - r) / kRadius;
                 if (p == 0) p = 0.001f;
                 // newR is p to the power 0.7 times the radius, computed as exp(0.7 log p). Only z
                 // changes, by 0.7 of the length of d rescaled to newR.
                 const float newR = std::exp(std::log(p) * 0.7f) * kRadius;
                 o.z = o.z + ztpLength(ztpMult(ztpNormalize(d), newR)) * 0.7f;
             }
             return o;
         }},
        {"FlipX3D", [] { return ZTFlipX3D::actionWithDuration(1.0f); },
         [](int32_t i, int32_t, ztVertex3F o, float t) {
             // The right edge (x 480) is the near one.
             const float angle = kFormulaPi * t;
             // At t 0.5 the angle is pi/2, so mx is about 0.7071 and dx about 140.6. mz is 1, so
             // dz is floor(120), which is 120.
             const float mx = std::cos(angle / 2), mz = std::sin(angle);
             const float dx = 480.0f - 480.0f * mx, dz = std::fabs(std::floor(480.0f * mz / 4));
             // The 1 x 1 grid has only columns 0 and 1. Column 0 moves to x dx and rises by dz.
             // Column 1 moves left by dx and sinks by dz.
             return i == 0 ? ztVertex3F{dx, o.y, o.z + dz} : ztVertex3F{o.x - dx, o.y, o.z - dz};
         }},
        {"FlipY3D", [] { return ZTFlipY3D::actionWithDuration(1.0f); },
         [](int32_t, int32_t j, ztVertex3F o, float t) {
             const float angle = kFormulaPi * t;
             const float mx = std::cos(angle / 2), mz = std::sin(angle);
             // Same as FlipX3D, using the window height of 320 and rows in place of columns.
             const float dy = 320.0f - 320.0f * mx, dz = std::fabs(std::floor(320.0f * mz / 4));
             return j == 0 ? ztVertex3F{o.x, dy, o.z + dz} : ztVertex3F{o.x, o.y - dy, o.z - dz};
         }},
        {"PageTurn3D", [] { return ZTPageTurn3D::actionWithSize(kMesh, 1.0f); },
         [](int32_t, int32_t, ztVertex3F o, float t) {
             // theta falls from pi/2 at t 0 to 0 at t 1 as the square root of t. At t 0.49 it is
             // about 0.4712.
             const float theta = 1.5707964f - 1.5707964f * std::sqrt(t);
             const float sinTheta = std::sin(theta), cosTheta = std::cos(theta);
             float tt = t - 0.25f;
             if (tt < 0) tt = 0;
             // ay stays at -100 until t 0.25 and then drops. At t 0.9, tt is 0.65 and ay is
             // -311.25.
             const float ay = -100 - 500 * (tt * tt);
             // bigR is the vertex's distance from (0, ay). beta is its angle on the cone, spread
             // by 1 / sinTheta.
             const float bigR = std::sqrt((o.y - ay) * (o.y - ay) + o.x * o.x);
             const float r = bigR * sinTheta;
             const float beta = std::asin(o.x / bigR) / sinTheta;
             const float cosBeta = std::cos(beta);
             ztVertex3F v{0, bigR + ay - r * (1 - cosBeta) * sinTheta, 0.001f};
             // beta is compared in double against pi, as a double.
             if (static_cast<double>(beta) <= 3.141592653589793) {
                 v.x = r * std::sin(beta);
                 v.z = r * (1 - cosBeta) * cosTheta / 100;
             }
             // z never drops below 0.9.
             if (v.z < 0.9f) v.z = 0.9f;
             return v;
         }},
    };
    return cases;
}

struct TileCase {
    const char* name;
    // Each call builds a new tiled action.
    std::function<ZTTiledGrid3DAction*()> make;
    // The tile (i, j) at time t from its undeformed quad q, with the grid's cell size.
    std::function<ztQuad3(int32_t i, int32_t j, ztQuad3 q, float t, CGPoint step)> expected;
};

const ztGridSize kTiles{5, 4};  // tiles of 96 x 80 points

ztQuad3 liftTile(ztQuad3 q, float z, bool add)
{
    // add raises every corner by z. Otherwise every corner is set to z.
    for (ztVertex3F* c : {&q.bl, &q.br, &q.tl, &q.tr}) c->z = add ? c->z + z : z;
    return q;
}

// d = 0 gone, 0 < d < 1 shrunk by d (horizontally too or only vertically), else whole.
ztQuad3 fadeTile(ztQuad3 q, float d, CGPoint step, bool horizontally)
{
    if (d == 0) return ztQuad3{};
    if (d >= 1) return q;
    // For a step of (96, 80) and d 0.5, sx is 24 and sy is 20, so the tile shrinks to 48 x 40
    // about its centre.
    const float sx = horizontally ? step.x / 2 * (1 - d) : 0, sy = step.y / 2 * (1 - d);
    q.bl.x += sx, q.bl.y += sy;
    q.br.x -= sx, q.br.y += sy;
    q.tl.x += sx, q.tl.y -= sy;
    q.tr.x -= sx, q.tr.y -= sy;
    return q;
}

const std::vector<TileCase>& tileCases()
{
    // Float copies of the tile counts, static so the capture-free lambdas can use them.
    static const float x = static_cast<float>(kTiles.x), y = static_cast<float>(kTiles.y);
    static const std::vector<TileCase> cases = {
        {"WavesTiles3D", [] { return withRate(ZTWavesTiles3D::actionWithWaves(2, 12.0f, kTiles, 1.0f)); },
         [](int32_t, int32_t, ztQuad3 q, float t, CGPoint) {
             // Every corner is set to a height driven by the bottom-left corner's x + y.
             return liftTile(q, std::sin(formulaPhase(t, 2) + (q.bl.y + q.bl.x) * 0.01f) * 12.0f * kRate, false);
         }},
        {"JumpTiles3D", [] { return withRate(ZTJumpTiles3D::actionWithJumps(2, 12.0f, kTiles, 1.0f)); },
         [](int32_t i, int32_t j, ztQuad3 q, float t, CGPoint) {
             const float s1 = std::sin(kFormulaPi * t * 2.0f * 2) * 12.0f * kRate;
             const float s2 = std::sin(kFormulaPi * (2 * 2.0f * t + 1)) * 12.0f * kRate;
             // The tiles form a checkerboard. Tiles with odd i + j take s2, whose sine argument is
             // shifted by pi. The others take s1.
             return liftTile(q, (i + j) % 2 == 1 ? s2 : s1, true);
         }},
        {"FadeOutTRTiles", [] { return ZTFadeOutTRTiles::actionWithSize(kTiles, 1.0f); },
         [](int32_t i, int32_t j, ztQuad3 q, float t, CGPoint step) {
             const float n = x * t + y * t;
             // For t 0.3, n is 2.7. Tile (0, 0) gets d 0 and vanishes. Tile (1, 1) gets (2 /
             // 2.7)^6, about 0.165, and shrinks. Tile (4, 3) gets over 1 and stays whole.
             return fadeTile(q, n == 0 ? 1 : std::pow(static_cast<float>(i + j) / n, 6.0f), step, true);
         }},
        {"FadeOutBLTiles", [] { return ZTFadeOutBLTiles::actionWithSize(kTiles, 1.0f); },
         [](int32_t i, int32_t j, ztQuad3 q, float t, CGPoint step) {
             // d grows as t falls. Tile (0, 0) is kept whole by the guard instead of dividing by
             // zero.
             const float d = i + j == 0 ? 1 : std::pow((x * (1 - t) + y * (1 - t)) / static_cast<float>(i + j), 6.0f);
             return fadeTile(q, d, step, true);
         }},
        {"FadeOutUpTiles", [] { return ZTFadeOutUpTiles::actionWithSize(kTiles, 1.0f); },
         [](int32_t, int32_t j, ztQuad3 q, float t, CGPoint step) {
             const float n = y * t;
             // Only the row j counts, and with horizontally false a tile shrinks in height only.
             return fadeTile(q, n == 0 ? 1 : std::pow(static_cast<float>(j) / n, 6.0f), step, false);
         }},
        {"FadeOutDownTiles", [] { return ZTFadeOutDownTiles::actionWithSize(kTiles, 1.0f); },
         [](int32_t, int32_t j, ztQuad3 q, float t, CGPoint step) {
             // Row 0 is always whole, which also avoids dividing by zero.
             const float d = j == 0 ? 1 : std::pow(y * (1 - t) / static_cast<float>(j), 6.0f);
             return fadeTile(q, d, step, false);
         }},
    };
    return cases;
}

// A shake: a new draw of the C generator, rand mod 2n - n.
float formulaShake(int32_t n) { return static_cast<float>(platform::cRand() % (2 * n) - n); }

// All four corners must match exactly, with no tolerance.
bool sameTile(const ztQuad3& a, const ztQuad3& b) { return a.bl == b.bl && a.br == b.br && a.tl == b.tl && a.tr == b.tr; }

}  // namespace

using VertexFormulaTest = EffectTest<ZTGrid3D>;

TEST_F(VertexFormulaTest, EveryVertexEffectFollowsItsFormula)
{
    for (const VertexCase& c : vertexCases()) {
        ZTGrid3DAction* action = c.make();
        action->startWithTarget(node);
        for (float t : kTimes) {
            // The lens only redraws when it has moved: a fresh start each time.
            if (std::string(c.name) == "Lens3D") {
                action = c.make();
                action->startWithTarget(node);
            }
            action->update(t);
            int moved = 0;
            // Reading the size from the grid lets the flips' 1 x 1 grid be walked in full.
            const ztGridSize size = grid()->gridSize();
            // Vertices run from 0 up to the cell count inclusive, one more than the cells in each
            // direction.
            for (int32_t i = 0; i <= size.x; ++i) {
                for (int32_t j = 0; j <= size.y; ++j) {
                    const ztVertex3F o = grid()->originalVertex({i, j}), v = grid()->vertex({i, j});
                    // Exact float equality: a reordered product fails here.
                    EXPECT_EQ(v, c.expected(i, j, o, t)) << c.name << " at t " << t << ", vertex " << i << "," << j;
                    moved += !(v == o);
                }
            }
            // At least one vertex must have moved, so an effect that changes nothing cannot pass
            // just because an unmoved vertex equals its formula.
            EXPECT_GT(moved, 0) << c.name << " at t " << t;
        }
    }
}

using TileFormulaTest = EffectTest<ZTTiledGrid3D>;

TEST_F(TileFormulaTest, EveryTileEffectFollowsItsFormula)
{
    for (const TileCase& c : tileCases()) {
        ZTTiledGrid3DAction* action = c.make();
        action->startWithTarget(node);
        for (float t : kTimes) {
            action->update(t);
            const CGPoint step = grid()->step();
            int moved = 0;
            // Tiles run from 0 to the count minus 1, unlike vertices.
            for (int32_t i = 0; i < kTiles.x; ++i) {
                for (int32_t j = 0; j < kTiles.y; ++j) {
                    const ztQuad3 q = grid()->originalTile({i, j}), v = grid()->tile({i, j});
                    const ztQuad3 e = c.expected(i, j, q, t, step);
                    EXPECT_TRUE(sameTile(v, e)) << c.name << " at t " << t << ", tile " << i << "," << j << ": bl "
                                                << testing::PrintToString(v.bl) << " expected "
                                                << testing::PrintToString(e.bl) << ", tr "
                                                << testing::PrintToString(v.tr) << " expected "
                                                << testing::PrintToString(e.tr);
                    moved += !sameTile(v, q);
                }
            }
            // At least one tile must differ from its undeformed quad at each time.
            EXPECT_GT(moved, 0) << c.name << " at t " << t;
        }
    }
}

TEST_F(VertexFormulaTest, ShakyDrawsXThenYThenZVertexByVertex)
{
    for (bool shakeZ : {false, true}) {
        ZTShaky3D* shaky = ZTShaky3D::actionWithRange(5, shakeZ, ztGridSize{3, 2}, 1.0f);
        shaky->startWithTarget(node);
        // Reseeding with 21 before update and again before the expectations makes both consume the
        // same draws. The loops must therefore visit vertices in the effect's order: i outer, j
        // inner, then x, y and z.
        platform::cSrand(21);
        shaky->update(0.4f);
        platform::cSrand(21);
        for (int32_t i = 0; i <= 3; ++i) {
            for (int32_t j = 0; j <= 2; ++j) {
                ztVertex3F e = grid()->originalVertex({i, j});
                e.x += formulaShake(5);
                e.y += formulaShake(5);
                if (shakeZ) e.z += formulaShake(5);
                EXPECT_EQ(grid()->vertex({i, j}), e) << "shakeZ " << shakeZ << ", vertex " << i << "," << j;
            }
        }
    }
}

TEST_F(TileFormulaTest, ShakyTilesDrawTheCornersXsThenYsThenZsTileByTile)
{
    for (bool shakeZ : {false, true}) {
        ZTShakyTiles3D* shaky = ZTShakyTiles3D::actionWithRange(5, shakeZ, ztGridSize{3, 2}, 1.0f);
        shaky->startWithTarget(node);
        platform::cSrand(21);
        shaky->update(0.4f);
        platform::cSrand(21);
        for (int32_t i = 0; i < 3; ++i) {
            for (int32_t j = 0; j < 2; ++j) {
                ztQuad3 e = grid()->originalTile({i, j});
                // Per tile, all four corners draw their x first, then all their y, then their z.
                // This order differs from Shaky3D's vertex-by-vertex draws.
                for (float ztVertex3F::*axis : {&ztVertex3F::x, &ztVertex3F::y, &ztVertex3F::z}) {
                    // Without shakeZ, the z pass is skipped, so no draws are spent on it.
                    if (axis == &ztVertex3F::z && !shakeZ) break;
                    for (ztVertex3F* c : {&e.bl, &e.br, &e.tl, &e.tr}) c->*axis += formulaShake(5);
                }
                EXPECT_TRUE(sameTile(grid()->tile({i, j}), e)) << "shakeZ " << shakeZ << ", tile " << i << "," << j;
            }
        }
    }
}
