#include "BinaryPropertyLists.h"

namespace testsupport {

namespace {

void appendBigEndian(std::vector<uint8_t>& out, uint64_t value, unsigned bytes)
{
    for (unsigned i = bytes; i-- > 0;) out.push_back(uint8_t(value >> (8 * i)));
}

// The fewest bytes that hold `value`, as the format's writers choose them.
unsigned widthOf(uint64_t value)
{
    unsigned bytes = 1;
    while (bytes < 8 && (value >> (8 * bytes)) != 0) ++bytes;
    return bytes;
}

// Arrays whose items are all references to the object after them, then a true: object 0 is
// the top.
std::vector<uint8_t> chainOfArrays(int levels, int references)
{
    const unsigned referenceBytes = widthOf(uint64_t(levels));
    std::vector<uint8_t> bytes = {'b', 'p', 'l', 'i', 's', 't', '0', '0'};
    std::vector<uint64_t> offsets;
    for (int level = 0; level < levels; ++level) {
        offsets.push_back(bytes.size());
        if (references < 15) {
            bytes.push_back(uint8_t(0xA0 | references));
        } else {
            bytes.push_back(0xAF);
            bytes.push_back(0x12);  // the count as a four-byte integer
            appendBigEndian(bytes, uint64_t(references), 4);
        }
        for (int i = 0; i < references; ++i) appendBigEndian(bytes, uint64_t(level + 1), referenceBytes);
    }
    offsets.push_back(bytes.size());
    bytes.push_back(0x09);  // true
    const uint64_t table = bytes.size();
    const unsigned offsetBytes = widthOf(offsets.back());
    for (uint64_t offset : offsets) appendBigEndian(bytes, offset, offsetBytes);
    // Trailer: six unused bytes, offset size, reference size, object count, top, table offset.
    appendBigEndian(bytes, 0, 6);
    bytes.push_back(uint8_t(offsetBytes));
    bytes.push_back(uint8_t(referenceBytes));
    appendBigEndian(bytes, offsets.size(), 8);
    appendBigEndian(bytes, 0, 8);
    appendBigEndian(bytes, table, 8);
    return bytes;
}

}  // namespace

std::vector<uint8_t> binaryListOfSharedArrays(int levels, int references) { return chainOfArrays(levels, references); }

std::vector<uint8_t> binaryListOfNestedArrays(int depth) { return chainOfArrays(depth, 1); }

}  // namespace testsupport
