// Whole files read into memory, checked before anything is allocated for them: every reader of
// pictures, property lists and the engine's content files goes through this one function.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

// What reading a whole file came to; the reader that asked logs it in its own words.
enum class FileRead {
    kOK,
    // Absent, not permitted, or no regular file (a folder, a FIFO, a device).
    kCannotOpen,
    // Larger than the reader accepts: refused unread.
    kTooLarge,
    kCannotRead,
};

// The bytes of the regular file at `path` into `out` (a std::string or a std::vector<uint8_t>;
// emptied unless the result is kOK). Opened without blocking, so a FIFO in a file's place is
// refused instead of waiting for a writer (see RegularFile.h); a file over `maxBytes` is refused
// from its size.
template <class Bytes>
FileRead readWholeFile(const std::string& path, size_t maxBytes, Bytes& out);

}  // namespace platform
