// The sound engine in one include.
#pragma once

#include "SimpleAudioEngine.h"
#include "ZAAudioInterruptTargetGroup.h"
#include "ZAAudioManager.h"
#include "ZABufferManager.h"
#include "ZALongAudioSource.h"
#include "ZAOpenALSupport.h"
#include "ZASoundEngine.h"
#include "ZASoundSource.h"
#include "ZAUtilities.h"
