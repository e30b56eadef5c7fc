/*
 * Checks grids on their own, without actions. Covered are the size of the texture a grid captures
 * into, the storage of vertices, indices and texture coordinates, reuse counting and the abstract
 * base. Further tests draw through a mesh on stage and check the GL viewport a grid sets and
 * restores. The window is 480 x 320 points, so grids span 480 x 320, while the director's viewport
 * on the portrait surface is 320 x 480.
 */
#include <GLES/gl.h>

#include <vector>

#include "GridTestSupport.h"
#include "Support/ZTGLExtensions.h"
#include "ZTDirector.h"
#include "ZTGrid3D.h"
#include "ZTTiledGrid3D.h"

TEST_F(GridTest, OwnTextureIsTheSmallestPowerOfTwoCoveringTheWindow)
{
    ZTGrid3D* grid = ZTGrid3D::gridWithSize({4, 2});
    ASSERT_NE(grid, nullptr);
    // 512 is the smallest power of two that covers both 480 and 320, and the texture is square.
    EXPECT_EQ(grid->texture()->pixelsWide(), 512u);
    EXPECT_EQ(grid->texture()->pixelsHigh(), 512u);
    EXPECT_EQ(grid->texture()->contentSize(), (CGSize{480, 320}));
    // The step is the window divided by the grid size: 480 / 4 is 120 and 320 / 2 is 160.
    EXPECT_EQ(grid->step(), (CGPoint{120, 160}));
    // The harness's view is 16-bit, and so is the grid's texture.
    EXPECT_EQ(grid->texture()->pixelFormat(), kZTPixelFormatRGB565);
    EXPECT_FALSE(grid->active());
    EXPECT_EQ(grid->reuseGrid(), 0);
    float maxU = 0, maxV = 0;
    for (const ztTex2F& t : grid->texCoordinates()) {
        maxU = std::max(maxU, t.u);
        maxV = std::max(maxV, t.v);
    }
    // Texture coordinates reach only the content part of the texture: 480 / 512 is 0.9375 and 320
    // / 512 is 0.625.
    EXPECT_FLOAT_EQ(maxU, 480.0f / 512);
    EXPECT_FLOAT_EQ(maxV, 320.0f / 512);
    EXPECT_EQ(grid->description().find("<ZTGrid3D = "), 0u);
    EXPECT_NE(grid->description().find("| Dimensions = 4x2>"), std::string::npos);
}

TEST_F(GridTest, OneCellMeshesHaveTheirIndexOrder)
{
    ZTGrid3D* grid = ZTGrid3D::gridWithSize({1, 1});
    // With vertex (i, j) at 2i + j, the triangles are (0,0), (1,0), (0,1) and (1,0), (1,1), (0,1).
    EXPECT_EQ(grid->indices(), (std::vector<GLushort>{0, 2, 1, 2, 3, 1}));
    ASSERT_EQ(grid->vertices().size(), 4u);
    EXPECT_EQ(grid->vertex({1, 0}), (ztVertex3F{480, 0, 0}));
    EXPECT_EQ(grid->vertex({0, 1}), (ztVertex3F{0, 320, 0}));

    ZTTiledGrid3D* tiled = ZTTiledGrid3D::gridWithSize({1, 1});
    EXPECT_EQ(tiled->indices(), (std::vector<GLushort>{0, 1, 2, 1, 2, 3}));
    const ztQuad3 q = tiled->tile({0, 0});
    EXPECT_EQ(q.bl, (ztVertex3F{0, 0, 0}));
    EXPECT_EQ(q.br, (ztVertex3F{480, 0, 0}));
    EXPECT_EQ(q.tl, (ztVertex3F{0, 320, 0}));
    EXPECT_EQ(q.tr, (ztVertex3F{480, 320, 0}));
}

TEST_F(GridTest, StorageOrderIsColumnMajor)
{
    ZTGrid3D* grid = ZTGrid3D::gridWithSize({3, 2});
    ASSERT_EQ(grid->vertices().size(), 12u);
    // Vertex (i, j) at i * 3 + j; cell (i, j)'s indices at 6 (i + 3 j).
    EXPECT_EQ(grid->vertices()[1 * 3 + 2], (ztVertex3F{160, 320, 0}));
    EXPECT_EQ(grid->indices()[6 * (1 + 3 * 1)], 1 * 3 + 1);

    ZTTiledGrid3D* tiled = ZTTiledGrid3D::gridWithSize({3, 2});
    // 6 tiles with 4 corners each make 24 vertices, since tiles share no corners.
    ASSERT_EQ(tiled->vertices().size(), 24u);
    // Tile (i, j) is number 2i + j, here 5, and its bottom-left corner sits at (2 × 160, 1 × 160).
    EXPECT_EQ(tiled->vertices()[4 * (2 * 2 + 1)], (ztVertex3F{320, 160, 0}));  // tile (2, 1)'s bottom-left
    // Tile 5's indices start at 30. The entry at 35 is 23, the tile's fourth corner.
    EXPECT_EQ(tiled->indices()[6 * 5 + 5], 4 * 5 + 3);
}

TEST_F(GridTest, FlippedTextureMirrorsTexCoordsWithinTheContent)
{
    ZTTiledGrid3D* tiled = ZTTiledGrid3D::gridWithSize({1, 1});
    EXPECT_FLOAT_EQ(tiled->texCoordinates()[0].v, 0);
    tiled->setIsTextureFlipped(true);
    // Flipping mirrors v within the content: 0 becomes 320 / 512, which is 0.625, and corner 2
    // goes to 0.
    EXPECT_FLOAT_EQ(tiled->texCoordinates()[0].v, 320.0f / 512);  // bottom-left reads the content's top
    EXPECT_FLOAT_EQ(tiled->texCoordinates()[2].v, 0);
    EXPECT_EQ(tiled->tile({0, 0}).bl, (ztVertex3F{0, 0, 0}));  // the mesh itself does not move

    // Passing true at creation gives the same mirrored coordinates.
    ZTGrid3D* grid = ZTGrid3D::gridWithSize({1, 1}, tiled->texture(), true);
    EXPECT_FLOAT_EQ(grid->texCoordinates()[0].v, 320.0f / 512);
}

TEST_F(GridTest, ReuseKeepsThePresentShapeAsManyTimesAsAsked)
{
    ZTGrid3D* grid = ZTGrid3D::gridWithSize({1, 1});
    grid->setVertex({1, 1}, {1, 2, 3});
    grid->reuse();  // count 0: nothing
    EXPECT_EQ(grid->originalVertex({1, 1}), (ztVertex3F{480, 320, 0}));
    grid->setReuseGrid(2);
    // Each reuse copies the current vertices into the originals and lowers the count by one.
    grid->reuse();
    EXPECT_EQ(grid->originalVertex({1, 1}), (ztVertex3F{1, 2, 3}));
    grid->setVertex({1, 1}, {4, 5, 6});
    grid->reuse();
    EXPECT_EQ(grid->originalVertex({1, 1}), (ztVertex3F{4, 5, 6}));
    EXPECT_EQ(grid->reuseGrid(), 0);
    grid->setVertex({1, 1}, {7, 8, 9});
    // The count is used up, so this reuse leaves the originals at (4, 5, 6).
    grid->reuse();
    EXPECT_EQ(grid->originalVertex({1, 1}), (ztVertex3F{4, 5, 6}));
}

TEST_F(GridTest, TheBaseGridIsAbstract)
{
    ZTTexture2D* texture = ZTGrid3D::gridWithSize({1, 1})->texture();
    // The base is built directly and adopted. Each abstract member then raises the same named
    // error.
    Ref<ZTGridBase> base(new ZTGridBase(), kZTAdopt);
    expectNamedError([&] { (void)base->initWithSize({1, 1}, texture, false); }, "GridBase",
                     "Abstract class needs implementation");
    expectNamedError([&] { base->blit(); }, "GridBase", "Abstract class needs implementation");
    expectNamedError([&] { base->reuse(); }, "GridBase", "Abstract class needs implementation");
}

TEST_F(GridTest, AnActiveGridDrawsTheNodesPictureThroughItsMesh)
{
    ZTColorLayer* layer = stageLayer({0, 200, 0, 255});
    ZTGrid3D* grid = ZTGrid3D::gridWithSize({4, 4});
    layer->setGrid(grid);
    grid->setActive(true);
    harness.step();
    for (CGPoint p : {CGPoint{5, 5}, CGPoint{240, 160}, CGPoint{470, 310}}) {
        const ztColor4B c = harness.pixelAt(p.x, p.y);
        EXPECT_LE(c.r, 8) << p.x << "," << p.y;
        EXPECT_NEAR(c.g, 200, 8) << p.x << "," << p.y;
    }
    // The capture's transparent clear colour stays.
    GLfloat clear[4] = {1, 1, 1, 1};
    // The array starts at 1s, so reading zeros proves the clear colour really is transparent.
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_EQ(clear[0], 0);
    EXPECT_EQ(clear[3], 0);

    // A moved mesh moves the picture: with the right half of the mesh folded onto the middle,
    // the right half of the window shows the black clear colour.
    for (int32_t j = 0; j <= 4; ++j)
        for (int32_t i = 3; i <= 4; ++i) grid->setVertex({i, j}, {240, grid->vertex({i, j}).y, 0});
    harness.step();
    EXPECT_NEAR(harness.pixelAt(100, 160).g, 200, 8);
    EXPECT_LE(harness.pixelAt(400, 160).g, 8);

    // Switched off, the layer draws itself again with the director's projection.
    grid->setActive(false);
    harness.step();
    // The layer is drawn directly again and fills x 400.
    EXPECT_NEAR(harness.pixelAt(400, 160).g, 200, 8);
}

TEST_F(GridTest, AFramebufferThatCannotTakeTheTextureRaises)
{
    // An alpha-only texture cannot be drawn into.
    const std::vector<uint8_t> pixels(64 * 64, 0);
    Ref<ZTTexture2D> alpha(new ZTTexture2D(), kZTAdopt);
    ASSERT_TRUE(alpha->initWithData(pixels.data(), kZTPixelFormatA8, 64, 64, CGSize{64, 64}));
    expectNamedError([&] { (void)ZTGrid3D::gridWithSize({1, 1}, alpha, false); }, "Frame Grabber",
                     "Could not attach texture to framebuffer");
    GLint bound = -1;
    // The binding is read before the comparison grid is created, so it reflects only the failed
    // attempt.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &bound);
    EXPECT_NE(bound, static_cast<GLint>(ZTGrid3D::gridWithSize({1, 1})->grabber()->fbo()));
}

TEST_F(GridTest, SwitchingAGridOffPutsTheDirectorsProjectionBack)
{
    ZTGrid3D* grid = ZTGrid3D::gridWithSize({1, 1});
    grid->setActive(true);
    grid->set2DProjection();  // the capture's viewport: the window in landscape
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    // The capture viewport spans the landscape window's 480 points.
    EXPECT_EQ(viewport[2], 480);
    grid->setActive(false);
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 320);  // the director's, on the portrait surface
    EXPECT_EQ(viewport[3], 480);
}

TEST_F(GridTest, ReleasingAGridPutsTheDirectorsProjectionBack)
{
    // Both an inactive and an active grid must restore the director's viewport when released.
    for (bool active : {false, true}) {
        {
            // The Ref owns the grid, and the closing brace releases it.
            Ref<ZTGrid3D> grid = ZTGrid3D::make(ztGridSize{1, 1});
            ASSERT_NE(grid, nullptr);
            grid->setActive(active);
            grid->set2DProjection();
        }
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(viewport[2], 320) << "active " << active;
        EXPECT_EQ(viewport[3], 480) << "active " << active;
    }
}

TEST_F(GridTest, OwnTextureSideStartsAtEightAndDoubles)
{
    ZTDirector* director = ZTDirector::sharedDirector();
    struct Case {
        float scale;
        uint32_t side;
    } cases[] = {{0.005f, 8}, {1, 512}, {1.1f, 1024}, {2, 1024}};  // windows 2.4 x 1.6 up to 960 x 640
    for (const Case& c : cases) {
        director->setContentScaleFactor(c.scale);
        Ref<ZTGrid3D> grid = ZTGrid3D::make(ztGridSize{1, 1});
        ASSERT_NE(grid, nullptr) << c.scale;
        EXPECT_EQ(grid->texture()->pixelsWide(), c.side) << c.scale;
        EXPECT_EQ(grid->texture()->pixelsHigh(), c.side) << c.scale;
        EXPECT_EQ(grid->texture()->contentSize(), director->winSize()) << c.scale;
    }
    // Restores the scale so later tests see the normal 480 x 320 window.
    director->setContentScaleFactor(1);
}
