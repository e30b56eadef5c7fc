#include "ResourceBundle.h"

#include <sys/stat.h>

#include "ZapnikBuildSettings.h"

namespace platform {

namespace {

std::string withoutTrailingSlashes(std::string path)
{
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

std::string bundleVersion() { return std::string(zapnik::build::kVersion); }

bool hasParentComponent(const std::string& path)
{
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (end - start == 2 && path.compare(start, 2, "..") == 0) return true;
        start = end + 1;
    }
    return false;
}

ResourceBundle::ResourceBundle(std::string resourcePath) : resourcePath_(withoutTrailingSlashes(std::move(resourcePath))) {}

ResourceBundle& ResourceBundle::mainBundle()
{
    static ResourceBundle bundle;
    return bundle;
}

std::string ResourceBundle::resourcePath() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return resourcePath_;
}

void ResourceBundle::setResourcePath(std::string path)
{
    std::lock_guard<std::mutex> guard(lock_);
    resourcePath_ = withoutTrailingSlashes(std::move(path));
}

std::string ResourceBundle::pathForResource(const std::string& name, const std::string& directory) const
{
    const std::string root = resourcePath();
    if (root.empty() || name.empty() || name.find('/') != std::string::npos || name == ".." ||
        hasParentComponent(directory) || (!directory.empty() && directory.front() == '/'))
        return {};
    std::string path = root;
    if (!directory.empty()) path += "/" + directory;
    path += "/" + name;
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
    return path;
}

bool ResourceBundle::containsPath(const std::string& absolutePath) const
{
    const std::string root = resourcePath();
    if (root.empty() || hasParentComponent(absolutePath)) return false;
    return absolutePath.size() > root.size() + 1 && absolutePath.compare(0, root.size(), root) == 0 &&
           absolutePath[root.size()] == '/';
}

}  // namespace platform
