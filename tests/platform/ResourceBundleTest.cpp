#include <gtest/gtest.h>

#include "platform/ResourceBundle.h"

namespace {

TEST(ResourceBundle, ParentComponentsAreWholeComponentsOnly)
{
    const struct {
        const char* path;
        bool parent;
    } cases[] = {
        {"..", true},         {"../a.png", true},  {"fonts/..", true},    {"a/../b", true},  {"/x/../y", true},
        {"", false},          {"a.png", false},    {"..a/b", false},      {"a../b", false},  {"a/.../b", false},
        {"./a", false},       {"fonts/", false},   {"a//b", false},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::hasParentComponent(c.path), c.parent) << c.path;
}

}  // namespace
