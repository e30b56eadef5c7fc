#include "XMLText.h"

#include <algorithm>
#include <cstring>

namespace platform {

// As the parser tells UTF-16 from the rest, by the first two bytes: a byte-order mark, else a
// zero byte (a document starts with an ASCII character, whose high byte that is). An encoding
// declared in the document cannot change the width: the parser refuses a declaration that does.
XMLText::XMLText(std::string_view document) : bytes_(document)
{
    if (document.size() < 2) return;
    const auto first = static_cast<unsigned char>(document[0]);
    const auto second = static_cast<unsigned char>(document[1]);
    if ((first == 0xFE && second == 0xFF) || first == 0) {
        unit_ = 2;
        low_ = 1;
    } else if ((first == 0xFF && second == 0xFE) || second == 0) {
        unit_ = 2;
    }
}

char XMLText::operator[](size_t at) const
{
    if (at >= size() || size() - at < unit_) return 0;
    if (unit_ == 1) return bytes_[at];
    return bytes_[at + 1 - low_] == 0 ? bytes_[at + low_] : 0;
}

bool XMLText::startsWith(std::string_view ascii, size_t at) const
{
    if (unit_ == 1) return at <= size() && bytes_.substr(at).starts_with(ascii);
    for (size_t i = 0; i < ascii.size(); ++i)
        if ((*this)[at + i * 2] != ascii[i]) return false;
    return true;
}

size_t XMLText::find(char c, size_t from) const
{
    if (unit_ == 1) return bytes_.find(c, from);
    // The character's byte, then whether it is a unit's low byte with a zero high byte.
    for (size_t at = from + low_; at < size();) {
        const void* hit = std::memchr(bytes_.data() + at, c, size() - at);
        if (!hit) return npos;
        const size_t found = size_t(static_cast<const char*>(hit) - bytes_.data());
        const size_t start = found - low_;
        if ((start & 1) == 0 && (*this)[start] == c) return start;
        at = found + 1;
    }
    return npos;
}

size_t XMLText::find(std::string_view ascii, size_t from, size_t before) const
{
    before = std::min(before, size());
    if (unit_ == 1) return bytes_.substr(0, before).find(ascii, from);
    for (size_t at = find(ascii[0], from); at != npos; at = find(ascii[0], at + 2)) {
        if (before - std::min(before, at) < ascii.size() * 2) return npos;
        if (startsWith(ascii, at)) return at;
    }
    return npos;
}

size_t XMLText::lineAt(size_t at) const
{
    at = std::min(at, size());
    if (unit_ == 1) return size_t(std::count(bytes_.begin(), bytes_.begin() + std::ptrdiff_t(at), '\n')) + 1;
    size_t line = 1;
    for (size_t end = find('\n', 0); end < at; end = find('\n', end + 2)) ++line;
    return line;
}

}  // namespace platform
