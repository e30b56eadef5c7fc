/*
 * Implements the part of effect grids that both mesh kinds share. Initialisation makes the capture
 * texture and a grabber bound to it, then asks the mesh kind for its vertices. beforeDraw switches
 * to a window-sized orthographic projection and sends rendering into the texture. afterDraw
 * restores the framebuffer, re-applies the director's perspective and orientation, and applies the
 * target's camera about its anchor. It then draws the texture over the mesh. blit, reuse and
 * calculateVertexPoints raise unless a mesh kind overrides them.
 */
#include "ZTGrid.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

#include "view/EAGLView.h"
#include "ZTCamera.h"
#include "ZTDirector.h"
#include "ZTException.h"
#include "ZTMacros.h"
#include "ZTNode.h"

namespace {
[[noreturn]] void gridAbstract() { ZTException::raise("GridBase", "Abstract class needs implementation"); }
}  // namespace

ZTGridBase::~ZTGridBase() { setActive(false); }

bool ZTGridBase::initWithSize(ztGridSize gridSize, ZTTexture2D* texture, bool flippedTexture)
{
    ZTAssert(texture, "Grid: a texture is needed");
    active_ = false;
    reuseGrid_ = 0;
    gridSize_ = gridSize;
    texture_ = Ref(texture, kZTRetain);
    isTextureFlipped_ = flippedTexture;
    const CGSize content = texture->contentSize();
    // Cell size is the texture's content size divided by the cell counts: a 480x320 content on a
    // 10x8 grid gives steps of 48x40.
    step_ = {content.width / static_cast<float>(gridSize.x), content.height / static_cast<float>(gridSize.y)};
    // The grabber must exist and hold the texture before calculateVertexPoints, which is virtual
    // and reaches the mesh kind's override. grab raises when the framebuffer cannot take the
    // texture.
    grabber_ = ztMake<ZTGrabber>(&ZTGrabber::init);
    grabber_->grab(texture_);
    calculateVertexPoints();
    return true;
}

bool ZTGridBase::initWithSize(ztGridSize gridSize)
{
    ZTDirector* director = ZTDirector::sharedDirector();
    const CGSize win = director->winSize();
    // For a 480x320 window the larger side, 480, is rounded up by ztNextPOT to 512, giving a
    // 512x512 texture. Very small windows still get a side of at least 8.
    const uint32_t side = std::max(8u, ztNextPOT(static_cast<uint32_t>(std::ceil(std::max(win.width, win.height)))));

    const EAGLView* view = director->openGLView();
    const ZTTexture2DPixelFormat format =
        view && view->pixelFormat() == kEAGLColorFormatRGB565 ? kZTPixelFormatRGB565 : kZTPixelFormatRGBA8888;

    // Four bytes per pixel are allocated for either format. The buffer is zero-filled, so the
    // texture starts transparent black. The nothrow allocation turns a failure into a false return
    // instead of an exception.
    const size_t bytes = size_t{side} * side * 4;
    std::unique_ptr<uint8_t[]> pixels(new (std::nothrow) uint8_t[bytes]());
    if (!pixels) {
        ZTLOG("Grid: no memory for a %ux%u texture", side, side);
        return false;
    }
    // Adopted, so this Ref holds the only reference until the designated initialiser retains it as
    // texture_.
    Ref<ZTTexture2D> texture(new ZTTexture2D(), kZTAdopt);
    // The pixel size is side x side, but the content size is the window's; steps and texture
    // coordinates follow from that.
    if (!texture->initWithData(pixels.get(), format, side, side, win)) {
        ZTLOG("Grid: the %ux%u texture could not be made", side, side);
        return false;
    }
    return initWithSize(gridSize, texture, false);
}

void ZTGridBase::setActive(bool active)
{
    active_ = active;
    // Without a director (after it has ended) there is no projection to put back.
    if (!active && ZTDirector::hasSharedDirector()) {
        ZTDirector* director = ZTDirector::sharedDirector();
        // Setting the current projection again re-applies it, undoing the orthographic one that
        // set2DProjection installed.
        director->setProjection(director->projection());
    }
}

void ZTGridBase::setIsTextureFlipped(bool flipped)
{
    if (flipped == isTextureFlipped_) return;
    isTextureFlipped_ = flipped;
    calculateVertexPoints();
}

void ZTGridBase::beforeDraw()
{
    set2DProjection();
    grabber_->beforeRender(texture_);
}

void ZTGridBase::afterDraw(ZTNode* target)
{
    grabber_->afterRender(texture_);
    set3DProjection();
    applyLandscape();
    ZTCamera* camera = target->camera();
    // The camera transform is applied only when the camera is dirty, shifted so that it turns
    // about the target's anchor point in pixels.
    if (camera->dirty()) {
        const CGPoint anchor = target->anchorPointInPixels();
        glTranslatef(anchor.x, anchor.y, 0);
        camera->locate();
        glTranslatef(-anchor.x, -anchor.y, 0);
    }
    glBindTexture(GL_TEXTURE_2D, texture_->name());
    blit();
}

void ZTGridBase::blit() { gridAbstract(); }
void ZTGridBase::reuse() { gridAbstract(); }
void ZTGridBase::calculateVertexPoints() { gridAbstract(); }

void ZTGridBase::set2DProjection()
{
    const CGSize win = ZTDirector::sharedDirector()->winSize();
    glLoadIdentity();
    // The viewport and orthographic projection cover the window, one unit per point, with depth
    // from -100 to 100. The identity is loaded on the model-view first, while that is still the
    // current matrix.
    glViewport(0, 0, static_cast<GLsizei>(win.width), static_cast<GLsizei>(win.height));
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrthof(0, win.width, 0, win.height, -100, 100);
    glMatrixMode(GL_MODELVIEW);
}

void ZTGridBase::set3DProjection() { ZTDirector::sharedDirector()->applyPerspective(); }

void ZTGridBase::applyLandscape() { ZTDirector::sharedDirector()->applyOrientation(); }

std::string ZTGridBase::description() const
{
    return ztFormat("<%s = %08X | Dimensions = %ix%i>", className().c_str(), addressTag(), gridSize_.x, gridSize_.y);
}

void ZTGridBase::blitMesh()
{
    glDisableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, vertices_.data());
    glTexCoordPointer(2, GL_FLOAT, 0, texCoordinates_.data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_SHORT, indices_.data());
    glEnableClientState(GL_COLOR_ARRAY);
}

void ZTGridBase::reuseMesh()
{
    // reuseGrid_ counts how many more times the current deformation becomes the new base for
    // effects; at zero or below nothing changes.
    if (reuseGrid_ <= 0) return;
    originalVertices_ = vertices_;
    --reuseGrid_;
}

ztTex2F ZTGridBase::texCoordAt(float x, float y) const
{
    const float wide = static_cast<float>(texture_->pixelsWide());
    const float high = static_cast<float>(texture_->pixelsHigh());
    // The flip mirrors y within the content height, not the texture height: with content 320 high,
    // y = 0 maps to 320.
    if (isTextureFlipped_) y = texture_->contentSize().height - y;
    // Dividing by the full pixel size keeps coordinates inside the used part of a power-of-two
    // texture: x = 480 in a 512-wide texture gives 0.9375.
    return {x / wide, y / high};
}
