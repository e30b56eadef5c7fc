/*
 * Bridges the property-list tree and the plist C library. Reading scans the binary bytes against
 * the limits, has the library parse them, counts the library's nodes, then converts its tree
 * recursively into PropertyList values. Writing builds the library's tree from ours and has it
 * serialize as XML or binary. Both directions refuse nesting past kMaxPropertyListDepth. Writing
 * also refuses strings and keys that propertyListFileCanHold rejects, and dates outside 32-bit
 * seconds. Library nodes are held in PlistHandle, so a failure part-way frees what was built; each
 * buffer the library hands out is copied, then freed.
 */
#include "PropertyListLibrary.h"

#include <plist/plist.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "BinaryPropertyListScan.h"
#include "PropertyListLimits.h"

namespace platform {

namespace {

void setReason(std::string* error, const std::string& text)
{
    if (error) *error = text;
}

struct LibraryTreeFree {
    // Lets unique_ptr free a library tree with plist_free on every exit path.
    void operator()(plist_t node) const { plist_free(node); }
};
using PlistHandle = std::unique_ptr<void, LibraryTreeFree>;

std::optional<PropertyList> convert(plist_t node, int depth, std::string* error)
{
    // Depth is 0 at the root and checked on entry, so a node one level past the limit is refused
    // before it is read.
    if (depth > kMaxPropertyListDepth) {
        setReason(error, kPropertyListTooDeep);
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
        // The cast undoes the wrap: -1, kept as 2^64 - 1, comes back as -1.
        return PropertyList::integer(static_cast<int64_t>(value));
    }
    case PLIST_UID: {
        uint64_t value = 0;
        plist_get_uid_val(node, &value);
        // A UID becomes a plain integer, so writing the list back stores an integer, not a UID.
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
        // The length is used rather than the terminator, and key nodes read as strings.
        return PropertyList::string(text ? std::string(text, length) : std::string());
    }
    case PLIST_DATA: {
        char* bytes = nullptr;
        uint64_t length = 0;
        plist_get_data_val(node, &bytes, &length);
        std::string copy = bytes ? std::string(bytes, length) : std::string();
        // The returned buffer is the caller's to free, so it is copied first.
        std::free(bytes);
        return PropertyList::data(std::move(copy));
    }
    case PLIST_DATE: {
        int32_t seconds = 0, microseconds = 0;
        plist_get_date_val(node, &seconds, &microseconds);
        // For example, 10 seconds and 500000 microseconds give 10.5.
        return PropertyList::date(seconds + microseconds / 1e6);
    }
    case PLIST_ARRAY: {
        PropertyList array = PropertyList::array();
        const uint32_t size = plist_array_get_size(node);
        for (uint32_t i = 0; i < size; ++i) {
            auto item = convert(plist_array_get_item(node, i), depth + 1, error);
            // One failed item fails the whole tree; the item has already set the reason.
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
                setReason(error, "property list dictionary has a key that is not a string");
                // The iterator is freed on each of the three exits from this loop.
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
            // A repeated key replaces the value in place, so the later value wins at the first
            // key's position.
            dictionary.set(std::move(name), std::move(*converted));
        }
        std::free(iter);
        return dictionary;
    }
    // Library types with no PropertyList counterpart fail the whole read.
    default: setReason(error, "property list holds a value of unknown type"); return std::nullopt;
    }
}

// The nodes of the library's tree, dictionary keys included, up to `limit` + 1. Nodes deeper
// than the conversion goes are not visited: the conversion refuses them.
uint64_t countNodes(plist_t node, uint64_t limit, int depth = 0)
{
    // The node itself counts as one.
    uint64_t nodes = 1;
    // Children below the depth limit are not visited; convert refuses them anyway.
    if (depth >= kMaxPropertyListDepth) return nodes;
    if (plist_get_node_type(node) == PLIST_ARRAY) {
        const uint32_t size = plist_array_get_size(node);
        // Each child gets the remaining budget. With limit 3 and five scalar items, the count goes
        // 2, 3, 4; the loop stops at 4 and the result 4 exceeds the limit.
        for (uint32_t i = 0; i < size && nodes <= limit; ++i)
            nodes += countNodes(plist_array_get_item(node, i), limit - nodes, depth + 1);
    } else if (plist_get_node_type(node) == PLIST_DICT) {
        plist_dict_iter iter = nullptr;
        plist_dict_new_iter(node, &iter);
        for (plist_t value = nullptr; nodes <= limit;) {
            plist_dict_next_item(node, iter, nullptr, &value);
            if (!value) break;
            // The extra 1 counts the key node.
            nodes += 1 + countNodes(value, limit - nodes, depth + 1);
        }
        std::free(iter);
    }
    // The cap makes limit + 1 mean "too many", so callers test for > limit.
    return std::min(nodes, limit + 1);
}

// NUL is below 0x20, so it counts as unwritable too.
bool isUnwritable(unsigned char c) { return c < 0x20 && c != '\t' && c != '\n' && c != '\r'; }

// The bytes of the UTF-8 sequence that `lead` begins; 0 for a byte no sequence begins with
// (a continuation byte, an overlong two-byte lead, or past U+10FFFF).
size_t utf8Length(unsigned char lead)
{
    if (lead < 0x80) return 1;
    // 0xc0 and 0xc1 would encode only values below 0x80, so they begin nothing.
    if (lead < 0xc2) return 0;
    if (lead < 0xe0) return 2;
    if (lead < 0xf0) return 3;
    return lead < 0xf5 ? 4 : 0;
}

// Whether `text` is well-formed UTF-8 of characters XML allows: no overlong forms, surrogates,
// code points past U+10FFFF, nor U+FFFE and U+FFFF.
bool isXMLUTF8(std::string_view text)
{
    constexpr uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    for (size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const size_t length = utf8Length(lead);
        if (length == 0 || text.size() - at < length) return false;
        // The lead keeps its payload bits: for 0xC3 0xA9 the mask 0x1f leaves 3, and 3 << 6 | 0x29
        // gives U+00E9.
        uint32_t code = length == 1 ? lead : lead & (0x7fu >> length);
        for (size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            if ((next & 0xc0) != 0x80) return false;
            code = code << 6 | (next & 0x3fu);
        }
        // kLeast catches overlong forms: E0 80 80 decodes to 0, below 0x800, and is refused.
        if (code < kLeast[length] || code > 0x10ffff || (code >= 0xd800 && code < 0xe000) || code == 0xfffe ||
            code == 0xffff)
            return false;
        at += length;
    }
    return true;
}

std::string unwritableIn(std::string_view text)
{
    // The text has already been refused. The reasons are tried in order, and NUL comes first
    // because isUnwritable also matches it.
    if (text.find('\0') != std::string_view::npos) return "a NUL character";
    if (std::any_of(text.begin(), text.end(), isUnwritable)) return "a control character";
    return "bytes that are not UTF-8 text";
}

// The library's tree of `list`; null (with the reason) for what a file cannot hold.
PlistHandle toPlist(const PropertyList& list, int depth, std::string* error)
{
    if (depth > kMaxPropertyListDepth) {
        setReason(error, kPropertyListTooDeep);
        return nullptr;
    }
    switch (list.type()) {
    // integerValue gives a boolean's 1 or 0.
    case PropertyList::Type::Boolean: return PlistHandle(plist_new_bool(list.integerValue() != 0));
    // The library keeps 64 unsigned bits and writes them back as the signed value.
    case PropertyList::Type::Integer: return PlistHandle(plist_new_uint(static_cast<uint64_t>(list.integerValue())));
    case PropertyList::Type::Real: return PlistHandle(plist_new_real(list.doubleValue()));
    case PropertyList::Type::String:
        if (!propertyListFileCanHold(list.stringValue())) {
            setReason(error, "property list string holds " + unwritableIn(list.stringValue()));
            return nullptr;
        }
        // The check above rules out NUL, so the C string carries the whole text.
        return PlistHandle(plist_new_string(list.stringValue().c_str()));
    case PropertyList::Type::Data:
        // Data keeps any byte, NUL included, because the size is passed.
        return PlistHandle(plist_new_data(list.stringValue().data(), list.stringValue().size()));
    case PropertyList::Type::Date: {
        const double seconds = std::floor(list.dateValue());
        // The negated test also refuses NaN, which fails both comparisons.
        if (!(seconds >= INT32_MIN && seconds <= INT32_MAX)) {
            setReason(error, "property list date out of range");
            return nullptr;
        }
        const auto micro = static_cast<int32_t>(std::lround((list.dateValue() - seconds) * 1e6));
        // Rounding can reach a full second: 1.9999999 gives 1 and lround(999999.9) = 1000000,
        // clamped to 999999.
        return PlistHandle(plist_new_date(static_cast<int32_t>(seconds), std::min(micro, 999999)));
    }
    case PropertyList::Type::Array: {
        PlistHandle array(plist_new_array());
        for (const PropertyList& value : list.values()) {
            PlistHandle item = toPlist(value, depth + 1, error);
            if (!item) return nullptr;
            // release hands the item to the array; if a later item fails, the array's handle frees
            // the items added so far.
            plist_array_append_item(array.get(), item.release());
        }
        return array;
    }
    case PropertyList::Type::Dictionary: {
        PlistHandle dictionary(plist_new_dict());
        for (size_t i = 0; i < list.count(); ++i) {
            if (!propertyListFileCanHold(list.keys()[i])) {
                setReason(error, "property list key holds " + unwritableIn(list.keys()[i]));
                return nullptr;
            }
            PlistHandle item = toPlist(list.values()[i], depth + 1, error);
            if (!item) return nullptr;
            // The key was checked above before its C string is handed over.
            plist_dict_set_item(dictionary.get(), list.keys()[i].c_str(), item.release());
        }
        return dictionary;
    }
    }
    // Reached only for a type value outside the enum.
    return nullptr;
}

}  // namespace

std::optional<PropertyList> readPropertyListWithLibrary(const uint8_t* data, size_t size, std::string* error)
{
    // The scan runs on the raw bytes before the library parses them, so lists it refuses never
    // reach the library.
    const BinaryPropertyListScan binary(data, size);
    if (binary.hasStringWithNul()) {
        setReason(error, "property list string holds a NUL character");
        return std::nullopt;
    }
    // When the scan does not find the layout valid, its counts are not used, and only the count of
    // the library's tree below decides.
    if (binary.valid()) {
        const BinaryPropertyListScan::Tree tree =
            binary.expandedTree(kMaxPropertyListNodes, unsigned(kMaxPropertyListDepth));
        if (tree.tooDeep) {
            setReason(error, kPropertyListTooDeep);
            return std::nullopt;
        }
        if (tree.nodes > kMaxPropertyListNodes) {
            setReason(error, propertyListTooManyValues());
            return std::nullopt;
        }
    }
    plist_t root = nullptr;
    // From readPropertyList the size is at most kMaxPropertyListBytes, so the 32-bit cast keeps it
    // whole.
    plist_from_memory(reinterpret_cast<const char*>(data), static_cast<uint32_t>(size), &root);
    // Held before the null test so the tree is freed on every path, including after conversion,
    // which copies everything it keeps.
    const PlistHandle held(root);
    if (!root) {
        setReason(error, "not a property list");
        return std::nullopt;
    }
    // Counts the tree the library actually built, whatever the scan reported.
    if (countNodes(root, kMaxPropertyListNodes) > kMaxPropertyListNodes) {
        setReason(error, propertyListTooManyValues());
        return std::nullopt;
    }
    return convert(root, 0, error);
}

bool propertyListFileCanHold(std::string_view text)
{
    // Both tests are needed: isXMLUTF8 accepts control characters, since they are well-formed
    // UTF-8.
    return std::none_of(text.begin(), text.end(), isUnwritable) && isXMLUTF8(text);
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
    // A null buffer means the library produced nothing.
    if (!bytes) {
        setReason(error, "property list could not be written");
        return std::nullopt;
    }
    std::string out(bytes, length);
    if (format == PropertyListFormat::XML) {
        // Each buffer is freed with the function that matches its format, after it has been
        // copied.
        plist_to_xml_free(bytes);
    } else {
        plist_to_bin_free(bytes);
    }
    return out;
}

}  // namespace platform
