// Inflating zlib- and gzip-wrapped data: both headers, buffer growth, the output limit, and
// corrupt or cut streams.
#include <gtest/gtest.h>

#include <zlib.h>

#include <vector>

#include "ReaderTestSupport.h"
#include "Support/ZTInflate.h"

namespace {

using readertest::deflateBytes;
using readertest::Wrapper;

// Bytes that shift on each pass: 7 * i wraps every 256 values and i / 251 adds one per 251
// indices. For example, i = 251 gives 7 * 251 & 0xFF = 221, plus 1, so 222.
std::vector<uint8_t> inflatePattern(size_t length)
{
    std::vector<uint8_t> data(length);
    for (size_t i = 0; i < length; ++i) data[i] = uint8_t((i * 7 + i / 251) & 0xFF);
    return data;
}

class InflateWrapperTest : public ::testing::TestWithParam<Wrapper> {};

TEST_P(InflateWrapperTest, InflatesSmallAndLargerThanTheFirstBuffer)
{
    // One counting piece, exactly, and several.
    for (size_t length : {size_t(1), size_t(1000), kZTInflateCountingBytes, 3 * kZTInflateCountingBytes + 5}) {
        // 3 * kZTInflateCountingBytes + 5 fills three pieces and puts five bytes into a fourth.
        std::vector<uint8_t> data = inflatePattern(length);
        std::vector<uint8_t> packed = deflateBytes(data, GetParam());
        auto inflated = inflateMemory(packed.data(), packed.size());
        ASSERT_TRUE(inflated.has_value()) << length;
        EXPECT_EQ(*inflated, data) << length;
    }
}

// Half a stream ends before its end marker, so inflateMemory_ reports Z_BUF_ERROR and leaves `out`
// empty. Missing only the last byte is already refused.
TEST_P(InflateWrapperTest, ACutStreamIsABufferError)
{
    std::vector<uint8_t> packed = deflateBytes(inflatePattern(5000), GetParam());
    std::vector<uint8_t> out;
    EXPECT_EQ(inflateMemory_(packed.data(), packed.size() / 2, out), Z_BUF_ERROR);
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(inflateMemory(packed.data(), packed.size() - 1).has_value());
}

// The limit is inclusive: 1001 bytes pass a limit of 1001, and the same stream is refused at 1000
// with Z_BUF_ERROR.
TEST_P(InflateWrapperTest, OutputBeyondTheLimitIsRefused)
{
    std::vector<uint8_t> packed = deflateBytes(inflatePattern(1001), GetParam());
    EXPECT_TRUE(inflateMemory(packed.data(), packed.size(), 1001).has_value());
    std::vector<uint8_t> out;
    EXPECT_EQ(inflateMemory_(packed.data(), packed.size(), out, 1000), Z_BUF_ERROR);
    EXPECT_FALSE(inflateMemory(packed.data(), packed.size(), 1000).has_value());
}

INSTANTIATE_TEST_SUITE_P(Wrappers, InflateWrapperTest, ::testing::Values(Wrapper::Zlib, Wrapper::Gzip));

TEST(Inflate, TheStatedLimitIs64MiBAndABombOneBytePastItIsRefused)
{
    // 64 << 20 is 67108864 bytes, the limit applied when none is passed.
    EXPECT_EQ(kZTInflateMaxBytes, size_t(64) << 20);
    // About 65 KB of deflate data that would inflate to 64 MiB + 1 zero bytes.
    std::vector<uint8_t> packed = deflateBytes(std::vector<uint8_t>(kZTInflateMaxBytes + 1, 0), Wrapper::Gzip);
    ASSERT_FALSE(packed.empty());
    EXPECT_FALSE(inflateMemory(packed.data(), packed.size()).has_value());
}

TEST(Inflate, OutputIsHeldInABufferOfItsOwnSizeAndARefusalAllocatesNothing)
{
    // 40 pieces plus 3 bytes, so the limit falls inside a piece rather than on a boundary.
    const size_t limit = 40 * kZTInflateCountingBytes + 3;
    for (size_t length : {limit - 1, limit, limit + 1, 2 * limit}) {
        SCOPED_TRACE(length);
        const std::vector<uint8_t> packed = deflateBytes(inflatePattern(length), Wrapper::Zlib);
        std::vector<uint8_t> out;
        EXPECT_EQ(inflateMemory_(packed.data(), packed.size(), out, limit), length <= limit ? Z_OK : Z_BUF_ERROR);
        // Capacity equals the inflated length, so the result holds no spare room. A refused stream
        // leaves capacity 0, with nothing allocated.
        EXPECT_EQ(out.capacity(), length <= limit ? length : 0);
        EXPECT_EQ(out, length <= limit ? inflatePattern(length) : std::vector<uint8_t>());
    }
    // A limit of nothing takes only the empty stream.
    const std::vector<uint8_t> empty = deflateBytes({}, Wrapper::Gzip);
    std::vector<uint8_t> out;
    // The empty stream passes even a limit of 0.
    EXPECT_EQ(inflateMemory_(empty.data(), empty.size(), out, 0), Z_OK);
    const std::vector<uint8_t> one = deflateBytes({7}, Wrapper::Gzip);
    // One byte is refused against a limit of 0 and accepted at 1. The reused `out` then holds only
    // 7.
    EXPECT_EQ(inflateMemory_(one.data(), one.size(), out, 0), Z_BUF_ERROR);
    EXPECT_EQ(inflateMemory_(one.data(), one.size(), out, 1), Z_OK);
    EXPECT_EQ(out, std::vector<uint8_t>{7});
}

TEST(Inflate, CorruptDataIsADataError)
{
    std::vector<uint8_t> packed = deflateBytes(inflatePattern(100), Wrapper::Zlib);
    packed[0] ^= 0xFF;  // the header's check fails
    std::vector<uint8_t> out;
    // A corrupt stream gives Z_DATA_ERROR, unlike a cut stream, which gives Z_BUF_ERROR.
    EXPECT_EQ(inflateMemory_(packed.data(), packed.size(), out), Z_DATA_ERROR);
    std::vector<uint8_t> plain = inflatePattern(64);
    // Bytes with no zlib or gzip header give no value, and so does a null pointer with length 0.
    EXPECT_FALSE(inflateMemory(plain.data(), plain.size()).has_value());
    EXPECT_FALSE(inflateMemory(nullptr, 0).has_value());
}

}  // namespace
