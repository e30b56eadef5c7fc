// The application's resource folder: where pictures, fonts and data files are found by name.
// The program sets its folder once at start-up (found beside its executable); nothing here
// reads the environment.
#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace platform {

// Where the resource folder was looked for, and the first place that had it.
struct ResourceSearch {
    std::string folder;                 // empty when no candidate held every required file
    std::vector<std::string> searched;  // every candidate, as full paths, in order
};

// Tries `candidates` (relative to `base`, or absolute) in order for a folder holding every file
// of `required`: a missing folder and one without the application's files are refused alike.
ResourceSearch findResourceFolder(const std::string& base, const std::vector<std::string>& candidates,
                                  const std::vector<std::string>& required);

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

    // A resource name as data files and callers give it: "fonts/arial.fnt" is arial.fnt in
    // the folder's fonts directory; a name the bundle does not hold comes back unchanged, so
    // the loader that opens it reports it. Names come from data files: an absolute path
    // outside the folder or a name with a ".." component is refused (false, nothing set).
    bool resolveRelativePath(const std::string& path, std::string& full) const;

private:
    mutable std::mutex lock_;  // worker-thread loads read the folder too
    std::string resourcePath_;
};

}  // namespace platform
