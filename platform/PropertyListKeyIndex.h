// Where each key of a property-list dictionary stands, found by the key's text, so that
// setting or finding a key does not compare it with every other. The keys themselves stay in
// the dictionary, in the order they came.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

class PropertyListKeyIndex {
public:
    static constexpr size_t kAbsent = SIZE_MAX;

    PropertyListKeyIndex() = default;
    PropertyListKeyIndex(const PropertyListKeyIndex& other);
    PropertyListKeyIndex& operator=(const PropertyListKeyIndex& other);
    PropertyListKeyIndex(PropertyListKeyIndex&&) noexcept = default;
    PropertyListKeyIndex& operator=(PropertyListKeyIndex&&) noexcept = default;
    ~PropertyListKeyIndex() = default;

    // The position of `key` among `keys`, kAbsent when it is not there.
    size_t find(const std::vector<std::string>& keys, std::string_view key) const;
    // `keys` has just gained its last key.
    void added(const std::vector<std::string>& keys);
    // `keys` has just lost a key: the positions after it moved.
    void removed(const std::vector<std::string>& keys);

private:
    // Most dictionaries hold a handful of keys: below this many they are scanned and keep no
    // index, which would cost more memory than it saves time.
    static constexpr size_t kIndexedFrom = 16;
    // Positions by the hash of the key's text; keys sharing a hash are told apart by comparing.
    using Positions = std::unordered_multimap<size_t, size_t>;

    void rebuild(const std::vector<std::string>& keys);

    std::unique_ptr<Positions> positions_;
};

}  // namespace platform
