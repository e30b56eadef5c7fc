// GoogleTest fixture for suites that draw: one headless GLES 1.1 context for the whole test
// program, reset to the engine's default drawing state before each test.
#pragma once

#include <gtest/gtest.h>

#include "support/HeadlessGL.h"

class GLTest : public ::testing::Test {
protected:
    // Made on first use and kept to the end of the program: tearing SDL's video down unloads
    // the GL driver, which leaves its own allocations behind as leaks.
    static void SetUpTestSuite()
    {
        static HeadlessGL* shared = new HeadlessGL(64, 64);
        gl = shared;
    }
    void SetUp() override { gl->reset(); }

    static inline HeadlessGL* gl = nullptr;
};
