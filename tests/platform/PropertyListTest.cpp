/*
 * Tests reading property lists from binary and XML bytes into one PropertyList tree, editing its
 * dictionaries, converting values between types, and writing lists back out in either format. Most
 * refusals are checked through the reason string the reader fills in, so each limit must keep
 * reporting its own wording. Inputs are built just below, at and one past the platform constants
 * kMaxXMLTagBytes, kMaxXMLCommentBytes and kMaxPropertyListNodes, so a change to one of them moves
 * the cases with it. Costly inputs run through measureInChild, whose CallCost reports whether an
 * answer came, the answer itself, the seconds taken and the extra kilobytes used.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/PropertyList.h"
#include "support/BinaryPropertyLists.h"
#include "platform/XMLReader.h"
#include "support/CallCost.h"
#include "support/XMLPropertyLists.h"

namespace {

using platform::PropertyList;

// Reinterprets the string's bytes as the unsigned buffer the reader takes; error defaults to null
// so tests that only check success need not pass one.
std::optional<PropertyList> read(const std::string& text, std::string* error = nullptr)
{
    return platform::readPropertyList(reinterpret_cast<const uint8_t*>(text.data()), text.size(), error);
}

// {"n": -64, "r": 2.5, "b": true, "s": "{{1,2},{3,4}}", "a": [1, "two", [3]]} in binary form.
const uint8_t kBinary[] = {
    0x62, 0x70, 0x6C, 0x69, 0x73, 0x74, 0x30, 0x30, 0xD5, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09,
    0x0A, 0x51, 0x6E, 0x51, 0x72, 0x51, 0x62, 0x51, 0x73, 0x51, 0x61, 0x13, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xFF, 0xC0, 0x23, 0x40, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x09, 0x5D, 0x7B, 0x7B, 0x31, 0x2C, 0x32,
    0x7D, 0x2C, 0x7B, 0x33, 0x2C, 0x34, 0x7D, 0x7D, 0xA3, 0x0B, 0x0C, 0x0D, 0x10, 0x01, 0x53, 0x74, 0x77, 0x6F,
    0xA1, 0x0E, 0x10, 0x03, 0x08, 0x13, 0x15, 0x17, 0x19, 0x1B, 0x1D, 0x26, 0x2F, 0x30, 0x3E, 0x42, 0x44, 0x48,
    0x4A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0F, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x4C,
};

// Both forms are checked against this one expectation, so any difference between binary and XML
// reading fails here. Keys must keep file order, the real 2.5 must read as the int 2, a boolean
// true as 1, and find must return null for an absent key.
void expectSample(const PropertyList& list)
{
    ASSERT_TRUE(list.isDictionary());
    EXPECT_EQ(list.keys(), (std::vector<std::string>{"n", "r", "b", "s", "a"}));  // file order
    EXPECT_EQ(list.find("n")->integerValue(), -64);
    EXPECT_EQ(list.find("n")->type(), PropertyList::Type::Integer);
    EXPECT_DOUBLE_EQ(list.find("r")->doubleValue(), 2.5);
    EXPECT_EQ(list.find("r")->intValue(), 2);
    EXPECT_EQ(list.find("b")->intValue(), 1);
    EXPECT_EQ(list.find("s")->stringValue(), "{{1,2},{3,4}}");
    const PropertyList* a = list.find("a");
    ASSERT_TRUE(a && a->isArray());
    ASSERT_EQ(a->count(), 3u);
    EXPECT_EQ(a->values()[1].stringValue(), "two");
    EXPECT_EQ(a->values()[2].values()[0].intValue(), 3);
    EXPECT_EQ(list.find("missing"), nullptr);
}

TEST(PropertyList, BinaryAndXMLFormsReadIntoTheSameTree)
{
    auto binary = platform::readPropertyList(kBinary, sizeof kBinary);
    ASSERT_TRUE(binary);
    expectSample(*binary);

    // Same values in the same key order as the binary sample, so expectSample's order check
    // applies to both forms alike.
    auto xml = read(R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>n</key><integer>-64</integer><key>r</key><real>2.5</real><key>b</key><true/>
<key>s</key><string>{{1,2},{3,4}}</string>
<key>a</key><array><integer>1</integer><string>two</string><array><integer>3</integer></array></array>
</dict></plist>)");
    ASSERT_TRUE(xml);
    expectSample(*xml);
}

TEST(PropertyList, StringsAnswerTheNumberTheyStartWith)
{
    // A string reads as the number it starts with, so "12.5px" gives 12.5 and "abc", which starts
    // with none, gives 0.
    EXPECT_DOUBLE_EQ(PropertyList::string("12.5px").doubleValue(), 12.5);
    EXPECT_EQ(PropertyList::string("-7").intValue(), -7);
    EXPECT_EQ(PropertyList::string("abc").intValue(), 0);
    // Out-of-range reals clamp: 1e300 to INT32_MAX as an int, and -1e300 to INT64_MIN as a 64-bit
    // integer.
    EXPECT_EQ(PropertyList::real(1e300).intValue(), INT32_MAX);
    EXPECT_EQ(PropertyList::real(-1e300).integerValue(), INT64_MIN);
    // A container holds no number and reads as 0.
    EXPECT_EQ(PropertyList::array().intValue(), 0);
}

TEST(PropertyList, SettingAKeyAgainReplacesItInPlace)
{
    // A default-constructed list accepts set, acting as an empty dictionary.
    PropertyList d;
    d.set("a", PropertyList::integer(1));
    d.set("b", PropertyList::integer(2));
    // After a, b, then a again, the order stays a, b and a holds its new value 3; a duplicate key
    // never adds a second entry.
    d.set("a", PropertyList::integer(3));
    EXPECT_EQ(d.keys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(d.find("a")->intValue(), 3);
}

TEST(PropertyList, DictionariesOfAnySizeKeepTheirKeysInOrderAndFindEach)
{
    // Below, at and past the size from which keys are indexed.
    for (int size : {3, 15, 16, 17, 100}) {
        // Sizes on both sides of 16 straddle the point the comment above names; a failure message
        // then carries the size that broke.
        SCOPED_TRACE(size);
        PropertyList d;
        std::vector<std::string> keys;
        for (int i = 0; i < size; ++i) {
            keys.push_back("k" + std::to_string(i));
            d.set(keys.back(), PropertyList::integer(i));
        }
        // Replacing k1 and removing k0 checks that both key order and lookup follow a replacement
        // and a removal at every size.
        d.set("k1", PropertyList::integer(-1));
        EXPECT_TRUE(d.remove("k0"));
        keys.erase(keys.begin());
        EXPECT_EQ(d.keys(), keys);
        EXPECT_EQ(d.find("k0"), nullptr);
        EXPECT_EQ(d.find("k1")->intValue(), -1);
        // Every key from k2 up must still find its own value after the removal shifted the
        // positions of all of them.
        for (int i = 2; i < size; ++i) EXPECT_EQ(d.find("k" + std::to_string(i))->intValue(), i);
        // A key set again after its removal comes last.
        d.set("k0", PropertyList::integer(0));
        EXPECT_EQ(d.keys().back(), "k0");
        // One key removed and one set again leaves the count back at size.
        EXPECT_EQ(d.count(), size_t(size));
        // A copy is a dictionary of its own.
        PropertyList copy = d;
        // Both a replacement and a new key in the copy must leave d untouched, and lookups on each
        // must see only their own values.
        copy.set("k2", PropertyList::integer(-2));
        copy.set("new", PropertyList::integer(7));
        EXPECT_EQ(d.find("k2")->intValue(), 2);
        EXPECT_EQ(d.find("new"), nullptr);
        EXPECT_EQ(copy.find("k2")->intValue(), -2);
        EXPECT_EQ(copy.find("new")->intValue(), 7);
    }
}

// One dictionary of `keys` keys "k0", "k1", ... holding true, as the given format writes it.
std::vector<uint8_t> dictionaryOf(uint32_t keys, platform::PropertyListFormat format)
{
    std::string text;
    // The XML text is built by hand; any other format comes from writePropertyList, whose result
    // is dereferenced directly, so the writer must succeed for these keys.
    if (format == platform::PropertyListFormat::XML) {
        text = "<plist version=\"1.0\"><dict>";
        for (uint32_t i = 0; i < keys; ++i) text += "<key>k" + std::to_string(i) + "</key><true/>";
        text += "</dict></plist>";
    } else {
        PropertyList list;
        for (uint32_t i = 0; i < keys; ++i) list.set("k" + std::to_string(i), PropertyList::boolean(true));
        text = *platform::writePropertyList(list, format);
    }
    return std::vector<uint8_t>(text.begin(), text.end());
}

TEST(PropertyList, ADictionaryOfManyKeysIsReadInTimeLinearInItsKeys)
{
    // Sized for the sanitized test build, where these take a few tenths of a second; read key
    // after key by comparing each with all before it, they took seconds.
    const std::pair<platform::PropertyListFormat, uint32_t> cases[] = {{platform::PropertyListFormat::Binary, 20000},
                                                                        {platform::PropertyListFormat::XML, 12000}};
    for (const auto& [format, count] : cases) {
        SCOPED_TRACE(count);
        const uint32_t keys = count;  // for the lambda: clang 14 cannot capture a structured binding
        const std::vector<uint8_t> bytes = dictionaryOf(keys, format);
        // For 20000 keys the last is k19999; it must come last in order and be found with its
        // value, proving the whole dictionary was read.
        const std::string last = "k" + std::to_string(keys - 1);
        const testsupport::CallCost cost = testsupport::measureInChild([&] {
            const auto list = platform::readPropertyList(bytes.data(), bytes.size());
            // intValue of 1 is the true every key holds, read back as a number.
            return list && list->count() == keys && list->keys().back() == last && list->find(last) &&
                   list->find(last)->intValue() == 1;
        });
        // reported must hold before answer and seconds mean anything; the one-second bound fails a
        // reader that compares each key with every key before it.
        ASSERT_TRUE(cost.reported);
        EXPECT_TRUE(cost.answer);
        EXPECT_LT(cost.seconds, 1.0);
    }
}

// One refused document: name labels the test case, bytes is the input, and reason is a part the
// error must contain. The default empty reason is found in any error, so the cases without one
// check only that some error is given.
struct Refused {
    const char* name;
    std::string bytes;
    std::string reason = "";  // a part of the reason given
};

class PropertyListRefusal : public ::testing::TestWithParam<Refused> {};

TEST_P(PropertyListRefusal, IsReportedWithAReason)
{
    std::string error;
    EXPECT_FALSE(read(GetParam().bytes, &error));
    EXPECT_FALSE(error.empty());
    // The error is streamed on failure so the reason actually given shows beside the expected
    // part.
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

// Wraps depth arrays, each inside the last, in a plist element: nested(2) is <plist
// version="1.0"><array><array></array></array></plist>.
std::string nested(int depth)
{
    std::string text = "<plist version=\"1.0\">";
    for (int i = 0; i < depth; ++i) text += "<array>";
    for (int i = 0; i < depth; ++i) text += "</array>";
    return text + "</plist>";
}

// A document type whose internal subset holds `declarations`, before a list.
std::string declaring(const std::string& declarations)
{
    // Even an empty internal subset counts as declaring, as the empty_internal_subset case below
    // expects.
    return "<?xml version=\"1.0\"?><!DOCTYPE plist [" + declarations + "]><plist version=\"1.0\"><true/></plist>";
}

// Exact wording of the reader's refusal of declarations; the cases match it as a part of the
// error.
const std::string kDeclarations = "a document type declaring entities, attributes, elements or notations is not accepted";
// Built from kMaxXMLTagBytes, so the expected wording follows the constant.
const std::string kLongTag = "a tag longer than " + std::to_string(platform::kMaxXMLTagBytes) + " bytes";
// A tag name of exactly kMaxXMLTagBytes bytes; with its angle bracket and slash around it, the tag
// is longer than the bound.
const std::string kLong(platform::kMaxXMLTagBytes, 'a');
// Filled to the comment bound on its own, so the comment markers around it push the whole past
// that bound.
const std::string kLongComment(platform::kMaxXMLCommentBytes, 'c');
const std::string kLongCommentText = "a comment or processing instruction longer than";

// A list whose value is `element` holding `inside` before its text.
std::string elementInside(const std::string& element, const std::string& inside)
{
    // elementInside("integer", "<true/>") gives <plist
    // version="1.0"><integer><true/>1</integer></plist>.
    return "<plist version=\"1.0\"><" + element + ">" + inside + "1</" + element + "></plist>";
}

// The lambda names each case by its name field, which must therefore be unique and hold only
// letters, digits and underscores. The a-byte-too-long cases count exactly: "<true", 5 bytes, plus
// kMaxXMLTagBytes - 6 spaces plus "/>", 2 bytes, is one byte over the tag bound; "<!--", 4 bytes,
// plus kMaxXMLCommentBytes - 6 bytes plus "-->", 3 bytes, is one over the comment bound.
INSTANTIATE_TEST_SUITE_P(Cases, PropertyListRefusal,
                         ::testing::Values(Refused{"empty", ""}, Refused{"text", "hello"},
                                           Refused{"truncated_xml", "<plist version=\"1.0\"><dict><key>a</key>"},
                                           Refused{"truncated_binary", std::string(reinterpret_cast<const char*>(kBinary), 40)},
                                           Refused{"too_deep", nested(300)},
                                           Refused{"unterminated_comment", "<plist version=\"1.0\"><array><!-- </array>"},
                                           Refused{"unterminated_tag", "<plist version=\"1.0\"><array"},
                                           // Else it would read as the integer.
                                           Refused{"element_inside_a_value",
                                                   "<plist version=\"1.0\"><string>a<integer>5</integer></string></plist>",
                                                   "an element inside a value"},
                                           // Else each would read as the value inside it.
                                           Refused{"element_inside_an_integer", elementInside("integer", "<true/>"),
                                                   "an element inside a value"},
                                           Refused{"element_inside_a_real", elementInside("real", "<true/>"),
                                                   "an element inside a value"},
                                           Refused{"element_inside_a_boolean", elementInside("false", "<true/>"),
                                                   "an element inside a value"},
                                           Refused{"element_inside_data", elementInside("data", "<true/>"),
                                                   "an element inside a value"},
                                           Refused{"element_inside_a_date", elementInside("date", "<true/>"),
                                                   "an element inside a value"},
                                           Refused{"element_inside_a_key",
                                                   "<plist version=\"1.0\"><dict><key>a<true/></key><false/></dict></plist>",
                                                   "an element inside a value"},
                                           Refused{"attribute_list_declaration", declaring("<!ATTLIST true a CDATA \"v\">"),
                                                   kDeclarations},
                                           Refused{"element_declaration", declaring("<!ELEMENT plist ANY>"), kDeclarations},
                                           Refused{"notation_declaration", declaring("<!NOTATION n SYSTEM \"n\">"), kDeclarations},
                                           Refused{"empty_internal_subset", declaring(""), kDeclarations},
                                           Refused{"long_start_tag", "<plist" + testsupport::xmlAttributes(2000) + "><true/></plist>",
                                                   kLongTag},
                                           Refused{"long_tag_name", "<plist version=\"1.0\"><" + kLong + "/></plist>", kLongTag},
                                           Refused{"long_end_tag", "<plist version=\"1.0\"><true/></plist" +
                                                   std::string(platform::kMaxXMLTagBytes, ' ') + ">", kLongTag},
                                           Refused{"long_document_type", "<!DOCTYPE plist PUBLIC \"" + kLong +
                                                   "\" \"x\"><plist><true/></plist>", kLongTag},
                                           Refused{"long_comment", "<plist><!--" + kLongComment + "--><true/></plist>",
                                                   kLongCommentText},
                                           Refused{"long_processing_instruction",
                                                   "<plist><?p " + kLongComment + "?><true/></plist>", kLongCommentText},
                                           // One byte past each bound.
                                           Refused{"tag_a_byte_too_long", "<plist><true" +
                                                   std::string(platform::kMaxXMLTagBytes - 6, ' ') + "/></plist>", kLongTag},
                                           Refused{"comment_a_byte_too_long", "<plist><!--" +
                                                   kLongComment.substr(6) + "--><true/></plist>", kLongCommentText},
                                           // In UTF-16 too, where characters hold the bytes of '<'.
                                           Refused{"utf16_long_start_tag", testsupport::utf16("<plist a=\"" +
                                                   testsupport::textOfMarkupBytes(9000) + "\"><true/></plist>"), kLongTag},
                                           Refused{"utf16_long_comment", testsupport::utf16("<plist><!--" +
                                                   testsupport::textOfMarkupBytes(600000) + "--><true/></plist>"), kLongCommentText},
                                           Refused{"utf16be_long_processing_instruction", testsupport::utf16("<plist><?p " +
                                                   testsupport::textOfMarkupBytes(600000) + "?><true/></plist>", true, false),
                                                   kLongCommentText},
                                           Refused{"many_names", testsupport::xmlListOfNames(513),
                                                   "more than 512 element and attribute names"},
                                           Refused{"nested_past_the_parsers_bound", testsupport::xmlNested("plist", 1024, "<true/>"),
                                                   "elements nested more than 1024 deep"}),

                         [](const auto& test) { return std::string(test.param.name); });

// The length 52 is passed because the bytes hold zeros, which would end a string built from the
// literal alone.
TEST(PropertyList, BinaryKeyHoldingANulIsRefusedBeforeTheLibrarySeesIt)
{
    // {"a\0b": 1}: the library would stop the process on reading this key.
    const std::string bytes("\x62\x70\x6C\x69\x73\x74\x30\x30\xD1\x01\x02\x53\x61\x00\x62\x10\x01\x08\x0B\x0F\x00\x00\x00\x00\x00\x00\x01\x01\x00\x00\x00\x00\x00\x00\x00\x03\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x11", 52);
    std::string error;
    EXPECT_FALSE(read(bytes, &error));
    // The exact reason shows the reader checked the key itself and reported it as its own refusal.
    EXPECT_EQ(error, "property list string holds a NUL character");
}

// Built from kMaxPropertyListNodes, so the reason follows the constant and the value-limit tests
// compare against it exactly.
const std::string kTooMany = "property list holds more than " + std::to_string(platform::kMaxPropertyListNodes) + " values";

// The call refuses the bytes with the reason given, in under a second and under 64 MB.
void expectRefusedCheaply(const std::vector<uint8_t>& bytes, const std::string& reason)
{
    // The call succeeds only if the read fails with exactly this reason; a refusal for any other
    // reason fails the test as well.
    const testsupport::CallCost cost = testsupport::measureInChild([&] {
        std::string error;
        return !platform::readPropertyList(bytes.data(), bytes.size(), &error) && error == reason;
    });
    ASSERT_TRUE(cost.reported);
    EXPECT_TRUE(cost.answer) << reason;
    EXPECT_LT(cost.seconds, 1.0);
    // extraKilobytes is compared with 64 * 1024 kilobytes, that is 64 MB.
    EXPECT_LT(cost.extraKilobytes, 64 * 1024);
}

TEST(PropertyList, SharedReferencesExpandingPastTheValueLimitAreRefusedBeforeParsing)
{
    // 3.6 KB whose three arrays hold 1200 references each to the next: 1.7 billion values.
    const std::vector<uint8_t> bytes = testsupport::binaryListOfSharedArrays(3, 1200);
    // Guards the helper's output: the point is a small input whose references expand far past the
    // limit.
    EXPECT_LT(bytes.size(), 3700u);
    expectRefusedCheaply(bytes, kTooMany);
}

TEST(PropertyList, TheValueLimitCountsEveryCopyAndEveryKeyInBothForms)
{
    // 1 + 511 × 512 values fit; 1 + 512 × 513 do not.
    static_assert(1 + 511 * 512 <= platform::kMaxPropertyListNodes && 1 + 512 * 513 > platform::kMaxPropertyListNodes);
    const std::vector<uint8_t> fits = testsupport::binaryListOfSharedArrays(2, 511);
    auto list = platform::readPropertyList(fits.data(), fits.size());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->count(), 511u);
    // Reading the last value of the last copy shows every shared copy was expanded into the tree.
    EXPECT_TRUE(list->values()[510].values()[510].intValue());
    std::string error;
    const std::vector<uint8_t> over = testsupport::binaryListOfSharedArrays(2, 512);
    EXPECT_FALSE(platform::readPropertyList(over.data(), over.size(), &error));
    EXPECT_EQ(error, kTooMany);

    // XML lists hold no shared references, but the same limit applies.
    std::string xml = "<plist version=\"1.0\"><array>";
    // The array plus kMaxPropertyListNodes - 1 trues make exactly the limit; the one more true
    // below goes past it.
    for (uint64_t i = 1; i < platform::kMaxPropertyListNodes; ++i) xml += "<true/>";
    EXPECT_TRUE(read(xml + "</array></plist>"));
    EXPECT_FALSE(read(xml + "<true/></array></plist>", &error));
    EXPECT_EQ(error, kTooMany);

    // Dictionary keys are values of the library's tree too.
    const std::string keyed = "<plist version=\"1.0\"><array><dict><key>k</key><true/></dict>";
    std::string trues;
    // Starting at 4 leaves room for the array, the dictionary, its key and its true, so 4 +
    // (kMaxPropertyListNodes - 4) values make exactly the limit.
    for (uint64_t i = 4; i < platform::kMaxPropertyListNodes; ++i) trues += "<true/>";
    EXPECT_TRUE(read(keyed + trues + "</array></plist>"));
    EXPECT_FALSE(read(keyed + trues + "<true/></array></plist>"));
}

TEST(PropertyList, AUTF16ListIsCountedAndNestedAsItsUTF8Text)
{
    // 140,000 strings: as many start tags as values, and as many end tags.
    std::string strings = "<plist version=\"1.0\"><array>";
    // Each string holds one character of three UTF-8 bytes; 140,000 of them must fit under the
    // value limit, while a dictionary of 140,000 keys, whose keys count too, goes past it.
    for (int i = 0; i < 140000; ++i) strings += "<string>\u4E3C</string>";
    strings += "</array></plist>";
    const auto list = read(testsupport::utf16(strings));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->count(), 140000u);
    EXPECT_EQ(list->values()[139999].stringValue(), "\u4E3C");
    // Past the value limit, and nested past the deepest.
    const std::vector<uint8_t> over = dictionaryOf(140000, platform::PropertyListFormat::XML);
    std::string error;
    EXPECT_FALSE(read(testsupport::utf16(std::string(over.begin(), over.end())), &error));
    EXPECT_EQ(error, kTooMany);
    // The depth bound is the same as for UTF-8 text: 257 nested arrays read, 258 are refused.
    EXPECT_TRUE(read(testsupport::utf16(nested(257), true)));
    EXPECT_FALSE(read(testsupport::utf16(nested(258), true), &error));
    EXPECT_EQ(error, "property list nested too deeply");
}

TEST(PropertyList, AnXMLListOverTheValueLimitIsRefusedBeforeParsing)
{
    // 140000 keys and their values, 3.6 MB: the library alone would take seconds to parse them.
    static_assert(2 * 140000 > platform::kMaxPropertyListNodes);
    // Refused within a second and under 64 MB of extra memory, well before the library would have
    // parsed it.
    expectRefusedCheaply(dictionaryOf(140000, platform::PropertyListFormat::XML), kTooMany);
}

TEST(PropertyList, BinaryNestingTooDeepForTheLibraryIsRefusedBeforeParsing)
{
    // 100000 arrays one inside the other, 800 KB: the library would run out of stack.
    expectRefusedCheaply(testsupport::binaryListOfNestedArrays(100000), "property list nested too deeply");
    // The conversion's own depth limit still holds for lists the library reads.
    std::string error;
    // One array past the deepest depth read is refused with the same reason as the huge case
    // above.
    const std::vector<uint8_t> deep = testsupport::binaryListOfNestedArrays(257);
    EXPECT_FALSE(platform::readPropertyList(deep.data(), deep.size(), &error));
    EXPECT_EQ(error, "property list nested too deeply");
    const std::vector<uint8_t> deepest = testsupport::binaryListOfNestedArrays(256);
    // 256 nested binary arrays still read; the error is streamed if they do not.
    EXPECT_TRUE(platform::readPropertyList(deepest.data(), deepest.size(), &error)) << error;
}

TEST(PropertyList, XMLNestingTooDeepToFreeIsRefusedBeforeParsing)
{
    // 300000 arrays, 4.5 MB: the library would parse them, then overflow its stack freeing them.
    const std::string deep = nested(300000);
    // The count happens before any parse, so 300000 arrays are refused within a second and 64 MB.
    expectRefusedCheaply(std::vector<uint8_t>(deep.begin(), deep.end()), "property list nested too deeply");
    // The top array lies at depth 0; the innermost of 257 at the deepest depth read.
    EXPECT_TRUE(read(nested(257)));
    // One more array than nested(257) puts the innermost past the deepest depth.
    EXPECT_FALSE(read(nested(258)));
    // Empty containers, comments and character data do not nest.
    EXPECT_TRUE(read("<plist version=\"1.0\"><array><array/><dict/><!-- <array> --><string><![CDATA[<dict>]]></string>" +
                     nested(256).substr(21, nested(256).size() - 29) + "</array></plist>"));
}

TEST(PropertyList, MissingFileIsRefused)
{
    std::string error;
    EXPECT_FALSE(platform::readPropertyListFile("/nonexistent/list.plist", &error));
    // The error must name the path that could not be read.
    EXPECT_NE(error.find("/nonexistent/list.plist"), std::string::npos);
}

TEST(PropertyList, GeometryStringsReadTheirNumbersInOrder)
{
    // Braces, commas and spaces only separate; the numbers fill the array in the order written.
    EXPECT_EQ(platform::rectFromString("{{2, 4}, {30, 40}}"), (std::array<float, 4>{2, 4, 30, 40}));
    EXPECT_EQ(platform::rectFromString("{{-1.5,2},{3e1,4}}"), (std::array<float, 4>{-1.5f, 2, 30, 4}));
    EXPECT_EQ(platform::pointFromString("{3,-2}"), (std::array<float, 2>{3, -2}));
    EXPECT_EQ(platform::sizeFromString("{64, 64}"), (std::array<float, 2>{64, 64}));
    // Numbers fill from the start, so a lone 7 lands first and the three missing stay 0; an empty
    // string gives all zeros.
    EXPECT_EQ(platform::rectFromString("{{7}}"), (std::array<float, 4>{7, 0, 0, 0}));  // missing numbers are 0
    EXPECT_EQ(platform::pointFromString(""), (std::array<float, 2>{0, 0}));
}

}  // namespace

namespace {

TEST(PropertyList, WrittenListsReadBackAlikeInBothFormats)
{
    PropertyList list;
    list.set("big", PropertyList::integer(INT64_MAX));
    list.set("small", PropertyList::integer(INT64_MIN));
    list.set("negative", PropertyList::integer(-64));
    list.set("real", PropertyList::real(-2.5));
    list.set("yes", PropertyList::boolean(true));
    list.set("text", PropertyList::string("a & b < c"));
    // The data holds a zero byte, so its length of 3 is given explicitly.
    list.set("bytes", PropertyList::data(std::string("\0\1\2", 3)));
    list.set("when", PropertyList::date(787654321));  // whole seconds: XML dates hold no fraction
    PropertyList array = PropertyList::array();
    array.append(PropertyList::string("one"));
    array.append(PropertyList::dictionary());
    list.set("array", std::move(array));
    // Each format must write and read back every value kind, including both int64 extremes and the
    // key order.
    for (auto format : {platform::PropertyListFormat::XML, platform::PropertyListFormat::Binary}) {
        auto bytes = platform::writePropertyList(list, format);
        ASSERT_TRUE(bytes);
        auto back = read(*bytes);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->keys(), list.keys());
        EXPECT_EQ(back->find("big")->integerValue(), INT64_MAX);
        EXPECT_EQ(back->find("small")->integerValue(), INT64_MIN);
        EXPECT_EQ(back->find("negative")->integerValue(), -64);
        // -2.5 is exact in binary, so a plain equality holds in both formats.
        EXPECT_EQ(back->find("real")->doubleValue(), -2.5);
        EXPECT_EQ(back->find("yes")->type(), PropertyList::Type::Boolean);
        EXPECT_EQ(back->find("text")->stringValue(), "a & b < c");
        EXPECT_EQ(back->find("bytes")->stringValue(), std::string("\0\1\2", 3));
        // A data value reads back through stringValue as the same three bytes.
        EXPECT_DOUBLE_EQ(back->find("when")->dateValue(), 787654321);
        EXPECT_EQ(back->find("array")->values()[0].stringValue(), "one");
        EXPECT_TRUE(back->find("array")->values()[1].isDictionary());
    }
    // remove reports whether the key was there: true the first time, false the second.
    EXPECT_TRUE(list.remove("text"));
    EXPECT_FALSE(list.remove("text"));
    EXPECT_EQ(list.find("text"), nullptr);
}

TEST(PropertyList, WhatAFileCannotHoldIsRefused)
{
    std::string error;
    PropertyList list;
    list.set("nul", PropertyList::string(std::string("a\0b", 3)));
    // A NUL in a string cannot go into an XML file, so the writer refuses it and names NUL in the
    // error.
    EXPECT_FALSE(platform::writePropertyList(list, platform::PropertyListFormat::XML, &error));
    EXPECT_NE(error.find("NUL"), std::string::npos);
    // Nor any other control character but tab and the line ends, in XML's form or the other.
    for (const char* text : {"a\x01b", "\x1f"}) {
        PropertyList control;
        control.set("control", PropertyList::string(text));
        // Strings and keys are checked in both formats, each with its own reason naming string or
        // key.
        EXPECT_FALSE(platform::writePropertyList(control, platform::PropertyListFormat::XML, &error));
        EXPECT_EQ(error, "property list string holds a control character");
        PropertyList key;
        key.set(text, PropertyList::boolean(true));
        EXPECT_FALSE(platform::writePropertyList(key, platform::PropertyListFormat::Binary, &error));
        EXPECT_EQ(error, "property list key holds a control character");
    }
    // Nor bytes that are not UTF-8 text: cut, overlong, a surrogate, past U+10FFFF, U+FFFF.
    for (const char* text : {"caf\xc3", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xef\xbf\xbf", "\x80"}) {
        PropertyList bytes;
        bytes.set("bytes", PropertyList::string(text));
        // Streaming the text names the case that was written when it should not have been.
        EXPECT_FALSE(platform::writePropertyList(bytes, platform::PropertyListFormat::XML, &error)) << text;
        EXPECT_EQ(error, "property list string holds bytes that are not UTF-8 text");
    }
    PropertyList spaces;
    spaces.set("spaces", PropertyList::string("\t\n\r"));
    // Tab, line feed and carriage return are the control characters the writer accepts.
    EXPECT_TRUE(platform::writePropertyList(spaces, platform::PropertyListFormat::XML));
    // What a file can hold reads back as it was written, markup and every length of character.
    PropertyList awkward;
    // Markup characters, an entity, the CDATA end marker, quotes and UTF-8 characters of two,
    // three and four bytes, used as both key and value.
    const std::string text = "<a href=\"x\">&amp; ]]> 'q' caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80 \xef\xbf\xbd";
    awkward.set(text, PropertyList::string(text));
    const auto written = platform::writePropertyList(awkward, platform::PropertyListFormat::XML, &error);
    ASSERT_TRUE(written) << error;
    const auto read = platform::readPropertyList(reinterpret_cast<const uint8_t*>(written->data()), written->size(), &error);
    ASSERT_TRUE(read) << error;
    ASSERT_NE(read->find(text), nullptr);
    // Finding the key by its own text shows the key also came back unchanged.
    EXPECT_EQ(read->find(text)->stringValue(), text);
    PropertyList late;
    late.set("when", PropertyList::date(1e12));
    // A date of 1e12 seconds is refused by the binary writer, with an error naming dates.
    EXPECT_FALSE(platform::writePropertyList(late, platform::PropertyListFormat::Binary, &error));
    EXPECT_NE(error.find("date"), std::string::npos);
}

}  // namespace
