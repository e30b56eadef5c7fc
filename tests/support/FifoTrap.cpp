#include "FifoTrap.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

namespace testsupport {

FifoTrap::FifoTrap(std::string path, double seconds) : path_(std::move(path))
{
    made_ = ::mkfifo(path_.c_str(), 0644) == 0;
    if (made_) watcher_ = std::thread([this, seconds] { watch(seconds); });
}

FifoTrap::~FifoTrap() { (void)caughtAWaitingReader(); }

bool FifoTrap::caughtAWaitingReader()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (watcher_.joinable()) watcher_.join();
    return caught_;
}

bool FifoTrap::stillInPlace() const
{
    struct stat info {};
    return ::lstat(path_.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
}

void FifoTrap::watch(double seconds)
{
    std::unique_lock<std::mutex> lock(mutex_);
    const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    if (wake_.wait_until(lock, limit, [this] { return stopping_; })) return;
    // Past the limit: a non-blocking open for writing succeeds only while a reader has it open.
    // Every reader that comes to wait is let go, so that each of a test's calls fails alone.
    while (!stopping_) {
        const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            ::close(fd);
            caught_ = true;
        }
        wake_.wait_for(lock, std::chrono::milliseconds(20), [this] { return stopping_; });
    }
}

}  // namespace testsupport
