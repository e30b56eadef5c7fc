// An ad page read as data: exactly one link wrapped around exactly one picture,
// <a href="..."><img src="..."></a>, with nothing but white space between the three tags.
// Other markup is ignored, but a page that carries active content (scripts, frames, embedded
// objects, forms, event-handler attributes) is refused whole: the banner never runs a page.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct AdPage {
    std::string link;     // the href, as written (entities decoded)
    std::string picture;  // the src, likewise

    // The page's link and picture; nothing, with the reason in `error`, when the page is not
    // of that one shape.
    static std::optional<AdPage> parse(std::string_view html, std::string* error = nullptr);
};
