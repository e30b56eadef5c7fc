// The event-driven XML parser: element starts and ends and character data reach a handler as
// they are read. The library that parses stays behind this header. Documents may not reach
// outside themselves: external entities and DTDs are never loaded, and a document that
// declares entities is refused.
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

// Parses `document` whole, calling `handler` synchronously. False with the reason (and line)
// in `error` for malformed XML or a handler that stopped.
bool readXML(std::string_view document, XMLHandler& handler, std::string* error = nullptr);

}  // namespace platform
