/*
 * Reads a regular file whole through RegularFile: the size is checked against maxBytes before the
 * buffer is sized, then read loops until the buffer is full.
 */
#include "WholeFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <vector>

#include "RegularFile.h"

namespace platform {

template <class Bytes>
FileRead readWholeFile(const std::string& path, size_t maxBytes, Bytes& out)
{
    out.clear();
    const RegularFile file = RegularFile::open(path);
    if (!file) return FileRead::kCannotOpen;
    if (file.size() > maxBytes) return FileRead::kTooLarge;
    out.resize(static_cast<size_t>(file.size()));
    size_t done = 0;
    while (done < out.size()) {
        const ssize_t n = ::read(file.descriptor(), reinterpret_cast<char*>(out.data()) + done, out.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A zero read is an end before the size taken at open, as when the file shrank; that and
        // any error other than EINTR give kCannotRead.
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    if (done == out.size()) return FileRead::kOK;
    out.clear();
    return FileRead::kCannotRead;
}

template FileRead readWholeFile(const std::string&, size_t, std::string&);
template FileRead readWholeFile(const std::string&, size_t, std::vector<uint8_t>&);

}  // namespace platform
