// One action-manager step over many nodes, each running a sequence and a repeat-forever, as
// the play scene's bullets, bursts and turning ships do.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "ZTActionManager.h"
#include "ZTActionWrappers.h"
#include "ZTAutoreleasePool.h"
#include "ZTInstantActions.h"
#include "ZTNodeIntervalActions.h"
#include "ZTNode.h"
#include "ZTScheduler.h"

namespace {
// Counts allocations, to show that the steady-state step allocates nothing.
std::atomic<long> allocations{0};
}  // namespace

// GCC pairs the replaced delete with malloc's free by name and warns; both sides are ours.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size)
{
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

void BM_ActionManagerStep(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    ZTAutoreleasePool pool;
    ZTActionManager* manager = ZTActionManager::sharedManager();
    std::vector<Ref<ZTNode>> nodes;
    nodes.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Ref<ZTNode> node(ZTNode::node(), kZTRetain);
        node->onEnter();
        // Long enough that no sequence ends while measuring: the steady state.
        node->runAction(ZTSequence::actions({ZTMoveBy::actionWithDuration(1000.0f, CGPoint{10, 0}),
                                             ZTDelayTime::actionWithDuration(1.0f),
                                             ZTCallBlock::actionWithBlock([] {}), nullptr}));
        node->runAction(ZTRepeatForever::actionWithAction(ZTRotateBy::actionWithDuration(1.0f, 360.0f)));
        nodes.push_back(node);
    }
    pool.drain();
    manager->update(1.0f / 30);  // the priming pass

    const long before = allocations.load();
    long steps = 0;
    for (auto _ : state) {
        manager->update(1.0f / 30);
        ++steps;
    }
    state.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(allocations.load() - before) / static_cast<double>(steps));
    state.SetItemsProcessed(state.iterations() * count * 2);
    ZTActionManager::purgeSharedManager();
    ZTScheduler::purgeSharedScheduler();
}
BENCHMARK(BM_ActionManagerStep)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
