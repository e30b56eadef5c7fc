/*
 * Builds the shared-vertex mesh: each cell contributes two triangles over its four corners.
 * Vertices are stored column by column. The finished vertices are then copied as the originals
 * that effects deform from.
 */
#include "ZTGrid3D.h"

#include <algorithm>

void ZTGrid3D::calculateVertexPoints()
{
    const int32_t x = gridSize_.x, y = gridSize_.y;
    ZTAssert(x >= 0 && y >= 0, "Grid3D: negative grid size");
    // A 2x2 grid has 3 * 3 = 9 vertices. Indices are 16-bit, so at most 65536 vertices can be
    // addressed.
    const size_t count = static_cast<size_t>(x + 1) * static_cast<size_t>(y + 1);
    ZTAssert(count <= 65536, "Grid3D: more vertices than 16-bit indices reach");
    vertices_.assign(count, {});
    texCoordinates_.assign(count, {});
    indices_.assign(static_cast<size_t>(x) * static_cast<size_t>(y) * 6, 0);

    for (int32_t i = 0; i < x; ++i) {
        for (int32_t j = 0; j < y; ++j) {
            const float x1 = static_cast<float>(i) * step_.x, x2 = x1 + step_.x;
            const float y1 = static_cast<float>(j) * step_.y, y2 = y1 + step_.y;
            // Corners a, b, c, d go counter-clockwise from the cell's lower left. For i = 1, j = 0
            // on a grid 2 cells high: a = 3, b = 6, c = 7, d = 4.
            const auto a = static_cast<GLushort>(i * (y + 1) + j);
            const auto b = static_cast<GLushort>((i + 1) * (y + 1) + j);
            const auto c = static_cast<GLushort>(b + 1);
            const auto d = static_cast<GLushort>(a + 1);
            const GLushort cell[6] = {a, b, d, b, c, d};
            // Index blocks are ordered row by row (i + j * x), while vertices go column by column.
            // Neighbouring cells write the same values into the vertices they share.
            std::copy(cell, cell + 6, indices_.begin() + 6 * (i + j * x));

            const ztVertex3F corners[4] = {{x1, y1, 0}, {x2, y1, 0}, {x2, y2, 0}, {x1, y2, 0}};
            const GLushort at[4] = {a, b, c, d};
            for (int k = 0; k < 4; ++k) {
                vertices_[at[k]] = corners[k];
                texCoordinates_[at[k]] = texCoordAt(corners[k].x, corners[k].y);
            }
        }
    }
    originalVertices_ = vertices_;
}
