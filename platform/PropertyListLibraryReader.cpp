/*
 * Reads a property list through the parsing library and turns the library's tree into PropertyList
 * values. First a scan of the raw bytes refuses strings that hold NUL, and it refuses binary lists
 * whose expanded tree would nest or grow past the limits. Then the library parses the bytes, its
 * tree is counted against the node limit, and convert walks the tree recursively. The tree is
 * freed by a unique_ptr on every return. Each dictionary iterator is freed with free on each way
 * out of its loop.
 */
#include "PropertyListLibraryReader.h"

#include <plist/plist.h>

#include <algorithm>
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

// Deleter that lets a unique_ptr free the library's whole tree, whichever return is taken.
struct LibraryTreeFree {
    void operator()(plist_t node) const { plist_free(node); }
};

// The top node is at depth 0, so depth 256 still converts and 257 is refused. A failed child makes
// every caller above it return nothing, and the first reason set stays in `error`.
std::optional<PropertyList> convert(plist_t node, int depth, std::string* error)
{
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
        return PropertyList::integer(static_cast<int64_t>(value));
    }
    // A UID becomes a plain integer, so after reading it cannot be told apart from an integer.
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
        // The string is copied with the library's own length, and a null pointer gives an empty
        // string.
        uint64_t length = 0;
        const char* text = plist_get_string_ptr(node, &length);
        return PropertyList::string(text ? std::string(text, length) : std::string());
    }
    case PLIST_DATA: {
        char* bytes = nullptr;
        uint64_t length = 0;
        // The library allocates the bytes it hands back, so they are copied and then freed here.
        plist_get_data_val(node, &bytes, &length);
        std::string copy = bytes ? std::string(bytes, length) : std::string();
        std::free(bytes);
        return PropertyList::data(std::move(copy));
    }
    case PLIST_DATE: {
        int32_t seconds = 0, microseconds = 0;
        plist_get_date_val(node, &seconds, &microseconds);
        // Microseconds become the fraction of a second: 10 seconds and 500000 microseconds give
        // 10.5.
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
                setReason(error, "property list dictionary has a key that is not a string");
                // The iterator is allocated by the library and must be freed on each exit,
                // including this early one.
                std::free(iter);
                return std::nullopt;
            }
            char* key = nullptr;
            plist_get_key_val(keyNode, &key);
            // A key with no text becomes the empty name.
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
    default: setReason(error, "property list holds a value of unknown type"); return std::nullopt;
    }
}

// The nodes of the library's tree, dictionary keys included, up to `limit` + 1. Nodes deeper
// than the conversion goes are not visited: the conversion refuses them.
uint64_t countNodes(plist_t node, uint64_t limit, int depth = 0)
{
    // The node counts itself. Each child gets the remaining budget, limit - nodes, which never
    // goes negative because the loops run only while nodes <= limit.
    uint64_t nodes = 1;
    // A node at the depth limit is counted without visiting its children, since convert refuses
    // anything below it anyway.
    if (depth >= kMaxPropertyListDepth) return nodes;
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
            // Each entry counts 1 for its key plus its value's subtree.
            nodes += 1 + countNodes(value, limit - nodes, depth + 1);
        }
        std::free(iter);
    }
    // A subtree over its budget reports just limit + 1. For example, with limit 3 and an array of
    // five scalars, the loop stops at 4 and returns 4.
    return std::min(nodes, limit + 1);
}

}  // namespace

std::optional<PropertyList> readPropertyListWithLibrary(const uint8_t* data, size_t size, std::string* error)
{
    const BinaryPropertyListScan binary(data, size);
    // Strings holding NUL are refused before the library ever sees the bytes.
    if (binary.hasStringWithNul()) {
        setReason(error, "property list string holds a NUL character");
        return std::nullopt;
    }
    // Depth and size are checked here only for bytes the scan takes as a valid binary list.
    // Anything else goes straight to the library and is checked by countNodes afterwards.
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
    plist_from_memory(reinterpret_cast<const char*>(data), static_cast<uint32_t>(size), &root);
    const std::unique_ptr<void, LibraryTreeFree> held(root);
    if (!root) {
        setReason(error, "not a property list");
        return std::nullopt;
    }
    // The count after parsing covers lists the scan did not check, such as XML.
    if (countNodes(root, kMaxPropertyListNodes) > kMaxPropertyListNodes) {
        setReason(error, propertyListTooManyValues());
        return std::nullopt;
    }
    return convert(root, 0, error);
}

}  // namespace platform
