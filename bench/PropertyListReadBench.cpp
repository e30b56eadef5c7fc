// Reading large XML property lists: long runs of entity references, in one string and spread
// over many, a dictionary of many distinct keys, and markup that no list holds. Each should
// cost time in proportion to its size; markup no more than about what text of its size costs.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "platform/PropertyList.h"
#include "support/XMLPropertyLists.h"

namespace {

// Reads `text` over and over; it should be read, or refused where `refused`.
void readList(benchmark::State& state, const std::string& text, bool refused = false)
{
    for (auto _ : state) {
        auto list = platform::readPropertyList(reinterpret_cast<const uint8_t*>(text.data()), text.size());
        if (bool(list) == refused) state.SkipWithError(refused ? "read" : "refused");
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

// 60 MiB of filler, read: the same bytes as text in a CDATA section, as a comment, as a
// processing instruction, and as tags of 500 attributes each.
void BM_XMLFiller(benchmark::State& state, testsupport::XMLFiller filler)
{
    readList(state, testsupport::xmlListWithFiller(filler, size_t(60) << 20));
}
BENCHMARK_CAPTURE(BM_XMLFiller, cdata, testsupport::XMLFiller::CDATA)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_XMLFiller, comment, testsupport::XMLFiller::Comment)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_XMLFiller, instruction, testsupport::XMLFiller::ProcessingInstruction)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_XMLFiller, attributes, testsupport::XMLFiller::Attributes)->Unit(benchmark::kMillisecond);

// 48 MiB of UTF-16 filler: as the text of a string, read; as an attribute's value, a comment
// and a processing instruction, each longer than any list holds, refused.
void BM_XMLUTF16Filler(benchmark::State& state, testsupport::UTF16Filler filler)
{
    readList(state, testsupport::utf16ListWithFiller(filler, size_t(48) << 20), filler != testsupport::UTF16Filler::Text);
}
BENCHMARK_CAPTURE(BM_XMLUTF16Filler, text, testsupport::UTF16Filler::Text)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_XMLUTF16Filler, attribute, testsupport::UTF16Filler::Attribute)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_XMLUTF16Filler, comment, testsupport::UTF16Filler::Comment)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_XMLUTF16Filler, instruction, testsupport::UTF16Filler::ProcessingInstruction)
    ->Unit(benchmark::kMillisecond);

// A document type declaring 20,000 default attributes of <true>, then 250,000 <true/>: 2 MB,
// refused.
void BM_XMLDeclaredDefaults(benchmark::State& state)
{
    readList(state, testsupport::xmlListDeclaringDefaults(20000, 250000), true);
}
BENCHMARK(BM_XMLDeclaredDefaults)->Unit(benchmark::kMillisecond);

}  // namespace
