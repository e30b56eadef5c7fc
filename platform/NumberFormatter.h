// Whole numbers in decimal style with the digit grouping of a locale: the user's (LC_ALL,
// LC_NUMERIC, LANG) by default. A locale that is not installed is logged once and numbers come
// out ungrouped.
#pragma once

#include <locale.h>

#include <cstdint>
#include <string>

namespace platform {

class NumberFormatter {
public:
    explicit NumberFormatter(const char* localeName = "");
    ~NumberFormatter();
    NumberFormatter(const NumberFormatter&) = delete;
    NumberFormatter& operator=(const NumberFormatter&) = delete;

    std::string stringFromNumber(int64_t number) const;

private:
    locale_t locale_ = locale_t(0);
};

}  // namespace platform
