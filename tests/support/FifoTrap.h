// A FIFO put where a program expects a file. A reader that opens it the ordinary way waits for
// a writer that never comes; so that such a fault fails its test instead of hanging the run,
// the trap looks for waiting readers once a time limit has passed and, finding one, opens the
// FIFO for writing and closes it again, which hands that reader an end of file.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace testsupport {

class FifoTrap {
public:
    // Makes the FIFO at `path` (its folder must exist) and starts watching it.
    FifoTrap(std::string path, double seconds);
    // Stops watching.
    ~FifoTrap();
    FifoTrap(const FifoTrap&) = delete;
    FifoTrap& operator=(const FifoTrap&) = delete;

    bool made() const { return made_; }
    // Stops watching and tells whether a reader was found waiting on the FIFO.
    bool caughtAWaitingReader();
    // Whether the FIFO is still at its path.
    bool stillInPlace() const;

private:
    void watch(double seconds);

    std::string path_;
    bool made_ = false;
    bool caught_ = false;
    bool stopping_ = false;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::thread watcher_;
};

}  // namespace testsupport
