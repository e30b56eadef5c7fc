// Visiting node trees into a real GLES 1.1 context and reading the pixels back.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <tuple>
#include <algorithm>
#include <string>
#include <vector>

#include "ZTAutoreleasePool.h"
#include "ZTNode.h"
#include "ZTScheduler.h"
#include "support/GLTest.h"

namespace {

constexpr ztColor4B kClear{0, 0, 0, 0};

// Paints an opaque rectangle (its content area unless told otherwise) and logs its draws.
class NodePainter : public ZTNodeCreator<NodePainter> {
public:
    void draw() override
    {
        if (log) log->push_back(name);
        if (onDraw) onDraw(this);
        GLfloat model[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, model);
        std::copy(std::begin(model), std::end(model), modelViewAtDraw);

        const CGRect r = area ? *area : CGRect{CGPointZero, contentSize()};
        const GLfloat x0 = r.origin.x, y0 = r.origin.y, x1 = x0 + r.size.width, y1 = y0 + r.size.height;
        const GLfloat vertices[8] = {x0, y0, x1, y0, x0, y1, x1, y1};
        const ztColor4B colors[4] = {color, color, color, color};
        // Untextured: switch texturing off for this draw and put it back after.
        glDisable(GL_TEXTURE_2D);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glVertexPointer(2, GL_FLOAT, 0, vertices);
        glColorPointer(4, GL_UNSIGNED_BYTE, 0, colors);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glEnable(GL_TEXTURE_2D);
    }

    std::string name;
    ztColor4B color{255, 255, 255, 255};
    std::optional<CGRect> area;
    std::vector<std::string>* log = nullptr;
    std::function<void(NodePainter*)> onDraw;
    GLfloat modelViewAtDraw[16] = {};
};

// Records the calls a node's visit makes on its grid.
class RecordingGrid : public ZTGridBase {
public:
    void beforeDraw() override
    {
        log->push_back("beforeDraw");
        // A real grid switches to its own projection, which resets the model-view matrix.
        glLoadIdentity();
    }
    void afterDraw(ZTNode* drawn) override
    {
        log->push_back("afterDraw");
        target = drawn;
    }
    std::vector<std::string>* log = nullptr;
    ZTNode* target = nullptr;
};

class ZTNodeDrawTest : public GLTest {
protected:
    NodePainter* painter(const std::string& name, ztColor4B color, CGRect area)
    {
        NodePainter* p = NodePainter::node();
        p->name = name;
        p->color = color;
        p->area = area;
        p->log = &log;
        return p;
    }
    GLint modelViewDepth() const
    {
        GLint depth = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
        return depth;
    }

    std::vector<std::string> log;
    ZTAutoreleasePool pool;
};

TEST_F(ZTNodeDrawTest, VisitDrawsNegativeZChildrenThenTheNodeThenTheRest)
{
    // Each node paints from its own column to the right edge, so each later draw covers the
    // earlier ones from its column on: column k shows the k-th draw only if the order holds.
    const std::vector<std::string> expected = {"b", "e", "parent", "a", "c", "d"};
    const ztColor4B colors[] = {{255, 0, 0, 255},   {0, 255, 0, 255},   {0, 0, 255, 255},
                                {255, 255, 0, 255}, {0, 255, 255, 255}, {255, 0, 255, 255}};
    auto area = [&](const std::string& name) {
        const auto k = std::find(expected.begin(), expected.end(), name) - expected.begin();
        return CGRectMake(k * 8.0f, 0, 64 - k * 8.0f, 64);
    };
    auto color = [&](const std::string& name) {
        return colors[std::find(expected.begin(), expected.end(), name) - expected.begin()];
    };

    NodePainter* parent = painter("parent", color("parent"), area("parent"));
    const std::pair<const char*, int> adds[] = {{"a", 0}, {"b", -1}, {"c", 0}, {"d", 1}, {"e", -1}};
    for (auto [name, z] : adds) parent->addChild(painter(name, color(name), area(name)), z);

    parent->visit();
    EXPECT_EQ(log, expected);
    for (size_t k = 0; k < expected.size(); ++k)
        EXPECT_EQ(gl->readPixel(int(k) * 8 + 4, 32), colors[k]) << "column of " << expected[k];
    EXPECT_EQ(modelViewDepth(), 1);
}

TEST_F(ZTNodeDrawTest, InvisibleNodesHideTheirWholeSubtree)
{
    NodePainter* root = painter("root", {0, 0, 255, 255}, CGRectMake(0, 0, 8, 8));
    NodePainter* hidden = painter("hidden", {255, 0, 0, 255}, CGRectMake(16, 0, 8, 8));
    hidden->addChild(painter("inner", {0, 255, 0, 255}, CGRectMake(32, 0, 8, 8)));
    root->addChild(hidden);
    hidden->setVisible(false);
    root->visit();
    EXPECT_EQ(log, (std::vector<std::string>{"root"}));
    EXPECT_EQ(gl->readPixel(4, 4), (ztColor4B{0, 0, 255, 255}));
    EXPECT_EQ(gl->readPixel(20, 4), kClear);
    EXPECT_EQ(gl->readPixel(36, 4), kClear);
}

TEST_F(ZTNodeDrawTest, ChildDrawsThroughItsAndItsParentsTransforms)
{
    ZTNode* root = ZTNode::node();
    root->setPosition(ztp(10, 0));
    // 20 × 10 about its centre, turned a quarter clockwise: it stands 10 wide and 20 high,
    // centred on (22, 32) in the root, so (32, 32) on the surface.
    NodePainter* bar = NodePainter::node();
    bar->color = {255, 0, 0, 255};
    bar->setContentSize(CGSizeMake(20, 10));
    bar->setAnchorPoint(ztp(0.5, 0.5));
    bar->setPosition(ztp(22, 32));
    bar->setRotation(90);
    root->addChild(bar);
    root->visit();

    const ztColor4B red{255, 0, 0, 255};
    EXPECT_EQ(gl->readPixel(32, 40), red);
    EXPECT_EQ(gl->readPixel(32, 24), red);
    EXPECT_EQ(gl->readPixel(29, 32), red);
    EXPECT_EQ(gl->readPixel(40, 32), kClear);
    EXPECT_EQ(gl->readPixel(24, 32), kClear);
    EXPECT_EQ(gl->readPixel(32, 45), kClear);
}

TEST_F(ZTNodeDrawTest, VertexZAndAMovedCameraApplyInsideTheTransform)
{
    NodePainter* n = NodePainter::node();
    n->setContentSize(CGSizeMake(4, 4));
    n->setAnchorPoint(ztp(0.5, 0.5));
    n->setPosition(ztp(30, 20));
    n->setVertexZ(5);
    n->visit();
    EXPECT_FLOAT_EQ(n->modelViewAtDraw[12], 28);
    EXPECT_FLOAT_EQ(n->modelViewAtDraw[13], 18);
    EXPECT_FLOAT_EQ(n->modelViewAtDraw[14], 5);

    // A camera that was never moved changes nothing.
    n->camera();
    n->visit();
    EXPECT_FLOAT_EQ(n->modelViewAtDraw[14], 5);

    // Looking at the node from 1 above it moves everything 1 away along z.
    n->camera()->setEyeX(0, 0, 1);
    n->visit();
    EXPECT_FLOAT_EQ(n->modelViewAtDraw[0], 1);
    EXPECT_FLOAT_EQ(n->modelViewAtDraw[12], 28);
    EXPECT_FLOAT_EQ(n->modelViewAtDraw[13], 18);
    EXPECT_FLOAT_EQ(n->modelViewAtDraw[14], 4);
    n->visit();  // still dirty: applied at every visit
    EXPECT_FLOAT_EQ(n->modelViewAtDraw[14], 4);
}

TEST_F(ZTNodeDrawTest, AnActiveGridWrapsTheSubtreeAndGetsTheWorldTransform)
{
    ZTNode* root = ZTNode::node();
    root->setPosition(ztp(7, 0));
    NodePainter* n = painter("node", {255, 255, 255, 255}, CGRectMake(0, 0, 1, 1));
    n->setPosition(ztp(3, 2));
    n->addChild(painter("child", {255, 255, 255, 255}, CGRectMake(0, 0, 1, 1)));
    root->addChild(n);
    auto grid = Ref<RecordingGrid>(new RecordingGrid, kZTAdopt);
    grid->log = &log;
    n->setGrid(grid);
    // A dirty camera is left to the grid while the grid is active.
    n->camera()->setEyeX(0, 0, 1);

    root->visit();  // inactive grid: ignored
    EXPECT_EQ(log, (std::vector<std::string>{"node", "child"}));
    EXPECT_FLOAT_EQ(n->modelViewAtDraw[14], -1);

    log.clear();
    grid->setActive(true);
    root->visit();
    EXPECT_EQ(log, (std::vector<std::string>{"beforeDraw", "node", "child", "afterDraw"}));
    EXPECT_EQ(grid->target, n);
    // Even though beforeDraw reset the matrix, the node draws at its world place.
    EXPECT_FLOAT_EQ(n->modelViewAtDraw[12], 10);
    EXPECT_FLOAT_EQ(n->modelViewAtDraw[13], 2);
    EXPECT_FLOAT_EQ(n->modelViewAtDraw[14], 0);
    EXPECT_EQ(modelViewDepth(), 1);
}

TEST_F(ZTNodeDrawTest, AChildRemovingItselfWhileDrawnIsNeitherFreedMidCallNorSkipsItsSibling)
{
    const ztColor4B red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255};
    Ref<NodePainter> root(painter("root", green, CGRectMake(8, 0, 8, 8)), kZTRetain);
    // The tree alone holds the children, so a removal would free them inside their draw.
    const std::tuple<const char*, int, ztColor4B, float> kids[] = {
        {"a", -1, red, 0}, {"b", 1, blue, 16}, {"c", 1, white, 24}};
    for (auto [name, z, color, x] : kids) {
        auto p = Ref<NodePainter>(new NodePainter, kZTAdopt);
        ASSERT_TRUE(p->init());
        p->name = name;
        p->color = color;
        p->area = CGRectMake(x, 0, 8, 8);
        p->log = &log;
        root->addChild(p, z);
    }
    auto removeSelf = [](NodePainter* self) { self->removeFromParentAndCleanup(true); };
    static_cast<NodePainter*>(root->children()->objectAtIndex(0))->onDraw = removeSelf;  // a
    static_cast<NodePainter*>(root->children()->objectAtIndex(1))->onDraw = removeSelf;  // b

    root->visit();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "root", "b", "c"}));
    EXPECT_EQ(gl->readPixel(4, 4), red);
    EXPECT_EQ(gl->readPixel(12, 4), green);
    EXPECT_EQ(gl->readPixel(20, 4), blue);
    EXPECT_EQ(gl->readPixel(28, 4), white);
    EXPECT_EQ(root->children()->count(), 1u);
}

}  // namespace
