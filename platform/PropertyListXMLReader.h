// XML property lists read in one pass over their text, straight into PropertyList values, in
// time and memory in proportion to their size. They read as the parsing library that wrote
// them (libplist 2.2) reads them, where files may rely on it: the first value is the list
// (inside a <plist> element or not) and what follows it is not read; a dictionary's key read
// again replaces its value in place; a key with no value is dropped; numbers, dates and data
// read as the library reads them. The XML parser is stricter than the library's: a document
// that is not well-formed XML (a control character, a lone '&', entities other than XML's
// own, an entity declaration) is refused. It also reads what the library read otherwise, in
// ways no writer of lists uses: a line end as a line feed alone, a character reference in a
// number or data as its character, data on past a comment inside it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "PropertyList.h"
#include "XMLReader.h"

namespace platform {

class PropertyListXMLReader final : public XMLHandler {
public:
    // The list `document` holds; nothing, with the reason in `error`, when it holds none or more
    // than a list may (kMaxPropertyListNodes values, nesting past kMaxPropertyListDepth), which
    // is found as soon as it is read past.
    static std::optional<PropertyList> read(std::string_view document, std::string* error = nullptr);

private:
    enum class Element : uint8_t { Dictionary, Array, Key, String, Integer, Real, True, False, Data, Date };

    // A dictionary or array whose end has not been read yet.
    struct Container {
        PropertyList value;
        std::string key;  // where it goes in its parent dictionary
    };

    PropertyListXMLReader() = default;

    bool startElement(std::string_view name, const XMLAttributes& attributes) override;
    bool endElement(std::string_view name) override { return end(name, false); }
    bool endEmptyElement(std::string_view name) override { return end(name, true); }
    bool characters(std::string_view text) override;

    bool end(std::string_view name, bool empty);
    // Puts a finished value into the open container, or makes it the list; false (stopping
    // the parse) once the list is read or the value is refused.
    bool place(PropertyList value, std::string key);
    bool refuse(std::string reason);
    // The parser may still report the end of the empty-element tag it stopped in.
    bool stopped() const { return list_ || !refusal_.empty(); }

    std::vector<Container> open_;
    // The value other than a container being read, whose text gathers in text_.
    std::optional<Element> scalar_;
    bool scalarNamesKey_ = false;  // a dictionary's <key> naming the value after it
    std::string scalarKey_;
    std::string text_;
    std::optional<std::string> pendingKey_;
    // Whether the innermost <plist> element read so far holds a value.
    bool plistHoldsValue_ = false;
    // The list written as an empty container (<dict/>, <array/>): the library goes on reading
    // the values after it into it.
    bool rootStaysOpen_ = false;
    uint64_t values_ = 0;
    std::optional<PropertyList> list_;
    std::string refusal_;
};

}  // namespace platform
