// Resource names to files: every sound the engine opens lives in the resource folder.
#pragma once

#include <string>

class ZAUtilities {
public:
    // The path of the named resource inside the resource folder, or "" when the folder does not
    // hold it. Names are relative ("laser.wav", "Sounds/laser.wav"); absolute names and names
    // that climb out with ".." are refused, so nothing outside the folder is ever opened.
    static std::string fullPathFromRelativePath(const std::string& relPath);

    // The folder names resolve in; the build's Resources folder unless set.
    static void setResourceDirectory(const std::string& directory);
    static std::string resourceDirectory();
};
