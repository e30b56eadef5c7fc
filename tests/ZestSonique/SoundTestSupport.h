// Shared set-up of the sound tests: a scratch resource folder with generated effects.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "support/SoundFiles.h"
#include "ZASoundEngine.h"
#include "ZAUtilities.h"
#include "platform/ResourceBundle.h"
#include "ZTAutoreleasePool.h"

// The error output of a program that closed its audio device before it ended: OpenAL's own
// clean-up at exit names any device left open ("1 device not closed").
inline ::testing::Matcher<const std::string&> leavesNoAudioDeviceOpen()
{
    return ::testing::Not(::testing::HasSubstr("not closed"));
}

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ResourceBundle::mainBundle().setResourcePath(scratch.path());
        // Mono 16-bit at 22.05 kHz: one long effect, one short one.
        testsupport::writeFile(scratch.file("long.wav"),
                               testsupport::wavBytes(1, 16, 22050, testsupport::squareWave16(1, 22050, 8000)));
        testsupport::writeFile(scratch.file("short.wav"),
                               testsupport::wavBytes(1, 16, 22050, testsupport::squareWave16(1, 1100, 8000)));
    }

    static void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

    testsupport::ScratchDir scratch;
    ZTAutoreleasePool pool;
};

// A working engine with the long effect in slot 0 and the short one in slot 1.
class SoundEngineTest : public SoundTest {
protected:
    void SetUp() override
    {
        SoundTest::SetUp();
        engine = ztMake<ZASoundEngine>(static_cast<bool (ZASoundEngine::*)()>(&ZASoundEngine::init));
        ASSERT_TRUE(engine->functioning());
        ASSERT_TRUE(engine->loadBuffer(0, "long.wav"));
        ASSERT_TRUE(engine->loadBuffer(1, "short.wav"));
    }

    Ref<ZASoundEngine> engine;
};
