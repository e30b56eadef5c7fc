/*
 * Writes a shell script named xdg-open into a scratch folder, makes it executable and puts that
 * folder first on PATH, restoring the old PATH on destruction. Each run appends its argument count
 * and bracketed arguments to a "calls" file, which calls() reads back.
 */
#include "FakeBrowser.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/URLOpener.h"

namespace testsupport {

FakeBrowser::FakeBrowser()
{
    const std::string script = scratch_.file("xdg-open");
    std::ofstream(script) << "#!/bin/sh\n"
                             "{ printf 'argc=%s\\n' \"$#\"; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; } >> \""
                          << scratch_.file("calls") << "\"\n";
    chmod(script.c_str(), 0755);
    const char* path = std::getenv("PATH");
    // An unset PATH is saved as empty, and the destructor then sets it empty rather than unsetting
    // it.
    savedPath_ = path ? path : "";
    setenv("PATH", (scratch_.path() + ":" + savedPath_).c_str(), 1);
}

FakeBrowser::~FakeBrowser() { setenv("PATH", savedPath_.c_str(), 1); }

std::string FakeBrowser::calls(const platform::URLOpener& opener) const
{
    // At most 500 waits of 10 ms, about five seconds; children still running then fail the
    // expectation below instead of hanging the test.
    for (int i = 0; i < 500 && opener.childrenRunning() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(opener.childrenRunning(), 0);
    std::ifstream in(scratch_.file("calls"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace testsupport
