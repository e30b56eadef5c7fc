// GoogleTest fixtures for suites that draw: one headless GLES 1.1 context of the given size for
// the whole test program, reset to the engine's default drawing state before each test.
#pragma once

#include <gtest/gtest.h>

#include "support/HeadlessGL.h"

template <int Width, int Height>
class HeadlessGLTest : public ::testing::Test {
protected:
    // Made on first use and kept to the end of the program: every test draws in the same
    // context, set back to the default state.
    static void SetUpTestSuite()
    {
        static HeadlessGL* shared = new HeadlessGL(Width, Height);
        gl = shared;
    }
    void SetUp() override { gl->reset(); }

    static inline HeadlessGL* gl = nullptr;
};

using GLTest = HeadlessGLTest<64, 64>;
