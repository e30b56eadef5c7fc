/*
 * Formats the reason into a 512-byte buffer, truncating longer text, then throws the named
 * exception.
 */
#include "ZTException.h"

#include <cstdarg>
#include <cstdio>

void ZTException::raise(const char* name, const char* format, ...)
{
    char reason[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(reason, sizeof reason, format, args);
    va_end(args);
    throw ZTException(name, reason);
}
