/*
 * Keeps an optional hash multimap from key hash to position beside a dictionary's key vector.
 * Without it, find scans the keys in order; with it, find compares only the keys whose hash
 * matches. The dictionary reports each append and removal so the map follows the vector.
 */
#include "PropertyListKeyIndex.h"

#include <functional>

namespace platform {

namespace {

size_t hashOf(std::string_view key) { return std::hash<std::string_view>{}(key); }

}  // namespace

PropertyListKeyIndex::PropertyListKeyIndex(const PropertyListKeyIndex& other)
    : positions_(other.positions_ ? std::make_unique<Positions>(*other.positions_) : nullptr)
{
}

PropertyListKeyIndex& PropertyListKeyIndex::operator=(const PropertyListKeyIndex& other)
{
    if (this != &other) positions_ = other.positions_ ? std::make_unique<Positions>(*other.positions_) : nullptr;
    return *this;
}

size_t PropertyListKeyIndex::find(const std::vector<std::string>& keys, std::string_view key) const
{
    if (!positions_) {
        for (size_t i = 0; i < keys.size(); ++i)
            if (keys[i] == key) return i;
        return kAbsent;
    }
    const auto [first, last] = positions_->equal_range(hashOf(key));
    for (auto at = first; at != last; ++at)
        if (keys[at->second] == key) return at->second;
    return kAbsent;
}

void PropertyListKeyIndex::added(const std::vector<std::string>& keys)
{
    if (positions_) {
        // Once indexed, an append adds only the new last position.
        positions_->emplace(hashOf(keys.back()), keys.size() - 1);
    } else if (keys.size() >= kIndexedFrom) {
        rebuild(keys);
    }
}

void PropertyListKeyIndex::removed(const std::vector<std::string>& keys)
{
    // Removal shifts later positions, so the map is rebuilt whole, or dropped below kIndexedFrom:
    // removing one of 16 keys leaves 15 and no index.
    if (keys.size() < kIndexedFrom) {
        positions_.reset();
    } else {
        rebuild(keys);
    }
}

void PropertyListKeyIndex::rebuild(const std::vector<std::string>& keys)
{
    auto positions = std::make_unique<Positions>();
    positions->reserve(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) positions->emplace(hashOf(keys[i]), i);
    positions_ = std::move(positions);
}

}  // namespace platform
