// Property lists (XML or binary) read into a small tree of values and written back, and the geometry strings
// ("{x, y}", "{{x, y}, {w, h}}") that such lists carry. The engine sees only this tree; the
// library that parses the files stays behind it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "PropertyListKeyIndex.h"

namespace platform {

class PropertyList {
public:
    enum class Type { Boolean, Integer, Real, String, Data, Date, Array, Dictionary };

    // An empty dictionary.
    PropertyList() = default;
    static PropertyList boolean(bool value);
    static PropertyList integer(int64_t value);
    static PropertyList real(double value);
    static PropertyList string(std::string value);
    static PropertyList data(std::string bytes);
    // Seconds since the reference date.
    static PropertyList date(double seconds);
    static PropertyList array();
    static PropertyList dictionary();

    Type type() const { return type_; }
    bool isNumber() const { return type_ == Type::Boolean || type_ == Type::Integer || type_ == Type::Real; }
    bool isString() const { return type_ == Type::String; }
    bool isArray() const { return type_ == Type::Array; }
    bool isDictionary() const { return type_ == Type::Dictionary; }

    // As the handheld's number and string objects answer: numbers convert, a string gives the
    // number its text starts with (0 when none), anything else 0.
    double doubleValue() const;
    // A value beyond the float range is an infinity of its sign, as the hardware would round
    // it (the plain conversion is undefined), so callers can refuse it as not finite.
    float floatValue() const;
    // Truncates reals; a real outside the 64-bit range saturates.
    int64_t integerValue() const;
    int intValue() const;
    // The text of a string, the bytes of data; empty otherwise.
    const std::string& stringValue() const { return text_; }
    // A date's seconds since the reference date (2001-01-01 UTC); 0 for other types.
    double dateValue() const { return type_ == Type::Date ? number_ : 0; }

    // Arrays: the items; dictionaries: the values in the order their keys came.
    size_t count() const { return values_.size(); }
    const std::vector<PropertyList>& values() const { return values_; }
    const std::vector<std::string>& keys() const { return keys_; }
    void append(PropertyList value);

    // Dictionaries only; null when absent.
    const PropertyList* find(std::string_view key) const;
    // Replaces the value of an existing key in place, otherwise appends.
    void set(std::string key, PropertyList value);
    // Removes a key and its value; false when absent.
    bool remove(std::string_view key);

private:
    explicit PropertyList(Type type) : type_(type) {}

    Type type_ = Type::Dictionary;
    double number_ = 0;
    int64_t integer_ = 0;
    std::string text_;
    std::vector<std::string> keys_;
    std::vector<PropertyList> values_;
    PropertyListKeyIndex keyIndex_;
};

// The largest property-list file read; larger ones are refused unread.
inline constexpr size_t kMaxPropertyListBytes = 64u << 20;
// The most values (dictionary keys included) a list may hold once every reference of a binary
// list is read as its own copy; a few kilobytes of references can stand for hundreds of millions.
// The largest real lists, sprite-frame lists of a thousand frames, hold about twelve thousand;
// at this limit the parsed tree and ours take about 50 MB together.
inline constexpr uint64_t kMaxPropertyListNodes = 1u << 18;

// XML or binary, told apart by the content. Nothing (with the reason in `error`) when the
// bytes are not a property list.
[[nodiscard]] std::optional<PropertyList> readPropertyList(const uint8_t* data, size_t size, std::string* error = nullptr);
[[nodiscard]] std::optional<PropertyList> readPropertyListFile(const std::string& path, std::string* error = nullptr);

enum class PropertyListFormat { XML, Binary };

// Whether a string or key can go into a property-list file: a NUL character ends the library's
// strings, and XML, the form the game writes, has no place for the other control characters
// but tab and the line ends, nor for bytes that are not UTF-8 text (a list holding one would
// not read back).
bool propertyListFileCanHold(std::string_view text);

// The bytes of a property-list file holding `list`. Nothing (with the reason in `error`) for
// what a file cannot hold: a string or key that propertyListFileCanHold refuses, a date
// outside the file's range.
std::optional<std::string> writePropertyList(const PropertyList& list, PropertyListFormat format,
                                             std::string* error = nullptr);

// The geometry strings read as the handheld reads them: the numbers in order, whatever
// braces and commas stand between them; missing numbers are 0.
std::array<float, 2> pointFromString(std::string_view text);
std::array<float, 2> sizeFromString(std::string_view text);
std::array<float, 4> rectFromString(std::string_view text);

}  // namespace platform
