// One scheduler tick over many per-frame update targets and interval timers.
#include <benchmark/benchmark.h>

#include <vector>

#include "ZTAutoreleasePool.h"
#include "ZTScheduler.h"

namespace {

struct Counter : ZTObject {
    void update(float dt) override { total += dt; }
    void fire(float dt) { total += dt; }
    float total = 0;
};

void BM_SchedulerTick(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    ZTAutoreleasePool pool;
    ZTScheduler* scheduler = ZTScheduler::sharedScheduler();
    std::vector<Ref<Counter>> targets;
    for (int i = 0; i < count; ++i) {
        targets.push_back(Ref<Counter>(new Counter, kZTAdopt));
        scheduler->scheduleUpdateForTarget(targets.back(), i % 3 - 1, false);
        auto timerTarget = Ref<Counter>(new Counter, kZTAdopt);
        // A mix of per-frame and slower timers, as the game's layers have.
        scheduler->scheduleSelector(zt_selector(Counter, fire), timerTarget, (i % 4) * 0.05f, false);
        targets.push_back(timerTarget);
    }
    for (auto _ : state) scheduler->tick(1.0f / 30);
    // Each tick calls every update and steps every timer.
    state.SetItemsProcessed(state.iterations() * count * 2);
    ZTScheduler::purgeSharedScheduler();
}
BENCHMARK(BM_SchedulerTick)->Arg(10000);

}  // namespace
