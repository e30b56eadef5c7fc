// Render-to-texture effect grids. While a node holds an active grid, its visit captures the
// subtree into the grid's texture (beforeDraw ... afterDraw) and the grid then draws that
// picture over a mesh that grid effects deform. Two mesh kinds build on this base: ZTGrid3D
// (shared vertices) and ZTTiledGrid3D (independent tiles).
#pragma once

#include <GLES/gl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ZTGeometry.h"
#include "ZTGrabber.h"
#include "ZTObject.h"
#include "ZTTexture2D.h"
#include "ZTTypes.h"

class ZTNode;

class ZTGridBase : public ZTObject {
public:
    // Switches the grid off, which puts the director's projection back (also for a grid that
    // was never on).
    ~ZTGridBase() override;

    // The designated initialiser: captures into the given texture, whose content size sets
    // the cell size; the mesh's texture coordinates are mirrored vertically when flipped.
    [[nodiscard]] bool initWithSize(ztGridSize gridSize, ZTTexture2D* texture, bool flippedTexture);
    // With a texture of its own: the smallest power-of-two side from 8 up that covers the
    // window, content size the window's, in the GL view's colour depth. False when the pixel
    // buffer cannot be had.
    [[nodiscard]] bool initWithSize(ztGridSize gridSize);

    bool active() const { return active_; }
    // Off re-applies the director's projection, undoing the grid's.
    void setActive(bool active);
    int32_t reuseGrid() const { return reuseGrid_; }
    void setReuseGrid(int32_t reuseGrid) { reuseGrid_ = reuseGrid; }
    ztGridSize gridSize() const { return gridSize_; }
    CGPoint step() const { return step_; }
    void setStep(CGPoint step) { step_ = step; }
    ZTTexture2D* texture() const { return texture_; }
    void setTexture(ZTTexture2D* texture) { texture_ = Ref(texture, kZTRetain); }
    ZTGrabber* grabber() const { return grabber_; }
    void setGrabber(ZTGrabber* grabber) { grabber_ = Ref(grabber, kZTRetain); }
    bool isTextureFlipped() const { return isTextureFlipped_; }
    // Rebuilds the mesh when the flag changes.
    void setIsTextureFlipped(bool flipped);

    // Starts capturing what the subtree draws (the model-view matrix is reset: the caller
    // applies the node's ancestors' transforms next).
    virtual void beforeDraw();
    // Ends the capture and draws the picture over the mesh, for the target node's camera.
    virtual void afterDraw(ZTNode* target);

    // The mesh kinds' own: the base raises "GridBase" / "Abstract class needs implementation".
    virtual void blit();
    virtual void reuse();
    virtual void calculateVertexPoints();

    void set2DProjection();
    void set3DProjection();
    void applyLandscape();

    // "<Class = ADDRESS | Dimensions = XxY>".
    std::string description() const override;

    // The mesh buffers, packed as GL reads them (a tiled grid has four vertices per tile).
    const std::vector<ztVertex3F>& vertices() const { return vertices_; }
    const std::vector<ztVertex3F>& originalVertices() const { return originalVertices_; }
    const std::vector<ztTex2F>& texCoordinates() const { return texCoordinates_; }
    const std::vector<GLushort>& indices() const { return indices_; }

protected:
    // Shared by both mesh kinds.
    void blitMesh();
    void reuseMesh();
    // Texture coordinate of a mesh point, mirrored within the content height when flipped.
    ztTex2F texCoordAt(float x, float y) const;

    bool active_ = false;
    int32_t reuseGrid_ = 0;
    ztGridSize gridSize_;
    Ref<ZTTexture2D> texture_;
    CGPoint step_ = CGPointZero;
    Ref<ZTGrabber> grabber_;
    bool isTextureFlipped_ = false;

    std::vector<ztTex2F> texCoordinates_;
    std::vector<ztVertex3F> vertices_;
    std::vector<ztVertex3F> originalVertices_;
    std::vector<GLushort> indices_;
};

// The static constructors of each mesh kind, of the class they are sent to. A named error from
// the initialiser ("Frame Grabber") leaves nothing behind.
template <class Derived>
class ZTGridCreator : public ZTGridBase {
public:
    // Owned by the caller; null when the initialiser refuses.
    template <class... A>
    [[nodiscard]] static Ref<Derived> make(A... args)
    {
        Ref<Derived> grid(new Derived(), kZTAdopt);
        if (!grid->initWithSize(args...)) return nullptr;
        return grid;
    }
    // Autoreleased.
    [[nodiscard]] static Derived* gridWithSize(ztGridSize gridSize) { return autoreleased(make(gridSize)); }
    [[nodiscard]] static Derived* gridWithSize(ztGridSize gridSize, ZTTexture2D* texture, bool flippedTexture)
    {
        return autoreleased(make(gridSize, texture, flippedTexture));
    }

private:
    static Derived* autoreleased(const Ref<Derived>& grid)
    {
        if (!grid) return nullptr;
        grid->retain();
        grid->autorelease();
        return grid.get();
    }
};
