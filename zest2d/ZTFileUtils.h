// Resource names to full paths inside the loading bundle's folder.
#pragma once

#include <string>

class ZTFileUtils {
public:
    // "fonts/arial.fnt" is looked up as arial.fnt in the folder's fonts directory; a name the
    // bundle does not hold comes back unchanged, so the loader that opens it reports it.
    // Names come from data files: an absolute path outside the folder or a name with a ".."
    // component is refused with a log line and resolves to an empty path, which opens nothing.
    static std::string fullPathFromRelativePath(const std::string& path);
};
