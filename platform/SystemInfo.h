// What the program knows of the system it runs on.
#pragma once

#include <string>

namespace platform {

// The system version the engine checks features against. A desktop stands in for a current
// handheld system, so it reports a version that has every feature the engine asks about.
std::string systemVersion();

// Compares dotted version strings numerically, component by component ("3.10" > "3.9").
int compareVersions(const std::string& a, const std::string& b);
bool systemVersionAtLeast(const std::string& version);

// The folder of the running executable, links resolved, without a trailing slash; empty (and a
// log line) when the system does not tell.
std::string executableFolder();

}  // namespace platform
