#include "RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace platform {

RegularFile RegularFile::open(const std::string& path, std::string* error)
{
    auto refuse = [error](const char* reason) {
        if (error) *error = reason;
        return RegularFile();
    };
    if (path.empty()) {
        errno = ENOENT;
        return refuse("no file named");
    }
    // Without O_NONBLOCK, opening a FIFO waits for a writer, for ever if none comes.
    RegularFile file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC), 0);
    if (!file) return refuse(std::strerror(errno));
    struct stat info {};
    if (::fstat(file.fd_, &info) != 0) return refuse(std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return refuse("not a regular file (a folder, a FIFO or a device)");
    file.size_ = static_cast<uint64_t>(info.st_size);
    // Reads of a regular file never wait anyway, but the libraries the descriptor is handed to
    // get an ordinary one, with nothing left of the open's precaution.
    const int flags = ::fcntl(file.fd_, F_GETFL);
    if (flags != -1) ::fcntl(file.fd_, F_SETFL, flags & ~O_NONBLOCK);
    return file;
}

RegularFile::~RegularFile()
{
    if (fd_ >= 0) ::close(fd_);
}

RegularFile::RegularFile(RegularFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), size_(std::exchange(other.size_, 0))
{
}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

int RegularFile::release()
{
    size_ = 0;
    return std::exchange(fd_, -1);
}

}  // namespace platform
