// One sound file for the asynchronous loader: the identifier it is loaded into and its name.
#pragma once

#include <string>

#include "ZTObject.h"

class ZABufferLoadRequest : public ZTObject {
public:
    [[nodiscard]] bool init(int soundId, const std::string& filePath);

    int soundId() const { return soundId_; }
    const std::string& filePath() const { return filePath_; }

private:
    std::string filePath_;
    int soundId_ = 0;
};
