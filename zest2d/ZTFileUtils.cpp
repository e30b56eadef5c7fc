#include "ZTFileUtils.h"

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "ZTConfiguration.h"
#include "ZTMacros.h"
#include "platform/ResourceBundle.h"

std::string ZTFileUtils::fullPathFromRelativePath(const std::string& path)
{
    // The configuration reads the GL once, when first made: a path lookup before the view
    // exists must not make it early, so the main bundle serves until then.
    const platform::ResourceBundle& bundle = ZTConfiguration::hasSharedInstance()
                                                 ? *ZTConfiguration::sharedConfiguration()->loadingBundle()
                                                 : platform::ResourceBundle::mainBundle();
    std::string full;
    if (!bundle.resolveRelativePath(path, full)) {
        ZTLOG("refusing resource path outside the resource folder: %s", path.c_str());
        return {};
    }
    return full;
}

ZTFileRead ZTFileUtils::readFile(const std::string& path, std::string& out, size_t maxBytes)
{
    out.clear();
    // Only a regular file: a directory opens, but its "size" is no length to allocate.
    std::error_code ignored;
    if (path.empty() || !std::filesystem::is_regular_file(path, ignored)) return ZTFileRead::kCannotOpen;
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) return ZTFileRead::kCannotOpen;
    const std::streamoff size = file.tellg();
    if (size < 0) return ZTFileRead::kCannotRead;
    if (uint64_t(size) > maxBytes) return ZTFileRead::kTooLarge;
    out.resize(size_t(size));
    file.seekg(0);
    if (!file.read(out.data(), size)) {
        out.clear();
        return ZTFileRead::kCannotRead;
    }
    return ZTFileRead::kOK;
}
