// A mesh of shared vertices, moved one by one (waves, lenses, page turns). Vertex (i, j),
// 0 <= i <= x, 0 <= j <= y, is stored at i * (y + 1) + j.
#pragma once

#include "ZTGrid.h"
#include "ZTMacros.h"

class ZTGrid3D : public ZTGridCreator<ZTGrid3D> {
public:
    ztVertex3F vertex(ztGridSize pos) const { return vertices_[index(pos)]; }
    ztVertex3F originalVertex(ztGridSize pos) const { return originalVertices_[index(pos)]; }
    void setVertex(ztGridSize pos, ztVertex3F vertex) { vertices_[index(pos)] = vertex; }

    void blit() override { blitMesh(); }
    void reuse() override { reuseMesh(); }
    void calculateVertexPoints() override;

private:
    size_t index(ztGridSize pos) const
    {
        ZTAssert(pos.x >= 0 && pos.y >= 0 && pos.x <= gridSize_.x && pos.y <= gridSize_.y, "Grid3D: vertex out of the grid");
        return static_cast<size_t>(pos.x) * static_cast<size_t>(gridSize_.y + 1) + static_cast<size_t>(pos.y);
    }
};
