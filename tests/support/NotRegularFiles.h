// Things other than a regular file, each named by its absolute path, for tests that a reader
// refuses them at once: a FIFO (watched by a FifoTrap, so that a reader that waits on it fails
// its test instead of hanging the run), a folder, a device, and a link to a device.
#pragma once

#include <string>
#include <vector>

#include "support/FifoTrap.h"

namespace testsupport {

class NotRegularFiles {
public:
    struct Thing {
        const char* kind;
        std::string path;
    };

    // Made in `folder`, with names ending in `extension` (".wav"); the device is /dev/zero.
    NotRegularFiles(const std::string& folder, const std::string& extension, double fifoSeconds = 2);

    bool made() const { return made_; }
    const std::vector<Thing>& things() const { return things_; }
    // Stops watching the FIFO and tells whether a reader was found waiting on it.
    bool caughtAWaitingReader() { return fifo_.caughtAWaitingReader(); }

private:
    std::vector<Thing> things_;
    bool made_ = false;
    FifoTrap fifo_;
};

}  // namespace testsupport
