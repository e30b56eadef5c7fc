/*
 * Builds a sprite's quad, four corners that each hold a position, a colour and texture
 * coordinates, and keeps it in one of two modes. In self render, texture-rectangle changes rewrite
 * the corners at once in node space and draw() hands the quad straight to GL. In sheet render the
 * geometry setters only raise the dirty flags, and updateTransform, run by the sheet, computes the
 * corners in sheet space and writes them into the sheet's atlas at atlasIndex_. Every initialiser
 * goes through init() and then initWithTexture(texture, rect); colour and opacity edits reach the
 * quad through updateColor.
 */
#include "ZTSprite.h"

#include <cmath>
#include <cstddef>

#include "ZTMacros.h"
#include "ZTSpriteFrameCache.h"
#include "ZTSpriteSheet.h"
#include "ZTTextureCache.h"

namespace {
// Node rotations are clockwise degrees; transforms turn counter-clockwise in radians.
constexpr float kNegDegreesToRadians = -0.017453292f;
// Room reserved in the animation table when it is first made.
constexpr uint32_t kAnimationTableCapacity = 2;

// Texture handed to a sprite: its GL name, 0 for none.
GLuint nameOf(const ZTTexture2D* texture) { return texture ? texture->name() : 0; }
}  // namespace

ZTSprite::~ZTSprite() = default;

// ---- initialisation ----

bool ZTSprite::init()
{
    if (!ZTNode::init()) return false;
    dirty_ = recursiveDirty_ = false;
    // Must come before setTexture below, which asserts that the sprite is not in sheet render.
    useSelfRender();
    opacityModifyRGB_ = true;
    opacity_ = 255;
    color_ = colorUnmodified_ = ztWHITE;
    blendFunc_ = kZTDefaultBlendFunc;
    // No texture yet: straight-alpha blending, and opacity stays out of the colour.
    setTexture(nullptr);
    // Wipes the colours that setTexture's colour update just wrote, so the corners are set white
    // again below.
    quad_ = {};
    flipX_ = flipY_ = false;
    animations_.reset();
    setAnchorPoint({0.5f, 0.5f});
    offsetPosition_ = CGPointZero;
    honorParentTransform_ = kZTHonorParentAll;
    hasChildren_ = false;
    const ztColor4B white{255, 255, 255, 255};
    quad_.bl.colors = quad_.br.colors = quad_.tl.colors = quad_.tr.colors = white;
    // An empty rectangle: content size, texture coordinates and corner positions all start at
    // zero.
    setTextureRect(CGRectZero);
    return true;
}

bool ZTSprite::initWithTexture(ZTTexture2D* texture)
{
    ZTAssert(texture != nullptr, "Invalid texture for sprite");
    // The whole texture: a rectangle from the origin with the texture's content size.
    return initWithTexture(texture, {CGPointZero, texture->contentSize()});
}

bool ZTSprite::initWithTexture(ZTTexture2D* texture, CGRect rect)
{
    ZTAssert(texture != nullptr, "Invalid texture for sprite");
    // init runs first so that setTexture can replace its straight-alpha defaults with the blend
    // the texture's alpha calls for; setTextureRect comes after setTexture because the texture
    // coordinates divide by the texture's pixel size.
    if (!init()) return false;
    setTexture(texture);
    setTextureRect(rect);
    return true;
}

bool ZTSprite::initWithFile(const char* file)
{
    ZTAssert(file != nullptr, "Invalid filename for sprite");
    ZTTexture2D* texture = ZTTextureCache::sharedTextureCache()->addImage(file);
    // A picture that fails to load returns false before init is ever run.
    return texture && initWithTexture(texture);
}

bool ZTSprite::initWithFile(const char* file, CGRect rect)
{
    ZTAssert(file != nullptr, "Invalid filename for sprite");
    ZTTexture2D* texture = ZTTextureCache::sharedTextureCache()->addImage(file);
    return texture && initWithTexture(texture, rect);
}

bool ZTSprite::initWithSpriteFrame(ZTSpriteFrame* frame)
{
    ZTAssert(frame != nullptr, "Invalid spriteFrame for sprite");
    // The rectangle alone leaves out the frame's offset and untrimmed size; setDisplayFrame
    // applies both, and since the texture already matches it does not set it again.
    if (!initWithTexture(frame->texture(), frame->rect())) return false;
    setDisplayFrame(frame);
    return true;
}

bool ZTSprite::initWithSpriteFrameName(const char* name)
{
    ZTAssert(name != nullptr, "Invalid spriteFrameName for sprite");
    // The lookup's result is passed on as it is; a name that is not found reaches the frame
    // assertion.
    return initWithSpriteFrame(ZTSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name));
}

bool ZTSprite::initWithCGImage(const platform::Image* image)
{
    ZTAssert(image != nullptr, "Invalid CGImageRef for sprite");
    // Keyed by the picture's unique id: an address can be reused by a later picture.
    return initWithCGImage(image, ZTTextureCache::keyForImage(*image).c_str());
}

bool ZTSprite::initWithCGImage(const platform::Image* image, const char* key)
{
    ZTAssert(image != nullptr, "Invalid CGImageRef for sprite");
    ZTTexture2D* texture = ZTTextureCache::sharedTextureCache()->addCGImage(image, key);
    return texture && initWithTexture(texture);
}

bool ZTSprite::initWithSpriteSheet(ZTSpriteSheet* sheet, CGRect rect)
{
    ZTAssert(sheet != nullptr, "Invalid spriteSheet for sprite");
    // The sprite is built in self render, because setTexture asserts otherwise, and switched to
    // sheet render only afterwards; its atlas index stays uninitialised until the sheet inserts
    // it.
    if (!initWithTexture(sheet->texture(), rect)) return false;
    useSpriteSheetRender(sheet);
    return true;
}

std::string ZTSprite::description() const
{
    return ztFormat("<%s = %08X | Rect = (%.2f,%.2f,%.2f,%.2f) | tag = %i | atlasIndex = %i>", className().c_str(),
                    addressTag(), rect_.origin.x, rect_.origin.y, rect_.size.width, rect_.size.height, tag_,
                    int(atlasIndex_));
}

// ---- render modes ----

void ZTSprite::useSelfRender()
{
    // Leaving sheet render drops the atlas slot and the sheet pointers, then rebuilds the corners
    // in node space.
    atlasIndex_ = kZTSpriteIndexNotInitialized;
    usesSpriteSheet_ = false;
    textureAtlas_ = nullptr;
    spriteSheet_ = nullptr;
    dirty_ = recursiveDirty_ = false;
    updateSelfRenderVertices();
}

void ZTSprite::useSpriteSheetRender(ZTSpriteSheet* sheet)
{
    // Neither the atlas index nor the dirty flags are touched here; the sheet assigns the slot
    // when the sprite is inserted.
    usesSpriteSheet_ = true;
    textureAtlas_ = sheet->textureAtlas();
    spriteSheet_ = sheet;
}

void ZTSprite::updateSelfRenderVertices()
{
    // For an offset of (2,3) and a 10x20 rectangle the corners run from bl (2,3) to tr (12,23).
    const float x1 = offsetPosition_.x, y1 = offsetPosition_.y;
    const float x2 = x1 + rect_.size.width, y2 = y1 + rect_.size.height;
    quad_.bl.vertices = {x1, y1, 0};
    quad_.br.vertices = {x2, y1, 0};
    quad_.tl.vertices = {x1, y2, 0};
    quad_.tr.vertices = {x2, y2, 0};
}

// ---- texture rectangle ----

void ZTSprite::setTextureRect(CGRect rect) { setTextureRect(rect, rect.size); }

void ZTSprite::setTextureRect(CGRect rect, CGSize untrimmedSize)
{
    rect_ = rect;
    // The content size is the untrimmed size, while rect_ is the trimmed part that is actually
    // drawn.
    setContentSize(untrimmedSize);
    updateTextureCoords(rect);

    CGPoint relative = unflippedOffsetPositionFromCenter_;
    if (flipX_) relative.x = -relative.x;
    if (flipY_) relative.y = -relative.y;
    // The frame's offset from the centre, mirrored on each flipped axis, plus half the space the
    // trimming removed. A 100x80 content, a 60x40 rectangle, offset (5,-2) and flipX give (-5+20,
    // -2+20) = (15,18).
    offsetPosition_ = {relative.x + (contentSize_.width - rect_.size.width) / 2,
                       relative.y + (contentSize_.height - rect_.size.height) / 2};

    // In sheet render the corners are left for updateTransform to compute in sheet space.
    if (usesSpriteSheet_)
        dirty_ = true;
    else
        updateSelfRenderVertices();
}

void ZTSprite::updateTextureCoords(CGRect rect)
{
    // No texture yet (a bare init): no picture to address, and no 0/0.
    const float width = texture_ ? float(texture_->pixelsWide()) : 0;
    const float height = texture_ ? float(texture_->pixelsHigh()) : 0;
    float left = 0, right = 0, top = 0, bottom = 0;
    // A 256-pixel-wide texture and a rectangle at x 64 of width 32 give left 0.25 and right 0.375;
    // top is taken from the rectangle's origin row and bottom from its far edge.
    if (width > 0 && height > 0) {
        left = rect.origin.x / width;
        right = (rect.origin.x + rect.size.width) / width;
        top = rect.origin.y / height;
        bottom = (rect.origin.y + rect.size.height) / height;
    }
    // Mirroring swaps the coordinates, while the corner positions stay where they are.
    if (flipX_) std::swap(left, right);
    if (flipY_) std::swap(top, bottom);
    quad_.bl.texCoords = {left, bottom};
    quad_.br.texCoords = {right, bottom};
    quad_.tl.texCoords = {left, top};
    quad_.tr.texCoords = {right, top};
}

void ZTSprite::setFlipX(bool flip)
{
    if (flip == flipX_) return;
    flipX_ = flip;
    // Re-running with the current rectangle and content size mirrors both the texture coordinates
    // and the offset while keeping the untrimmed size.
    setTextureRect(rect_, contentSize_);
}

void ZTSprite::setFlipY(bool flip)
{
    if (flip == flipY_) return;
    flipY_ = flip;
    setTextureRect(rect_, contentSize_);
}

// ---- sheet-space transform ----

void ZTSprite::updateTransform()
{
    ZTAssert(usesSpriteSheet_, "updateTransform is only valid when ZTSprite is being renderd using an ZTSpriteSheet");

    // A hidden sprite's four corners collapse to the origin, so its quad draws nothing but keeps
    // its slot in the atlas.
    if (!visible_) {
        quad_.bl.vertices = quad_.br.vertices = quad_.tl.vertices = quad_.tr.vertices = {0, 0, 0};
        textureAtlas_->updateQuad(quad_, atlasIndex_);
        dirty_ = recursiveDirty_ = false;
        return;
    }

    CGAffineTransform m;
    if (!parent_ || parent_ == static_cast<ZTNode*>(spriteSheet_)) {
        // The common case, straight from the sprite's own fields.
        const float radians = rotation_ * kNegDegreesToRadians;
        const float c = std::cos(radians), s = std::sin(radians);
        // A rotation-and-scale matrix with the position as its translation, then moved back by the
        // anchor in the sprite's own space.
        m = {c * scaleX_, s * scaleX_, -s * scaleY_, c * scaleY_, position_.x, position_.y};
        m = CGAffineTransformTranslate(m, -anchorPointInPixels_.x, -anchorPointInPixels_.y);
    } else {
        // Up to the sheet: each node's honour bits choose which of its parent's components
        // reach it; the sprite's own always apply.
        m = CGAffineTransformIdentity;
        // The sprite's own components always apply; after each step, bits takes that node's honour
        // bits, which decide what its parent adds on the next step.
        int bits = kZTHonorParentAll;
        for (ZTNode* p = this; p && p != static_cast<ZTNode*>(spriteSheet_); p = p->parent()) {
            // Every node between the sprite and the sheet is a sprite, since addChild in sheet
            // render asserts that only sprites are added.
            auto* sprite = static_cast<ZTSprite*>(p);
            const TransformValues v = sprite->getTransformValues();
            CGAffineTransform n = CGAffineTransformIdentity;
            if (bits & kZTHonorParentTranslate) n = CGAffineTransformTranslate(n, v.position.x, v.position.y);
            if (bits & kZTHonorParentRotate) n = CGAffineTransformRotate(n, v.rotation * kNegDegreesToRadians);
            if (bits & kZTHonorParentScale) n = CGAffineTransformScale(n, v.scale.x, v.scale.y);
            // The anchor shift is applied whatever the bits say.
            n = CGAffineTransformTranslate(n, -v.anchorPointInPixels.x, -v.anchorPointInPixels.y);
            // The child's transform comes first and the parent's after it, as the walk climbs
            // toward the sheet.
            m = CGAffineTransformConcat(m, n);
            bits = sprite->honorParentTransform_;
        }
    }

    const float x1 = offsetPosition_.x, y1 = offsetPosition_.y;
    const float x2 = x1 + rect_.size.width, y2 = y1 + rect_.size.height;
    const float z = vertexZ_;
    // Applies the affine matrix to a corner and gives it the sprite's vertex z.
    auto apply = [&m, z](float x, float y) {
        return ztVertex3F{m.a * x + m.c * y + m.tx, m.b * x + m.d * y + m.ty, z};
    };
    quad_.bl.vertices = apply(x1, y1);
    quad_.br.vertices = apply(x2, y1);
    quad_.tl.vertices = apply(x1, y2);
    quad_.tr.vertices = apply(x2, y2);

    // The new corners go into the atlas slot and both dirty flags clear, which lets the next
    // geometry change mark the subtree again.
    textureAtlas_->updateQuad(quad_, atlasIndex_);
    dirty_ = recursiveDirty_ = false;
}

ZTSprite::TransformValues ZTSprite::getTransformValues() const
{
    return {position_, {scaleX_, scaleY_}, rotation_, anchorPointInPixels_};
}

void ZTSprite::setDirtyRecursively(bool dirty)
{
    dirty_ = recursiveDirty_ = dirty;
    if (!hasChildren_) return;
    forEachChild([](ZTNode* child) {
        if (auto* sprite = dynamic_cast<ZTSprite*>(child)) sprite->setDirtyRecursively(true);
    });
}

void ZTSprite::markTransformDirty()
{
    // Self-render corners are in node space, so these changes leave them as they are. Once the
    // subtree is marked, further changes skip the walk until updateTransform clears the flags.
    if (!usesSpriteSheet_ || recursiveDirty_) return;
    dirty_ = recursiveDirty_ = true;
    if (hasChildren_) setDirtyRecursively(true);
}

void ZTSprite::setPosition(CGPoint position)
{
    ZTNode::setPosition(position);
    markTransformDirty();
}

void ZTSprite::setRotation(float degrees)
{
    ZTNode::setRotation(degrees);
    markTransformDirty();
}

void ZTSprite::setScaleX(float scale)
{
    ZTNode::setScaleX(scale);
    markTransformDirty();
}

void ZTSprite::setScaleY(float scale)
{
    ZTNode::setScaleY(scale);
    markTransformDirty();
}

void ZTSprite::setScale(float scale)
{
    ZTNode::setScale(scale);
    markTransformDirty();
}

void ZTSprite::setVertexZ(float z)
{
    ZTNode::setVertexZ(z);
    markTransformDirty();
}

void ZTSprite::setAnchorPoint(CGPoint point)
{
    ZTNode::setAnchorPoint(point);
    markTransformDirty();
}

void ZTSprite::setVisible(bool visible)
{
    // Unchanged visibility does nothing.
    if (visible == visible_) return;
    ZTNode::setVisible(visible);
    if (!usesSpriteSheet_ || recursiveDirty_) return;
    dirty_ = recursiveDirty_ = true;
    // Children are given the same visibility, and the dirty quad lets updateTransform collapse or
    // restore the corners.
    forEachChild([visible](ZTNode* child) { child->setVisible(visible); });
}

void ZTSprite::setIsRelativeAnchorPoint(bool relative)
{
    ZTAssert(!usesSpriteSheet_, "relativeTransformAnchor is invalid in ZTSprite");
    ZTNode::setIsRelativeAnchorPoint(relative);
}

// ---- children ----

ZTNode* ZTSprite::addChild(ZTNode* child, int32_t z, int32_t tag)
{
    ZTAssert(child != nullptr, "Argument must be non-nil");
    ZTSprite* sprite = nullptr;
    if (usesSpriteSheet_) {
        sprite = dynamic_cast<ZTSprite*>(child);
        ZTAssert(sprite != nullptr, "ZTSprite only supports ZTSprites as children when using SpriteSheet");
        // In sheet render a child must be a sprite on the same texture, compared by GL name, with
        // 0 standing for no texture.
        ZTAssert(nameOf(sprite->texture()) == nameOf(textureAtlas_->texture()), "ZTSprite is not using the same texture id");
    }
    ZTNode::addChild(child, z, tag);
    // Once in the node tree, the child is placed in the sheet's atlas at the index the sheet works
    // out for it from z.
    if (sprite) spriteSheet_->insertChild(sprite, spriteSheet_->atlasIndexForChild(sprite, z));
    hasChildren_ = true;
    return this;
}

void ZTSprite::removeChild(ZTNode* child, bool cleanup)
{
    // A null child, or one that is not a child of this sprite, is ignored.
    if (!child || !children_ || !children_->containsObject(child)) return;
    // The quad leaves the atlas before the node is removed.
    if (usesSpriteSheet_) spriteSheet_->removeSpriteFromAtlas(static_cast<ZTSprite*>(child));
    ZTNode::removeChild(child, cleanup);
    hasChildren_ = children_->count() > 0;
}

void ZTSprite::removeAllChildrenWithCleanup(bool cleanup)
{
    if (usesSpriteSheet_)
        forEachChild([this](ZTNode* child) { spriteSheet_->removeSpriteFromAtlas(static_cast<ZTSprite*>(child)); });
    ZTNode::removeAllChildrenWithCleanup(cleanup);
    hasChildren_ = false;
}

void ZTSprite::reorderChild(ZTNode* child, int32_t z)
{
    ZTAssert(child != nullptr, "Child must be non-nil");
    ZTAssert(children_ && children_->containsObject(child), "Child doesn't belong to Sprite");
    // Moving to the same z does nothing.
    if (z == child->zOrder()) return;
    if (usesSpriteSheet_) {
        // The hold keeps the child alive while it is out of the tree; the tag is saved for
        // re-adding, and removing and then re-adding gives it a new atlas index that fits its z.
        const Ref<ZTNode> hold(child, kZTRetain);
        const int32_t tag = child->tag();
        removeChild(child, false);
        addChild(child, z, tag);
    } else {
        ZTNode::reorderChild(child, z);
    }
}

// ---- drawing ----

void ZTSprite::draw()
{
    ZTAssert(!usesSpriteSheet_, "If ZTSprite is being rendered by ZTSpriteSheet, ZTSprite#draw SHOULD NOT be called");
    // GL's blend is changed only for a non-default function, and it is set back after drawing.
    const bool newBlend = blendFunc_ != kZTDefaultBlendFunc;
    if (newBlend) glBlendFunc(blendFunc_.src, blendFunc_.dst);

    glBindTexture(GL_TEXTURE_2D, nameOf(texture_));
    // The corners are interleaved, so each attribute pointer starts at its offset inside the first
    // corner and steps one corner struct at a time.
    const auto* base = reinterpret_cast<const GLubyte*>(&quad_);
    constexpr GLsizei stride = sizeof(ztV3F_C4B_T2F);
    glVertexPointer(3, GL_FLOAT, stride, base + offsetof(ztV3F_C4B_T2F, vertices));
    glColorPointer(4, GL_UNSIGNED_BYTE, stride, base + offsetof(ztV3F_C4B_T2F, colors));
    glTexCoordPointer(2, GL_FLOAT, stride, base + offsetof(ztV3F_C4B_T2F, texCoords));
    // The quad's corners are stored tl, bl, tr, br: a triangle strip as they stand.
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);

    if (newBlend) glBlendFunc(kZTDefaultBlendFunc.src, kZTDefaultBlendFunc.dst);
}

// ---- colour ----

void ZTSprite::updateColor()
{
    // color_ already holds any opacity scaling, and the opacity itself goes in alpha.
    const ztColor4B c{color_.r, color_.g, color_.b, opacity_};
    quad_.bl.colors = quad_.br.colors = quad_.tl.colors = quad_.tr.colors = c;
    if (!usesSpriteSheet_) return;
    // A sprite already in the atlas has its quad written now; one not yet inserted is marked dirty
    // so the quad is written later.
    if (atlasIndex_ != kZTSpriteIndexNotInitialized)
        textureAtlas_->updateQuad(quad_, atlasIndex_);
    else
        dirty_ = true;
}

void ZTSprite::setOpacity(GLubyte opacity)
{
    opacity_ = opacity;
    // With opacity in RGB the stored colour is scaled again by the new opacity: 200 at opacity 128
    // becomes 100.
    if (opacityModifyRGB_) setColor(colorUnmodified_);
    updateColor();
}

void ZTSprite::setColor(ztColor3B color)
{
    color_ = colorUnmodified_ = color;
    if (opacityModifyRGB_) {
        // Integer arithmetic: 200 * 128 = 25600, divided by 255 gives 100.
        color_.r = GLubyte(color.r * opacity_ / 255);
        color_.g = GLubyte(color.g * opacity_ / 255);
        color_.b = GLubyte(color.b * opacity_ / 255);
    }
    updateColor();
}

void ZTSprite::setOpacityModifyRGB(bool modify)
{
    // color() gives the colour as it was set in either mode, so setting it again under the new
    // mode adds or drops the scaling by opacity.
    const ztColor3B current = color();
    opacityModifyRGB_ = modify;
    setColor(current);
}

// ---- texture and blend ----

void ZTSprite::setTexture(ZTTexture2D* texture)
{
    ZTAssert(!usesSpriteSheet_, "ZTSprite: setTexture doesn't work when the sprite is rendered using a ZTSpriteSheet");
    // The new texture is retained in place of the old, and the blend function and opacity mode are
    // then fitted to its alpha.
    texture_ = Ref(texture, kZTRetain);
    updateBlendFunc();
}

void ZTSprite::updateBlendFunc()
{
    ZTAssert(!usesSpriteSheet_,
             "ZTSprite: updateBlendFunc doesn't work when the sprite is rendered using a ZTSpriteSheet");
    // Premultiplied alpha uses the default blend and scales RGB by opacity; any other texture, or
    // none, gets straight-alpha blending and leaves RGB unscaled.
    if (texture_ && texture_->hasPremultipliedAlpha()) {
        blendFunc_ = kZTDefaultBlendFunc;
        setOpacityModifyRGB(true);
    } else {
        blendFunc_ = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
        setOpacityModifyRGB(false);
    }
}

// ---- frames and animations ----

void ZTSprite::setDisplayFrame(ZTSpriteFrame* frame)
{
    ZTAssert(frame != nullptr, "Invalid spriteFrame for sprite");
    // Set before setTextureRect, which reads it to place the quad.
    unflippedOffsetPositionFromCenter_ = frame->offset();
    // A sheet-rendered sprite asserts here for a frame of another texture.
    if (nameOf(frame->texture()) != nameOf(texture_)) setTexture(frame->texture());
    // The frame's original size becomes the content size, with its rectangle as the trimmed part.
    setTextureRect(frame->rect(), frame->originalSize());
}

void ZTSprite::setDisplayFrame(const std::string& animationName, uint32_t frameIndex)
{
    auto& table = animationTable();
    const auto found = table.find(animationName);
    // An unknown name gives no frames and falls to the assertion below, as does an index past the
    // end.
    ZTArray* frames = found != table.end() ? found->second->frames() : nullptr;
    ZTAssert(frames && frameIndex < frames->count(), "ZTSprite#setDisplayFrame. Invalid frame");
    setDisplayFrame(static_cast<ZTSpriteFrame*>(frames->objectAtIndex(frameIndex)));
}

bool ZTSprite::isFrameDisplayed(ZTSpriteFrame* frame) const
{
    // The textures are compared by GL name, so two texture objects that share a name count as the
    // same.
    return frame->rect() == rect_ && nameOf(frame->texture()) == nameOf(texture_) && frame->offset() == offsetPosition_;
}

ZTSpriteFrame* ZTSprite::displayedFrame() const
{
    // A new frame on each call, with a zero offset.
    return ZTSpriteFrame::frameWithTexture(texture_, rect_, CGPointZero);
}

ZTSprite::AnimationTable& ZTSprite::animationTable()
{
    // Made on first use, so sprites without animations carry no table.
    if (!animations_) {
        animations_ = std::make_unique<AnimationTable>();
        animations_->reserve(kAnimationTableCapacity);
    }
    return *animations_;
}

void ZTSprite::addAnimation(ZTAnimation* animation)
{
    ZTAssert(animation != nullptr, "Argument must be non-nil");
    // A second animation with the same name replaces the first.
    animationTable()[animation->name()] = Ref(animation, kZTRetain);
}

ZTAnimation* ZTSprite::animationByName(const char* name) const
{
    ZTAssert(name != nullptr, "animationName parameter must be non nil");
    // Without a table there is nothing to find, and this const lookup does not make one.
    if (!animations_) return nullptr;
    const auto found = animations_->find(name);
    return found != animations_->end() ? found->second.get() : nullptr;
}
