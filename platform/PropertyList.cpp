#include "PropertyList.h"

#include <plist/plist.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <iterator>
#include <memory>

#include "BinaryPropertyListScan.h"
#include "WholeFile.h"

namespace platform {

namespace {

// Deeper nesting than any real list has; it keeps the conversion's recursion bounded.
constexpr int kMaxDepth = 256;
constexpr const char* kTooDeep = "property list nested too deeply";

void setError(std::string* error, const std::string& text)
{
    if (error) *error = text;
}

struct PlistFree {
    void operator()(plist_t node) const { plist_free(node); }
};
using PlistHandle = std::unique_ptr<void, PlistFree>;

std::optional<PropertyList> convert(plist_t node, int depth, std::string* error)
{
    if (depth > kMaxDepth) {
        setError(error, kTooDeep);
        return std::nullopt;
    }
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return PropertyList::boolean(value != 0);
    }
    case PLIST_UINT: {
        // The library keeps every integer as 64 unsigned bits; negative ones wrap.
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        return PropertyList::integer(static_cast<int64_t>(value));
    }
    case PLIST_UID: {
        uint64_t value = 0;
        plist_get_uid_val(node, &value);
        return PropertyList::integer(static_cast<int64_t>(value));
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return PropertyList::real(value);
    }
    case PLIST_STRING:
    case PLIST_KEY: {
        uint64_t length = 0;
        const char* text = plist_get_string_ptr(node, &length);
        return PropertyList::string(text ? std::string(text, length) : std::string());
    }
    case PLIST_DATA: {
        char* bytes = nullptr;
        uint64_t length = 0;
        plist_get_data_val(node, &bytes, &length);
        std::string copy = bytes ? std::string(bytes, length) : std::string();
        std::free(bytes);
        return PropertyList::data(std::move(copy));
    }
    case PLIST_DATE: {
        int32_t seconds = 0, microseconds = 0;
        plist_get_date_val(node, &seconds, &microseconds);
        return PropertyList::date(seconds + microseconds / 1e6);
    }
    case PLIST_ARRAY: {
        PropertyList array = PropertyList::array();
        const uint32_t size = plist_array_get_size(node);
        for (uint32_t i = 0; i < size; ++i) {
            auto item = convert(plist_array_get_item(node, i), depth + 1, error);
            if (!item) return std::nullopt;
            array.append(std::move(*item));
        }
        return array;
    }
    case PLIST_DICT: {
        PropertyList dictionary = PropertyList::dictionary();
        plist_dict_iter iter = nullptr;
        plist_dict_new_iter(node, &iter);
        for (;;) {
            // The value first: the library asserts on a key that is not a string, so the key
            // node is checked before its text is read.
            plist_t value = nullptr;
            plist_dict_next_item(node, iter, nullptr, &value);
            if (!value) break;
            plist_t keyNode = plist_dict_item_get_key(value);
            if (!keyNode || plist_get_node_type(keyNode) != PLIST_KEY) {
                setError(error, "property list dictionary has a key that is not a string");
                std::free(iter);
                return std::nullopt;
            }
            char* key = nullptr;
            plist_get_key_val(keyNode, &key);
            std::string name = key ? key : "";
            std::free(key);
            auto converted = convert(value, depth + 1, error);
            if (!converted) {
                std::free(iter);
                return std::nullopt;
            }
            dictionary.set(std::move(name), std::move(*converted));
        }
        std::free(iter);
        return dictionary;
    }
    default: setError(error, "property list holds a value of unknown type"); return std::nullopt;
    }
}

// The library's tree of `list`; null (with the reason) for what a file cannot hold.
PlistHandle toPlist(const PropertyList& list, int depth, std::string* error)
{
    if (depth > kMaxDepth) {
        setError(error, "property list nested too deeply");
        return nullptr;
    }
    switch (list.type()) {
    case PropertyList::Type::Boolean: return PlistHandle(plist_new_bool(list.integerValue() != 0));
    // The library keeps 64 unsigned bits and writes them back as the signed value.
    case PropertyList::Type::Integer: return PlistHandle(plist_new_uint(static_cast<uint64_t>(list.integerValue())));
    case PropertyList::Type::Real: return PlistHandle(plist_new_real(list.doubleValue()));
    case PropertyList::Type::String:
        if (list.stringValue().find('\0') != std::string::npos) {
            setError(error, "property list string holds a NUL character");
            return nullptr;
        }
        return PlistHandle(plist_new_string(list.stringValue().c_str()));
    case PropertyList::Type::Data:
        return PlistHandle(plist_new_data(list.stringValue().data(), list.stringValue().size()));
    case PropertyList::Type::Date: {
        const double seconds = std::floor(list.dateValue());
        if (!(seconds >= INT32_MIN && seconds <= INT32_MAX)) {
            setError(error, "property list date out of range");
            return nullptr;
        }
        const auto micro = static_cast<int32_t>(std::lround((list.dateValue() - seconds) * 1e6));
        return PlistHandle(plist_new_date(static_cast<int32_t>(seconds), std::min(micro, 999999)));
    }
    case PropertyList::Type::Array: {
        PlistHandle array(plist_new_array());
        for (const PropertyList& value : list.values()) {
            PlistHandle item = toPlist(value, depth + 1, error);
            if (!item) return nullptr;
            plist_array_append_item(array.get(), item.release());
        }
        return array;
    }
    case PropertyList::Type::Dictionary: {
        PlistHandle dictionary(plist_new_dict());
        for (size_t i = 0; i < list.count(); ++i) {
            if (list.keys()[i].find('\0') != std::string::npos) {
                setError(error, "property list key holds a NUL character");
                return nullptr;
            }
            PlistHandle item = toPlist(list.values()[i], depth + 1, error);
            if (!item) return nullptr;
            plist_dict_set_item(dictionary.get(), list.keys()[i].c_str(), item.release());
        }
        return dictionary;
    }
    }
    return nullptr;
}

// The nodes of the library's tree, dictionary keys included, up to `limit` + 1. Nodes deeper
// than the conversion goes are not visited: the conversion refuses them.
uint64_t countNodes(plist_t node, uint64_t limit, int depth = 0)
{
    uint64_t nodes = 1;
    if (depth >= kMaxDepth) return nodes;
    if (plist_get_node_type(node) == PLIST_ARRAY) {
        const uint32_t size = plist_array_get_size(node);
        for (uint32_t i = 0; i < size && nodes <= limit; ++i)
            nodes += countNodes(plist_array_get_item(node, i), limit - nodes, depth + 1);
    } else if (plist_get_node_type(node) == PLIST_DICT) {
        plist_dict_iter iter = nullptr;
        plist_dict_new_iter(node, &iter);
        for (plist_t value = nullptr; nodes <= limit;) {
            plist_dict_next_item(node, iter, nullptr, &value);
            if (!value) break;
            nodes += 1 + countNodes(value, limit - nodes, depth + 1);
        }
        std::free(iter);
    }
    return std::min(nodes, limit + 1);
}

// What the tags of XML text tell before the library parses it. The library parses any depth
// but frees its tree by recursion, which a few megabytes of nesting overflow; and it parses
// every value of a list however many there are before they can be counted. Comments and
// character data are skipped; elsewhere a '<' in text must be escaped, so the tags alone tell.
struct XMLShape {
    // Containers open more than the conversion's depth + 1 deep: a value lies deeper than it goes.
    bool tooDeep = false;
    // Start tags: one per value and per dictionary key, and the plist element around them.
    uint64_t elements = 0;
};

XMLShape xmlShape(std::string_view text, int maxDepth)
{
    XMLShape shape;
    int depth = 0;
    for (size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
        const std::string_view tag = text.substr(at);
        if (tag.starts_with("<!--")) {
            at = text.find("-->", at);
        } else if (tag.starts_with("<![CDATA[")) {
            at = text.find("]]>", at);
        } else if (tag.starts_with("</array") || tag.starts_with("</dict")) {
            --depth;
        } else if (tag.starts_with("<array") || tag.starts_with("<dict")) {
            ++shape.elements;
            at = text.find('>', at);
            if (at != std::string_view::npos && text[at - 1] != '/' && ++depth > maxDepth + 1) {
                shape.tooDeep = true;
                return shape;
            }
        } else if (tag.size() > 1 && tag[1] != '/' && tag[1] != '!' && tag[1] != '?') {
            ++shape.elements;
        }
        if (at == std::string_view::npos) break;  // unterminated: the library refuses it
    }
    return shape;
}

// Reads up to N numbers in order, skipping whatever is not a number.
template <size_t N>
std::array<float, N> numbersFromString(std::string_view text)
{
    std::array<float, N> out{};
    const std::string copy(text);  // strtof needs the terminator
    const char* p = copy.c_str();
    for (size_t i = 0; i < N && *p;) {
        char* end = nullptr;
        const float value = std::strtof(p, &end);
        if (end != p) {
            out[i++] = value;
            p = end;
        } else {
            ++p;
        }
    }
    return out;
}

}  // namespace

PropertyList PropertyList::boolean(bool value)
{
    PropertyList v(Type::Boolean);
    v.integer_ = value ? 1 : 0;
    v.number_ = v.integer_;
    return v;
}

PropertyList PropertyList::integer(int64_t value)
{
    PropertyList v(Type::Integer);
    v.integer_ = value;
    v.number_ = static_cast<double>(value);
    return v;
}

PropertyList PropertyList::real(double value)
{
    PropertyList v(Type::Real);
    v.number_ = value;
    return v;
}

PropertyList PropertyList::string(std::string value)
{
    PropertyList v(Type::String);
    v.text_ = std::move(value);
    return v;
}

PropertyList PropertyList::data(std::string bytes)
{
    PropertyList v(Type::Data);
    v.text_ = std::move(bytes);
    return v;
}

PropertyList PropertyList::date(double seconds)
{
    PropertyList v(Type::Date);
    v.number_ = seconds;
    return v;
}

PropertyList PropertyList::array() { return PropertyList(Type::Array); }
PropertyList PropertyList::dictionary() { return PropertyList(Type::Dictionary); }

double PropertyList::doubleValue() const
{
    if (isNumber()) return number_;
    if (type_ == Type::String) return std::strtod(text_.c_str(), nullptr);
    return 0;
}

float PropertyList::floatValue() const
{
    const double value = doubleValue();
    if (value > FLT_MAX) return std::numeric_limits<float>::infinity();
    if (value < -FLT_MAX) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

int64_t PropertyList::integerValue() const
{
    if (type_ == Type::Boolean || type_ == Type::Integer) return integer_;
    const double value = doubleValue();
    if (std::isnan(value)) return 0;
    // Saturate: converting an out-of-range double is undefined.
    if (value >= 9.2233720368547758e18) return INT64_MAX;
    if (value <= -9.2233720368547758e18) return INT64_MIN;
    return static_cast<int64_t>(value);
}

int PropertyList::intValue() const
{
    const int64_t value = integerValue();
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int>(value);
}

void PropertyList::append(PropertyList value) { values_.push_back(std::move(value)); }

const PropertyList* PropertyList::find(std::string_view key) const
{
    const size_t at = keyIndex_.find(keys_, key);
    return at == PropertyListKeyIndex::kAbsent ? nullptr : &values_[at];
}

void PropertyList::set(std::string key, PropertyList value)
{
    if (const size_t at = keyIndex_.find(keys_, key); at != PropertyListKeyIndex::kAbsent) {
        values_[at] = std::move(value);
        return;
    }
    keys_.push_back(std::move(key));
    values_.push_back(std::move(value));
    keyIndex_.added(keys_);
}

bool PropertyList::remove(std::string_view key)
{
    const size_t at = keyIndex_.find(keys_, key);
    if (at == PropertyListKeyIndex::kAbsent) return false;
    keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(at));
    values_.erase(values_.begin() + static_cast<std::ptrdiff_t>(at));
    keyIndex_.removed(keys_);
    return true;
}

std::optional<PropertyList> readPropertyList(const uint8_t* data, size_t size, std::string* error)
{
    if (!data || size == 0) {
        setError(error, "empty property list");
        return std::nullopt;
    }
    if (size > kMaxPropertyListBytes) {
        setError(error, "property list too large");
        return std::nullopt;
    }
    const std::string tooMany = "property list holds more than " + std::to_string(kMaxPropertyListNodes) + " values";
    const BinaryPropertyListScan binary(data, size);
    if (binary.hasStringWithNul()) {
        setError(error, "property list string holds a NUL character");
        return std::nullopt;
    }
    if (binary.valid()) {
        const BinaryPropertyListScan::Tree tree = binary.expandedTree(kMaxPropertyListNodes, kMaxDepth);
        if (tree.tooDeep) {
            setError(error, kTooDeep);
            return std::nullopt;
        }
        if (tree.nodes > kMaxPropertyListNodes) {
            setError(error, tooMany);
            return std::nullopt;
        }
    } else {
        const XMLShape shape = xmlShape(std::string_view(reinterpret_cast<const char*>(data), size), kMaxDepth);
        if (shape.tooDeep) {
            setError(error, kTooDeep);
            return std::nullopt;
        }
        // The plist element is no value; a list without one is counted exactly after parsing.
        if (shape.elements > kMaxPropertyListNodes + 1) {
            setError(error, tooMany);
            return std::nullopt;
        }
    }
    plist_t root = nullptr;
    plist_from_memory(reinterpret_cast<const char*>(data), static_cast<uint32_t>(size), &root);
    PlistHandle held(root);
    if (!root) {
        setError(error, "not a property list");
        return std::nullopt;
    }
    if (countNodes(root, kMaxPropertyListNodes) > kMaxPropertyListNodes) {
        setError(error, tooMany);
        return std::nullopt;
    }
    return convert(root, 0, error);
}

std::optional<PropertyList> readPropertyListFile(const std::string& path, std::string* error)
{
    std::vector<uint8_t> bytes;
    switch (readWholeFile(path, kMaxPropertyListBytes, bytes)) {
    case FileRead::kOK:
        return readPropertyList(bytes.data(), bytes.size(), error);
    case FileRead::kCannotOpen:
        setError(error, "cannot open " + path);
        break;
    case FileRead::kTooLarge:
        setError(error, "property list too large: " + path);
        break;
    case FileRead::kCannotRead:
        setError(error, "cannot read " + path);
        break;
    }
    return std::nullopt;
}

std::optional<std::string> writePropertyList(const PropertyList& list, PropertyListFormat format, std::string* error)
{
    PlistHandle root = toPlist(list, 0, error);
    if (!root) return std::nullopt;
    char* bytes = nullptr;
    uint32_t length = 0;
    if (format == PropertyListFormat::XML) {
        plist_to_xml(root.get(), &bytes, &length);
    } else {
        plist_to_bin(root.get(), &bytes, &length);
    }
    if (!bytes) {
        setError(error, "property list could not be written");
        return std::nullopt;
    }
    std::string out(bytes, length);
    if (format == PropertyListFormat::XML) {
        plist_to_xml_free(bytes);
    } else {
        plist_to_bin_free(bytes);
    }
    return out;
}

std::array<float, 2> pointFromString(std::string_view text) { return numbersFromString<2>(text); }
std::array<float, 2> sizeFromString(std::string_view text) { return numbersFromString<2>(text); }
std::array<float, 4> rectFromString(std::string_view text) { return numbersFromString<4>(text); }

}  // namespace platform
