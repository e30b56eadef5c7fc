// The sound engine's diagnostic line: bad sound files and missing devices are reported, never fatal.
#pragma once

#include "ZTMacros.h"

#define ZALOG(format, ...) ztLog("ZestSonique: " format, ##__VA_ARGS__)
