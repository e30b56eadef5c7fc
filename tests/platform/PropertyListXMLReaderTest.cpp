#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/PropertyList.h"
#include "platform/PropertyListLibrary.h"
#include "platform/XMLReader.h"
#include "support/CallCost.h"
#include "support/XMLPropertyLists.h"

namespace {

using platform::PropertyList;

// The list as text, every type and value spelled out, so two reads compare in one line.
std::string describe(const PropertyList& list)
{
    char number[64];
    switch (list.type()) {
    case PropertyList::Type::Boolean: return list.integerValue() ? "true" : "false";
    case PropertyList::Type::Integer: return "int " + std::to_string(list.integerValue());
    case PropertyList::Type::Real: std::snprintf(number, sizeof number, "real %.17g", list.doubleValue()); return number;
    case PropertyList::Type::Date: std::snprintf(number, sizeof number, "date %.6f", list.dateValue()); return number;
    case PropertyList::Type::String:
    case PropertyList::Type::Data: {
        std::string text = list.isString() ? "string \"" : "data \"";
        for (const unsigned char c : list.stringValue()) {
            if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
                text += char(c);
            } else {
                std::snprintf(number, sizeof number, "\\x%02x", c);
                text += number;
            }
        }
        return text + "\"";
    }
    case PropertyList::Type::Array: {
        std::string text = "[";
        for (const PropertyList& value : list.values()) text += describe(value) + ", ";
        return text + "]";
    }
    case PropertyList::Type::Dictionary: {
        std::string text = "{";
        for (size_t i = 0; i < list.count(); ++i)
            text += describe(PropertyList::string(list.keys()[i])) + ": " + describe(list.values()[i]) + ", ";
        return text + "}";
    }
    }
    return "?";
}

std::string describe(const std::optional<PropertyList>& list) { return list ? describe(*list) : "refused"; }

std::optional<PropertyList> readList(const std::string& text, std::string* error = nullptr)
{
    return platform::readPropertyList(reinterpret_cast<const uint8_t*>(text.data()), text.size(), error);
}

std::optional<PropertyList> readWithLibrary(const std::string& text)
{
    return platform::readPropertyListWithLibrary(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

std::string inPlist(const std::string& value) { return "<plist version=\"1.0\">" + value + "</plist>"; }

// Documents the game's reader reads as libplist 2.2 reads them, or refuses as it refuses them.
const std::vector<std::string> kReadAlike = {
    // Where the list is: the first value, in a plist element or not, whatever follows it.
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">\n<dict/>\n</plist>\n",
    "\n  <?xml version=\"1.0\"?><plist><string>after whitespace</string></plist>",
    "<string>no plist element</string>",
    "<true/>",  // nothing shorter than 8 bytes is read
    "<false/>",
    "<!-- a comment --><plist><!-- another --><integer>1</integer></plist>",
    inPlist("<string>a</string><string>second value</string>"),
    inPlist("<string>a</string>") + "trailing text <<",
    "<plist><array><string>unclosed plist</string></array>",
    "<plist><dict><key>a</key><true/></dict>",
    inPlist("<array><string>a</string></array>") + inPlist("<string>b</string>"),
    inPlist("<array><plist><string>a plist inside</string></plist></array>"),
    inPlist(""),
    "<plist/>",
    "<plist version=\"1.0\"><!-- --></plist>",
    inPlist("<array><plist></plist></array>"),
    inPlist("text<string>a</string>"),
    inPlist("<array>x<string>a</string></array>"),
    "garbage" + inPlist("<string>a</string>"),
    inPlist("<foo/>"),
    inPlist("<array><foo>1</foo></array>"),
    inPlist("<array></dict>"),
    inPlist("<array><string>a</string>"),
    // A list written as an empty container takes the values after it.
    inPlist("<dict/><key>a</key><string>x</string>"),
    inPlist("<array/><string>x</string><array><true/></array>"),
    // Dictionaries: the last of a key's values in the first one's place; keys and values.
    inPlist("<dict><key>a</key><integer>1</integer><key>b</key><true/><key>a</key><integer>2</integer></dict>"),
    inPlist("<dict><key>a</key></dict>"),
    inPlist("<dict><key>a</key><key>b</key></dict>"),
    inPlist("<dict><key>a</key><key>b</key><string>x</string></dict>"),
    inPlist("<dict><key></key><string>empty key</string></dict>"),
    inPlist("<dict><key/><string>x</string></dict>"),
    inPlist("<dict><key>a</key><key/></dict>"),
    inPlist("<dict><string>no key</string></dict>"),
    inPlist("<dict><key>a</key><dict/><string>key used</string></dict>"),
    inPlist("<dict><key>a</key><!-- c --><string>after a comment</string></dict>"),
    inPlist("<array><key>a</key></array>"),
    inPlist("<key>root key</key>"),
    inPlist("<dict><key>d</key><dict><key>e</key><array><dict/><array/><string/></array></dict></dict>"),
    // Strings keep their whitespace and read XML's entities, character references and CDATA.
    inPlist("<string>  a b\n\t </string>"),
    inPlist("<string>&amp;&lt;&gt;&quot;&apos;</string>"),
    inPlist("<string>&#65;&#x42;&#x1F600;&#233;&#00065;x</string>"),
    inPlist("<string><![CDATA[<&amp;>]]>x</string>"),
    inPlist("<string>a<!-- c -->b</string>"),
    inPlist("<string>a>b</string>"),
    inPlist("<string/>"),
    inPlist("<string></string>"),
    inPlist("<string>caf\xc3\xa9</string>"),
    inPlist("<string>&foo;</string>"),
    inPlist("<string>a&amp</string>"),
    inPlist("<string>&#0;x</string>"),
    inPlist("<string>&#x110000;</string>"),
    inPlist("<string>&#;</string>"),
    inPlist("<string>a<b/>c</string>"),
    inPlist("<true><a/></true>"),
    // Integers: a sign, then C's reading in any base, wrapping to 64 bits.
    inPlist("<integer>-5</integer>"),
    inPlist("<integer>0x10</integer>"),
    inPlist("<integer>010</integer>"),
    inPlist("<integer> 12 </integer>"),
    inPlist("<integer>+7</integer>"),
    inPlist("<integer>- 5</integer>"),
    inPlist("<integer>--5</integer>"),
    inPlist("<integer>12abc</integer>"),
    inPlist("<integer>abc</integer>"),
    inPlist("<integer>9223372036854775807</integer>"),
    inPlist("<integer>-9223372036854775808</integer>"),
    inPlist("<integer>18446744073709551615</integer>"),
    inPlist("<integer>99999999999999999999</integer>"),
    inPlist("<integer>-9223372036854775809</integer>"),
    inPlist("<integer></integer>"),
    inPlist("<integer/>"),
    inPlist("<integer>1<!-- x -->2</integer>"),
    inPlist("<integer><![CDATA[5]]></integer>"),
    // Reals as C reads them, infinities and NaN among them.
    inPlist("<real>2.5</real>"),
    inPlist("<real> -1e3 </real>"),
    inPlist("<real>\n 3\n</real>"),
    inPlist("<real>nan</real>"),
    inPlist("<real>+infinity</real>"),
    inPlist("<real>-inf</real>"),
    inPlist("<real>0x1p3</real>"),
    inPlist("<real>1,5</real>"),
    inPlist("<real>1e999</real>"),
    inPlist("<real>abc</real>"),
    inPlist("<real></real>"),
    inPlist("<real/>"),
    inPlist("<array><true/><false/><true>text</true><false></false></array>"),
    // Dates: seconds since 2001 as the library's parse, normalisation and 32 bits give them.
    inPlist("<date>2001-01-01T00:00:00Z</date>"),
    inPlist("<date>1970-01-01T00:00:00Z</date>"),
    inPlist("<date>2024-02-29T12:34:56Z</date>"),
    inPlist("<date>1933-12-25T00:00:00Z</date>"),
    inPlist("<date>2100-01-01T00:00:00Z</date>"),
    inPlist("<date>1900-01-01T00:00:00Z</date>"),
    inPlist("<date>2001-01-01T00:00:01</date>"),
    inPlist("<date> 2001-01-01T00:00:01Z</date>"),
    inPlist("<date>2001-01-01T00:00:01.5Z</date>"),
    inPlist("<date>2001-1-1T0:0:1Z</date>"),
    inPlist("<date>2001-01-01T00:00:01+01:00</date>"),
    inPlist("<date>2001-01-01 00:00:01Z</date>"),
    inPlist("<date>2001-13-01T00:00:00Z</date>"),
    inPlist("<date>2001-02-30T25:61:61Z</date>"),
    inPlist("<date>2001-01-01T00:00:61Z</date>"),
    inPlist("<date>2001-01-32T00:00:00Z</date>"),
    inPlist("<date>+2001-01-01T00:00:01Z</date>"),
    inPlist("<date>12345-01-01T00:00:01Z</date>"),
    inPlist("<date>2001-01-01</date>"),
    inPlist("<date>garbage</date>"),
    inPlist("<date></date>"),
    inPlist("<date/>"),
    // Data: base64 across lines, characters outside the alphabet skipped, padding anywhere.
    inPlist("<data>AAEC</data>"),
    inPlist("<data>AAE=</data>"),
    inPlist("<data>AA==</data>"),
    inPlist("<data>\n\tAAEC\n\tAwQF\n</data>"),
    inPlist("<data>A A E C</data>"),
    inPlist("<data>AA*EC!</data>"),
    inPlist("<data>A</data>"),
    inPlist("<data>AAECAw</data>"),
    inPlist("<data>AA=E</data>"),
    inPlist("<data>A=AA</data>"),
    inPlist("<data>=AAA</data>"),
    inPlist("<data>AA==AAEC</data>"),
    inPlist("<data>-_AA</data>"),
    inPlist("<data>//+/</data>"),
    inPlist("<data>  </data>"),
    inPlist("<data></data>"),
    inPlist("<data/>"),
};

TEST(PropertyListXMLReader, ReadsWhatTheLibraryReads)
{
    for (const std::string& document : kReadAlike) {
        SCOPED_TRACE(document);
        EXPECT_EQ(describe(readList(document)), describe(readWithLibrary(document)));
    }
}

TEST(PropertyListXMLReader, ReadsTheGamesListsAndSeedsAsTheLibraryDoes)
{
    const std::filesystem::path resources(ZT_RESOURCE_DIR);
    int compared = 0;
    for (const auto& folder : {resources, resources / ".." / "fuzz" / "corpus"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (entry.path().extension() != ".plist") continue;
            SCOPED_TRACE(entry.path().string());
            std::ifstream file(entry.path(), std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            const auto expected = readWithLibrary(bytes);
            if (!expected) continue;
            EXPECT_EQ(describe(readList(bytes)), describe(expected));
            ++compared;
        }
    }
    EXPECT_GE(compared, 5);
}

// Where a document is not well-formed XML, the library read it anyway; the XML parser refuses
// it. Only a file made by hand holds such text: the game's writer refuses strings with control
// characters, and the game's strings are its own text.
TEST(PropertyListXMLReader, RefusesWhatIsNotWellFormedXML)
{
    const std::string kNotXML[] = {
        inPlist("<string>a\x01z</string>"),        // a control character
        inPlist("<string>&#1;</string>"),          // a reference to one
        inPlist("<string>&#X41;</string>"),        // an upper-case X
        inPlist("<string>a]]>b</string>"),         // the end of a CDATA section in text
        inPlist("<string>\xff</string>"),          // not UTF-8
        std::string("<plist><string>a\0b</string></plist>", 35),  // a NUL character
    };
    for (const std::string& document : kNotXML) {
        SCOPED_TRACE(document);
        std::string error;
        EXPECT_FALSE(readList(document, &error));
        EXPECT_EQ(error.rfind("not a property list: ", 0), 0u) << error;
    }
}

TEST(PropertyListXMLReader, ReadsReferencesCommentsAndLineEndsAsXMLDoes)
{
    // XML reads a character reference in a number or data as its character, where the library
    // read the reference's text; reads data on past a comment, where the library stopped at it;
    // and ends lines with a line feed alone.
    EXPECT_EQ(describe(readList(inPlist("<integer>&#49;2</integer>"))), "int 12");
    EXPECT_EQ(describe(readList(inPlist("<data>AA&#69;C</data>"))), "data \"\\x00\\x01\\x02\"");
    EXPECT_EQ(describe(readList(inPlist("<data>AAEC<!-- -->AwQF</data>"))), "data \"\\x00\\x01\\x02\\x03\\x04\\x05\"");
    EXPECT_EQ(describe(readList(inPlist("<string>a\r\nb\rc</string>"))), "string \"a\\x0ab\\x0ac\"");
}

bool isRun(const PropertyList* list, char c, size_t length)
{
    return list && list->isString() && list->stringValue() == std::string(length, c);
}

TEST(PropertyListXMLReader, EntityReferencesAreReadInTimeLinearInTheirNumber)
{
    // 800,000 "&amp;", 4 MB, in one string and in 100 strings under keys holding references:
    // the library moved the rest of a string along for each reference, and took half a minute
    // over the first in an optimised build (more than nine minutes in this sanitized one),
    // where reading them as they come takes a fraction of a second.
    const std::string one = testsupport::xmlStringOfEntities(800000);
    EXPECT_TRUE(testsupport::answeredWithin(testsupport::measureInChild([&] {
        const auto list = readList(one);
        return list && isRun(&*list, '&', 800000);
    }), 5.0, 128 * 1024));
    const std::string spread = testsupport::xmlDictionaryOfEntityStrings(100, 8000);
    EXPECT_TRUE(testsupport::answeredWithin(testsupport::measureInChild([&] {
        const auto list = readList(spread);
        return list && list->count() == 100 && list->keys()[99] == "k<99>" && isRun(list->find("k<0>"), '&', 8000) &&
               isRun(list->find("k<99>"), '&', 8000);
    }), 5.0, 128 * 1024));
}

TEST(PropertyListXMLReader, ADictionaryOfManyDistinctKeysIsReadInTimeAndMemoryLinearInItsKeys)
{
    // 130,000 keys, 6.5 MB. The library's parse took over a second of an optimised build, and
    // its tree lived beside ours: about 150 MB here, where reading straight into ours takes
    // about 60 MB and a few seconds of this sanitized build on a busy machine.
    const std::string text = testsupport::xmlDictionaryOfDistinctKeys(130000);
    EXPECT_TRUE(testsupport::answeredWithin(testsupport::measureInChild([&] {
        const auto list = readList(text);
        return list && list->count() == 130000 && list->keys()[129999] == "setting.129999" &&
               list->find("setting.129999")->integerValue() == 129999 && list->find("setting.0")->integerValue() == 0;
    }), 15.0, 100 * 1024));
}

TEST(PropertyListXMLReader, EntityDeclarationsAreRefusedBeforeTheyExpand)
{
    // Ten levels of ten references each: a billion "lol"s from a few hundred bytes.
    std::string declarations = "<!ENTITY lol0 \"lol\">";
    for (int level = 1; level < 10; ++level) {
        declarations += "<!ENTITY lol" + std::to_string(level) + " \"";
        for (int i = 0; i < 10; ++i) declarations += "&lol" + std::to_string(level - 1) + ";";
        declarations += "\">";
    }
    const std::string document = "<?xml version=\"1.0\"?><!DOCTYPE plist [" + declarations + "]>" +
                                 inPlist("<string>&lol9;</string>");
    const testsupport::CallCost cost = testsupport::measureInChild([&] {
        std::string error;
        return !readList(document, &error) &&
               error.find("a document type declaring entities, attributes, elements or notations is not accepted") !=
                   std::string::npos;
    });
    EXPECT_TRUE(testsupport::answeredWithin(cost, 1.0, 64 * 1024));
}

// Markup that no list holds, and that the parser would build a record of before anyone could
// look: declared default attributes copied into every element, tags of hundreds of thousands of
// attributes, a tag name of megabytes, ever new names, elements nested hundreds of thousands
// deep. Each is refused before it costs more than a look over its bytes. Declared defaults of
// 2 MB took 11 s of an optimised build; the others tens to hundreds of megabytes.
TEST(PropertyListXMLReader, MarkupNoListHoldsIsRefusedBeforeTheParserBuildsIt)
{
    const std::pair<std::string, std::string> cases[] = {
        {testsupport::xmlListDeclaringDefaults(20000, 250000), "a document type declaring"},
        {"<plist" + testsupport::xmlAttributes(300000) + "><true/></plist>", "a tag longer than"},
        {"<plist version=\"1.0\"><" + std::string(size_t(4) << 20, 'a') + "/></plist>", "a tag longer than"},
        {testsupport::xmlListOfNames(250000), "element and attribute names"},
        {testsupport::xmlNested("plist", 200000, "<true/>"), "elements nested more than"},
    };
    for (const auto& [document, reason] : cases) {
        SCOPED_TRACE(reason);
        const std::string& text = document;  // for the lambda: clang 14 cannot capture a structured binding
        const std::string& why = reason;
        EXPECT_TRUE(testsupport::answeredWithin(testsupport::measureInChild([&] {
            std::string error;
            return !readList(text, &error) && error.find(why) != std::string::npos;
        }), 1.0, 16 * 1024));
    }
}

// Up to the bounds, lists read.
TEST(PropertyListXMLReader, MarkupWithinTheParsersBoundsIsRead)
{
    // A tag of exactly the longest length, its attributes quoting '>' and '<' in a comment near.
    std::string tag = "<plist version=\"1.0\" note=\">\"";
    tag += std::string(platform::kMaxXMLTagBytes - tag.size() - 1, ' ') + ">";
    ASSERT_EQ(tag.size(), platform::kMaxXMLTagBytes);
    EXPECT_EQ(describe(readList(tag + "<!-- < --><true/></plist>")), "true");
    EXPECT_EQ(describe(readList("<plist version=\"1.0\"><string>" + std::string(100000, 'x') + "</string>" +
                                "</plist" + std::string(platform::kMaxXMLTagBytes - 8, ' ') + ">")),
              describe(PropertyList::string(std::string(100000, 'x'))));
    // The most names and the deepest nesting.
    const auto names = readList(testsupport::xmlListOfNames(512));
    ASSERT_TRUE(names);
    EXPECT_EQ(names->count(), 508u);
    EXPECT_EQ(describe(readList(testsupport::xmlNested("plist", 1023, "<true/>"))), "true");
    // A document read in many pieces, cut only inside text and CDATA: a comment and a processing
    // instruction of the longest length, a CDATA section and a string each longer than a piece,
    // and tags in between.
    const std::string mib(size_t(3) << 20, 'x');
    const std::string longest(platform::kMaxXMLCommentBytes - 7, 'x');
    const auto pieces = readList("<plist version=\"1.0\"><array><!--" + longest + "--><?p " + longest + "?><string><![CDATA[" +
                                 mib + "]]></string><true/><string>" + mib + "&lt;</string><integer>7</integer></array></plist>");
    ASSERT_TRUE(pieces);
    EXPECT_EQ(pieces->count(), 4u);
    EXPECT_TRUE(isRun(&pieces->values()[0], 'x', mib.size()));
    EXPECT_EQ(pieces->values()[2].stringValue(), mib + "<");
    EXPECT_EQ(pieces->values()[3].integerValue(), 7);
    // Comments and processing instructions longer than a tag, and a document type without
    // declarations of its own, as libplist writes it.
    const std::string longer(platform::kMaxXMLTagBytes * 4, 'x');
    EXPECT_EQ(describe(readList("<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"x.dtd\"><plist><!--" + longer +
                                "--><?pi " + longer + "?><string>&lt;</string></plist>")),
              "string \"<\"");
}

}  // namespace
