/*
 * Answers questions about the host system: a fixed system version, numeric comparison of dotted
 * version strings, and the executable's folder as reported by SDL.
 */
#include "SystemInfo.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace platform {

std::string systemVersion() { return "4.0"; }

// Reads each side one number at a time with strtol and steps over a single '.'; a side that has
// run out reads as 0, so "4" equals "4.0", and "3.10" against "3.9" compares 3 with 3, then 10
// with 9, giving 1. A part that is not a number stops the loop with the result so far.
int compareVersions(const std::string& a, const std::string& b)
{
    const char* pa = a.c_str();
    const char* pb = b.c_str();
    while (*pa || *pb) {
        char* endA;
        char* endB;
        const long va = std::strtol(pa, &endA, 10);
        const long vb = std::strtol(pb, &endB, 10);
        if (va != vb) return va < vb ? -1 : 1;
        pa = *endA == '.' ? endA + 1 : endA;
        pb = *endB == '.' ? endB + 1 : endB;
        // Stop on anything that is not a number, rather than loop on it.
        if (pa == endA && *pa) break;
        if (pb == endB && *pb) break;
    }
    return 0;
}

bool systemVersionAtLeast(const std::string& version) { return compareVersions(systemVersion(), version) >= 0; }

std::string executableFolder()
{
    char* path = SDL_GetBasePath();
    if (!path) {
        std::fprintf(stderr, "platform: the executable's folder is unknown: %s\n", SDL_GetError());
        return {};
    }
    std::string folder(path);
    SDL_free(path);
    // SDL reports the folder with a trailing '/', which is dropped, while a bare "/" is kept as
    // the root.
    if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

}  // namespace platform
