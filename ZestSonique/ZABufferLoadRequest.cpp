/*
 * Stores the identifier and file name that a load request carries.
 */
#include "ZABufferLoadRequest.h"

bool ZABufferLoadRequest::init(int soundId, const std::string& filePath)
{
    soundId_ = soundId;
    filePath_ = filePath;
    return true;
}
