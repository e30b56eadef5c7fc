// One visit of a scene-graph tree of 10,000 nodes that draw nothing: the cost of the walk,
// the cached transforms and the GL matrix stack.
#include <benchmark/benchmark.h>

#include "ZTAutoreleasePool.h"
#include "ZTNode.h"
#include "support/HeadlessGL.h"

namespace {

// One context for the program, never torn down (that would unload the GL driver mid-run).
HeadlessGL& sharedGL()
{
    static HeadlessGL* gl = new HeadlessGL;
    gl->reset();
    return *gl;
}

// A shallow tree: the root holds `groups` nodes, each holding the rest evenly, with a mix of
// z orders so that both halves of every visit run.
Ref<ZTNode> makeTree(int count, int groups)
{
    Ref<ZTNode> root = ztMake<ZTNode>(&ZTNode::init);
    for (int g = 0; g < groups; ++g) {
        Ref<ZTNode> group = ztMake<ZTNode>(&ZTNode::init);
        group->setPosition(ztp(g, g));
        root->addChild(group, g % 3 - 1);
        for (int i = 0; i < count / groups - 1; ++i) {
            Ref<ZTNode> leaf = ztMake<ZTNode>(&ZTNode::init);
            leaf->setPosition(ztp(i % 64, i % 48));
            leaf->setRotation(float(i % 360));
            leaf->setScale(1 + (i % 3) * 0.5f);
            group->addChild(leaf, i % 5 - 2);
        }
    }
    return root;
}

void BM_NodeVisit(benchmark::State& state)
{
    ZTAutoreleasePool pool;
    sharedGL();
    const int count = static_cast<int>(state.range(0));
    Ref<ZTNode> root = makeTree(count, 100);
    root->visit();  // builds every cached transform once
    for (auto _ : state) root->visit();
    glFinish();
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_NodeVisit)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same tree with every node moved before each visit: transforms rebuilt on demand.
void BM_NodeVisitMoving(benchmark::State& state)
{
    ZTAutoreleasePool pool;
    sharedGL();
    const int count = static_cast<int>(state.range(0));
    Ref<ZTNode> root = makeTree(count, 100);
    float x = 0;
    for (auto _ : state) {
        state.PauseTiming();
        x += 1;
        for (ZTNode* group : root->children()->as<ZTNode>())
            for (ZTNode* leaf : group->children()->as<ZTNode>()) leaf->setPosition(ztp(x, 0));
        state.ResumeTiming();
        root->visit();
    }
    glFinish();
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_NodeVisitMoving)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
