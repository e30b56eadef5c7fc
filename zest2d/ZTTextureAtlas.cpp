/*
 * Keeps the atlas's quads in a heap array and mirrors them into two GL buffers: buffersVBO_[0]
 * holds vertices (dynamic) and buffersVBO_[1] holds indices (static). initWithTexture and
 * resizeCapacity allocate the arrays, then call initIndices to refill the index array and resize
 * both GL buffers to the capacity. The quad edit methods change only the heap array.
 * drawNumberOfQuads copies the first n quads into the vertex buffer just before drawing, so edits
 * show up on the next draw. The texture is held through a retaining Ref.
 */
#include "ZTTextureAtlas.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "ZTMacros.h"
#include "ZTTextureCache.h"

namespace {
// Sizes in size_t: n × 96 overflows 32 bits long before n does.
constexpr size_t kQuadBytes = sizeof(ztV3F_C4B_T2F_Quad);
constexpr size_t kIndexBytes = 6 * sizeof(GLushort);
// Quads whose four vertices a 16-bit index can address.
constexpr size_t kQuadsPerIndexRun = 65536 / 4;
}  // namespace

ZTTextureAtlas* ZTTextureAtlas::textureAtlasWithTexture(ZTTexture2D* texture, uint32_t capacity)
{
    return ztCreate<ZTTextureAtlas>(&ZTTextureAtlas::initWithTexture, texture, capacity);
}

ZTTextureAtlas* ZTTextureAtlas::textureAtlasWithFile(const char* file, uint32_t capacity)
{
    return ztCreate<ZTTextureAtlas>(&ZTTextureAtlas::initWithFile, file, capacity);
}

ZTTextureAtlas::~ZTTextureAtlas()
{
    freeArrays();
    // Both names stay zero when initialisation failed before glGenBuffers ran, so there is nothing
    // to delete then.
    if (buffersVBO_[0] || buffersVBO_[1]) glDeleteBuffers(2, buffersVBO_);
}

bool ZTTextureAtlas::initWithFile(const char* file, uint32_t capacity)
{
    ZTTexture2D* texture = ZTTextureCache::sharedTextureCache()->addImage(file);
    if (!texture) {
        ZTLOG("cannot make a texture atlas without its picture %s", file);
        return false;
    }
    return initWithTexture(texture, capacity);
}

bool ZTTextureAtlas::initWithTexture(ZTTexture2D* texture, uint32_t capacity)
{
    capacity_ = capacity;
    totalQuads_ = 0;
    texture_ = Ref(texture, kZTRetain);
    // calloc(0) may give null: an empty atlas is still a valid one.
    if (capacity > 0) {
        // calloc zeroes the slots, so the first upload in initIndices sends zeroed quads rather
        // than garbage, and it rejects a count × size product that overflows.
        quads_ = static_cast<ztV3F_C4B_T2F_Quad*>(std::calloc(capacity, kQuadBytes));
        indices_ = static_cast<GLushort*>(std::calloc(capacity, kIndexBytes));
        if (!quads_ || !indices_) {
            ZTLOG("not enough memory for a texture atlas of %u quads", capacity);
            freeArrays();
            return false;
        }
    }
    // The buffers must exist before initIndices, which binds and fills them.
    glGenBuffers(2, buffersVBO_);
    initIndices();
    return true;
}

void ZTTextureAtlas::freeArrays()
{
    std::free(quads_);
    std::free(indices_);
    quads_ = nullptr;
    indices_ = nullptr;
}

void ZTTextureAtlas::initIndices()
{
    // Each quad becomes two triangles, (0,1,2) and (3,2,1), sharing the 1–2 edge. For example,
    // quad 2 has base 8 and gets indices 8,9,10,11,10,9, while quad 16384 wraps to base 0.
    for (size_t i = 0; i < capacity_; ++i) {
        // Wraps every 16384 quads: the draw addresses larger atlases in runs of that many.
        const auto base = GLushort(i * 4);
        GLushort* six = indices_ + i * 6;
        six[0] = base;
        six[1] = GLushort(base + 1);
        six[2] = GLushort(base + 2);
        six[3] = GLushort(base + 3);
        six[4] = GLushort(base + 2);
        six[5] = GLushort(base + 1);
    }
    glBindBuffer(GL_ARRAY_BUFFER, buffersVBO_[0]);
    // Sizes the vertex store to the full capacity so that later glBufferSubData calls fit. With
    // capacity 0, quads_ is null and the store is empty.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_ * kQuadBytes), quads_, GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffersVBO_[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(capacity_ * kIndexBytes), indices_, GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void ZTTextureAtlas::updateQuad(const ztV3F_C4B_T2F_Quad& quad, uint32_t index)
{
    ZTAssert(index < capacity_, "updateQuadWithTexture: Invalid index");
    // Writing past the used quads extends totalQuads to index + 1. Any slots skipped over keep
    // whatever they held before.
    if (index + 1 > totalQuads_) totalQuads_ = index + 1;
    quads_[index] = quad;
}

void ZTTextureAtlas::insertQuad(const ztV3F_C4B_T2F_Quad& quad, uint32_t index)
{
    // Inserting beyond the used quads would move a negative number of them.
    ZTAssert(index < capacity_ && index <= totalQuads_, "insertQuadWithTexture: Invalid index");
    ++totalQuads_;
    ZTAssert(totalQuads_ <= capacity_, "invalid totalQuads");
    // The count of quads from index up to the old last one. Example: 5 used, insert at 2, total
    // becomes 6, so 3 quads move (slots 2..4 go to 3..5).
    const size_t moving = size_t(totalQuads_ - 1 - index);
    // memmove, because source and destination overlap.
    if (moving) std::memmove(&quads_[index + 1], &quads_[index], moving * kQuadBytes);
    quads_[index] = quad;
}

void ZTTextureAtlas::insertQuadFromIndex(uint32_t oldIndex, uint32_t newIndex)
{
    ZTAssert(newIndex < totalQuads_, "insertQuadFromIndex:atIndex: Invalid index");
    ZTAssert(oldIndex < totalQuads_, "insertQuadFromIndex:atIndex: Invalid index");
    if (oldIndex == newIndex) return;
    // The quad is saved first because the shift overwrites its slot. Example oldIndex 5, newIndex
    // 2: slots 2..4 shift to 3..5, then the saved quad lands in 2. Example oldIndex 2, newIndex 5:
    // slots 3..5 shift down to 2..4.
    const ztV3F_C4B_T2F_Quad saved = quads_[oldIndex];
    if (newIndex < oldIndex)
        std::memmove(&quads_[newIndex + 1], &quads_[newIndex], size_t(oldIndex - newIndex) * kQuadBytes);
    else
        std::memmove(&quads_[oldIndex], &quads_[oldIndex + 1], size_t(newIndex - oldIndex) * kQuadBytes);
    quads_[newIndex] = saved;
}

void ZTTextureAtlas::removeQuadAtIndex(uint32_t index)
{
    ZTAssert(index < totalQuads_, "removeQuadAtIndex: Invalid index");
    // Example: 4 used, removing index 1 moves the 2 quads behind it down one slot.
    const size_t following = size_t(totalQuads_ - 1 - index);
    if (following) std::memmove(&quads_[index], &quads_[index + 1], following * kQuadBytes);
    --totalQuads_;
}

bool ZTTextureAtlas::resizeCapacity(uint32_t newCapacity)
{
    if (newCapacity == capacity_) return true;
    // Shrinking below the used count drops the quads past the new end.
    if (totalQuads_ > newCapacity) totalQuads_ = newCapacity;
    capacity_ = newCapacity;

    // realloc to 0 bytes may free the block and return null: an empty atlas frees outright.
    if (newCapacity == 0) {
        freeArrays();
        // Still needed for capacity 0, so that both GL buffers are resized to empty.
        initIndices();
        return true;
    }
    // Each realloc result is taken only when it is non-null, so the old block is never lost.
    // freeArrays below then frees whichever blocks the atlas still points at.
    auto* quads = static_cast<ztV3F_C4B_T2F_Quad*>(std::realloc(quads_, newCapacity * kQuadBytes));
    if (quads) quads_ = quads;
    auto* indices = static_cast<GLushort*>(std::realloc(indices_, newCapacity * kIndexBytes));
    if (indices) indices_ = indices;
    if (!quads || !indices) {
        ZTLOG("not enough memory to resize a texture atlas to %u quads", newCapacity);
        freeArrays();
        totalQuads_ = 0;
        capacity_ = 0;
        return false;
    }
    // realloc leaves new index slots uninitialised, and the GL stores still have the old size, so
    // both are rebuilt in full.
    initIndices();
    return true;
}

void ZTTextureAtlas::setQuads(const ztV3F_C4B_T2F_Quad* quads)
{
    // Copies the whole capacity, not just the used quads. A null source or a copy onto itself is
    // skipped.
    if (quads && quads != quads_ && capacity_) std::memcpy(quads_, quads, capacity_ * kQuadBytes);
}

void ZTTextureAtlas::drawQuads()
{
    drawNumberOfQuads(totalQuads_);
}

void ZTTextureAtlas::drawNumberOfQuads(uint32_t n)
{
    ZTAssert(n <= capacity_, "drawNumberOfQuads: more quads than the atlas holds");
    // With no texture, texture 0 is bound.
    glBindTexture(GL_TEXTURE_2D, texture_ ? texture_->name() : 0);
    glBindBuffer(GL_ARRAY_BUFFER, buffersVBO_[0]);
    // Only the first n quads are sent, which fits because the store was sized to the capacity.
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(n * kQuadBytes), quads_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffersVBO_[1]);
    // 16-bit indices reach 16384 quads; the indices of quad i are those of quad i mod 16384,
    // so larger atlases draw in runs of 16384 with the vertex arrays moved to each run.
    for (size_t first = 0; first < n; first += kQuadsPerIndexRun) {
        const size_t count = std::min<size_t>(kQuadsPerIndexRun, n - first);
        const size_t base = first * kQuadBytes;
        glVertexPointer(3, GL_FLOAT, sizeof(ztV3F_C4B_T2F),
                        reinterpret_cast<const GLvoid*>(base + offsetof(ztV3F_C4B_T2F, vertices)));
        glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(ztV3F_C4B_T2F),
                       reinterpret_cast<const GLvoid*>(base + offsetof(ztV3F_C4B_T2F, colors)));
        glTexCoordPointer(2, GL_FLOAT, sizeof(ztV3F_C4B_T2F),
                          reinterpret_cast<const GLvoid*>(base + offsetof(ztV3F_C4B_T2F, texCoords)));
        glDrawElements(GL_TRIANGLES, GLsizei(count * 6), GL_UNSIGNED_SHORT,
                       reinterpret_cast<const GLvoid*>(first * kIndexBytes));
    }
    // Unbinds so that later client-array drawing reads pointers as memory addresses rather than as
    // offsets into these buffers.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

std::string ZTTextureAtlas::description() const
{
    return ztFormat("<%s = %08X | totalQuads =  %i>", className().c_str(), addressTag(), int(totalQuads_));
}
