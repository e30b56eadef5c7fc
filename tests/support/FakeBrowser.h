// A fake `xdg-open` put first on PATH for the life of the object: it records the argument
// count and each argument of every call, so tests see what the system browser would get.
#pragma once

#include <string>

#include "support/SoundFiles.h"

namespace platform {
class URLOpener;
}

namespace testsupport {

class FakeBrowser {
public:
    FakeBrowser();
    ~FakeBrowser();
    FakeBrowser(const FakeBrowser&) = delete;
    FakeBrowser& operator=(const FakeBrowser&) = delete;

    // "argc=N\n[arg]\n..." for every call so far, once `opener` has reaped all its children.
    std::string calls(const platform::URLOpener& opener) const;
    // A folder of the fake's own, for tests that want to hide it from PATH.
    const ScratchDir& scratch() const { return scratch_; }

private:
    ScratchDir scratch_;
    std::string savedPath_;
};

}  // namespace testsupport
