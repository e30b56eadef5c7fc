#include "ZAUtilities.h"

#include <sys/stat.h>

#include <mutex>
#include <sstream>
#include <vector>

#ifndef ZA_DEFAULT_RESOURCE_DIR
#define ZA_DEFAULT_RESOURCE_DIR "Resources"
#endif

namespace {

std::mutex directoryLock;
std::string& directory()
{
    static std::string dir = ZA_DEFAULT_RESOURCE_DIR;
    return dir;
}

std::vector<std::string> components(const std::string& path)
{
    std::vector<std::string> parts;
    std::stringstream in(path);
    std::string part;
    while (std::getline(in, part, '/'))
        if (!part.empty() && part != ".") parts.push_back(part);
    return parts;
}

}  // namespace

std::string ZAUtilities::fullPathFromRelativePath(const std::string& relPath)
{
    if (relPath.empty() || relPath.front() == '/') return {};
    const std::vector<std::string> parts = components(relPath);
    if (parts.empty()) return {};
    std::string path = resourceDirectory();
    for (const std::string& part : parts) {
        if (part == "..") return {};
        path += '/';
        path += part;
    }
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
    return path;
}

void ZAUtilities::setResourceDirectory(const std::string& dir)
{
    std::lock_guard guard(directoryLock);
    directory() = dir;
}

std::string ZAUtilities::resourceDirectory()
{
    std::lock_guard guard(directoryLock);
    return directory();
}
