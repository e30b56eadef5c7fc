/*
 * Implements the sprite batch node. Every sprite in the sheet's subtree has a quad in one texture
 * atlas and an entry in descendants_, kept in the same order, so a sprite's atlas index is its
 * position in descendants_. To add a child, the sheet lets the node insert it, computes its atlas
 * index from its siblings (negative z before the parent, others after), inserts its quad, shifts
 * the indices of later descendants and recurses into the child's own children. Removal undoes this
 * before the node lets go of the child. Visiting skips the children: draw refreshes the dirty
 * sprites' quads and issues one atlas draw with the sheet's blend function.
 */
#include "ZTSpriteSheet.h"

#include "ZTMacros.h"
#include "ZTSprite.h"
#include "ZTTextureCache.h"

namespace {
// Descendants are only ever sprites, so the raw element is cast without a check.
ZTSprite* spriteAt(const ztArray* array, uint32_t index) { return static_cast<ZTSprite*>(array->elements[index]); }
}  // namespace

ZTSpriteSheet* ZTSpriteSheet::spriteSheetWithTexture(ZTTexture2D* texture)
{
    return spriteSheetWithTexture(texture, kZTDefaultSpriteSheetCapacity);
}

ZTSpriteSheet* ZTSpriteSheet::spriteSheetWithTexture(ZTTexture2D* texture, uint32_t capacity)
{
    return ztCreate<ZTSpriteSheet>(&ZTSpriteSheet::initWithTexture, texture, capacity);
}

ZTSpriteSheet* ZTSpriteSheet::spriteSheetWithFile(const char* file)
{
    return spriteSheetWithFile(file, kZTDefaultSpriteSheetCapacity);
}

ZTSpriteSheet* ZTSpriteSheet::spriteSheetWithFile(const char* file, uint32_t capacity)
{
    return ztCreate<ZTSpriteSheet>(&ZTSpriteSheet::initWithFile, file, capacity);
}

ZTSpriteSheet::~ZTSpriteSheet() = default;

bool ZTSpriteSheet::initWithTexture(ZTTexture2D* texture, uint32_t capacity)
{
    // Only this public path asserts a texture. initSheet itself accepts a null one for a sheet
    // that draws nothing.
    ZTAssert(texture != nullptr, "Invalid texture for sprite sheet");
    return initSheet(texture, capacity);
}

bool ZTSpriteSheet::initSheet(ZTTexture2D* texture, uint32_t capacity)
{
    if (!ZTNode::init()) return false;
    blendFunc_ = kZTDefaultBlendFunc;
    textureAtlas_ = ztMake<ZTTextureAtlas>(&ZTTextureAtlas::initWithTexture, texture, capacity);
    if (!textureAtlas_) return false;
    // This must come after the atlas exists, since the blend function is read from the atlas's
    // texture.
    updateBlendFunc();
    // Both arrays start at the atlas capacity, so a full sheet needs no reallocation until the
    // atlas itself grows.
    children_ = ztMake<ZTArray>(&ZTArray::initWithCapacity, capacity);
    descendants_ = ztMake<ZTArray>(&ZTArray::initWithCapacity, capacity);
    return true;
}

bool ZTSpriteSheet::initWithFile(const char* file, uint32_t capacity)
{
    ZTTexture2D* texture = ZTTextureCache::sharedTextureCache()->addImage(file);
    if (!texture) {
        ZTLOG("cannot make a sprite sheet without its picture %s", file);
        return false;
    }
    return initWithTexture(texture, capacity);
}

std::string ZTSpriteSheet::description() const
{
    return ztFormat("<%s = %08X | Tag = %i>", className().c_str(), addressTag(), tag_);
}

ZTSprite* ZTSpriteSheet::createSpriteWithRect(CGRect rect)
{
    return ZTSprite::spriteWithSpriteSheet(this, rect);
}

void ZTSpriteSheet::initSprite(ZTSprite* sprite, CGRect rect)
{
    ZTAssert(sprite != nullptr, "Argument must be non-nil");
    // A failure is only logged, and the sprite is left as its initialiser left it.
    if (!sprite->initWithSpriteSheet(this, rect)) ZTLOG("SpriteSheet: the sprite could not take its rect of the sheet");
}

// ---- texture ----

void ZTSpriteSheet::setTexture(ZTTexture2D* texture)
{
    textureAtlas_->setTexture(texture);
    // A texture without premultiplied alpha switches the blend to straight alpha. A premultiplied
    // one leaves blendFunc_ as it was.
    updateBlendFunc();
}

void ZTSpriteSheet::updateBlendFunc()
{
    ZTTexture2D* texture = textureAtlas_->texture();
    if (texture && !texture->hasPremultipliedAlpha()) blendFunc_ = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
}

// ---- children ----

ZTNode* ZTSpriteSheet::addChild(ZTNode* child, int32_t z, int32_t tag)
{
    ZTAssert(child != nullptr, "Argument must be non-nil");
    auto* sprite = dynamic_cast<ZTSprite*>(child);
    ZTAssert(sprite != nullptr, "ZTSpriteSheet only supports ZTSprites as children");
    // A missing texture counts as name 0, so a textureless sprite is accepted only by a
    // textureless sheet.
    const GLuint mine = texture() ? texture()->name() : 0;
    ZTAssert((sprite->texture() ? sprite->texture()->name() : 0) == mine, "ZTSprite is not using the same texture id");
    // The node insertion must come first, because atlasIndexForChild finds the sprite among its
    // parent's children and asserts that it is there.
    ZTNode::addChild(child, z, tag);
    insertChild(sprite, atlasIndexForChild(sprite, z));
    return this;
}

void ZTSpriteSheet::reorderChild(ZTNode* child, int32_t z)
{
    ZTAssert(child != nullptr, "Child must be non-nil");
    ZTAssert(children_ && children_->containsObject(child), "Child doesn't belong to Sprite");
    if (z == child->zOrder()) return;
    // The held reference keeps the child alive between the removal without cleanup and the
    // re-adding under the same tag.
    const Ref<ZTNode> hold(child, kZTRetain);
    const int32_t tag = child->tag();
    removeChild(child, false);
    addChild(child, z, tag);
}

void ZTSpriteSheet::removeChild(ZTNode* child, bool cleanup)
{
    // A null child is ignored.
    if (!child) return;
    ZTAssert(children_ && children_->containsObject(child), "ZTSpriteSheet doesn't contain the sprite. Can't remove it");
    // The sprite may die in the node's removal; it leaves the atlas first.
    removeSpriteFromAtlas(static_cast<ZTSprite*>(child));
    ZTNode::removeChild(child, cleanup);
}

void ZTSpriteSheet::removeChildAtIndex(uint32_t index, bool cleanup)
{
    ZTAssert(children_ != nullptr, "index out of range");
    removeChild(static_cast<ZTNode*>(children_->objectAtIndex(index)), cleanup);
}

void ZTSpriteSheet::removeAllChildrenWithCleanup(bool cleanup)
{
    const ztArray* all = descendants_->data();
    // Each descendant goes back to standalone render before the node drops the children. The
    // sprite list and every quad are then cleared together, so no stale index survives.
    for (uint32_t i = 0; i < all->count; ++i) spriteAt(all, i)->useSelfRender();
    ZTNode::removeAllChildrenWithCleanup(cleanup);
    descendants_->removeAllObjects();
    textureAtlas_->removeAllQuads();
}

// ---- atlas bookkeeping ----

uint32_t ZTSpriteSheet::highestAtlasIndexInChild(ZTSprite* sprite)
{
    ZTArray* children = sprite->children();
    // A leaf gives its own index. Otherwise the search follows the last child, whose subtree comes
    // last in atlas order.
    if (!children || children->count() == 0) return sprite->atlasIndex();
    return highestAtlasIndexInChild(static_cast<ZTSprite*>(children->lastObject()));
}

uint32_t ZTSpriteSheet::lowestAtlasIndexInChild(ZTSprite* sprite)
{
    ZTArray* children = sprite->children();
    if (!children || children->count() == 0) return sprite->atlasIndex();
    return lowestAtlasIndexInChild(static_cast<ZTSprite*>(children->objectAtIndex(0)));
}

uint32_t ZTSpriteSheet::atlasIndexForChild(ZTSprite* sprite, int32_t z)
{
    ZTNode* parent = sprite->parent();
    ZTArray* siblings = parent->children();
    const uint32_t i = siblings->indexOfObject(sprite);
    ZTAssert(i != kZTArrayAbsent, "atlasIndexForChild: the sprite is not among its parent's children");
    ZTSprite* previous = i > 0 ? static_cast<ZTSprite*>(siblings->objectAtIndex(i - 1)) : nullptr;

    // A direct child goes just after the whole subtree of its previous sibling, or at 0 when it is
    // first.
    if (parent == this) return previous ? highestAtlasIndexInChild(previous) + 1 : 0;

    auto* parentSprite = static_cast<ZTSprite*>(parent);
    // A first child with negative z takes its parent's index and pushes the parent up. For
    // example, under a parent at 5, a first child with z -1 gets 5, and the shift then moves the
    // parent to 6. With z of 0 or more the child gets 6.
    if (!previous) return z < 0 ? parentSprite->atlasIndex() : parentSprite->atlasIndex() + 1;
    // When the previous sibling lies on the same side of the parent, the sprite follows that
    // sibling's subtree.
    if ((previous->zOrder() < 0) == (z < 0)) return highestAtlasIndexInChild(previous) + 1;
    // Here the previous sibling is negative and this sprite is not, so it goes just after its
    // parent.
    return parentSprite->atlasIndex() + 1;
}

void ZTSpriteSheet::shiftIndices(uint32_t from, int32_t delta)
{
    const ztArray* all = descendants_->data();
    for (uint32_t i = from; i < all->count; ++i) {
        ZTSprite* s = spriteAt(all, i);
        s->setAtlasIndex(uint32_t(int64_t(s->atlasIndex()) + delta));
    }
}

void ZTSpriteSheet::insertChild(ZTSprite* sprite, uint32_t index)
{
    sprite->useSpriteSheetRender(this);
    sprite->setAtlasIndex(index);
    // Marking the sprite dirty makes the next draw write its real quad over the copy inserted
    // here.
    sprite->setDirty(true);

    // The atlas grows before it would overflow, so insertQuad always has room.
    if (textureAtlas_->totalQuads() == textureAtlas_->capacity()) increaseAtlasCapacity();
    ZTAssert(index <= descendants_->count(), "Invalid index. Out of bounds");
    textureAtlas_->insertQuad(sprite->quad(), index);
    descendants_->insertObject(sprite, index);
    // Every later descendant moves up by one. For example, inserting at 3 among 5 sprites turns
    // the old 3 and 4 into 4 and 5.
    shiftIndices(index + 1, +1);

    if (ZTArray* children = sprite->children())
        for (ZTSprite* child : children->as<ZTSprite>()) insertChild(child, atlasIndexForChild(child, child->zOrder()));
}

void ZTSpriteSheet::removeSpriteFromAtlas(ZTSprite* sprite)
{
    // This relies on the sprite's atlas index matching its quad's slot.
    textureAtlas_->removeQuadAtIndex(sprite->atlasIndex());
    sprite->useSelfRender();

    const uint32_t index = descendants_->indexOfObject(sprite);
    // A sprite missing from descendants_, such as one placed by addQuadFromSprite, loses its quad
    // but no later index is shifted.
    if (index != kZTArrayAbsent) {
        descendants_->removeObjectAtIndex(index);
        shiftIndices(index, -1);
    }

    if (ZTArray* children = sprite->children())
        for (ZTSprite* child : children->as<ZTSprite>()) removeSpriteFromAtlas(child);
}

void ZTSpriteSheet::addQuadFromSprite(ZTSprite* sprite, uint32_t index)
{
    ZTAssert(sprite != nullptr, "Argument must be non-nil");
    // The loop grows until the index fits and there is room for one more quad. For example, at
    // capacity 29, index 40 needs 40 and then 54, because 40 is not below 40.
    while (index >= textureAtlas_->capacity() || textureAtlas_->totalQuads() == textureAtlas_->capacity())
        increaseAtlasCapacity();
    sprite->useSpriteSheetRender(this);
    sprite->setAtlasIndex(index);
    textureAtlas_->insertQuad(sprite->quad(), index);
    // The sprite's transform is written straight into the inserted quad.
    sprite->updateTransform();
}

ZTSpriteSheet* ZTSpriteSheet::addSpriteWithoutQuad(ZTSprite* sprite, uint32_t z, int32_t tag)
{
    ZTAssert(sprite != nullptr, "Argument must be non-nil");
    sprite->setAtlasIndex(z);
    const ztArray* all = descendants_->data();
    uint32_t i = 0;
    while (i < all->count && spriteAt(all, i)->atlasIndex() < z) ++i;
    descendants_->insertObject(sprite, i);
    // The node's own insertion: the sheet's would insert a quad.
    ZTNode::addChild(sprite, int32_t(z), tag);
    return this;
}

void ZTSpriteSheet::increaseAtlasCapacity()
{
    // About a third more each time: 29, 40, 54, 73, ...
    const uint64_t grown = (uint64_t(textureAtlas_->capacity()) + 1) * 4 / 3;
    // Growth stops at the 32-bit range of atlas capacity.
    ZTAssert(grown <= UINT32_MAX, "XXX: SpriteSheet#increaseAtlasCapacity SHALL handle this assert");
    const bool resized = textureAtlas_->resizeCapacity(uint32_t(grown));
    ZTAssert(resized, "XXX: SpriteSheet#increaseAtlasCapacity SHALL handle this assert");
}

// Negative-z children are numbered first, then the node, then the other children. For example, a
// node with children at z -1 and 1, starting from 0, gives the child at -1 index 0, the node 1 and
// the child at 1 index 2, and returns 3. The sheet itself takes no index.
uint32_t ZTSpriteSheet::rebuildIndexInOrder(ZTNode* node, uint32_t index)
{
    ZTArray* children = node->children();
    if (children)
        for (ZTSprite* child : children->as<ZTSprite>())
            if (child->zOrder() < 0) index = rebuildIndexInOrder(child, index);
    if (node != this) static_cast<ZTSprite*>(node)->setAtlasIndex(index++);
    if (children)
        for (ZTSprite* child : children->as<ZTSprite>())
            if (child->zOrder() >= 0) index = rebuildIndexInOrder(child, index);
    return index;
}

// ---- drawing ----

void ZTSpriteSheet::visit()
{
    // An invisible sheet draws none of its sprites, since they are never visited on their own.
    if (!visible_) return;
    glPushMatrix();
    // Under an active grid, the ancestors' transforms are applied after the grid's setup.
    if (grid_ && grid_->active()) {
        grid_->beforeDraw();
        transformAncestors();
    }
    transform();
    // The children are not visited: their quads are drawn here in one call.
    draw();
    if (grid_ && grid_->active()) grid_->afterDraw(this);
    glPopMatrix();
}

void ZTSpriteSheet::draw()
{
    // With no quads, even dirty sprites are left unrefreshed.
    if (textureAtlas_->totalQuads() == 0) return;
    const ztArray* all = descendants_->data();
    for (uint32_t i = 0; i < all->count; ++i) {
        ZTSprite* sprite = spriteAt(all, i);
        // Both are the sprite's own, not virtual: no dispatch per descendant.
        if (sprite->dirty()) sprite->updateTransform();
    }
    // The GL blend state is changed only when the sheet's function differs from the default, and
    // the default is restored after the draw.
    const bool newBlend = blendFunc_ != kZTDefaultBlendFunc;
    if (newBlend) glBlendFunc(blendFunc_.src, blendFunc_.dst);
    textureAtlas_->drawQuads();
    if (newBlend) glBlendFunc(kZTDefaultBlendFunc.src, kZTDefaultBlendFunc.dst);
}
