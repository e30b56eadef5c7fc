// What the menu costs the processor per frame, with the allocator's defaults and with the
// heap kept across frames (platform::keepFreedHeapForFrames, as the game starts). Each case
// runs in a child process of its own (the allocator's limits cannot be undone): the game
// starts as the player starts it (the start-up scene loads everything and fades to the menu,
// on a fresh settings folder), then the menu shows headless in the 960 x 640 window for a
// minute, paced by the real clock at 30 frames a second as the game is, and the child reports the child's user and system CPU time per frame (every
// thread, the GL driver's included), the system's share, minor page faults a second and the
// child's peak resident memory. The time column is user + system CPU per frame.
//
// A manual run lasts a minute per case (ZT_MENU_SECONDS=N changes it); with
// --benchmark_min_time=T (as the test script passes) each case shows T seconds of frames.
// Run with LP_NUM_THREADS=2 to match a two-core machine.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "MenuScene/MenuMain.h"
#include "Startup/StartupScene.h"
#include "support/ChildResult.h"
#include "support/GameHarness.h"
#include "support/ScratchDataHome.h"
#include "ZTAutoreleasePool.h"
#include "ZTScene.h"
#include "platform/HeapPolicy.h"
#include "platform/Random.h"
#include "platform/ResourceBundle.h"

namespace {

constexpr int kFramesPerSecond = 30;

struct MenuRun {
    bool ran = false;
    int frames = 0;
    double seconds = 0, userSeconds = 0, systemSeconds = 0;
    long minorFaults = 0;
};

double cpuSeconds(const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; }

bool menuShows(GameHarness& harness)
{
    ZTScene* scene = harness.director()->runningScene();
    if (!scene || !scene->children()) return false;
    for (ZTNode* child : scene->children()->as<ZTNode>())
        if (dynamic_cast<MenuMain*>(child)) return true;
    return false;
}

// The game from its start to the menu, then `frames` paced frames of the menu (the child's side).
MenuRun showMenu(int frames)
{
    platform::ResourceBundle::mainBundle().setResourcePath(ZT_RESOURCE_DIR);
    platform::seedGameRandom(7);
    ZTAutoreleasePool pool;
    GameHarness harness;
    harness.run(StartupScene::Startup_main());
    pool.drain();
    for (int i = 0; i < 10 * kFramesPerSecond && !menuShows(harness); ++i) harness.step(), pool.drain();
    if (!menuShows(harness)) return {};

    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / kFramesPerSecond));
    auto deadline = Clock::now();
    auto frame = [&] {
        harness.step();
        pool.drain();
        deadline += period;
        const auto now = Clock::now();
        // A late frame starts the pace again instead of rushing to catch up.
        if (deadline < now) deadline = now;
        std::this_thread::sleep_until(deadline);
    };
    for (int i = 0; i < std::min(frames, kFramesPerSecond); ++i) frame();

    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    const auto start = Clock::now();
    for (int i = 0; i < frames; ++i) frame();
    getrusage(RUSAGE_SELF, &after);
    MenuRun run;
    run.ran = true;
    run.frames = frames;
    run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    run.userSeconds = cpuSeconds(after.ru_utime) - cpuSeconds(before.ru_utime);
    run.systemSeconds = cpuSeconds(after.ru_stime) - cpuSeconds(before.ru_stime);
    run.minorFaults = after.ru_minflt - before.ru_minflt;
    return run;
}

// Shows the menu in a child process on a fresh settings folder; its peak resident memory
// comes back through wait4.
MenuRun runChild(bool keepHeap, int frames, long& peakKilobytes)
{
    const testsupport::ScratchDataHome settings;
    rusage usage{};
    const auto run = testsupport::resultFromChild<MenuRun>(
        [&] {
            if (keepHeap) platform::keepFreedHeapForFrames();
            return showMenu(frames);
        },
        &usage);
    peakKilobytes = usage.ru_maxrss;
    return run.value_or(MenuRun{});
}

void menuFrames(benchmark::State& state, bool keepHeap, int frames)
{
    for (auto _ : state) {
        long peakKilobytes = 0;
        const MenuRun run = runChild(keepHeap, frames, peakKilobytes);
        if (!run.ran || run.frames <= 0) {
            state.SkipWithError("the menu did not run in the child process");
            return;
        }
        const double cpu = run.userSeconds + run.systemSeconds;
        state.SetIterationTime(cpu / run.frames);
        state.counters["user_ms_per_frame"] = 1000 * run.userSeconds / run.frames;
        state.counters["system_ms_per_frame"] = 1000 * run.systemSeconds / run.frames;
        state.counters["system_share_pct"] = cpu > 0 ? 100 * run.systemSeconds / cpu : 0;
        state.counters["cpu_pct"] = run.seconds > 0 ? 100 * cpu / run.seconds : 0;
        state.counters["faults_per_s"] = run.seconds > 0 ? double(run.minorFaults) / run.seconds : 0;
        state.counters["peak_rss_MB"] = double(peakKilobytes) / 1024;
        state.counters["frames"] = run.frames;
    }
}

// Seconds of frames per case: --benchmark_min_time when given, else ZT_MENU_SECONDS, else 60.
double secondsToShow(int argc, char** argv)
{
    constexpr const char* kMinTime = "--benchmark_min_time=";
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], kMinTime, std::strlen(kMinTime)) == 0) return std::atof(argv[i] + std::strlen(kMinTime));
    const char* seconds = std::getenv("ZT_MENU_SECONDS");
    return seconds && *seconds ? std::atof(seconds) : 60;
}

}  // namespace

int main(int argc, char** argv)
{
    const int frames = std::max(3, int(std::lround(secondsToShow(argc, argv) * kFramesPerSecond)));
    for (const bool keepHeap : {false, true}) {
        benchmark::RegisterBenchmark(keepHeap ? "BM_MenuFrame/heap_kept" : "BM_MenuFrame/allocator_defaults",
                                     [keepHeap, frames](benchmark::State& state) { menuFrames(state, keepHeap, frames); })
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
