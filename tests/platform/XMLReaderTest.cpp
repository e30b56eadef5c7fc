// The XML reader in each encoding its parser reads: what it hands on, and where its bounds lie.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/XMLReader.h"
#include "support/CallCost.h"
#include "support/XMLPropertyLists.h"

namespace {

// Everything the reader hands on, as one line: elements with their attributes, ends (empty-
// element tags marked), text joined across pieces.
class Recorder : public platform::XMLHandler {
public:
    bool startElement(std::string_view name, const platform::XMLAttributes& attributes) override
    {
        trace += "<" + std::string(name);
        for (const char* attribute : {"a", "b"})
            if (attributes.has(attribute)) trace += " " + std::string(attribute) + "=" + std::string(attributes.value(attribute));
        trace += ">";
        return true;
    }
    bool endElement(std::string_view name) override
    {
        trace += "</" + std::string(name) + ">";
        return true;
    }
    bool endEmptyElement(std::string_view name) override
    {
        trace += "</" + std::string(name) + "/>";
        return true;
    }
    bool characters(std::string_view text) override
    {
        trace += text;
        return true;
    }

    std::string trace;
};

std::string readTrace(const std::string& document)
{
    Recorder recorder;
    std::string error;
    if (!platform::readXML(document, recorder, &error)) return "refused: " + error;
    return recorder.trace;
}

// The forms a document takes: UTF-8, then UTF-16 in either byte order, after a byte-order mark
// or not.
struct Form {
    const char* name;
    std::string (*encode)(const std::string&);
};

const Form kForms[] = {
    {"UTF-8", [](const std::string& text) { return text; }},
    {"UTF-16LE after a mark", [](const std::string& text) { return testsupport::utf16(text, false, true); }},
    {"UTF-16BE after a mark", [](const std::string& text) { return testsupport::utf16(text, true, true); }},
    {"UTF-16LE", [](const std::string& text) { return testsupport::utf16(text, false, false); }},
    {"UTF-16BE", [](const std::string& text) { return testsupport::utf16(text, true, false); }},
};

// Characters one byte of which is markup in ASCII: U+4E3C holds '<', U+4E3E '>', U+4E22 '"',
// U+4E27 '\'', U+4E2D '-', U+4E5D ']', U+4E5B '['.
const std::string kMarkupBytes = "\u4E3C\u4E3E\u4E22\u4E27\u4E2D\u4E5D\u4E5B";

// `count` characters, a '<' byte among them where `wide` (in UTF-16, where each is one unit).
std::string characters(size_t count, bool wide = true)
{
    return wide ? testsupport::textOfMarkupBytes(count) : std::string(count, 'c');
}

// A document of every form reads as its UTF-8 text: the parser converts UTF-16 itself, and the
// reader's look over the characters finds the same markup in each. Each of these documents
// (and the three first above all) was refused in UTF-16 when the look took bytes for ASCII.
TEST(XMLReader, EveryEncodingReadsAsItsUTF8Text)
{
    const size_t longest = platform::kMaxXMLCommentBytes / 2;
    const std::vector<std::string> documents = {
        "<r><!--" + std::string(8190, 'c') + "--></r>",
        "<r><![CDATA[" + std::string(8190, 'c') + "]]></r>",
        "<r a=\"\u4E22\">" + std::string(8200, 'c') + "</r>",
        // Quotes, brackets and ends of comments within characters; markup in a comment.
        "<?xml version=\"1.0\"?><!DOCTYPE r PUBLIC \"-//r//EN\" \"" + kMarkupBytes + "\"><r a='" +
            kMarkupBytes + "\"' b=\">" + kMarkupBytes + "\"><!-- <r> " + kMarkupBytes + " -->" + kMarkupBytes +
            "<![CDATA[<" + kMarkupBytes + "]]><?p " + kMarkupBytes + "?><e/></r>",
        // The longest tag in UTF-16, 8,192 characters; longer ones in UTF-8.
        "<r a=\"" + characters(8192 - 9) + "\"/>",
        // The longest comment and instruction in UTF-16, a '<' byte in each; text and CDATA
        // longer than the parser's pieces.
        "<r><!--" + characters(longest - 7) + "--><?p " + characters(longest - 6) + "?><![CDATA[" +
            characters(3 << 20) + "]]>" + characters(3 << 20) + "</r>",
    };
    for (const std::string& document : documents) {
        const std::string expected = readTrace(document);
        EXPECT_EQ(expected.rfind("<r", 0), 0u) << expected.substr(0, 200);
        for (const Form& form : kForms) {
            SCOPED_TRACE(form.name);
            const std::string trace = readTrace(form.encode(document));
            EXPECT_TRUE(trace == expected) << trace.substr(0, 200) << "\n" << document.substr(0, 100);
        }
    }
}

// The bounds are counted in bytes of the document as given, in every encoding: a tag, a
// comment or an instruction reads at its longest and is refused one character longer.
TEST(XMLReader, TheBoundsHoldToTheByteInEveryEncoding)
{
    struct Markup {
        const char* name;
        std::string head, tail;  // the markup's own, around the characters
        std::string after;       // what follows the markup
        size_t bound;
        std::string refusal;
    };
    const std::string tag = "a tag longer than " + std::to_string(platform::kMaxXMLTagBytes) + " bytes (line 2)";
    const std::string comment = "a comment or processing instruction longer than " +
                                std::to_string(platform::kMaxXMLCommentBytes) + " bytes (line 2)";
    const Markup markups[] = {
        {"start tag", "<s a=\"", "\">", "</s>", platform::kMaxXMLTagBytes, tag},
        {"empty-element tag", "<e a='", "'/>", "", platform::kMaxXMLTagBytes, tag},
        {"comment", "<!--", "-->", "", platform::kMaxXMLCommentBytes, comment},
        {"processing instruction", "<?p ", "?>", "", platform::kMaxXMLCommentBytes, comment},
    };
    for (const Markup& markup : markups) {
        for (const Form& form : kForms) {
            SCOPED_TRACE(std::string(markup.name) + " in " + form.name);
            const size_t unit = form.encode("ab").size() - form.encode("a").size();
            const size_t count = markup.bound / unit - markup.head.size() - markup.tail.size();
            auto document = [&](size_t extra) {
                return form.encode("<r>\n" + markup.head + characters(count + extra, unit == 2) + markup.tail +
                                   markup.after + "</r>");
            };
            const std::string longest = readTrace(document(0));
            EXPECT_EQ(longest.rfind("<r>", 0), 0u) << longest.substr(0, 200);
            EXPECT_EQ(readTrace(document(1)), "refused: " + markup.refusal);
        }
    }
}

// A document longer than anything the formats hold, refused at the markup too long, costs a look
// over that markup: well under a second and no copy of the document.
TEST(XMLReader, LongMarkupInUTF16IsRefusedCheaply)
{
    const testsupport::UTF16Filler fillers[] = {testsupport::UTF16Filler::Attribute, testsupport::UTF16Filler::Comment,
                                                testsupport::UTF16Filler::ProcessingInstruction};
    for (const testsupport::UTF16Filler filler : fillers) {
        const std::string document = testsupport::utf16ListWithFiller(filler, size_t(16) << 20);
        EXPECT_TRUE(testsupport::answeredWithin(testsupport::measureInChild([&] {
            return readTrace(document).find("longer than") != std::string::npos;
        }), 1.0, 4 * 1024));
    }
}

}  // namespace
