// Reading large XML property lists: long runs of entity references, in one string and spread
// over many, and a dictionary of many distinct keys. Each should cost time in proportion to
// its size.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "platform/PropertyList.h"
#include "support/XMLPropertyLists.h"

namespace {

void readList(benchmark::State& state, const std::string& text)
{
    for (auto _ : state) {
        auto list = platform::readPropertyList(reinterpret_cast<const uint8_t*>(text.data()), text.size());
        if (!list) state.SkipWithError("refused");
        benchmark::DoNotOptimize(list);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

// 800,000 references, 4 MB; 5,000,000, 25 MB.
void BM_XMLStringOfEntities(benchmark::State& state)
{
    readList(state, testsupport::xmlStringOfEntities(size_t(state.range(0))));
}
BENCHMARK(BM_XMLStringOfEntities)->Arg(800000)->Arg(5000000)->Unit(benchmark::kMillisecond);

// The same 800,000 references in 100 strings under keys that hold references too: 4 MB.
void BM_XMLEntitiesSpreadOverStrings(benchmark::State& state)
{
    readList(state, testsupport::xmlDictionaryOfEntityStrings(100, size_t(state.range(0))));
}
BENCHMARK(BM_XMLEntitiesSpreadOverStrings)->Arg(8000)->Unit(benchmark::kMillisecond);

// 130,000 distinct keys, 6.5 MB.
void BM_XMLDictionaryOfDistinctKeys(benchmark::State& state)
{
    readList(state, testsupport::xmlDictionaryOfDistinctKeys(size_t(state.range(0))));
}
BENCHMARK(BM_XMLDictionaryOfDistinctKeys)->Arg(130000)->Unit(benchmark::kMillisecond);

}  // namespace
