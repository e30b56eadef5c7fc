// A look over a binary property list's object table before the parsing library reads it. The
// library stops the process on some malformed lists, recurses once per level of nesting, and
// copies an object once for every reference to it, so a small file can stand for a tree too
// deep or too large to build. Those are found here first; lists whose layout is broken in
// other ways are left to the library, which refuses them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

class BinaryPropertyListScan {
public:
    // The bytes must outlive the scan.
    BinaryPropertyListScan(const uint8_t* data, size_t size);

    // A binary list whose trailer and offset table can be read.
    bool valid() const { return valid_; }
    // A string object holds a NUL character.
    bool hasStringWithNul() const;

    struct Tree {
        uint64_t nodes = 0;  // at most limit + 1: counting stops there
        bool tooDeep = false;
        bool broken = false;  // a reference, size or object the library refuses anyway
    };
    // The tree the library would build: its nodes (every reference a copy, dictionary keys
    // included), up to `limit` + 1, and whether any lies deeper than `maxDepth` (the top
    // object at depth 0). A list with more objects than `limit` counts as over it; one that
    // contains itself is broken.
    Tree expandedTree(uint64_t limit, unsigned maxDepth) const;

private:
    bool objectOffset(uint64_t index, uint64_t* at) const;
    // The length the marker at `at` declares, and where the object's contents start.
    bool objectLength(uint64_t at, uint64_t* length, uint64_t* start) const;

    const uint8_t* data_;
    size_t size_;
    bool valid_ = false;
    unsigned offsetSize_ = 0;
    unsigned refSize_ = 0;
    uint64_t count_ = 0;
    uint64_t top_ = 0;
    uint64_t table_ = 0;
};

}  // namespace platform
