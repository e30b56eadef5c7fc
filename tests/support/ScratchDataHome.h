// Points XDG_DATA_HOME at a scratch folder for the holder's life, so whatever the game keeps
// in its data folder (settings, snapshots) lands there and goes with it.
#pragma once

#include <cstdlib>
#include <string>

#include "support/SoundFiles.h"

namespace testsupport {

class ScratchDataHome {
public:
    ScratchDataHome()
    {
        const char* saved = std::getenv("XDG_DATA_HOME");
        hadSaved_ = saved != nullptr;
        if (saved) saved_ = saved;
        setenv("XDG_DATA_HOME", scratch_.path().c_str(), 1);
    }
    ~ScratchDataHome()
    {
        if (hadSaved_) setenv("XDG_DATA_HOME", saved_.c_str(), 1);
        else unsetenv("XDG_DATA_HOME");
    }
    ScratchDataHome(const ScratchDataHome&) = delete;
    ScratchDataHome& operator=(const ScratchDataHome&) = delete;
    // The game's data folder and a file in it.
    std::string folder() const { return scratch_.file("zapnik"); }
    std::string file(const std::string& name) const { return folder() + "/" + name; }

private:
    ScratchDir scratch_;
    std::string saved_;
    bool hadSaved_ = false;
};

}  // namespace testsupport
