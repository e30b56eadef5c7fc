#include "ZAUtilities.h"

#include "ZTFileUtils.h"

std::string ZAUtilities::fullPathFromRelativePath(const std::string& relPath)
{
    return ZTFileUtils::fullPathFromRelativePath(relPath);
}
