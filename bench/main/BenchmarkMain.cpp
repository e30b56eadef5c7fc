// The entry of the benchmark programs that have none of their own: Google Benchmark's, after
// the heap policy the game's entry sets, so that frames are timed with the heap the game keeps.
#include <benchmark/benchmark.h>

#include "platform/HeapPolicy.h"

int main(int argc, char** argv)
{
    // As main.cpp does, before the first frame.
    platform::keepFreedHeapForFrames();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
