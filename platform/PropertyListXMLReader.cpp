#include "PropertyListXMLReader.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <utility>

#include "PropertyListLimits.h"
#include "XMLText.h"

namespace platform {

namespace {

// The whitespace the library skips before numbers, dates and data.
constexpr std::string_view kXMLSpace = " \t\r\n";

std::string_view afterSpace(std::string_view text)
{
    const size_t start = text.find_first_not_of(kXMLSpace);
    return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

// As the library reads an integer: an optional sign, then the number C reads in any base
// (0x hexadecimal, 0 octal) up to what is not part of it, wrapping to 64 bits.
int64_t integerFromText(std::string_view text)
{
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);
    const uint64_t magnitude = std::strtoull(std::string(text).c_str(), nullptr, 0);
    return static_cast<int64_t>(negative ? 0 - magnitude : magnitude);
}

// The library's date: "YYYY-MM-DDTHH:MM:SSZ" read by strptime as far as it matches, the
// fields it did not reach left 0 (the day too) and normalised; text of another length is the
// start of 1970. Seconds since 2001 as the library hands them out, in 32 bits: a date beyond
// them comes out as the earliest.
double dateFromText(std::string_view text)
{
    constexpr int64_t kSince1970 = 978307200;
    int64_t seconds = 0;
    if (text.size() >= 11 && text.size() < 32) {
        std::tm fields{};
        strptime(std::string(text).c_str(), "%Y-%m-%dT%H:%M:%SZ", &fields);
        seconds = timegm(&fields);
    }
    seconds -= kSince1970;
    return seconds < INT32_MIN || seconds > INT32_MAX ? INT32_MIN : static_cast<double>(seconds);
}

// The library's base64: characters outside the alphabet are skipped; '=' holds a place in its
// group of four and ends the bytes that would need it; a group left short gives nothing.
constexpr int8_t kBase64Skipped = -1, kBase64Pad = -2;

std::string bytesFromBase64(std::string_view text)
{
    static constexpr std::array<int8_t, 256> kValues = [] {
        std::array<int8_t, 256> values{};
        values.fill(kBase64Skipped);
        constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (size_t i = 0; i < alphabet.size(); ++i) values[static_cast<uint8_t>(alphabet[i])] = static_cast<int8_t>(i);
        values['='] = kBase64Pad;
        return values;
    }();
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3 + 3);
    std::array<int, 4> group{};
    size_t held = 0;
    for (const char c : text) {
        const int value = kValues[static_cast<uint8_t>(c)];
        if (value == kBase64Skipped) continue;
        group[held++] = value;
        if (held < group.size()) continue;
        held = 0;
        if (group[0] >= 0 && group[1] >= 0) bytes += static_cast<char>(((group[0] << 2) | (group[1] >> 4)) & 0xFF);
        if (group[1] >= 0 && group[2] >= 0) bytes += static_cast<char>(((group[1] << 4) | (group[2] >> 2)) & 0xFF);
        if (group[2] >= 0 && group[3] >= 0) bytes += static_cast<char>(((group[2] << 6) | group[3]) & 0xFF);
    }
    return bytes;
}

// What the tags of the text tell before anything is built from it: a list nested too deeply
// or holding too many values is refused at the cost of a look over its characters. Comments and
// CDATA sections are skipped; elsewhere a '<' in text must be escaped, so the tags alone tell.
struct XMLShape {
    // Containers open more than the deepest value's depth + 1.
    bool tooDeep = false;
    // Start tags: one per value and per dictionary key, and the plist element around them.
    uint64_t elements = 0;
};

XMLShape xmlShape(const XMLText& text)
{
    XMLShape shape;
    int depth = 0;
    const size_t unit = text.unit();
    for (size_t at = text.find('<', 0); at != XMLText::npos; at = text.find('<', at + unit)) {
        const size_t tag = at + unit;
        if (tag >= text.size()) break;
        switch (text[tag]) {
        case '!':
            if (text.startsWith("!--", tag)) at = text.find("-->", at);
            else if (text.startsWith("![CDATA[", tag)) at = text.find("]]>", at);
            break;
        case '?': break;
        case '/':
            if (text.startsWith("/array", tag) || text.startsWith("/dict", tag)) --depth;
            break;
        default:
            ++shape.elements;
            if (text.startsWith("array", tag) || text.startsWith("dict", tag)) {
                at = text.find('>', at);
                if (at != XMLText::npos && text[at - unit] != '/' && ++depth > kMaxPropertyListDepth + 1) {
                    shape.tooDeep = true;
                    return shape;
                }
            }
        }
        if (at == XMLText::npos) break;  // unterminated: the parser refuses it
    }
    return shape;
}

}  // namespace

std::optional<PropertyList> PropertyListXMLReader::read(std::string_view document, std::string* error)
{
    // The library skips whitespace before the first tag, where XML allows none before its
    // declaration.
    document.remove_prefix(std::min(document.find_first_not_of(kXMLSpace), document.size()));
    const XMLShape shape = xmlShape(XMLText(document));
    // The plist element is no value; the values are counted exactly as they are read.
    if (shape.tooDeep || shape.elements > kMaxPropertyListNodes + 1) {
        if (error) *error = shape.tooDeep ? kPropertyListTooDeep : propertyListTooManyValues();
        return std::nullopt;
    }
    PropertyListXMLReader reader;
    std::string xmlError;
    const bool parsed = readXML(document, reader, &xmlError);
    if (reader.list_) return std::move(reader.list_);
    if (parsed && reader.rootStaysOpen_) return std::move(reader.open_.front().value);
    if (error) {
        if (!reader.refusal_.empty()) *error = reader.refusal_;
        else *error = "not a property list: " + (parsed ? std::string("it holds no value") : xmlError);
    }
    return std::nullopt;
}

bool PropertyListXMLReader::refuse(std::string reason)
{
    refusal_ = std::move(reason);
    return false;
}

bool PropertyListXMLReader::startElement(std::string_view name, const XMLAttributes&)
{
    if (stopped()) return false;
    if (scalar_) return refuse("not a property list: an element inside a value");
    if (name == "plist") {
        plistHoldsValue_ = false;
        return true;
    }
    plistHoldsValue_ = true;
    static constexpr std::pair<std::string_view, Element> kElements[] = {
        {"dict", Element::Dictionary}, {"array", Element::Array}, {"key", Element::Key},
        {"string", Element::String},   {"integer", Element::Integer}, {"real", Element::Real},
        {"true", Element::True},       {"false", Element::False},     {"data", Element::Data},
        {"date", Element::Date},
    };
    const auto* found = std::find_if(std::begin(kElements), std::end(kElements),
                                     [&](const auto& element) { return element.first == name; });
    if (found == std::end(kElements)) return refuse("not a property list: unknown element <" + std::string(name) + ">");
    const Element element = found->second;
    if (++values_ > kMaxPropertyListNodes) return refuse(propertyListTooManyValues());

    // In a dictionary, a <key> names the value after it; a value takes the key named before it.
    const bool inDictionary = !open_.empty() && open_.back().value.isDictionary();
    const bool namesKey = element == Element::Key && inDictionary && !pendingKey_;
    std::string key;
    if (!namesKey) {
        if (open_.size() > size_t(kMaxPropertyListDepth)) return refuse(kPropertyListTooDeep);
        if (inDictionary) {
            if (!pendingKey_) return refuse("not a property list: a dictionary value without a key");
            key = std::move(*pendingKey_);
            pendingKey_.reset();
        }
    }
    if (element == Element::Dictionary || element == Element::Array) {
        open_.push_back({element == Element::Dictionary ? PropertyList::dictionary() : PropertyList::array(), std::move(key)});
        return true;
    }
    scalar_ = element;
    scalarNamesKey_ = namesKey;
    scalarKey_ = std::move(key);
    text_.clear();
    return true;
}

bool PropertyListXMLReader::characters(std::string_view text)
{
    if (stopped()) return false;
    if (scalar_) {
        // A boolean's text is not read.
        if (*scalar_ != Element::True && *scalar_ != Element::False) text_.append(text);
        return true;
    }
    return text.find_first_not_of(kXMLSpace) == std::string_view::npos ||
           refuse("not a property list: text outside a value");
}

bool PropertyListXMLReader::end(std::string_view name, bool empty)
{
    if (stopped()) return false;
    if (name == "plist") return plistHoldsValue_ || refuse("not a property list: <plist> holds no value");
    if (!scalar_) {
        // The list itself written empty: what follows goes into it.
        if (open_.size() == 1 && empty && !rootStaysOpen_) {
            rootStaysOpen_ = true;
            pendingKey_.reset();
            return true;
        }
        Container done = std::move(open_.back());
        open_.pop_back();
        return place(std::move(done.value), std::move(done.key));
    }
    const Element element = *scalar_;
    scalar_.reset();
    if (scalarNamesKey_) {
        // An empty-element <key/> is the library's empty string, a value with no key.
        if (empty) return refuse("not a property list: a dictionary value without a key");
        pendingKey_ = std::move(text_);
        return true;
    }
    switch (element) {
    case Element::Key:
    case Element::String: return place(PropertyList::string(std::move(text_)), std::move(scalarKey_));
    case Element::True: return place(PropertyList::boolean(true), std::move(scalarKey_));
    case Element::False: return place(PropertyList::boolean(false), std::move(scalarKey_));
    case Element::Integer:
        return place(PropertyList::integer(empty ? 0 : integerFromText(afterSpace(text_))), std::move(scalarKey_));
    case Element::Real: {
        const std::string number(afterSpace(text_));
        return place(PropertyList::real(empty ? 0 : std::strtod(number.c_str(), nullptr)), std::move(scalarKey_));
    }
    case Element::Data: return place(PropertyList::data(bytesFromBase64(text_)), std::move(scalarKey_));
    case Element::Date: return place(PropertyList::date(empty ? 0 : dateFromText(afterSpace(text_))), std::move(scalarKey_));
    case Element::Dictionary:
    case Element::Array: break;
    }
    return refuse("not a property list");
}

bool PropertyListXMLReader::place(PropertyList value, std::string key)
{
    // The library forgets a key named before any element that is not its value.
    pendingKey_.reset();
    if (open_.empty()) {
        list_ = std::move(value);
        return false;
    }
    PropertyList& parent = open_.back().value;
    if (parent.isDictionary()) {
        parent.set(std::move(key), std::move(value));
    } else {
        parent.append(std::move(value));
    }
    return true;
}

}  // namespace platform
