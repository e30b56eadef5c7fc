// Opens links in the system browser: `xdg-open` started with `posix_spawnp`, the URL as its one
// argument (never through a shell). Only `http` and `https` URLs with a host are opened, at
// most 2,048 bytes long, without control characters or spaces, and at most one a second;
// anything else is refused with a log line and a false result.
//
// The opener does not wait on the browser. Each child is reaped by a small thread that waits
// on that child's process id alone, so no SIGCHLD handler is installed and other children of
// the program are never reaped by mistake (when SIGCHLD is ignored the system reaps it and
// the wait simply ends).
//
// Main thread; the reaping threads touch only the count of children not yet reaped.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "Clock.h"

namespace platform {

class URLOpener {
public:
    static constexpr size_t kMaxURLBytes = 2048;
    static constexpr double kMinInterval = 1.0;  // seconds between two links

    // Times links by `clock` (the platform clock when null; not owned).
    explicit URLOpener(Clock* clock = nullptr) : clock_(clock) {}

    // The game's opener, on the platform clock.
    static URLOpener& shared();

    // Whether `url` is one the opener would open; otherwise `reason` says why.
    static bool isOpenableURL(std::string_view url, std::string* reason = nullptr);

    // Starts the browser on `url` and returns at once: true when `xdg-open` was started.
    bool openURL(std::string_view url);

    // Children started and not yet reaped.
    int childrenRunning() const { return running_->load(); }

private:
    double now() const;

    Clock* clock_;
    bool opened_ = false;
    double lastOpen_ = 0;
    // Shared with the reaping threads, which may outlive a test's opener.
    std::shared_ptr<std::atomic<int>> running_ = std::make_shared<std::atomic<int>>(0);
};

}  // namespace platform
