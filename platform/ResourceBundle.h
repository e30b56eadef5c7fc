// The application's resource folder: where pictures, fonts and data files are found by name.
// The program sets its folder once at start-up (from its build configuration); nothing here
// reads the environment.
#pragma once

#include <mutex>
#include <string>

namespace platform {

// Whether one of the "/"-separated components of `path` is "..": such a path may lead out of
// the folder it is resolved in.
bool hasParentComponent(const std::string& path);

// The bundle's version string: the build's project version ("1.0.0").
std::string bundleVersion();

class ResourceBundle {
public:
    explicit ResourceBundle(std::string resourcePath = {});

    // The application's own bundle; its folder is empty (nothing found) until set.
    static ResourceBundle& mainBundle();

    std::string resourcePath() const;
    void setResourcePath(std::string path);

    // The full path of the regular file `name` inside `directory` (relative to the folder,
    // may be empty), or an empty string when the bundle holds no such file. A name or
    // directory that would leave the folder ("..", absolute) is never found.
    std::string pathForResource(const std::string& name, const std::string& directory) const;

    // Whether an absolute path names something inside the folder (lexically, no "..").
    bool containsPath(const std::string& absolutePath) const;

private:
    mutable std::mutex lock_;  // worker-thread loads read the folder too
    std::string resourcePath_;
};

}  // namespace platform
