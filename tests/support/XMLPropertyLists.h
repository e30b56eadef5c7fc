// Large XML property lists written as text, for the reader's cost: long runs of entity
// references and dictionaries of many distinct keys.
#pragma once

#include <cstddef>
#include <string>

namespace testsupport {

// One string of `references` "&amp;" references: it reads as that many '&'.
std::string xmlStringOfEntities(size_t references);

// A dictionary of `entries` keys "k&lt;N&gt;" (read "k<N>"), each holding a string of
// `referencesEach` "&amp;" references.
std::string xmlDictionaryOfEntityStrings(size_t entries, size_t referencesEach);

// A dictionary of `keys` distinct keys "setting.N", each holding the integer N, laid out as
// the library writes lists (one item a line, indented by a tab).
std::string xmlDictionaryOfDistinctKeys(size_t keys);

}  // namespace testsupport
