// The vertex store of a particle renderer: a CPU array of one entry per particle and one GL
// buffer of the same size, allocated once; each frame only the live entries are uploaded.
#pragma once

#include <GLES/gl.h>

#include <cstddef>
#include <new>

template <class Entry>
class ZTParticleVertexBuffer {
public:
    ZTParticleVertexBuffer() = default;
    ZTParticleVertexBuffer(const ZTParticleVertexBuffer&) = delete;
    ZTParticleVertexBuffer& operator=(const ZTParticleVertexBuffer&) = delete;
    ~ZTParticleVertexBuffer()
    {
        delete[] entries_;
        if (name_) glDeleteBuffers(1, &name_);
    }

    // False when the CPU array cannot be allocated. The GL buffer is filled with the array as
    // dynamic-draw data (a context must be current).
    bool allocate(size_t count)
    {
        entries_ = new (std::nothrow) Entry[count]();
        if (!entries_) return false;
        count_ = count;
        glGenBuffers(1, &name_);
        glBindBuffer(GL_ARRAY_BUFFER, name_);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(count * sizeof(Entry)), entries_, GL_DYNAMIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        return true;
    }

    // Replaces the first `live` entries of the GL buffer with the CPU array's.
    void upload(size_t live) const
    {
        if (live > count_) live = count_;
        glBindBuffer(GL_ARRAY_BUFFER, name_);
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(live * sizeof(Entry)), entries_);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }

    Entry* entries() const { return entries_; }
    size_t count() const { return count_; }
    GLuint name() const { return name_; }

private:
    Entry* entries_ = nullptr;
    size_t count_ = 0;
    GLuint name_ = 0;
};
