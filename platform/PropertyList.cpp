/*
 * Builds and reads the values of the property-list tree. Each factory sets a type and fills only
 * the fields that type uses, and the conversions answer for every type. Dictionary edits keep
 * keys_, values_ and keyIndex_ in step, so a key's position is its value's position. Reading
 * refuses empty, oversized and too-short input, then picks the binary or the XML reader by the
 * leading bytes; the file reader applies the same size limit before reading.
 */
#include "PropertyList.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "PropertyListLibrary.h"
#include "PropertyListXMLReader.h"
#include "WholeFile.h"

namespace platform {

namespace {

void setError(std::string* error, const std::string& text)
{
    // The error pointer is optional: null means the caller does not want the reason.
    if (error) *error = text;
}

// Reads up to N numbers in order, skipping whatever is not a number.
template <size_t N>
std::array<float, N> numbersFromString(std::string_view text)
{
    // Slots no number reaches stay 0, so "{5}" read as a point gives {5, 0}.
    std::array<float, N> out{};
    const std::string copy(text);  // strtof needs the terminator
    const char* p = copy.c_str();
    for (size_t i = 0; i < N && *p;) {
        char* end = nullptr;
        // strtof skips leading spaces and takes a sign, so ", -2" yields -2 once the comma has
        // been skipped.
        const float value = std::strtof(p, &end);
        if (end != p) {
            out[i++] = value;
            p = end;
        } else {
            // A byte that begins no number, such as a brace or comma, is stepped over one at a
            // time: "{{1, 2}, {3, 4}}" gives 1, 2, 3, 4.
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
    // A boolean fills both integer_ and number_, so integerValue and doubleValue both answer 1 or
    // 0.
    v.number_ = v.integer_;
    return v;
}

PropertyList PropertyList::integer(int64_t value)
{
    PropertyList v(Type::Integer);
    v.integer_ = value;
    // number_ is filled too, so doubleValue needs no type test; past 2^53 it loses precision,
    // while integerValue still reads integer_ exactly.
    v.number_ = static_cast<double>(value);
    return v;
}

PropertyList PropertyList::real(double value)
{
    PropertyList v(Type::Real);
    // integer_ stays 0 for reals; integerValue converts number_ instead.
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
    // Bytes share text_ with strings, so stringValue hands them back.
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
    // Dates are not numbers here, so they also give 0.
    return 0;
}

float PropertyList::floatValue() const
{
    const double value = doubleValue();
    // For example, a string holding "1e39" gives +infinity rather than an undefined conversion.
    if (value > FLT_MAX) return std::numeric_limits<float>::infinity();
    if (value < -FLT_MAX) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

int64_t PropertyList::integerValue() const
{
    // Only these two types hold an exact integer; reals, strings and everything else go through
    // doubleValue.
    if (type_ == Type::Boolean || type_ == Type::Integer) return integer_;
    const double value = doubleValue();
    // NaN compares false with both bounds below, so it has to be caught first.
    if (std::isnan(value)) return 0;
    // Saturate: converting an out-of-range double is undefined.
    if (value >= 9.2233720368547758e18) return INT64_MAX;
    if (value <= -9.2233720368547758e18) return INT64_MIN;
    // Inside the bounds the cast truncates toward zero: 3.9 gives 3 and -3.9 gives -3.
    return static_cast<int64_t>(value);
}

int PropertyList::intValue() const
{
    const int64_t value = integerValue();
    // For example, 5e9 clamps to INT32_MAX.
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int>(value);
}

// There is no type check; the caller appends only to arrays.
void PropertyList::append(PropertyList value) { values_.push_back(std::move(value)); }

const PropertyList* PropertyList::find(std::string_view key) const
{
    const size_t at = keyIndex_.find(keys_, key);
    return at == PropertyListKeyIndex::kAbsent ? nullptr : &values_[at];
}

void PropertyList::set(std::string key, PropertyList value)
{
    // An existing key keeps its position, so dictionary order is the order in which keys were
    // first set.
    if (const size_t at = keyIndex_.find(keys_, key); at != PropertyListKeyIndex::kAbsent) {
        values_[at] = std::move(value);
        return;
    }
    keys_.push_back(std::move(key));
    values_.push_back(std::move(value));
    // The index is told after both pushes, because it reads the new last key and the new size.
    keyIndex_.added(keys_);
}

bool PropertyList::remove(std::string_view key)
{
    const size_t at = keyIndex_.find(keys_, key);
    if (at == PropertyListKeyIndex::kAbsent) return false;
    keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(at));
    values_.erase(values_.begin() + static_cast<std::ptrdiff_t>(at));
    // The erasures shift every later position, so the index is told only after both vectors have
    // changed.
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
    // Binary lists start with the format's name, as the library tells them apart; it reads
    // nothing shorter than that name in either form.
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (size < 8) {
        setError(error, "not a property list");
        return std::nullopt;
    }
    // Any other header, including another binary version, goes to the XML reader.
    if (bytes.starts_with("bplist00")) return readPropertyListWithLibrary(data, size, error);
    return PropertyListXMLReader::read(bytes, error);
}

std::optional<PropertyList> readPropertyListFile(const std::string& path, std::string* error)
{
    std::vector<uint8_t> bytes;
    // The same byte limit is passed on, so oversized files are refused before they are read; only
    // kOK returns a list.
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

std::array<float, 2> pointFromString(std::string_view text) { return numbersFromString<2>(text); }
std::array<float, 2> sizeFromString(std::string_view text) { return numbersFromString<2>(text); }
// Points and sizes read alike; a rect is the first four numbers in order.
std::array<float, 4> rectFromString(std::string_view text) { return numbersFromString<4>(text); }

}  // namespace platform
