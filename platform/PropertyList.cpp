#include "PropertyList.h"

#include <plist/plist.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

#include "PropertyListLibraryReader.h"
#include "PropertyListLimits.h"
#include "PropertyListXMLReader.h"
#include "WholeFile.h"

namespace platform {

namespace {

void setError(std::string* error, const std::string& text)
{
    if (error) *error = text;
}

struct PlistFree {
    void operator()(plist_t node) const { plist_free(node); }
};
using PlistHandle = std::unique_ptr<void, PlistFree>;

bool isUnwritable(unsigned char c) { return c < 0x20 && c != '\t' && c != '\n' && c != '\r'; }

// The bytes of the UTF-8 sequence that `lead` begins; 0 for a byte no sequence begins with
// (a continuation byte, an overlong two-byte lead, or past U+10FFFF).
size_t utf8Length(unsigned char lead)
{
    if (lead < 0x80) return 1;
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
        uint32_t code = length == 1 ? lead : lead & (0x7fu >> length);
        for (size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            if ((next & 0xc0) != 0x80) return false;
            code = code << 6 | (next & 0x3fu);
        }
        if (code < kLeast[length] || code > 0x10ffff || (code >= 0xd800 && code < 0xe000) || code == 0xfffe ||
            code == 0xffff)
            return false;
        at += length;
    }
    return true;
}

std::string unwritableIn(std::string_view text)
{
    if (text.find('\0') != std::string_view::npos) return "a NUL character";
    if (std::any_of(text.begin(), text.end(), isUnwritable)) return "a control character";
    return "bytes that are not UTF-8 text";
}

// The library's tree of `list`; null (with the reason) for what a file cannot hold.
PlistHandle toPlist(const PropertyList& list, int depth, std::string* error)
{
    if (depth > kMaxPropertyListDepth) {
        setError(error, kPropertyListTooDeep);
        return nullptr;
    }
    switch (list.type()) {
    case PropertyList::Type::Boolean: return PlistHandle(plist_new_bool(list.integerValue() != 0));
    // The library keeps 64 unsigned bits and writes them back as the signed value.
    case PropertyList::Type::Integer: return PlistHandle(plist_new_uint(static_cast<uint64_t>(list.integerValue())));
    case PropertyList::Type::Real: return PlistHandle(plist_new_real(list.doubleValue()));
    case PropertyList::Type::String:
        if (!propertyListFileCanHold(list.stringValue())) {
            setError(error, "property list string holds " + unwritableIn(list.stringValue()));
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
            if (!propertyListFileCanHold(list.keys()[i])) {
                setError(error, "property list key holds " + unwritableIn(list.keys()[i]));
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
    // Binary lists start with the format's name, as the library tells them apart; it reads
    // nothing shorter than that name in either form.
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (size < 8) {
        setError(error, "not a property list");
        return std::nullopt;
    }
    if (bytes.starts_with("bplist00")) return readPropertyListWithLibrary(data, size, error);
    return PropertyListXMLReader::read(bytes, error);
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

bool propertyListFileCanHold(std::string_view text)
{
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
