// Resource names to files: the sound engine resolves names the way the rest of the engine does.
#pragma once

#include <string>

class ZAUtilities {
public:
    // The path of the named resource in the resource folder, or "" when the folder does not
    // hold it or the name would leave it ("..", absolute paths elsewhere).
    static std::string fullPathFromRelativePath(const std::string& relPath);
};
