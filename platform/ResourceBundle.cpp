/*
 * Finds and guards the application's resource folder. findResourceFolder probes candidate folders
 * at start-up and reports every path it tried; the winner is meant to reach the main bundle
 * through setResourcePath. pathForResource refuses names that could leave the folder before it
 * asks the file system. resolveRelativePath sends absolute names to containsPath and relative ones
 * to pathForResource. Each lookup copies the folder string once under the mutex, so it works on
 * one snapshot even if the folder is set meanwhile.
 */
#include "ResourceBundle.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "ZapnikBuildSettings.h"

namespace platform {

namespace {

// The size > 1 test keeps a lone "/" intact, while "/res//" becomes "/res". A stored folder never
// ends in a slash, which the "/" joins and the prefix test in containsPath depend on.
std::string withoutTrailingSlashes(std::string path)
{
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

ResourceSearch findResourceFolder(const std::string& base, const std::vector<std::string>& candidates,
                                  const std::vector<std::string>& required)
{
    ResourceSearch search;
    for (const std::string& candidate : candidates) {
        const std::filesystem::path folder = (std::filesystem::path(base) / candidate).lexically_normal();
        search.searched.push_back(withoutTrailingSlashes(folder.string()));
        // With an empty required list, all_of is true, so the first candidate wins even if it does
        // not exist. The error_code overload counts an unreadable entry as missing instead of
        // throwing.
        const bool complete = std::all_of(required.begin(), required.end(), [&](const std::string& name) {
            std::error_code ignored;
            return std::filesystem::is_regular_file(folder / name, ignored);
        });
        if (complete) {
            search.folder = search.searched.back();
            break;
        }
    }
    return search;
}

std::string bundleVersion() { return std::string(zapnik::build::kVersion); }

bool hasParentComponent(const std::string& path)
{
    size_t start = 0;
    // The <= also checks the last component. For "a/..", start 0 finds "a"; start 2 finds no
    // slash, so end = 4, and the length-2 component equals "..".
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
    // All checks are lexical and come before any stat, so a built path always stays under root. An
    // unset folder finds nothing.
    if (root.empty() || name.empty() || name.find('/') != std::string::npos || name == ".." ||
        hasParentComponent(directory) || (!directory.empty() && directory.front() == '/'))
        return {};
    std::string path = root;
    if (!directory.empty()) path += "/" + directory;
    path += "/" + name;
    struct stat info {};
    // stat follows links, so a link to a regular file counts; folders, devices and missing entries
    // give an empty string.
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
    return path;
}

bool ResourceBundle::containsPath(const std::string& absolutePath) const
{
    const std::string root = resourcePath();
    if (root.empty() || hasParentComponent(absolutePath)) return false;
    // A "/" must follow root with at least one byte after it, so with root "/res" neither "/res"
    // nor "/resX" counts.
    return absolutePath.size() > root.size() + 1 && absolutePath.compare(0, root.size(), root) == 0 &&
           absolutePath[root.size()] == '/';
}

bool ResourceBundle::resolveRelativePath(const std::string& path, std::string& full) const
{
    if (hasParentComponent(path)) return false;
    if (!path.empty() && path.front() == '/') {
        if (!containsPath(path)) return false;
        full = path;
        return true;
    }
    size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string directory = slash == std::string::npos ? std::string() : path.substr(0, slash);
    full = pathForResource(name, directory);
    // A name the bundle does not hold still returns true. Only the lexical refusals return false.
    if (full.empty()) full = path;
    return true;
}

}  // namespace platform
