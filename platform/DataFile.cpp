#include "DataFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <vector>

#include "Log.h"
#include "WholeFile.h"

namespace platform {

namespace {

std::optional<std::string>& passwordHomeOverride()
{
    static std::optional<std::string> home;
    return home;
}

void setError(std::string* error, const std::string& text)
{
    if (error) *error = text;
}

std::string errnoText(const std::string& what) { return what + ": " + std::strerror(errno); }

bool isAbsolute(const char* path) { return path && path[0] == '/'; }

// This user's home folder in the password database; empty when there is no entry.
std::string passwordHome()
{
    if (passwordHomeOverride()) return *passwordHomeOverride();
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<size_t>(suggested) : 4096);
    passwd entry {};
    passwd* found = nullptr;
    int result = 0;
    while ((result = ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found)) == ERANGE &&
           buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 2);
    if (result != 0 || !found || !isAbsolute(found->pw_dir)) return {};
    return found->pw_dir;
}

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

// A temporary file is the file's name, this, and the six letters or digits mkostemp puts in.
constexpr std::string_view kTemporaryInfix = ".tmp.";
constexpr size_t kUniqueLetters = 6;

// A temporary file no one holds locked is left alone while younger than this: its writer may
// be between creating it and locking it. A killed flush's file only grows older.
constexpr time_t kAbandonedAfterSeconds = 60;

bool isTemporaryFileOf(std::string_view entry, std::string_view name)
{
    if (entry.size() != name.size() + kTemporaryInfix.size() + kUniqueLetters || !entry.starts_with(name) ||
        entry.substr(name.size(), kTemporaryInfix.size()) != kTemporaryInfix)
        return false;
    return std::all_of(entry.end() - kUniqueLetters, entry.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// Calls `visit` with the folder open as a descriptor and the name of each of its entries;
// nothing when there is no folder (yet).
template <typename Visit>
void forEachEntry(const std::string& folder, Visit visit)
{
    DIR* listing = ::opendir(folder.c_str());
    if (!listing) return;
    while (const dirent* entry = ::readdir(listing)) visit(::dirfd(listing), entry->d_name);
    ::closedir(listing);
}

// Removes `entry` of the folder open as `folderFd` when it is a regular file whose writer is
// gone: no one holds its lock and it is old enough. Answers whether it was removed.
bool removeIfAbandoned(int folderFd, const char* entry)
{
    // Not following a link, nor waiting on a FIFO or a device that took the name.
    const int fd = ::openat(folderFd, entry, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat opened {};
    bool remove = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    // File times are the system's wall clock, whatever clock the program runs on.
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    remove = remove && now.tv_sec - opened.st_mtim.tv_sec >= kAbandonedAfterSeconds;
    // Still the file under that name (its writer may have renamed it in place meanwhile).
    struct stat named {};
    remove = remove && ::fstatat(folderFd, entry, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
             named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
    remove = remove && ::unlinkat(folderFd, entry, 0) == 0;
    ::close(fd);
    return remove;
}

// Removes the temporary files of `name` in `folder` that flushes killed midway left behind.
// A writer holds its file locked from creation to rename, so another running copy's file is
// never taken.
void removeAbandonedTemporaryFiles(const std::string& folder, const std::string& name, const char* what)
{
    forEachEntry(folder, [&](int folderFd, const char* entry) {
        if (isTemporaryFileOf(entry, name) && removeIfAbandoned(folderFd, entry))
            logLine("%s: removed %s/%s, left by a save that was cut short", what, folder.c_str(), entry);
    });
}

// A damaged file is set aside under its name and this, later ones with `.2`, `.3`, ... after
// it, so that none replaces one set aside before, which the player may yet want back.
constexpr std::string_view kSetAsideSuffix = ".bad";
// Repeated damage cannot fill the disk: only this many of the newest are kept.
constexpr size_t kSetAsideFilesKept = 5;
// Larger numbers are some other file's (and would not fit).
constexpr long kMaxSetAsideNumber = 999'999'999;
// Names found taken when moving (by another copy of the game, or the player's own things)
// are passed over, this many at most.
constexpr int kSetAsideAttempts = 16;

std::string setAsideName(const std::string& name, long number)
{
    std::string aside = name + std::string(kSetAsideSuffix);
    return number == 1 ? aside : aside + "." + std::to_string(number);
}

// The number of `entry` as a set-aside file of `name` (`.bad` alone is 1), else 0. Only the
// names this code makes count: `.bad.02`, `.bad.1` or `.bad.mine` is the player's.
long setAsideNumber(std::string_view entry, std::string_view name)
{
    if (!entry.starts_with(name)) return 0;
    entry.remove_prefix(name.size());
    if (!entry.starts_with(kSetAsideSuffix)) return 0;
    entry.remove_prefix(kSetAsideSuffix.size());
    if (entry.empty()) return 1;
    if (entry.size() < 2 || entry[0] != '.' || entry[1] == '0') return 0;
    long number = 0;
    for (const char c : entry.substr(1)) {
        if (c < '0' || c > '9') return 0;
        number = number * 10 + (c - '0');
        if (number > kMaxSetAsideNumber) return 0;
    }
    return number >= 2 ? number : 0;
}

// The numbers of the set-aside files of `name` in `folder`, lowest first. A link or a folder
// of such a name is the player's.
std::vector<long> setAsideNumbers(const std::string& folder, const std::string& name)
{
    std::vector<long> numbers;
    forEachEntry(folder, [&](int folderFd, const char* entry) {
        struct stat info {};
        const long number = setAsideNumber(entry, name);
        if (number > 0 && ::fstatat(folderFd, entry, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode))
            numbers.push_back(number);
    });
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// Renames `from` to `to` unless something is at `to`, even if it arrived a moment ago; false
// with errno EEXIST when something is.
bool renameWithoutReplacing(const std::string& from, const std::string& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system that cannot: a new link fails as surely on a taken name.
    if (::link(from.c_str(), to.c_str()) == 0) {
        if (::unlink(from.c_str()) == 0) return true;
        const int unlinkError = errno;
        ::unlink(to.c_str());
        errno = unlinkError;
        return false;
    }
    if (errno == EEXIST) return false;
    // Nor links: a plain rename once the name is seen free is the best left.
    struct stat taken {};
    if (::lstat(to.c_str(), &taken) == 0) {
        errno = EEXIST;
        return false;
    }
    return errno == ENOENT && ::rename(from.c_str(), to.c_str()) == 0;
}

// Moves `name` in `folder` aside under one more than the highest of `numbers`, its set-aside
// files there, and adds the number taken. The new path, or empty with errno set when it cannot
// be moved.
std::string setAside(const std::string& folder, const std::string& name, std::vector<long>& numbers)
{
    long number = numbers.empty() ? 1 : numbers.back() + 1;
    for (int attempt = 0; attempt < kSetAsideAttempts && number <= kMaxSetAsideNumber; ++attempt, ++number) {
        const std::string aside = folder + "/" + setAsideName(name, number);
        if (renameWithoutReplacing(folder + "/" + name, aside)) {
            numbers.push_back(number);
            return aside;
        }
        if (errno != EEXIST) return {};
    }
    errno = EEXIST;
    return {};
}

// Removes the oldest of `numbers`, set-aside files of `name` in `folder`, beyond the ones kept.
void removeOldestSetAside(const std::string& folder, const std::string& name, std::vector<long> numbers,
                          const char* what)
{
    if (numbers.size() <= kSetAsideFilesKept) return;
    numbers.resize(numbers.size() - kSetAsideFilesKept);
    for (const long number : numbers) {
        const std::string path = folder + "/" + setAsideName(name, number);
        if (::unlink(path.c_str()) == 0)
            logLine("%s: removed %s, the oldest of the damaged files set aside", what, path.c_str());
    }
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
    if (isAbsolute(xdg)) return std::string(xdg) + "/zapnik";
    // A relative HOME would put the data under whatever folder the game was started in.
    const char* home = std::getenv("HOME");
    std::string folder = isAbsolute(home) ? std::string(home) : passwordHome();
    if (folder.empty()) {
        static std::atomic<bool> told{false};
        if (!told.exchange(true))
            logLine("No home folder (HOME is unset and this user has none in the password database): settings and "
                    "scores are kept in memory only");
        return {};
    }
    return folder + "/.local/share/zapnik";
}

void setPasswordHomeForTesting(std::optional<std::string> home) { passwordHomeOverride() = std::move(home); }

bool writeFileAtomically(const std::string& folder, std::string_view name, std::string_view bytes, std::string* error)
{
    if (folder.empty()) {
        setError(error, "there is no data folder");
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        setError(error, "cannot create " + folder + ": " + ec.message());
        return false;
    }
    const std::string path = folder + "/" + std::string(name);
    // Unique, so that two writers never share (and truncate) one temporary file.
    std::string temporary = path + std::string(kTemporaryInfix) + std::string(kUniqueLetters, 'X');
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        setError(error, errnoText("cannot create a temporary file for " + path));
        return false;
    }
    // Locked until it is renamed or removed, so that no store starting meanwhile takes it for
    // one a killed flush left (the lock goes with the descriptor, so also with a killed writer).
    // Where the file system has no locks, the file's young age alone keeps it.
    ::flock(fd, LOCK_EX);
    bool ok = writeAll(fd, bytes);
    if (!ok) setError(error, errnoText("cannot write " + temporary));
    if (ok && ::fsync(fd) != 0) {
        setError(error, errnoText("cannot sync " + temporary));
        ok = false;
    }
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
        setError(error, errnoText("cannot replace " + path));
        ok = false;
    }
    if (!ok) ::unlink(temporary.c_str());
    // The bytes are synced already: closing now only lets go of the lock.
    ::close(fd);
    if (!ok) return false;
    // The rename lasts only once the folder's entry is on disk too.
    if (!syncFolder(folder)) {
        setError(error, errnoText("cannot sync " + folder));
        return false;
    }
    return true;
}

DataFile::DataFile(std::string folder, std::string name, const char* what)
    : folder_(std::move(folder)), name_(std::move(name)), what_(what), inMemoryOnly_(folder_.empty())
{
}

PropertyList DataFile::keepInMemory(const std::string& reason)
{
    inMemoryOnly_ = true;
    logLine("%s: %s %s; starting empty, keeping changes in memory only and leaving the file as it is", what_,
            path().c_str(), reason.c_str());
    return PropertyList::dictionary();
}

void DataFile::removeAbandonedTemporaryFilesOnce()
{
    if (folder_.empty() || sweptFolder_) return;
    sweptFolder_ = true;
    removeAbandonedTemporaryFiles(folder_, name_, what_);
}

PropertyList DataFile::load()
{
    if (folder_.empty()) return PropertyList::dictionary();
    removeAbandonedTemporaryFilesOnce();
    const std::string file = path();
    std::vector<uint8_t> bytes;
    switch (readWholeFile(file, kMaxPropertyListBytes, bytes)) {
    case FileRead::kOK:
        break;
    case FileRead::kCannotOpen: {
        const int openError = errno;
        // Which of the reasons it was, for the log: an absent file is simply a first start.
        struct stat info {};
        const bool found = ::stat(file.c_str(), &info) == 0;
        if (!found && errno == ENOENT) return PropertyList::dictionary();
        if (found && !S_ISREG(info.st_mode)) return keepInMemory("is not a regular file");
        errno = openError;
        return keepInMemory(errnoText("cannot be opened"));
    }
    case FileRead::kTooLarge:
        return keepInMemory("is larger than a property list may be");
    case FileRead::kCannotRead:
        return keepInMemory(errnoText("cannot be read"));
    }
    // Read whole: only now may it be judged corrupt and set aside.
    std::string error;
    auto list = readPropertyList(bytes.data(), bytes.size(), &error);
    if (list && list->isDictionary()) return std::move(*list);
    if (list) error = "its root is not a dictionary";
    std::vector<long> setAsideFiles = setAsideNumbers(folder_, name_);
    const std::string aside = setAside(folder_, name_, setAsideFiles);
    if (!aside.empty()) {
        logLine("%s: %s is unreadable (%s); moved aside to %s, starting empty", what_, file.c_str(), error.c_str(),
                aside.c_str());
        removeOldestSetAside(folder_, name_, std::move(setAsideFiles), what_);
    } else {
        logLine("%s: %s is unreadable (%s) and cannot be moved aside (%s); starting empty", what_, file.c_str(),
                error.c_str(), std::strerror(errno));
    }
    return PropertyList::dictionary();
}

bool DataFile::save(const PropertyList& dictionary)
{
    if (inMemoryOnly_) return true;
    removeAbandonedTemporaryFilesOnce();
    std::string error;
    auto bytes = writePropertyList(dictionary, PropertyListFormat::XML, &error);
    if (bytes && writeFileAtomically(folder_, name_, *bytes, &error)) return true;
    logLine("%s: cannot save %s: %s", what_, path().c_str(), error.c_str());
    return false;
}

}  // namespace platform
