// A file the program reads by its path (a picture, a property list, a sound, the engine's
// content, a settings file), opened one way for every reader: regular files only, and without
// blocking, so that a FIFO, a folder or a device put in a file's place is refused at once
// instead of holding the main thread until a writer comes or being read as a file.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Owns the open descriptor; closes it when it goes.
class RegularFile {
public:
    // The regular file at `path`, open for reading at its start. Empty, with the reason in
    // *error, when the path is empty, absent or not permitted (errno says which), or names no
    // regular file (a folder, a FIFO, a device). A link is followed to what it names.
    [[nodiscard]] static RegularFile open(const std::string& path, std::string* error = nullptr);

    RegularFile() = default;
    ~RegularFile();
    RegularFile(RegularFile&& other) noexcept;
    RegularFile& operator=(RegularFile&& other) noexcept;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    explicit operator bool() const { return fd_ >= 0; }
    int descriptor() const { return fd_; }
    // The size when it was opened.
    uint64_t size() const { return size_; }
    // Hands the descriptor to a new owner (a library that closes it) and leaves this empty.
    int release();

private:
    RegularFile(int fd, uint64_t size) : fd_(fd), size_(size) {}

    int fd_ = -1;
    uint64_t size_ = 0;
};

}  // namespace platform
