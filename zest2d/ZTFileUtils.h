// Resource names to full paths inside the loading bundle's folder, and whole files read into memory.
#pragma once

#include <cstddef>
#include <limits>
#include <string>

#include "platform/WholeFile.h"

// What reading a whole file came to; the reader that asked logs it in its own words.
using ZTFileRead = platform::FileRead;

class ZTFileUtils {
public:
    // "fonts/arial.fnt" is looked up as arial.fnt in the folder's fonts directory; a name the
    // bundle does not hold comes back unchanged, so the loader that opens it reports it.
    // Names come from data files: an absolute path outside the folder or a name with a ".."
    // component is refused with a log line and resolves to an empty path, which opens nothing.
    static std::string fullPathFromRelativePath(const std::string& path);

    // The bytes of the file at the full `path` into `out` (emptied unless the result is kOK).
    // An empty path opens nothing.
    static ZTFileRead readFile(const std::string& path, std::string& out,
                               size_t maxBytes = std::numeric_limits<size_t>::max());
};
