/*
 * Reads the "bplist00" header and the 32-byte trailer once in the constructor, keeping the offset
 * and reference widths, the object count, the top object's index and the offset table's position.
 * Every later read goes through readBigEndian, which refuses any span outside the data.
 * hasStringWithNul visits each object in the table; expandedTree walks from the top object with an
 * explicit stack and remembers each finished object's node count and height, so an object
 * referenced many times is counted many times but walked once.
 */
#include "BinaryPropertyListScan.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform {

namespace {

constexpr size_t kHeader = 8;
constexpr size_t kTrailer = 32;

// Reads a big-endian unsigned number of `width` bytes at `at`, if it lies inside the data.
bool readBigEndian(const uint8_t* data, size_t size, uint64_t at, unsigned width, uint64_t* out)
{
    // Checking at > size first keeps size - at from wrapping below zero.
    if (width == 0 || width > 8 || at > size || size - at < width) return false;
    uint64_t value = 0;
    // For example, the bytes 0x01 0x02 with width 2 give 0x0102 = 258.
    for (unsigned i = 0; i < width; ++i) value = (value << 8) | data[at + i];
    *out = value;
    return true;
}

// Object kinds, the high half of an object's marker byte.
constexpr unsigned kASCIIString = 0x5;
constexpr unsigned kUTF16String = 0x6;
constexpr unsigned kArray = 0xA;
constexpr unsigned kSet = 0xC;
constexpr unsigned kDictionary = 0xD;

}  // namespace

BinaryPropertyListScan::BinaryPropertyListScan(const uint8_t* data, size_t size) : data_(data), size_(size)
{
    if (!data || size < kHeader + kTrailer || std::memcmp(data, "bplist00", kHeader) != 0) return;
    const uint8_t* trailer = data + size - kTrailer;
    // Trailer bytes 6 and 7 hold the widths; bytes 8, 16 and 24 start the 8-byte object count, top
    // index and offset table position.
    offsetSize_ = trailer[6];
    refSize_ = trailer[7];
    if (!readBigEndian(trailer, kTrailer, 8, 8, &count_) || !readBigEndian(trailer, kTrailer, 16, 8, &top_) ||
        !readBigEndian(trailer, kTrailer, 24, 8, &table_))
        return;
    // The whole offset table must fit in the data, so table_ + index * offsetSize_ for any index
    // below count_ stays within size: with size 100, table at 60 and 2-byte offsets, at most 20
    // objects.
    valid_ = offsetSize_ != 0 && offsetSize_ <= 8 && table_ <= size && count_ <= (size - table_) / offsetSize_;
}

bool BinaryPropertyListScan::objectOffset(uint64_t index, uint64_t* at) const
{
    // Requiring *at < size_ makes the marker byte at that offset readable by every caller.
    return index < count_ && readBigEndian(data_, size_, table_ + index * offsetSize_, offsetSize_, at) && *at < size_;
}

bool BinaryPropertyListScan::objectLength(uint64_t at, uint64_t* length, uint64_t* start) const
{
    *length = data_[at] & 0xF;
    *start = at + 1;
    // Example: marker 0x5F, then 0x11 and the bytes 0x01 0x00, gives length 256 with contents
    // starting 4 bytes after the marker.
    if (*length != 0xF) return true;
    // The length follows as an integer object: marker 0x1N, then 2^N bytes.
    if (*start >= size_ || (data_[*start] >> 4) != 0x1 || (data_[*start] & 0xF) > 3) return false;
    const unsigned width = 1u << (data_[*start] & 0xF);
    if (!readBigEndian(data_, size_, *start + 1, width, length)) return false;
    *start += 1 + width;
    return true;
}

bool BinaryPropertyListScan::hasStringWithNul() const
{
    if (!valid_) return false;
    for (uint64_t i = 0; i < count_; ++i) {
        uint64_t at = 0, length = 0, start = 0;
        if (!objectOffset(i, &at)) continue;
        const unsigned kind = data_[at] >> 4;
        if (kind != kASCIIString && kind != kUTF16String) continue;
        if (!objectLength(at, &length, &start)) continue;
        const uint64_t unit = kind == kASCIIString ? 1 : 2;
        // Comparing against the room divided by the unit keeps length * unit from overflowing.
        if (start > size_ || length > (size_ - start) / unit) continue;
        for (uint64_t c = 0; c < length; ++c) {
            const uint8_t* p = data_ + start + c * unit;
            if (unit == 1 ? p[0] == 0 : (p[0] == 0 && p[1] == 0)) return true;
        }
    }
    return false;
}

BinaryPropertyListScan::Tree BinaryPropertyListScan::expandedTree(uint64_t limit, unsigned maxDepth) const
{
    Tree tree;
    if (!valid_ || refSize_ == 0 || refSize_ > 8 || top_ >= count_) {
        tree.broken = true;
        return tree;
    }
    if (count_ > limit) {
        tree.nodes = limit + 1;
        return tree;
    }
    // Each object is counted once, with the height of its subtree; the sums stay at most
    // 2 * (limit + 1), so nothing overflows.
    struct Counted {
        uint64_t nodes = 0;  // 0: not met yet
        uint32_t height = 0;
        bool open = false;  // being counted: met again, the list contains itself (broken)
    };
    // count_ is at most limit here, which bounds this vector.
    std::vector<Counted> counted(count_);
    // The objects being counted, from the top down: the next reference to read and how many
    // remain, and the nodes and height gathered so far.
    struct Pending {
        uint64_t index, next, left, nodes;
        uint32_t height;
    };
    std::vector<Pending> path;
    auto open = [&](uint64_t index) {
        uint64_t at = 0, length = 0, start = 0;
        if (!objectOffset(index, &at)) return false;
        const unsigned kind = data_[at] >> 4;
        uint64_t refs = 0;
        if (kind == kArray || kind == kSet || kind == kDictionary) {
            if (!objectLength(at, &length, &start) || start > size_) return false;
            const uint64_t room = (size_ - start) / refSize_;
            // A dictionary holds a key reference and a value reference per entry, so twice its
            // length must fit.
            if (length > room || (kind == kDictionary && length > room / 2)) return false;
            refs = kind == kDictionary ? 2 * length : length;
        }
        counted[index].open = true;
        // Each object counts itself; an object with no references (a string, a number) finishes on
        // the next turn with 1 node and height 0.
        path.push_back({index, start, refs, 1, 0});
        return true;
    };
    auto over = [&](uint64_t nodes) {
        if (nodes > limit) tree.nodes = limit + 1;
        return nodes > limit;
    };
    if (!open(top_)) {
        tree.broken = true;
        return tree;
    }
    while (!path.empty()) {
        Pending& pending = path.back();
        if (pending.left == 0) {
            const Pending done = pending;
            // Finished objects keep nodes of at least 1, which is what marks them as met in the
            // check below.
            counted[done.index] = {done.nodes, done.height, false};
            path.pop_back();
            if (path.empty()) {
                tree.nodes = done.nodes;
                return tree;
            }
            Pending& parent = path.back();
            parent.nodes += done.nodes;
            parent.height = std::max(parent.height, done.height + 1);
            if (over(parent.nodes)) return tree;
            continue;
        }
        uint64_t child = 0;
        // References are refSize_-byte big-endian indexes into the offset table.
        if (!readBigEndian(data_, size_, pending.next, refSize_, &child) || child >= count_) {
            tree.broken = true;
            return tree;
        }
        pending.next += refSize_;
        --pending.left;
        // The child lies at depth path.size(); its own subtree reaches further down.
        const Counted& known = counted[child];
        // An object still on the path is its own ancestor, so the tree would never end.
        if (known.open) {
            tree.broken = true;
            return tree;
        }
        if (known.nodes != 0) {
            // A finished child at depth path.size() reaches down its height further: with the top,
            // A and B on the path and a child of height 2, its deepest node lies at depth 5, too
            // deep for maxDepth 4.
            if (path.size() + known.height > maxDepth) {
                tree.tooDeep = true;
                return tree;
            }
            pending.nodes += known.nodes;
            pending.height = std::max(pending.height, known.height + 1);
            if (over(pending.nodes)) return tree;
            continue;
        }
        // A new child sits at depth path.size() before any of its own references are read.
        if (path.size() > maxDepth) {
            tree.tooDeep = true;
            return tree;
        }
        if (!open(child)) {
            tree.broken = true;
            return tree;
        }
    }
    return tree;
}

}  // namespace platform
