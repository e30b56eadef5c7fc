// Binary property lists built byte by byte, for lists no writer would make.
#pragma once

#include <cstdint>
#include <vector>

namespace testsupport {

// `levels` arrays, each holding `references` references to the next one; the last holds one
// true. Read with every reference as a copy, the tree holds references^levels values and more.
std::vector<uint8_t> binaryListOfSharedArrays(int levels, int references);

// `depth` arrays, each holding only the next one; the innermost holds one true.
std::vector<uint8_t> binaryListOfNestedArrays(int depth);

}  // namespace testsupport
