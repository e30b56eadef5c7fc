/*
 * Builds a numeric-only locale object once, and formats each number through it with the
 * thousands-grouping printf flag.
 */
#include "NumberFormatter.h"

#include <cinttypes>
#include <cstdio>

#include "Log.h"

namespace platform {

NumberFormatter::NumberFormatter(const char* localeName)
{
    // An empty name makes newlocale take the locale from the environment variables.
    locale_ = newlocale(LC_NUMERIC_MASK, localeName ? localeName : "", locale_t(0));
    if (!locale_) {
        logLine("Zapnik: the number locale \"%s\" is not installed; numbers are shown ungrouped",
            localeName && *localeName ? localeName : "of the environment");
        // The C locale has no grouping, so the ' flag then prints plain digits.
        locale_ = newlocale(LC_NUMERIC_MASK, "C", locale_t(0));
    }
}

NumberFormatter::~NumberFormatter()
{
    if (locale_) freelocale(locale_);
}

std::string NumberFormatter::stringFromNumber(int64_t number) const
{
    // The ' flag groups by the thread's numeric locale, set for this call only.
    const locale_t previous = locale_ ? uselocale(locale_) : locale_t(0);
    char text[64];
    std::snprintf(text, sizeof text, "%'" PRId64, number);
    // Restoring the previous locale keeps the thread's other formatting unchanged.
    if (locale_) uselocale(previous);
    return text;
}

}  // namespace platform
