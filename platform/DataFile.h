// The program's own data folder and the files the services keep in it: each is a property
// list written whole and atomically, so a crash, a full disk or a second copy of the game
// flushing the same folder never leaves half a file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "PropertyList.h"

namespace platform {

// `$XDG_DATA_HOME/zapnik` (an absolute XDG_DATA_HOME only, as the XDG rules say), else
// `<home>/.local/share/zapnik`, the home folder being an absolute HOME or else the password
// database's entry for this user. Empty when there is no home folder at all (logged once):
// the data is then kept in memory only, never under the current folder. Nothing is created.
std::string dataFolder();

// Replaces the password database's home folder for this user ("" for none); nullopt restores
// the database.
void setPasswordHomeForTesting(std::optional<std::string> home);

// Writes `bytes` to `folder`/`name` through a uniquely named temporary file in the same
// folder: written, synced, renamed over the file, and the folder synced, so the file is
// always either a whole old one or a whole new one, whoever else writes it. The folder (and
// its parents) is created on first use. On failure the old file is untouched, the temporary
// file is removed, and the reason is in `error`. An empty `folder` (no data folder) fails.
bool writeFileAtomically(const std::string& folder, std::string_view name, std::string_view bytes,
                         std::string* error = nullptr);

// One dictionary property list in the data folder, kept by one service. The first load or
// save removes the temporary files of its name that flushes killed midway left in the folder;
// one that another running copy of the game is writing is never taken (see DataFile.cpp).
class DataFile {
public:
    // `folder`/`name`; an empty `folder` (no data folder) keeps the dictionary in memory only.
    // `what` names the service in log lines.
    DataFile(std::string folder, std::string name, const char* what);

    // The dictionary in the file. An absent file is an empty dictionary. A file read whole
    // that is no dictionary property list is corrupt: it is moved aside to `path`.bad, or to
    // `path`.bad.2, .3, ... when earlier ones are there (never over one; only the newest five
    // are kept), with a log line, and the result is empty. A file that cannot be opened or
    // read, or is no regular file (a FIFO, a device, a folder), is the player's and is left
    // alone: it is logged, the result is empty, and `save` writes nothing over it for the
    // rest of the run. Never blocks and never fails: the program always starts.
    PropertyList load();

    // Writes `dictionary` as an XML property list atomically; false with a log line when it
    // cannot. True without writing when the dictionary is kept in memory only.
    bool save(const PropertyList& dictionary);

    // Whether `save` writes nothing: no data folder, or a file `load` could not read.
    bool inMemoryOnly() const { return inMemoryOnly_; }
    const std::string& folder() const { return folder_; }
    std::string path() const { return folder_ + "/" + name_; }

private:
    PropertyList keepInMemory(const std::string& reason);
    void removeAbandonedTemporaryFilesOnce();

    std::string folder_;
    std::string name_;
    const char* what_;
    bool inMemoryOnly_;
    bool sweptFolder_ = false;
};

}  // namespace platform
