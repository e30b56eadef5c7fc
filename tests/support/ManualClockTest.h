// A test on a manual platform clock and a clean main run loop, both put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "platform/RunLoop.h"

class ManualClockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::setClock(&clock);
        platform::RunLoop::main().reset();
    }
    void TearDown() override
    {
        platform::RunLoop::main().reset();
        platform::setClock(nullptr);
    }

    platform::ManualClock clock{{1700000000, 0}};
};
