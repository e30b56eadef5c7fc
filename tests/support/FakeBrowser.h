// A fake `xdg-open` first on PATH while the object lives: each start appends its argument
// count and every argument, bracketed, to a file in its scratch folder.
#pragma once

#include <string>

#include "SoundFiles.h"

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

    // What the fake recorded, once every child of the opener has been reaped.
    std::string calls(const platform::URLOpener& opener) const;
    const ScratchDir& scratch() const { return scratch_; }

private:
    ScratchDir scratch_;
    std::string savedPath_;
};

}  // namespace testsupport
