// The sound engine in one include.
#pragma once

#include "SimpleAudioEngine.h"
#include "ZAAsynchBufferLoader.h"
#include "ZAAudioInterruptTargetGroup.h"
#include "ZAAudioManager.h"
#include "ZABufferLoadRequest.h"
#include "ZABufferManager.h"
#include "ZAFloatInterpolator.h"
#include "ZALongAudioSource.h"
#include "ZAOpenALSupport.h"
#include "ZAPropertyModifier.h"
#include "ZASoundEngine.h"
#include "ZASoundSource.h"
#include "ZAUtilities.h"
