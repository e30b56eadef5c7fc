/*
 * Checks that a NumberFormatter in the C locale writes integers with no digit grouping, and that a
 * locale name that does not exist gives the same text, down to the most negative int64.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/NumberFormatter.h"

namespace {

TEST(NumberFormatterTest, TheCLocaleGroupsNothingAndAMissingLocaleFallsBackToIt)
{
    struct Case {
        int64_t number;
        const char* text;
    };
    for (const char* locale : {"C", "xx_NOWHERE.UTF-8"}) {
        const platform::NumberFormatter formatter(locale);
        for (const Case c : {Case{0, "0"}, Case{1862, "1862"}, Case{-1234567, "-1234567"},
                             Case{std::numeric_limits<int64_t>::min(), "-9223372036854775808"}})
            EXPECT_EQ(formatter.stringFromNumber(c.number), c.text) << locale;
    }
}

}  // namespace
