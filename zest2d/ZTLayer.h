// Full-window nodes that receive input while on stage: the plain layer, the solid colour
// layer and the layer that shows one of several.
#pragma once

#include <vector>

#include "ZTNode.h"
#include "ZTProtocols.h"
#include "ZTTouchDelegateProtocol.h"

class ZTLayer : public ZTNodeCreator<ZTLayer>, public ZTStandardTouchDelegate, public ZTTargetedTouchDelegate {
public:
    [[nodiscard]] bool init() override;
    void onEnter() override;
    void onExit() override;

    // The default registers a standard handler at priority 0.
    virtual void registerWithTouchDispatcher();
    bool isTouchEnabled() const { return isTouchEnabled_; }
    void setIsTouchEnabled(bool enabled);
    bool isAccelerometerEnabled() const { return isAccelerometerEnabled_; }
    void setIsAccelerometerEnabled(bool enabled);

    // Layers that register as targeted handlers must override this.
    bool ztTouchBegan(ZTTouch* touch, ZTEvent* event) override;

protected:
    bool isTouchEnabled_ = false;
    bool isAccelerometerEnabled_ = false;
};

class ZTColorLayer : public ZTLayer, public ZTRGBAProtocol, public ZTBlendProtocol {
public:
    [[nodiscard]] static ZTColorLayer* layerWithColor(ztColor4B color, float width, float height);
    [[nodiscard]] static ZTColorLayer* layerWithColor(ztColor4B color);
    [[nodiscard]] bool initWithColor(ztColor4B color, float width, float height);
    [[nodiscard]] bool initWithColor(ztColor4B color);

    void setContentSize(CGSize size) override;
    void changeWidth(float width, float height);
    void changeWidth(float width);
    void changeHeight(float height);

    void setColor(ztColor3B color) override;
    ztColor3B color() const override { return color_; }
    void setOpacity(GLubyte opacity) override;
    GLubyte opacity() const override { return opacity_; }
    void setBlendFunc(ztBlendFunc blendFunc) override { blendFunc_ = blendFunc; }
    ztBlendFunc blendFunc() const override { return blendFunc_; }

    void updateColor();
    void draw() override;

private:
    GLubyte opacity_ = 0;
    ztColor3B color_;
    GLfloat squareVertices_[8] = {};
    GLubyte squareColors_[16] = {};
    ztBlendFunc blendFunc_ = kZTDefaultBlendFunc;
};

class ZTMultiplexLayer : public ZTLayer {
public:
    [[nodiscard]] static ZTMultiplexLayer* layerWithLayers(const std::vector<ZTLayer*>& layers);
    [[nodiscard]] bool initWithLayers(const std::vector<ZTLayer*>& layers);

    void switchTo(unsigned index);
    // As switchTo, but the layer shown so far is released for good.
    void switchToAndReleaseMe(unsigned index);
    unsigned enabledLayer() const { return enabledLayer_; }

private:
    void show(unsigned index, bool releaseShown);

    unsigned enabledLayer_ = 0;
    // A released layer leaves an empty placeholder.
    std::vector<Ref<ZTLayer>> layers_;
};
