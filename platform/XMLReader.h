// The event-driven XML parser: element starts and ends and character data reach a handler as
// they are read. The library that parses stays behind this header. Documents may not reach
// outside themselves: external entities and DTDs are never loaded. Markup that none of the
// formats read here uses, and that costs the parser far more than its size, is refused before
// the parser builds anything from it: a document type with declarations of its own (entities,
// attributes, elements, notations), tags past kMaxXMLTagBytes, more distinct element and
// attribute names or deeper nesting than any of the formats holds, comments and processing
// instructions past kMaxXMLCommentBytes. The bounds hold in every encoding the parser reads
// (UTF-8, UTF-16 in either byte order, ISO-8859-1, US-ASCII), and lengths are counted in bytes
// of the document as given, whatever its encoding: the parser's buffer and work follow bytes.
// In UTF-16 the longest tag is 8,192 characters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// An element's attributes in document order.
class XMLAttributes {
public:
    explicit XMLAttributes(const char** pairs) : pairs_(pairs) {}
    // The value of `name`, or null when the element does not carry it.
    const char* find(std::string_view name) const;
    // The value of `name`, or an empty string.
    std::string_view value(std::string_view name) const;
    bool has(std::string_view name) const { return find(name) != nullptr; }

private:
    const char** pairs_;  // name, value, name, value, ..., null
};

class XMLHandler {
public:
    virtual ~XMLHandler() = default;
    // Each answers false to stop the parse; readXML then fails with the handler's own reason.
    virtual bool startElement(std::string_view name, const XMLAttributes& attributes) = 0;
    virtual bool endElement(std::string_view name) = 0;
    // The end of an element written as one empty-element tag (<name/>), for formats that tell it
    // from a start and end tag with nothing between; by default an end like any other.
    virtual bool endEmptyElement(std::string_view name) { return endElement(name); }
    // Character data between tags, in one or more pieces.
    virtual bool characters(std::string_view text) = 0;
};

// The longest tag or markup declaration read. Property-list tags are under 100 bytes and
// Tiled's a few hundred; one naming a file may hold a path of up to 4 KiB. A longer tag would
// only make the parser copy and index it (every attribute of it) before anyone could look.
inline constexpr size_t kMaxXMLTagBytes = size_t(16) << 10;

// The longest comment or processing instruction read. None of the formats writes one; the
// parser holds one whole, so a longer one is refused rather than costing more than its text.
inline constexpr size_t kMaxXMLCommentBytes = size_t(1) << 20;

// The longest document read, well within the int lengths the parser takes: as long as the
// longest property list read.
inline constexpr size_t kMaxXMLDocumentBytes = size_t(64) << 20;

// Parses `document` whole, calling `handler` synchronously. False with the reason (and line)
// in `error` for malformed XML or a handler that stopped.
bool readXML(std::string_view document, XMLHandler& handler, std::string* error = nullptr);

}  // namespace platform
