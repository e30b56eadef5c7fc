/*
 * Builds large XML property lists as strings so tests can measure what the reader does with entity
 * runs, many distinct names, deep nesting, declared defaults, and long comments, CDATA or
 * attributes. Most builders wrap their body in the shared kHead and kTail.
 * xmlListDeclaringDefaults and utf16ListWithFiller write their own prolog. utf16 converts finished
 * UTF-8 text through iconv, and textOfMarkupBytes supplies runs whose UTF-16 form hides '<' bytes.
 */
#include "XMLPropertyLists.h"

#include <iconv.h>

#include <stdexcept>

#include "platform/XMLReader.h"

namespace testsupport {

namespace {

// Prolog and closing tag shared by every builder that needs no document type or other encoding.
constexpr const char* kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";
constexpr const char* kTail = "</plist>\n";

// Five bytes a reference: 3 gives "&amp;&amp;&amp;", 15 bytes.
std::string ampersands(size_t references)
{
    std::string text;
    text.reserve(references * 5);
    for (size_t i = 0; i < references; ++i) text += "&amp;";
    return text;
}

}  // namespace

std::string xmlStringOfEntities(size_t references)
{
    return kHead + ("<string>" + ampersands(references) + "</string>\n") + kTail;
}

std::string xmlDictionaryOfEntityStrings(size_t entries, size_t referencesEach)
{
    const std::string value = "\t<string>" + ampersands(referencesEach) + "</string>\n";
    std::string text = kHead + std::string("<dict>\n");
    text.reserve(entries * (value.size() + 24));
    // Entry 7 gets the key "k&lt;7&gt;"; 24 bytes a line is only the reserve's estimate of the
    // key's share.
    for (size_t i = 0; i < entries; ++i) text += "\t<key>k&lt;" + std::to_string(i) + "&gt;</key>\n" + value;
    return text + "</dict>\n" + kTail;
}

std::string xmlDictionaryOfDistinctKeys(size_t keys)
{
    std::string text = kHead + std::string("<dict>\n");
    text.reserve(keys * 48);
    for (size_t i = 0; i < keys; ++i) {
        const std::string n = std::to_string(i);
        // Entry 3 is key "setting.3" holding integer 3, one item a line behind a tab.
        text += "\t<key>setting." + n + "</key>\n\t<integer>" + n + "</integer>\n";
    }
    return text + "</dict>\n" + kTail;
}

std::string xmlAttributes(size_t count)
{
    std::string text;
    text.reserve(count * 12);
    // A count of 3 gives ` a0="" a1="" a2=""`.
    for (size_t i = 0; i < count; ++i) text += " a" + std::to_string(i) + "=\"\"";
    return text;
}

std::string xmlListOfNames(size_t names)
{
    // plist, version, array and true, then the attributes.
    std::string text = kHead + std::string("<array>");
    // Starts at 4 because the four names counted above are already used: 6 names add two tags,
    // carrying a4 and a5. With 4 or fewer names the array stays empty.
    for (size_t i = 4; i < names; ++i) text += "<true a" + std::to_string(i) + "=\"\"/>";
    return text + "</array>\n" + kTail;
}

std::string xmlNested(const std::string& element, size_t count, const std::string& inside)
{
    std::string text;
    text.reserve(count * (2 * element.size() + 5) + inside.size());
    // Count 2 of "a" around "x" gives "<a><a>x</a></a>".
    for (size_t i = 0; i < count; ++i) text += "<" + element + ">";
    text += inside;
    for (size_t i = 0; i < count; ++i) text += "</" + element + ">";
    return text;
}

std::string xmlListDeclaringDefaults(size_t defaults, size_t values)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist [<!ATTLIST true";
    text.reserve(defaults * 20 + values * 7 + 200);
    // Declares the defaults on <true> in an internal subset, so every <true/> written below takes
    // on all of them.
    for (size_t i = 0; i < defaults; ++i) text += " a" + std::to_string(i) + " CDATA \"v\"";
    text += ">]>\n<plist version=\"1.0\">\n<array>";
    for (size_t i = 0; i < values; ++i) text += "<true/>";
    return text + "</array>\n" + kTail;
}

std::string xmlListWithFiller(XMLFiller filler, size_t bytes)
{
    std::string text = kHead;
    text.reserve(bytes + 200);
    switch (filler) {
    case XMLFiller::CDATA: text += "<string><![CDATA[" + std::string(bytes, 'x') + "]]></string>\n"; break;
    case XMLFiller::Comment:
    case XMLFiller::ProcessingInstruction: {
        const bool comment = filler == XMLFiller::Comment;
        // The 7 subtracted is the length of "<!--" plus "-->", so each comment with its markers is
        // kMaxXMLCommentBytes long; the "<?f " and "?>" markers of a processing instruction take
        // 6.
        const std::string one = (comment ? "<!--" : "<?f ") + std::string(platform::kMaxXMLCommentBytes - 7, 'x') +
                                (comment ? "-->" : "?>") + "\n";
        // The count rounds down, so the filler can fall short of `bytes` by up to one piece.
        for (size_t i = 0; i < bytes / one.size(); ++i) text += one;
        text += "<true/>\n";
        break;
    }
    case XMLFiller::Attributes: {
        // Each tag carries 500 attributes, a0 to a499, and is repeated until about `bytes` is
        // filled.
        const std::string tag = "<true" + xmlAttributes(500) + "/>";
        text += "<array>";
        for (size_t i = 0; i < bytes / tag.size(); ++i) text += tag;
        text += "</array>\n";
        break;
    }
    }
    return text + kTail;
}

std::string textOfMarkupBytes(size_t count, size_t every)
{
    // In this narrow literal U+4E3C is three UTF-8 bytes but one UTF-16 unit. A count of 250 with
    // every 100 gives two runs of 99 'c' and one U+4E3C each, then 50 more 'c': 250 characters.
    const std::string run = std::string(every - 1, 'c') + "\u4E3C";
    std::string text;
    // Two extra bytes for each U+4E3C, since it takes three bytes in UTF-8 where a 'c' takes one.
    text.reserve(count + count / every * 2);
    for (size_t i = 0; i < count / every; ++i) text += run;
    return text + std::string(count % every, 'c');
}

std::string utf16(std::string_view utf8, bool bigEndian, bool byteOrderMark)
{
    // iconv_open takes the target encoding first, then the source.
    iconv_t convert = iconv_open(bigEndian ? "UTF-16BE" : "UTF-16LE", "UTF-8");
    if (convert == iconv_t(-1)) throw std::runtime_error("no UTF-16 conversion");
    // Twice the input is enough, since no UTF-8 sequence grows beyond double in UTF-16; the two
    // extra bytes are kept in front for the byte-order mark.
    std::string text(utf8.size() * 2 + 2, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    char* out = text.data() + 2;
    size_t outLeft = text.size() - 2;
    const size_t done = iconv(convert, &in, &inLeft, &out, &outLeft);
    iconv_close(convert);
    // Invalid or truncated UTF-8 makes iconv fail, and then nothing is returned.
    if (done == size_t(-1)) throw std::runtime_error("not UTF-8");
    // Drops the part of the buffer iconv left unwritten.
    text.resize(text.size() - outLeft);
    if (!byteOrderMark) return text.substr(2);
    // The mark is FE FF big-endian and FF FE little-endian.
    text[0] = bigEndian ? '\xFE' : '\xFF';
    text[1] = bigEndian ? '\xFF' : '\xFE';
    return text;
}

std::string utf16ListWithFiller(UTF16Filler filler, size_t bytes)
{
    // Two bytes a character in UTF-16.
    const std::string characters = textOfMarkupBytes(bytes / 2, 8000);
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<plist version=\"1.0\">\n";
    switch (filler) {
    case UTF16Filler::Text: text += "<string>" + characters + "</string>\n"; break;
    case UTF16Filler::Attribute: text += "<string a=\"" + characters + "\">text</string>\n"; break;
    case UTF16Filler::Comment: text += "<!--" + characters + "--><true/>\n"; break;
    case UTF16Filler::ProcessingInstruction: text += "<?f " + characters + "?><true/>\n"; break;
    }
    // The defaults give little-endian with a byte-order mark, which matches the UTF-16 the prolog
    // declares.
    return utf16(text + kTail);
}

}  // namespace testsupport
