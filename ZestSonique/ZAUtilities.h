// Resource names to files: the sound engine resolves names the way the rest of the engine does.
#pragma once

#include <string>

class ZAUtilities {
public:
    // The path of the named resource in the resource folder; an unknown name comes back
    // unchanged (its loader then reports it), and names that would leave the folder ("..",
    // absolute paths elsewhere) come back empty.
    static std::string fullPathFromRelativePath(const std::string& relPath);
};
