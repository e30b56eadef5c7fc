// Always-on assertions and the engine's log line.
#pragma once

#include <cstdio>

// Prints file, line and the engine's message, then stops the program: preconditions hold in
// every build, release included.
[[noreturn]] void ztAssertFail(const char* file, int line, const char* message);

#define ZTAssert(cond, message)                                     \
    do {                                                            \
        if (!(cond)) ztAssertFail(__FILE__, __LINE__, (message));   \
    } while (0)

// One diagnostic line on stderr; the engine's own lines carry the "zest2d: " prefix.
void ztLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
#define ZTLOG(format, ...) ztLog("zest2d: " format, ##__VA_ARGS__)
