#include "ZTTiledGrid3D.h"

// Lays out the tiles of the grid as separate quads: tile (i, j) takes the four vertices from 4k,
// with k = i·y + j, and indices 6k to 6k + 5 draw it as the triangles (0, 1, 2) and (1, 2, 3). For
// a 2 × 3 grid, tile (1, 2) has k = 5, vertices 20 to 23 and indices 30 to 35.
void ZTTiledGrid3D::calculateVertexPoints()
{
    const int32_t x = gridSize_.x, y = gridSize_.y;
    ZTAssert(x >= 0 && y >= 0, "TiledGrid3D: negative grid size");
    const size_t tiles = static_cast<size_t>(x) * static_cast<size_t>(y);
    // 16384 tiles make 65536 vertices, whose last index, 65535, is the largest a GLushort holds.
    ZTAssert(tiles <= 16384, "TiledGrid3D: more vertices than 16-bit indices reach");
    vertices_.assign(tiles * 4, {});
    texCoordinates_.assign(tiles * 4, {});
    indices_.assign(tiles * 6, 0);

    size_t k = 0;
    for (int32_t i = 0; i < x; ++i) {
        for (int32_t j = 0; j < y; ++j, ++k) {
            const float x1 = static_cast<float>(i) * step_.x, x2 = x1 + step_.x;
            const float y1 = static_cast<float>(j) * step_.y, y2 = y1 + step_.y;
            const ztVertex3F corners[4] = {{x1, y1, 0}, {x2, y1, 0}, {x1, y2, 0}, {x2, y2, 0}};
            for (size_t c = 0; c < 4; ++c) {
                vertices_[4 * k + c] = corners[c];
                texCoordinates_[4 * k + c] = texCoordAt(corners[c].x, corners[c].y);
            }
            const size_t base = 4 * k;
            const size_t order[6] = {base, base + 1, base + 2, base + 1, base + 2, base + 3};
            for (size_t n = 0; n < 6; ++n) indices_[6 * k + n] = static_cast<GLushort>(order[n]);
        }
    }
    // The untouched layout is kept so effects can rebuild each tile from its original place every
    // frame.
    originalVertices_ = vertices_;
}
