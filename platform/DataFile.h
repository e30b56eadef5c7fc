// The program's own data folder and the files the services keep in it: each is a property
// list written whole and atomically, so a crash or a full disk never leaves half a file.
#pragma once

#include <string>
#include <string_view>

#include "PropertyList.h"

namespace platform {

// `$XDG_DATA_HOME/zapnik` (an absolute XDG_DATA_HOME only, as the XDG rules say), else
// `$HOME/.local/share/zapnik`. Nothing is created here.
std::string dataFolder();

// Writes `bytes` to `folder`/`name` through `name`.tmp in the same folder: written, synced,
// renamed over the file, and the folder synced, so the file is always either the old one or
// the new one. The folder (and its parents) is created on first use. On failure the old file
// is untouched, the temporary file is removed, and the reason is in `error`.
bool writeFileAtomically(const std::string& folder, std::string_view name, std::string_view bytes,
                         std::string* error = nullptr);

// The dictionary kept in `path`. An absent file is an empty dictionary. A file that cannot be
// read or is no dictionary property list is moved aside to `path`.bad (replacing an older
// one) with a log line naming `what`, and the result is empty: the program always starts.
PropertyList loadDictionaryFile(const std::string& path, const char* what);

// Writes `dictionary` as an XML property list to `folder`/`name` atomically; false with a log
// line naming `what` when it cannot.
bool saveDictionaryFile(const std::string& folder, std::string_view name, const PropertyList& dictionary,
                        const char* what);

}  // namespace platform
