#include <cmath>

#include "GridTestSupport.h"
#include "ZTGrid3DActions.h"

class Grid3DActionsTest : public GridTest {
protected:
    void SetUp() override { node = stageLayer({255, 255, 255, 255}); }

    template <class A>
    A* at(A* action, float t)
    {
        action->startWithTarget(node);
        action->update(t);
        return action;
    }
    ZTGrid3D* grid() const { return static_cast<ZTGrid3D*>(node->grid()); }
    // Every vertex (i, j) of the grid.
    template <class F>
    void eachVertex(F&& f) const
    {
        const ztGridSize s = grid()->gridSize();
        for (int32_t i = 0; i <= s.x; ++i)
            for (int32_t j = 0; j <= s.y; ++j) f(grid()->vertex({i, j}), grid()->originalVertex({i, j}));
    }

    ZTNode* node = nullptr;
};

TEST_F(Grid3DActionsTest, PageTurnStartsFlatAndEndsTurnedAwayWithoutNaN)
{
    ZTPageTurn3D* turn = at(ZTPageTurn3D::actionWithSize(ztGridSize{16, 12}, 1.0f), 0);
    eachVertex([](ztVertex3F v, ztVertex3F o) {
        EXPECT_NEAR(v.x, o.x, 1e-3);
        EXPECT_NEAR(v.y, o.y, 1e-3);
        EXPECT_EQ(v.z, 0.9f);
    });
    turn->update(0.5f);
    bool curled = false;
    eachVertex([&](ztVertex3F v, ztVertex3F o) { curled = curled || v.x < o.x - 1; });
    EXPECT_TRUE(curled);
    turn->update(1);
    eachVertex([](ztVertex3F v, ztVertex3F o) {
        ASSERT_FALSE(std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z));
        EXPECT_EQ(v.x, 0);
        EXPECT_EQ(v.z, 0.9f);
        EXPECT_GE(v.y, o.y - 1e-3);  // folded onto the spine at x = 0
    });
    // Just before the end the curl is close to that limit.
    turn->update(0.9999f);
    eachVertex([](ztVertex3F v, ztVertex3F) { EXPECT_LT(std::fabs(v.x), 20); });
}
