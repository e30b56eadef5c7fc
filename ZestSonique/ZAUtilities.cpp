#include "ZAUtilities.h"

#include "ZALog.h"
#include "platform/ResourceBundle.h"

std::string ZAUtilities::fullPathFromRelativePath(const std::string& relPath)
{
    // Sounds come from the application's own bundle. A name the folder does not hold comes
    // back unchanged; a sound is never opened relative to the working directory, so such a
    // name resolves to nothing.
    std::string path;
    if (!platform::ResourceBundle::mainBundle().resolveRelativePath(relPath, path)) {
        ZALOG("refusing sound path outside the resource folder: %s", relPath.c_str());
        return {};
    }
    if (path.empty() || path.front() != '/') {
        ZALOG("no resource named \"%s\"", relPath.c_str());
        return {};
    }
    return path;
}
