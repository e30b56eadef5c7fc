#include "DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "Log.h"

namespace platform {

namespace {

void setError(std::string* error, const std::string& text)
{
    if (error) *error = text;
}

std::string errnoText(const std::string& what) { return what + ": " + std::strerror(errno); }

// Writes everything, retrying short writes and interruptions.
bool writeAll(int fd, std::string_view bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool syncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

std::string dataFolder()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/zapnik";
    const char* home = std::getenv("HOME");
    return std::string(home && home[0] ? home : ".") + "/.local/share/zapnik";
}

bool writeFileAtomically(const std::string& folder, std::string_view name, std::string_view bytes, std::string* error)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        setError(error, "cannot create " + folder + ": " + ec.message());
        return false;
    }
    const std::string path = folder + "/" + std::string(name);
    const std::string temporary = path + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        setError(error, errnoText("cannot create " + temporary));
        return false;
    }
    bool ok = writeAll(fd, bytes);
    if (!ok) setError(error, errnoText("cannot write " + temporary));
    if (ok && ::fsync(fd) != 0) {
        setError(error, errnoText("cannot sync " + temporary));
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        setError(error, errnoText("cannot close " + temporary));
        ok = false;
    }
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
        setError(error, errnoText("cannot replace " + path));
        ok = false;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename lasts only once the folder's entry is on disk too.
    if (!syncFolder(folder)) {
        setError(error, errnoText("cannot sync " + folder));
        return false;
    }
    return true;
}

PropertyList loadDictionaryFile(const std::string& path, const char* what)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 && errno == ENOENT) return PropertyList::dictionary();
    std::string error;
    auto list = readPropertyListFile(path, &error);
    if (list && list->isDictionary()) return std::move(*list);
    if (list) error = "its root is not a dictionary";
    const std::string aside = path + ".bad";
    if (::rename(path.c_str(), aside.c_str()) == 0) {
        logLine("%s: %s is unreadable (%s); moved aside to %s, starting empty", what, path.c_str(), error.c_str(),
                aside.c_str());
    } else {
        logLine("%s: %s is unreadable (%s) and cannot be moved aside (%s); starting empty", what, path.c_str(),
                error.c_str(), std::strerror(errno));
    }
    return PropertyList::dictionary();
}

bool saveDictionaryFile(const std::string& folder, std::string_view name, const PropertyList& dictionary,
                        const char* what)
{
    std::string error;
    auto bytes = writePropertyList(dictionary, PropertyListFormat::XML, &error);
    if (bytes && writeFileAtomically(folder, name, *bytes, &error)) return true;
    logLine("%s: cannot save %s/%.*s: %s", what, folder.c_str(), static_cast<int>(name.size()), name.data(),
            error.c_str());
    return false;
}

}  // namespace platform
