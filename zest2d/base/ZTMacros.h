// Always-on assertions and the engine's log line, and the one policy for reporting failures.
//
// Every failure takes exactly one of three channels:
//
// 1. An assertion (ZTAssert) when the caller broke a precondition: a missing argument, an
//    index, tag or channel out of range, a call in the wrong state or render mode, a second
//    shared instance. That is a bug in the calling code; the assertion prints file, line and
//    message and stops the program in every build. Never used for data from outside the
//    program (files, the system, the player).
// 2. A named exception (ZTException::raise, never caught) only where the engine defines a
//    named error for a misuse: the unsupported initialisers ("IntervalActionInit",
//    "TimerInvalid", "LabelInit", "Particle.init"), "ReverseActionNotImplemented",
//    "ZTAtlasNode:Abstract", the touch dispatcher's duplicate delegate
//    (kZTInvalidArgumentException), the retaining array's index (kZTRangeException) and a
//    texture pixel format outside the enumeration (kZTInternalInconsistencyException).
//    Nothing else throws.
// 3. None plus one log line (ZTLOG, or the sound engine's ZALOG) for bad input or a missing
//    resource: a file that is missing, unreadable, malformed or too large, a picture the GL
//    cannot take, a font, sound or source group that is not there, no audio device. The
//    operation answers its failure result (null, false, a sentinel) or does nothing, and the
//    line says what was refused and why. The platform layer hands such failures to its
//    caller (an error text) or logs them itself; nothing is refused silently.
//
// Beyond these, an environment the engine cannot run in at all (no memory for its tables, a GL
// entry point it calls that is missing) logs and ends the process.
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
