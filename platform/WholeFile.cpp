#include "WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <vector>

namespace platform {

template <class Bytes>
FileRead readWholeFile(const std::string& path, size_t maxBytes, Bytes& out)
{
    out.clear();
    const int fd = path.empty() ? -1 : ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return FileRead::kCannotOpen;
    struct Descriptor {
        int fd;
        ~Descriptor() { ::close(fd); }
    } opened{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return FileRead::kCannotOpen;
    if (static_cast<uint64_t>(info.st_size) > maxBytes) return FileRead::kTooLarge;
    out.resize(static_cast<size_t>(info.st_size));
    size_t done = 0;
    while (done < out.size()) {
        const ssize_t n = ::read(fd, reinterpret_cast<char*>(out.data()) + done, out.size() - done);
        if (n < 0 && errno == EINTR) continue;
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
