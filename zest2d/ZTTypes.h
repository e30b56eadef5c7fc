// The engine's value types shared by nodes, sprites, the atlas and particles.
#pragma once

#include <GLES/gl.h>

#include <cstdint>

#include "ZTGeometry.h"

struct ztColor3B {
    GLubyte r = 0, g = 0, b = 0;
    bool operator==(const ztColor3B&) const = default;
};
struct ztColor4B {
    GLubyte r = 0, g = 0, b = 0, a = 0;
    bool operator==(const ztColor4B&) const = default;
};
struct ztColor4F {
    GLfloat r = 0, g = 0, b = 0, a = 0;
    bool operator==(const ztColor4F&) const = default;
};

inline constexpr ztColor3B ztWHITE{255, 255, 255};
inline constexpr ztColor3B ztBLACK{0, 0, 0};

struct ztVertex2F {
    GLfloat x = 0, y = 0;
};
struct ztVertex3F {
    GLfloat x = 0, y = 0, z = 0;
};
struct ztTex2F {
    GLfloat u = 0, v = 0;
};

// 24 bytes: the vertex of sprites and the texture atlas.
struct ztV3F_C4B_T2F {
    ztVertex3F vertices;
    ztColor4B colors;
    ztTex2F texCoords;
};
struct ztV3F_C4B_T2F_Quad {
    ztV3F_C4B_T2F tl, bl, tr, br;
};
static_assert(sizeof(ztV3F_C4B_T2F) == 24 && sizeof(ztV3F_C4B_T2F_Quad) == 96);

// 32 bytes: the vertex of the progress timer and quad particles.
struct ztV2F_C4F_T2F {
    ztVertex2F vertices;
    ztColor4F colors;
    ztTex2F texCoords;
};
struct ztV2F_C4F_T2F_Quad {
    ztV2F_C4F_T2F bl, br, tl, tr;
};
static_assert(sizeof(ztV2F_C4F_T2F) == 32);

struct ztBlendFunc {
    GLenum src = GL_ONE;
    GLenum dst = GL_ONE_MINUS_SRC_ALPHA;
    bool operator==(const ztBlendFunc&) const = default;
};
// Premultiplied alpha.
inline constexpr ztBlendFunc kZTDefaultBlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};

struct ztGridSize {
    int32_t x = 0, y = 0;
    bool operator==(const ztGridSize&) const = default;
};

// One tile of a tiled grid: corners bottom-left, bottom-right, top-left, top-right.
struct ztQuad3 {
    ztVertex3F bl, br, tl, tr;
};
static_assert(sizeof(ztQuad3) == 4 * sizeof(ztVertex3F));

// Minification filter, magnification filter, wrap S, wrap T.
struct ztTexParams {
    GLuint minFilter, magFilter, wrapS, wrapT;
};
