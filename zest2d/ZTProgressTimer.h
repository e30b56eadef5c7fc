// A node that shows part of a sprite's picture by a percentage: a pie swept around the anchor
// point from 12 o'clock, or a bar grown from one edge. It keeps its own vertex list over the
// sprite's texture and draws it in one call.
#pragma once

#include <cstdint>
#include <memory>

#include "ZTNode.h"
#include "ZTSprite.h"
#include "ZTTypes.h"

enum ZTProgressTimerType : int32_t {
    kZTProgressTimerTypeRadialAnticlockwise = 0,
    kZTProgressTimerTypeRadialClockwise = 1,
    kZTProgressTimerTypeHorizontalBarLR = 2,
    kZTProgressTimerTypeHorizontalBarRL = 3,
    kZTProgressTimerTypeVerticalBarBT = 4,
    kZTProgressTimerTypeVerticalBarTB = 5,
};

class ZTProgressTimer : public ZTNode {
public:
    [[nodiscard]] static ZTProgressTimer* progressWithTexture(ZTTexture2D* texture);
    // Refused (null) when the picture cannot be loaded.
    [[nodiscard]] static ZTProgressTimer* progressWithFile(const char* file);

    // The designated initialiser: radial anticlockwise at 0 %, anchored at its centre, showing
    // nothing until the percentage first changes.
    [[nodiscard]] bool initWithTexture(ZTTexture2D* texture);
    [[nodiscard]] bool initWithFile(const char* file);

    std::string description() const override;

    float percentage() const { return percentage_; }
    // Clamped to 0..100; a change rebuilds the picture, the same value does nothing.
    void setPercentage(float percentage);
    ZTProgressTimerType type() const { return type_; }
    // Drops the vertices; the next percentage change makes them anew.
    void setType(ZTProgressTimerType type);
    ZTSprite* sprite() const { return sprite_; }
    // Drops the vertices; the next percentage change makes them anew.
    void setSprite(ZTSprite* sprite);

    void draw() override;

    // The vertex list as it will be drawn (none before the first change).
    int32_t vertexDataCount() const { return vertexDataCount_; }
    const ztV2F_C4F_T2F* vertexData() const { return vertexData_.get(); }

protected:
    void updateProgress();
    void updateRadial();
    void updateBar();
    void updateColor();
    // Texture space (t grows downwards) to node space (y up).
    CGPoint vertexFromTexCoord(CGPoint texCoord) const;
    // A corner of the radial boundary in unit texture space; (0, 0) outside 0..3 or for bars.
    CGPoint boundaryTexCoord(int32_t index) const;

private:
    bool isRadial() const;
    // Makes `count` vertices when there are none; false when they already existed.
    bool makeVertices(int32_t count);
    void freeVertices();
    // Sets vertex `index` at a texture coordinate, its texture coordinate mirrored as the
    // sprite is flipped.
    void setVertex(int32_t index, CGPoint texCoord);

    ZTProgressTimerType type_ = kZTProgressTimerTypeRadialAnticlockwise;
    float percentage_ = 0;
    Ref<ZTSprite> sprite_;
    int32_t vertexDataCount_ = 0;
    std::unique_ptr<ztV2F_C4F_T2F[]> vertexData_;
};
