#include "Log.h"

#include <cstdarg>
#include <cstdio>

namespace platform {

void logLine(const char* format, ...)
{
    // One write per line, so lines of several threads never interleave.
    char line[1024];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(line, sizeof line - 1, format, args);
    va_end(args);
    if (n < 0) return;
    if (n > static_cast<int>(sizeof line) - 2) n = sizeof line - 2;
    line[n] = '\n';
    std::fwrite(line, 1, static_cast<size_t>(n) + 1, stderr);
}

}  // namespace platform
