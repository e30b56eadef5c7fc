// A mesh of independent tiles, each moved, shrunk or hidden as a whole (shuffles, fades,
// splits). Tile (i, j), 0 <= i < x, 0 <= j < y, is stored at i * y + j; each tile owns four
// vertices, bottom-left, bottom-right, top-left, top-right.
#pragma once

#include "ZTGrid.h"
#include "ZTMacros.h"

class ZTTiledGrid3D : public ZTGridCreator<ZTTiledGrid3D> {
public:
    ztQuad3 tile(ztGridSize pos) const { return quadAt(vertices_, pos); }
    ztQuad3 originalTile(ztGridSize pos) const { return quadAt(originalVertices_, pos); }
    void setTile(ztGridSize pos, const ztQuad3& coords)
    {
        ztVertex3F* to = &vertices_[first(pos)];
        to[0] = coords.bl;
        to[1] = coords.br;
        to[2] = coords.tl;
        to[3] = coords.tr;
    }

    void blit() override { blitMesh(); }
    void reuse() override { reuseMesh(); }
    void calculateVertexPoints() override;

private:
    size_t first(ztGridSize pos) const
    {
        ZTAssert(pos.x >= 0 && pos.y >= 0 && pos.x < gridSize_.x && pos.y < gridSize_.y, "TiledGrid3D: tile out of the grid");
        return 4 * (static_cast<size_t>(pos.x) * static_cast<size_t>(gridSize_.y) + static_cast<size_t>(pos.y));
    }
    ztQuad3 quadAt(const std::vector<ztVertex3F>& from, ztGridSize pos) const
    {
        const ztVertex3F* at = &from[first(pos)];
        return {at[0], at[1], at[2], at[3]};
    }
};
