// The platform services' diagnostic line: one line on stderr, as the engine's log does.
#pragma once

namespace platform {

void logLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace platform
