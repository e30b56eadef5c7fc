#include "ZTFileUtils.h"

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
    return platform::readWholeFile(path, maxBytes, out);
}
