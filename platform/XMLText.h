// An XML document's characters as markup is looked for in them, in whichever of the encodings
// the parser reads the document is in: UTF-8 and the one-byte encodings (ISO-8859-1,
// US-ASCII) a byte a unit, UTF-16 two bytes a unit in the byte order the parser finds. Markup
// is ASCII, and no unit of a character outside ASCII looks like an ASCII one (UTF-8's bytes of
// one are all above 0x7F, and a UTF-16 unit is ASCII only with its high byte 0), so what is
// found here is what the parser reads. Positions and lengths are in bytes of the document as
// given, and positions lie on a unit's first byte.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

class XMLText {
public:
    static constexpr size_t npos = std::string_view::npos;

    explicit XMLText(std::string_view document);

    size_t size() const { return bytes_.size(); }
    // Bytes a unit: 1, or 2 in UTF-16.
    size_t unit() const { return unit_; }

    // The ASCII character whose unit starts at `at`; 0 for any other unit, and past the end.
    char operator[](size_t at) const;
    bool startsWith(std::string_view ascii, size_t at) const;
    // Where the next `c`, or the next whole `ascii` ending by `before`, starts at or after
    // `from`; npos when there is none.
    size_t find(char c, size_t from) const;
    size_t find(std::string_view ascii, size_t from, size_t before = npos) const;
    // The line `at` lies on, counting from 1.
    size_t lineAt(size_t at) const;

private:
    std::string_view bytes_;
    size_t unit_ = 1;
    size_t low_ = 0;  // where in a unit its low byte lies: 1 in big-endian UTF-16
};

}  // namespace platform
