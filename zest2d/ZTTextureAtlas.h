// A growable array of textured quads over one texture, drawn in one GL call from a vertex and
// an index buffer. Quads are kept packed at the front: slots 0 .. totalQuads − 1 are in use.
#pragma once

#include <GLES/gl.h>

#include <cstdint>
#include <string>

#include "ZTObject.h"
#include "ZTTexture2D.h"
#include "ZTTypes.h"

class ZTTextureAtlas : public ZTObject {
public:
    [[nodiscard]] static ZTTextureAtlas* textureAtlasWithTexture(ZTTexture2D* texture, uint32_t capacity);
    [[nodiscard]] static ZTTextureAtlas* textureAtlasWithFile(const char* file, uint32_t capacity);

    ~ZTTextureAtlas() override;

    [[nodiscard]] bool initWithTexture(ZTTexture2D* texture, uint32_t capacity);
    // Null (with a log line) when the picture cannot be loaded.
    [[nodiscard]] bool initWithFile(const char* file, uint32_t capacity);

    void updateQuad(const ztV3F_C4B_T2F_Quad& quad, uint32_t index);
    // index ≤ totalQuads: quads from index on move up one slot.
    void insertQuad(const ztV3F_C4B_T2F_Quad& quad, uint32_t index);
    void insertQuadFromIndex(uint32_t oldIndex, uint32_t newIndex);
    void removeQuadAtIndex(uint32_t index);
    void removeAllQuads() { totalQuads_ = 0; }

    // False when memory ran out: the atlas is then empty with capacity 0.
    bool resizeCapacity(uint32_t newCapacity);

    void drawQuads();
    // n ≤ capacity.
    void drawNumberOfQuads(uint32_t n);

    uint32_t totalQuads() const { return totalQuads_; }
    uint32_t capacity() const { return capacity_; }
    ZTTexture2D* texture() const { return texture_; }
    void setTexture(ZTTexture2D* texture) { texture_ = Ref(texture, kZTRetain); }
    ztV3F_C4B_T2F_Quad* quads() const { return quads_; }
    // Copies `capacity` quads from `quads`: the atlas keeps its own storage and the caller
    // keeps ownership of what it passed.
    void setQuads(const ztV3F_C4B_T2F_Quad* quads);
    const GLushort* indices() const { return indices_; }

    std::string description() const override;

private:
    void initIndices();
    void freeArrays();

    uint32_t totalQuads_ = 0;
    uint32_t capacity_ = 0;
    ztV3F_C4B_T2F_Quad* quads_ = nullptr;
    GLushort* indices_ = nullptr;
    Ref<ZTTexture2D> texture_;
    GLuint buffersVBO_[2] = {0, 0};
};
