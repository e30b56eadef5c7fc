/*
 * Holds three layer kinds. ZTLayer fills the window and ties its touch registration to being on
 * stage: when touch is enabled it registers in onEnter and is removed in onExit, and
 * setIsTouchEnabled acts at once only while the layer runs. ZTColorLayer keeps four corner
 * positions and four corner colours in flat arrays; setContentSize and updateColor refresh them,
 * and draw sends them as an untextured triangle strip. ZTMultiplexLayer holds references to
 * several layers and keeps at most one of them as its child.
 */
#include "ZTLayer.h"

#include "ZTDirector.h"
#include "ZTMacros.h"
#include "ZTTouchDispatcher.h"

// ---- layer ----

bool ZTLayer::init()
{
    if (!ZTNode::init()) return false;
    anchorPoint_ = {0.5f, 0.5f};
    // The window size is read once here; later window changes do not resize the layer.
    setContentSize(ZTDirector::sharedDirector()->winSize());
    isRelativeAnchorPoint_ = false;
    isTouchEnabled_ = false;
    isAccelerometerEnabled_ = false;
    return true;
}

void ZTLayer::registerWithTouchDispatcher()
{
    ZTTouchDispatcher::sharedDispatcher()->addStandardDelegate(this, 0);
}

void ZTLayer::onEnter()
{
    // Registered before the children enter, so a touch-enabled child (registered later, so
    // called earlier) sees each phase before its parent.
    if (isTouchEnabled_) registerWithTouchDispatcher();
    ZTNode::onEnter();
    // The accelerometer has no stand-in on a desktop; the flag is only kept.
}

void ZTLayer::onExit()
{
    if (isTouchEnabled_) ZTTouchDispatcher::sharedDispatcher()->removeDelegate(this);
    ZTNode::onExit();
}

void ZTLayer::setIsTouchEnabled(bool enabled)
{
    // Returning on an unchanged flag keeps the layer from registering twice or being removed when
    // it was never added.
    if (enabled == isTouchEnabled_) return;
    isTouchEnabled_ = enabled;
    // Off stage only the flag changes; onEnter registers later if it is still set.
    if (!isRunning()) return;
    if (enabled) {
        registerWithTouchDispatcher();
    } else {
        ZTTouchDispatcher::sharedDispatcher()->removeDelegate(this);
    }
}

void ZTLayer::setIsAccelerometerEnabled(bool enabled) { isAccelerometerEnabled_ = enabled; }

bool ZTLayer::ztTouchBegan(ZTTouch*, ZTEvent*)
{
    ZTAssert(false, "Layer#ztTouchBegan override me");
    return true;
}

// ---- colour layer ----

ZTColorLayer* ZTColorLayer::layerWithColor(ztColor4B color, float width, float height)
{
    return ztCreate<ZTColorLayer>(static_cast<bool (ZTColorLayer::*)(ztColor4B, float, float)>(&ZTColorLayer::initWithColor),
                                  color, width, height);
}

ZTColorLayer* ZTColorLayer::layerWithColor(ztColor4B color)
{
    return ztCreate<ZTColorLayer>(static_cast<bool (ZTColorLayer::*)(ztColor4B)>(&ZTColorLayer::initWithColor), color);
}

bool ZTColorLayer::initWithColor(ztColor4B color, float width, float height)
{
    // The base init sizes the layer to the window; setContentSize below then replaces that with
    // the requested size.
    if (!ZTLayer::init()) return false;
    blendFunc_ = kZTDefaultBlendFunc;
    color_ = {color.r, color.g, color.b};
    opacity_ = color.a;
    // All eight coordinates are cleared because setContentSize writes only indices 2, 5, 6 and 7.
    // Indices 0, 1, 3 and 4 must stay zero for the corners on the axes.
    for (GLfloat& v : squareVertices_) v = 0;
    updateColor();
    setContentSize({width, height});
    return true;
}

bool ZTColorLayer::initWithColor(ztColor4B color)
{
    const CGSize size = ZTDirector::sharedDirector()->winSize();
    return initWithColor(color, size.width, size.height);
}

void ZTColorLayer::setContentSize(CGSize size)
{
    // Corners: (0, 0), (w, 0), (0, h), (w, h).
    squareVertices_[2] = size.width;
    squareVertices_[5] = size.height;
    squareVertices_[6] = size.width;
    squareVertices_[7] = size.height;
    ZTLayer::setContentSize(size);
}

void ZTColorLayer::changeWidth(float width, float height) { setContentSize({width, height}); }
void ZTColorLayer::changeWidth(float width) { setContentSize({width, contentSize().height}); }
void ZTColorLayer::changeHeight(float height) { setContentSize({contentSize().width, height}); }

void ZTColorLayer::updateColor()
{
    for (int corner = 0; corner < 4; ++corner) {
        // Every corner gets the same RGBA, so the fill is flat; 4 corners times 4 channels fill
        // the 16 bytes.
        squareColors_[corner * 4 + 0] = color_.r;
        squareColors_[corner * 4 + 1] = color_.g;
        squareColors_[corner * 4 + 2] = color_.b;
        squareColors_[corner * 4 + 3] = opacity_;
    }
}

void ZTColorLayer::setColor(ztColor3B color)
{
    color_ = color;
    updateColor();
}

void ZTColorLayer::setOpacity(GLubyte opacity)
{
    opacity_ = opacity;
    updateColor();
}

void ZTColorLayer::draw()
{
    // Texturing is switched off for this untextured draw and back on at the end, so nodes drawn
    // later find the texture state as before.
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_TEXTURE_2D);
    glVertexPointer(2, GL_FLOAT, 0, squareVertices_);
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, squareColors_);

    // The corner colours are not premultiplied, so a see-through default blend becomes the
    // straight-alpha one for this draw.
    bool changedBlend = false;
    if (blendFunc_ == kZTDefaultBlendFunc) {
        // A fully opaque layer (255) keeps the default blend and needs no restore.
        if (opacity_ < 255) {
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            changedBlend = true;
        }
    } else {
        glBlendFunc(blendFunc_.src, blendFunc_.dst);
        changedBlend = true;
    }
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    // The default blend is put back only if it was changed, so nodes drawn later use it.
    if (changedBlend) glBlendFunc(kZTDefaultBlendFunc.src, kZTDefaultBlendFunc.dst);

    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_TEXTURE_2D);
}

// ---- multiplex layer ----

ZTMultiplexLayer* ZTMultiplexLayer::layerWithLayers(const std::vector<ZTLayer*>& layers)
{
    return ztCreate<ZTMultiplexLayer>(&ZTMultiplexLayer::initWithLayers, layers);
}

bool ZTMultiplexLayer::initWithLayers(const std::vector<ZTLayer*>& layers)
{
    if (!ZTLayer::init()) return false;
    layers_.clear();
    // Each layer is retained by the vector, so it stays alive while it is not the shown child.
    for (ZTLayer* layer : layers) layers_.emplace_back(layer, kZTRetain);
    enabledLayer_ = 0;
    // Only the first layer starts on stage. An empty list leaves the layer with no child.
    if (!layers_.empty()) addChild(layers_[0]);
    return true;
}

void ZTMultiplexLayer::show(unsigned index, bool releaseShown)
{
    ZTAssert(index < layers_.size(), "Invalid index in MultiplexLayer switchTo message");
    ZTAssert(layers_[index], "MultiplexLayer: that layer was released by switchToAndReleaseMe");
    // The shown slot can be empty after a release; then nothing is removed. The local Ref keeps
    // the layer alive through removeChild.
    if (Ref<ZTLayer> shown = layers_[enabledLayer_]) {
        removeChild(shown, true);
        // The slot is emptied rather than erased, so the other layers keep their indices.
        if (releaseShown) layers_[enabledLayer_].reset();
    }
    enabledLayer_ = index;
    // Showing the index already shown removes that layer and then adds it again.
    addChild(layers_[index]);
}

void ZTMultiplexLayer::switchTo(unsigned index) { show(index, false); }
void ZTMultiplexLayer::switchToAndReleaseMe(unsigned index) { show(index, true); }
