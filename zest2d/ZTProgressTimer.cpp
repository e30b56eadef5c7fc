/*
 * Builds and draws a partial view of a sprite's texture, either as a fan (radial types) or as a
 * four-vertex strip (bar types). setPercentage clamps, then updateProgress picks updateRadial or
 * updateBar, which work in texture coordinates and write vertices through setVertex. setVertex
 * converts each vertex to node space and mirrors its texture coordinate for flipped sprites.
 * makeVertices creates the vertex array lazily and colours it, and the array is freed whenever the
 * type, the sprite or the radial vertex count changes. draw sends it as client-side arrays with
 * the sprite's blend function.
 */
#include "ZTProgressTimer.h"

#include <cfloat>
#include <cstddef>
#include <new>

#include "ZTMacros.h"
#include "ZTPointExtension.h"
#include "ZTTextureCache.h"

namespace {

// The radial boundary's corners, two bits each: anticlockwise reads them from the high end
// (top left, bottom left, bottom right, top right), clockwise from the low end (top right,
// bottom right, bottom left, top left).
constexpr uint32_t kProgressTimerCornerBits = 0x1E;
constexpr float kProgressTimerFullTurn = 6.2831855f;

// A bar vertex's texture coordinate as fractions of (maxS, maxT): base + perAlpha × alpha.
struct ZTBarVertexRule {
    // Each field is a fraction of maxS or maxT; the PerAlpha parts are scaled by percentage / 100.
    float u, uPerAlpha, v, vPerAlpha;
    // A vertex with no per-alpha part stays put, so updateBar skips it once the vertices exist.
    bool moves() const { return uPerAlpha != 0 || vPerAlpha != 0; }
};

// The four strip vertices of each bar type, in type order from left-to-right: two stay at
// the edge the bar grows from, two follow the percentage.
constexpr ZTBarVertexRule kProgressBarRules[4][4] = {
    {{0, 0, 0, 0}, {0, 0, 1, 0}, {0, 1, 0, 0}, {0, 1, 1, 0}},     // left to right
    {{1, -1, 1, 0}, {1, -1, 0, 0}, {1, 0, 1, 0}, {1, 0, 0, 0}},   // right to left
    {{0, 0, 1, -1}, {0, 0, 1, 0}, {1, 0, 1, -1}, {1, 0, 1, 0}},   // bottom to top
    {{0, 0, 0, 0}, {0, 0, 0, 1}, {1, 0, 0, 0}, {1, 0, 0, 1}},     // top to bottom
};

}  // namespace

ZTProgressTimer* ZTProgressTimer::progressWithTexture(ZTTexture2D* texture)
{
    return ztCreate<ZTProgressTimer>(&ZTProgressTimer::initWithTexture, texture);
}

ZTProgressTimer* ZTProgressTimer::progressWithFile(const char* file)
{
    return ztCreate<ZTProgressTimer>(&ZTProgressTimer::initWithFile, file);
}

bool ZTProgressTimer::initWithFile(const char* file)
{
    ZTAssert(file != nullptr, "Invalid filename for progress timer");
    ZTTexture2D* texture = ZTTextureCache::sharedTextureCache()->addImage(file);
    // A picture that fails to load gives false without initialising the node.
    return texture && initWithTexture(texture);
}

bool ZTProgressTimer::initWithTexture(ZTTexture2D* texture)
{
    if (!ZTNode::init()) return false;
    ZTSprite* sprite = ZTSprite::spriteWithTexture(texture);
    if (!sprite) return false;
    sprite_ = Ref(sprite, kZTRetain);
    percentage_ = 0;
    // Leaves the node with no vertices, so draw shows nothing until a percentage change builds
    // them.
    freeVertices();
    setAnchorPoint(CGPointMake(0.5f, 0.5f));
    setContentSize(sprite->contentSize());
    type_ = kZTProgressTimerTypeRadialAnticlockwise;
    return true;
}

std::string ZTProgressTimer::description() const
{
    return ztFormat("<%s = %08X | Tag = %d | Type = %d | Percentage = %.1f>", className().c_str(), addressTag(), tag_,
                    int(type_), double(percentage_));
}

// ---- configuration ----

void ZTProgressTimer::setPercentage(float percentage)
{
    // The comparison uses the unclamped value, so with the percentage at 100 a call with 150 still
    // clamps to 100 and rebuilds.
    if (percentage_ == percentage) return;
    percentage_ = percentage < 0 ? 0 : percentage > 100 ? 100 : percentage;
    updateProgress();
}

void ZTProgressTimer::setType(ZTProgressTimerType type)
{
    if (type_ == type) return;
    freeVertices();
    type_ = type;
}

void ZTProgressTimer::setSprite(ZTSprite* sprite)
{
    if (sprite_.get() == sprite) return;
    sprite_ = Ref(sprite, kZTRetain);
    freeVertices();
}

bool ZTProgressTimer::isRadial() const
{
    return type_ == kZTProgressTimerTypeRadialAnticlockwise || type_ == kZTProgressTimerTypeRadialClockwise;
}

// ---- vertices ----

bool ZTProgressTimer::makeVertices(int32_t count)
{
    // Existing vertices are kept, and false tells the caller to write only the parts that move.
    if (vertexData_) return false;
    vertexData_.reset(new (std::nothrow) ztV2F_C4F_T2F[size_t(count)]);
    ZTAssert(vertexData_ != nullptr, "ZTProgressTimer. Not enough memory");
    vertexDataCount_ = count;
    // Colour is written only here, on creation; later vertex writes leave it alone.
    updateColor();
    return true;
}

void ZTProgressTimer::freeVertices()
{
    vertexData_.reset();
    vertexDataCount_ = 0;
}

CGPoint ZTProgressTimer::vertexFromTexCoord(CGPoint texCoord) const
{
    ZTTexture2D* texture = sprite_ ? sprite_->texture() : nullptr;
    if (!texture) return CGPointZero;
    const CGSize size = texture->contentSize();
    // Scales by contentSize / maxS so texture padding is not drawn, and flips t: with content 100
    // × 50 and maxS = 0.5, the coordinate (0.25, 0) maps to (50, 50).
    return CGPointMake(size.width * texCoord.x / texture->maxS(),
                       size.height * (1 - texCoord.y / texture->maxT()));
}

CGPoint ZTProgressTimer::boundaryTexCoord(int32_t index) const
{
    if (index < 0 || index > 3) return CGPointZero;
    // Each call reads one bit; every corner takes two adjacent bits, the higher one giving x and
    // the lower one y.
    auto bit = [](int32_t n) { return float((kProgressTimerCornerBits >> n) & 1u); };
    if (type_ == kZTProgressTimerTypeRadialAnticlockwise) return CGPointMake(bit(7 - 2 * index), bit(6 - 2 * index));
    if (type_ == kZTProgressTimerTypeRadialClockwise) return CGPointMake(bit(2 * index + 1), bit(2 * index));
    return CGPointZero;
}

void ZTProgressTimer::setVertex(int32_t index, CGPoint texCoord)
{
    ztV2F_C4F_T2F& vertex = vertexData_[size_t(index)];
    const CGPoint position = vertexFromTexCoord(texCoord);
    vertex.vertices = ztVertex2F{position.x, position.y};
    // The picture mirrors; the sweep or the bar keeps its direction.
    ZTTexture2D* texture = sprite_->texture();
    // With maxS = 1, a coordinate of 0.2 becomes 0.8; the position was computed before the flip,
    // so only the picture mirrors.
    if (sprite_->flipX()) texCoord.x = texture->maxS() - texCoord.x;
    if (sprite_->flipY()) texCoord.y = texture->maxT() - texCoord.y;
    vertex.texCoords = ztTex2F{texCoord.x, texCoord.y};
}

void ZTProgressTimer::updateColor()
{
    if (!vertexData_ || !sprite_) return;
    const ztColor3B color = sprite_->color();
    const float opacity = sprite_->opacity() / 255.0f;
    ztColor4F c{color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, opacity};
    // Premultiplied textures need the colour scaled by opacity too: colour (255, 128, 0) at
    // opacity 128 gives about (0.502, 0.251, 0, 0.502).
    if (sprite_->texture() && sprite_->texture()->hasPremultipliedAlpha()) {
        c.r *= opacity;
        c.g *= opacity;
        c.b *= opacity;
    }
    for (int32_t i = 0; i < vertexDataCount_; ++i) vertexData_[size_t(i)].colors = c;
}

// ---- progress ----

void ZTProgressTimer::updateProgress()
{
    if (!sprite_ || !sprite_->texture()) return;
    if (isRadial())
        updateRadial();
    else if (type_ >= kZTProgressTimerTypeHorizontalBarLR && type_ <= kZTProgressTimerTypeVerticalBarTB)
        updateBar();
}

void ZTProgressTimer::updateRadial()
{
    ZTTexture2D* texture = sprite_->texture();
    const CGPoint scale = CGPointMake(texture->maxS(), texture->maxT());
    // The sweep's centre is the anchor point in texture coordinates; the sweep starts straight
    // above it, at t = 0.
    const CGPoint mid = ztpCompMult(anchorPoint_, scale);
    const CGPoint top = CGPointMake(mid.x, 0);
    const float alpha = percentage_ / 100;
    const float angle = kProgressTimerFullTurn *
                        (type_ == kZTProgressTimerTypeRadialClockwise ? alpha : 1 - alpha);
    const CGPoint sweep = ztpRotateByAngle(top, mid, angle);

    CGPoint hit = top;
    int32_t corners = 0;
    // At 100 % every corner is in the fan and the end vertex returns to the top; at 0 % the fan is
    // mid, top, top and covers nothing.
    if (alpha == 1) {
        corners = 4;
    } else if (alpha != 0) {
        float best = FLT_MAX;
        // Edge i runs from corner i back to corner i − 1; corners counts how many corners the
        // sweep has passed before meeting its nearest edge.
        for (int32_t i = 0; i <= 4; ++i) {
            CGPoint edgeFrom = ztpCompMult(boundaryTexCoord(i % 4), scale);
            CGPoint edgeTo = ztpCompMult(boundaryTexCoord((i + 3) % 4), scale);
            // The top edge is split at 12 o'clock: its halves open and close the sweep.
            if (i == 0) edgeTo = ztpMidpoint(edgeFrom, edgeTo);
            if (i == 4) edgeFrom = ztpMidpoint(edgeFrom, edgeTo);
            float s = 0, t = 0;
            if (!ztpLineIntersect(edgeFrom, edgeTo, mid, sweep, &s, &t)) continue;
            // Only the two top halves are limited to their segments, since both lie on one line
            // and only one of them may take the hit.
            if ((i == 0 || i == 4) && (s < 0 || s > 1)) continue;
            if (t >= 0 && t < best) {
                best = t;
                corners = i;
            }
        }
        // best is the parameter along mid→sweep, so the hit lies on the texture's boundary rather
        // than at sweep itself.
        hit = ztpAdd(mid, ztpMult(ztpSub(sweep, mid), best));
    }

    // The fan holds the centre, the top, the passed corners and the hit, so 3 to 7 vertices, e.g.
    // 7 at 100 %.
    const int32_t count = corners + 3;
    // A changed corner count needs a new array; makeVertices then writes the fixed vertices once.
    if (vertexDataCount_ != count) freeVertices();
    if (makeVertices(count)) {
        setVertex(0, mid);
        setVertex(1, top);
        for (int32_t i = 0; i < corners; ++i) setVertex(i + 2, ztpCompMult(boundaryTexCoord(i), scale));
    }
    // Between updates with the same corner count only the end of the sweep moves.
    setVertex(count - 1, hit);
}

void ZTProgressTimer::updateBar()
{
    ZTTexture2D* texture = sprite_->texture();
    const float alpha = percentage_ / 100;
    // False when the four vertices already exist, in which case only the moving pair is rewritten.
    const bool made = makeVertices(4);
    for (int32_t i = 0; i < 4; ++i) {
        // Rows are indexed from the first bar type; left to right at 50 % puts vertices 2 and 3 at
        // s = 0.5 × maxS.
        const ZTBarVertexRule& rule = kProgressBarRules[type_ - kZTProgressTimerTypeHorizontalBarLR][i];
        if (!made && !rule.moves()) continue;
        setVertex(i, CGPointMake(texture->maxS() * (rule.u + rule.uPerAlpha * alpha),
                                 texture->maxT() * (rule.v + rule.vPerAlpha * alpha)));
    }
}

// ---- drawing ----

void ZTProgressTimer::draw()
{
    if (!vertexData_ || !sprite_) return;
    const ztBlendFunc blend = sprite_->blendFunc();
    // Only a non-default blend is set, and it is put back to the default after drawing.
    const bool newBlend = blend != kZTDefaultBlendFunc;
    if (newBlend) glBlendFunc(blend.src, blend.dst);

    ZTTexture2D* texture = sprite_->texture();
    glBindTexture(GL_TEXTURE_2D, texture ? texture->name() : 0);
    const auto* base = reinterpret_cast<const GLubyte*>(vertexData_.get());
    constexpr GLsizei stride = sizeof(ztV2F_C4F_T2F);
    glVertexPointer(2, GL_FLOAT, stride, base + offsetof(ztV2F_C4F_T2F, vertices));
    glTexCoordPointer(2, GL_FLOAT, stride, base + offsetof(ztV2F_C4F_T2F, texCoords));
    glColorPointer(4, GL_FLOAT, stride, base + offsetof(ztV2F_C4F_T2F, colors));
    // Radial vertices form a fan around the centre; bar vertices form a two-triangle strip.
    glDrawArrays(isRadial() ? GL_TRIANGLE_FAN : GL_TRIANGLE_STRIP, 0, vertexDataCount_);

    if (newBlend) glBlendFunc(kZTDefaultBlendFunc.src, kZTDefaultBlendFunc.dst);
}
