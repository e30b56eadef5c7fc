/*
 * Keeps settings as one PropertyList in memory, loaded from the DataFile at construction. The
 * setters funnel through store, which refuses what the file cannot hold and marks the store dirty;
 * synchronize writes only when dirty. The typed getters read objectForKey and convert strings and
 * numbers by the rules of the helpers below.
 */
#include "UserDefaults.h"

#include <cstdio>
#include <cstdlib>

#include "Log.h"

namespace platform {

namespace {

constexpr const char* kFileName = "defaults.plist";
constexpr const char* kWhat = "User defaults";

std::unique_ptr<UserDefaults>& sharedStore()
{
    // Held by pointer so purge can drop it and the next standardUserDefaults reads the file
    // afresh.
    static std::unique_ptr<UserDefaults> store;
    return store;
}

// The text after blanks, one sign and leading zeros, where a string's truth is read.
bool stringIsTrue(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    while (i < text.size() && text[i] == '0') ++i;
    // Examples: "  -007" reaches '7' and is true; "000" and "" reach the end and are false; "NO"
    // and "0x1" stop at 'N' or 'x' and are false.
    if (i == text.size()) return false;
    const char c = text[i];
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

// The leading decimal number of a string, saturating at the 64-bit limits.
int64_t stringInteger(const std::string& text)
{
    // strtoll skips leading blanks, reads "12abc" as 12, gives 0 with no digits, and saturates at
    // LLONG_MAX or LLONG_MIN on overflow.
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    return static_cast<int64_t>(value);
}

}  // namespace

UserDefaults::UserDefaults(std::string folder)
    : file_(std::move(folder), kFileName, kWhat), values_(file_.load())
{
}

UserDefaults& UserDefaults::standardUserDefaults()
{
    auto& store = sharedStore();
    if (!store) store = std::make_unique<UserDefaults>(dataFolder());
    return *store;
}

void UserDefaults::purgeStandardUserDefaults() { sharedStore().reset(); }

const PropertyList* UserDefaults::objectForKey(std::string_view key) const { return values_.find(key); }

bool UserDefaults::boolForKey(std::string_view key) const
{
    const PropertyList* value = objectForKey(key);
    if (!value) return false;
    if (value->isString()) return stringIsTrue(value->stringValue());
    // Values that are neither string nor number read as false.
    return value->isNumber() && value->doubleValue() != 0;
}

int64_t UserDefaults::integerForKey(std::string_view key) const
{
    const PropertyList* value = objectForKey(key);
    if (!value) return 0;
    if (value->isString()) return stringInteger(value->stringValue());
    return value->isNumber() ? value->integerValue() : 0;
}

double UserDefaults::doubleForKey(std::string_view key) const
{
    const PropertyList* value = objectForKey(key);
    if (!value || !(value->isString() || value->isNumber())) return 0;
    return value->doubleValue();
}

std::string UserDefaults::stringForKey(std::string_view key) const
{
    const PropertyList* value = objectForKey(key);
    if (!value) return {};
    switch (value->type()) {
    case PropertyList::Type::String: return value->stringValue();
    case PropertyList::Type::Boolean:
    // A Boolean takes the Integer branch and is written from integerValue.
    case PropertyList::Type::Integer: return std::to_string(value->integerValue());
    case PropertyList::Type::Real: {
        char text[32];
        // Seventeen significant digits give back the same double when read: 0.1 prints as
        // 0.10000000000000001.
        std::snprintf(text, sizeof text, "%.17g", value->doubleValue());
        return text;
    }
    // Any other type reads as an empty string.
    default: return {};
    }
}

void UserDefaults::store(std::string_view key, PropertyList value)
{
    // What cannot go into the file is refused; taking it would make every later flush fail.
    if (!propertyListFileCanHold(key) || !propertyListFileCanHold(value.stringValue())) {
        logLine("%s: a key or string a settings file cannot hold (a NUL or control character, or bytes that are not UTF-8) is not stored", kWhat);
        return;
    }
    // Marking the store dirty is what makes the next synchronize write.
    values_.set(std::string(key), std::move(value));
    dirty_ = true;
}

void UserDefaults::setObject(std::string_view key, std::string value) { store(key, PropertyList::string(std::move(value))); }
void UserDefaults::setInteger(std::string_view key, int64_t value) { store(key, PropertyList::integer(value)); }
void UserDefaults::setBool(std::string_view key, bool value) { store(key, PropertyList::boolean(value)); }
void UserDefaults::setDouble(std::string_view key, double value) { store(key, PropertyList::real(value)); }

void UserDefaults::removeObjectForKey(std::string_view key)
{
    // Removing an absent key leaves the store clean, so no needless write follows.
    if (values_.remove(key)) dirty_ = true;
}

bool UserDefaults::synchronize()
{
    if (!dirty_) return true;
    // dirty_ stays set after a failed save, so the next synchronize tries again.
    if (!file_.save(values_)) return false;
    dirty_ = false;
    return true;
}

}  // namespace platform
