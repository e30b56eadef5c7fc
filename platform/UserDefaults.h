// The user-defaults store: the game's persisted settings and lifetime counters, typed values
// by string key, kept in memory and written to `defaults.plist` in the data folder (see
// DataFile.h) when flushed.
//
// Reads convert as the handheld's store does: an absent key reads as false, 0 or an empty
// string; a string reads as a boolean by its first character after blanks, signs and leading
// zeros ("1", "YES", "true" are true; "0", "NO" are false) and as an integer by its leading
// decimal number; numbers read as strings in decimal. Integers go through the file as 64-bit
// values, so a large counter is never cut short.
//
// On this machine the game flushes with `synchronize` right after each write that must outlive
// a crash (the lifetime totals at game over, the weapon unlocks, the item help keys, the sound
// switch and the tutorial flag), and again when it terminates.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "DataFile.h"
#include "PropertyList.h"

namespace platform {

class UserDefaults {
public:
    // The store kept in `folder`/defaults.plist, read now (see DataFile::load): a corrupt file
    // is moved aside (defaults.plist.bad, then .bad.2, ...) and the store starts empty; a file
    // that cannot be read or is no regular file is left alone and the store runs on defaults
    // in memory for its whole life. An empty `folder` (no data folder) keeps it in memory
    // only. The folder is created on the first successful flush.
    explicit UserDefaults(std::string folder);

    // The game's store in the data folder, created on first use.
    static UserDefaults& standardUserDefaults();
    // Drops the shared store (unflushed writes are lost); the next use reads the file again.
    static void purgeStandardUserDefaults();

    bool boolForKey(std::string_view key) const;
    int64_t integerForKey(std::string_view key) const;
    double doubleForKey(std::string_view key) const;
    std::string stringForKey(std::string_view key) const;
    // The stored value itself; null when absent.
    const PropertyList* objectForKey(std::string_view key) const;

    // `setObject` stores a string, the form the game's flags take ("1" / "0"). A key or string
    // holding a NUL or other control character is refused with a log line (the file cannot
    // hold it).
    void setObject(std::string_view key, std::string value);
    void setInteger(std::string_view key, int64_t value);
    void setBool(std::string_view key, bool value);
    void setDouble(std::string_view key, double value);
    void removeObjectForKey(std::string_view key);

    // Writes the store to its file atomically when it changed since the last flush. False
    // (with a log line) when the file could not be written; the last good file stays, and the
    // next flush tries again. A store kept in memory only writes nothing and answers true.
    bool synchronize();

    const std::string& folder() const { return file_.folder(); }
    std::string path() const { return file_.path(); }

private:
    void store(std::string_view key, PropertyList value);

    DataFile file_;
    PropertyList values_;
    bool dirty_ = false;
};

}  // namespace platform
