#include "ZAUtilities.h"

#include <cstdio>

#include "ZTFileUtils.h"

std::string ZAUtilities::fullPathFromRelativePath(const std::string& relPath)
{
    const std::string path = ZTFileUtils::fullPathFromRelativePath(relPath);
    // The engine's lookup hands back a name the folder does not hold unchanged; a sound is
    // never opened relative to the working directory, so such a name resolves to nothing.
    if (path.empty() || path.front() != '/') {
        std::fprintf(stderr, "ZestSonique: no resource named \"%s\"\n", relPath.c_str());
        return {};
    }
    return path;
}
