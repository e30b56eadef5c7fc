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
    if (platform::hasParentComponent(path) || (!path.empty() && path.front() == '/' && !bundle.containsPath(path))) {
        ZTLOG("refusing resource path outside the resource folder: %s", path.c_str());
        return {};
    }
    if (!path.empty() && path.front() == '/') return path;

    size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string directory = slash == std::string::npos ? std::string() : path.substr(0, slash);
    std::string full = bundle.pathForResource(name, directory);
    return full.empty() ? path : full;
}
