// GoogleTest fixture for suites that draw: one headless GLES 1.1 context per suite, reset to
// the engine's default drawing state before each test.
#pragma once

#include <gtest/gtest.h>

#include "support/HeadlessGL.h"

class GLTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { gl = new HeadlessGL(64, 64); }
    static void TearDownTestSuite()
    {
        delete gl;
        gl = nullptr;
    }
    void SetUp() override { gl->reset(); }

    static inline HeadlessGL* gl = nullptr;
};
