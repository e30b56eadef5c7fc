// Base64 text to bytes: the groups, padding, skipped characters and the texts that are refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReaderTestSupport.h"
#include "Support/ZTBase64.h"

namespace {

// One accepted text and the exact bytes it must decode to.
struct DecodeCase {
    const char* text;
    std::vector<uint8_t> bytes;
};

class Base64DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Base64DecodeTest, DecodesToTheBytes)
{
    auto decoded = base64Decode(GetParam().text);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, GetParam().bytes);
}

// Four characters give three bytes, one "=" gives two bytes, and two "=" give one byte. Line
// breaks and spaces between groups are skipped, and "//+/" checks the last characters of the
// alphabet.
INSTANTIATE_TEST_SUITE_P(Texts, Base64DecodeTest,
                         ::testing::Values(DecodeCase{"TWFu", {0x4D, 0x61, 0x6E}},
                                           DecodeCase{"TWE=", {0x4D, 0x61}},
                                           DecodeCase{"TQ==", {0x4D}},
                                           DecodeCase{"", {}},
                                           DecodeCase{"TW\nFu\r\n TWE=", {0x4D, 0x61, 0x6E, 0x4D, 0x61}},
                                           // The first "=" ends the text wherever it stands.
                                           DecodeCase{"TQ==TWFu", {0x4D}},
                                           DecodeCase{"//+/", {0xFF, 0xFF, 0xBF}}));

// Texts for which the decoder must give no value at all.
class Base64RefusedTest : public ::testing::TestWithParam<const char*> {};

TEST_P(Base64RefusedTest, IsRefused) { EXPECT_FALSE(base64Decode(GetParam()).has_value()); }

// A group of one to three characters with no padding is refused, whether it is the whole text or
// follows a full group. One character followed by "=" is refused too.
INSTANTIATE_TEST_SUITE_P(Texts, Base64RefusedTest,
                         ::testing::Values("T=", "TWFuT=", "T", "TW", "TWF", "TWFuT"));

// Encoder output fed back must decode to the same bytes.
TEST(Base64, DecodesWhatTheEncoderWroteForEveryByteValueAndLength)
{
    std::vector<uint8_t> data;
    for (int i = 0; i < 256; ++i) data.push_back(uint8_t(i));
    // Lengths 0 to 3 give each padding count. 255 bytes fill 85 full groups, and 256 bytes end
    // with one byte and two "=" while covering every byte value.
    for (size_t length : {size_t(0), size_t(1), size_t(2), size_t(3), size_t(255), size_t(256)}) {
        std::vector<uint8_t> part(data.begin(), data.begin() + long(length));
        auto decoded = base64Decode(readertest::base64Encode(part));
        ASSERT_TRUE(decoded.has_value()) << length;
        EXPECT_EQ(*decoded, part) << length;
    }
}

}  // namespace
