/*
 * Writes assertion failures and log lines to stderr; the flush before abort gets the message out
 * before the process stops.
 */
#include "ZTMacros.h"

#include <cstdarg>
#include <cstdlib>

void ztAssertFail(const char* file, int line, const char* message)
{
    std::fprintf(stderr, "%s:%d: Assertion failed: %s\n", file, line, message);
    std::fflush(stderr);
    std::abort();
}

void ztLog(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
}
