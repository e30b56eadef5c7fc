/*
 * Scans an HTML page tag by tag, without building a tree, and accepts it only as one link around
 * one picture. The first pass skips comments and lone '<' characters and reads each tag's name and
 * attributes with readTag. It refuses the page outright on an unterminated tag or comment, or on
 * any active tag or on* attribute. The second pass counts opening a and img tags, then checks that
 * the link is followed by img and a closing a, with only white space between them.
 */
#include "AdPage.h"

#include <array>
#include <cctype>
#include <vector>

namespace {

struct Attribute {
    std::string name;  // lower case
    std::string value;
};

struct Tag {
    std::string name;  // lower case, without the slash
    bool closing = false;
    std::vector<Attribute> attributes;
    size_t begin = 0;  // at the '<'
    size_t end = 0;    // just past the '>'

    // Linear search that returns the first attribute of that name, or null. The pointer points
    // into this tag's vector and lives only as long as the tag.
    const std::string* attribute(std::string_view wanted) const
    {
        for (const Attribute& a : attributes)
            if (a.name == wanted) return &a.value;
        return nullptr;
    }
};

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// A single pass that knows only the six forms listed; anything else, such as "&#60;", is copied as
// written. Output is not decoded again, so "a&amp;lt;b" becomes "a&lt;b".
std::string decodeEntities(std::string_view text)
{
    static constexpr std::array<std::pair<std::string_view, char>, 6> kEntities{
        {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&#39;", '\''}, {"&apos;", '\''}}};
    std::string out;
    for (size_t i = 0; i < text.size();) {
        bool replaced = false;
        for (const auto& [entity, c] : kEntities) {
            if (text.substr(i, entity.size()) == entity) {
                out += c;
                i += entity.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) out += text[i++];
    }
    return out;
}

// Reads the tag that starts at `at` (a '<' followed by a letter or '/'); false when it never ends.
bool readTag(std::string_view html, size_t at, Tag& tag)
{
    size_t i = at + 1;
    if (i < html.size() && html[i] == '/') {
        tag.closing = true;
        ++i;
    }
    // A name is letters, digits and hyphens, lower-cased. "<!doctype html>" gets an empty name
    // because '!' stops it, so its words are read as attributes.
    while (i < html.size() && (std::isalnum(static_cast<unsigned char>(html[i])) || html[i] == '-'))
        tag.name += lower(html[i++]);
    for (;;) {
        while (i < html.size() && (isSpace(html[i]) || html[i] == '/')) ++i;
        if (i >= html.size()) return false;
        if (html[i] == '>') {
            tag.end = i + 1;
            return true;
        }
        Attribute a;
        while (i < html.size() && !isSpace(html[i]) && html[i] != '/' && html[i] != '>' && html[i] != '=')
            a.name += lower(html[i++]);
        while (i < html.size() && isSpace(html[i])) ++i;
        if (i < html.size() && html[i] == '=') {
            ++i;
            while (i < html.size() && isSpace(html[i])) ++i;
            if (i >= html.size()) return false;
            size_t start = i, stop;
            // A quoted value runs to the matching quote and may hold spaces or '>'. An unquoted
            // one stops at white space or '>'.
            if (html[i] == '"' || html[i] == '\'') {
                stop = html.find(html[i], i + 1);
                if (stop == std::string_view::npos) return false;
                ++start;
                i = stop + 1;
            } else {
                while (i < html.size() && !isSpace(html[i]) && html[i] != '>') ++i;
                stop = i;
            }
            a.value = decodeEntities(html.substr(start, stop - start));
        }
        // Only a leading '=' can leave the name empty, because the other stop characters are
        // consumed above. Refusing it also keeps the loop from standing still.
        if (a.name.empty()) return false;
        tag.attributes.push_back(std::move(a));
    }
}

bool onlySpace(std::string_view text)
{
    for (char c : text)
        if (!isSpace(c)) return false;
    return true;
}

// Closing tags are tested too, so a lone "</script>" refuses the page. Any attribute longer than
// "on" that starts with it, such as "onclick", counts.
bool isActive(const Tag& tag)
{
    static constexpr std::string_view kActive[] = {"script", "iframe", "frame",  "frameset", "object", "embed",
                                                   "applet", "form",   "base",   "svg",      "math",   "link"};
    for (std::string_view name : kActive)
        if (tag.name == name) return true;
    for (const Attribute& a : tag.attributes)
        if (a.name.size() > 2 && a.name.compare(0, 2, "on") == 0) return true;
    return false;
}

}  // namespace

std::optional<AdPage> AdPage::parse(std::string_view html, std::string* error)
{
    auto fail = [&](const char* why) -> std::optional<AdPage> {
        if (error) *error = why;
        return std::nullopt;
    };
    std::vector<Tag> tags;
    for (size_t i = html.find('<'); i != std::string_view::npos; i = html.find('<', i)) {
        // A comment is skipped whole, so any tags inside it are never read or checked.
        if (html.substr(i, 4) == "<!--") {
            const size_t close = html.find("-->", i + 4);
            if (close == std::string_view::npos) return fail("a comment never ends");
            i = close + 3;
            continue;
        }
        // When '<' is the last character, '\0' makes it count as text.
        const char next = i + 1 < html.size() ? html[i + 1] : '\0';
        if (!std::isalpha(static_cast<unsigned char>(next)) && next != '/' && next != '!') {
            ++i;  // a lone '<' in text
            continue;
        }
        Tag tag;
        tag.begin = i;
        if (!readTag(html, i, tag)) return fail("a tag never ends");
        if (isActive(tag)) return fail("the page carries active content");
        i = tag.end;
        tags.push_back(std::move(tag));
    }
    int links = 0, pictures = 0;
    size_t a = 0;
    // Closing tags are not counted. `a` ends as the index of the last opening link, which is the
    // only one once the count check passes.
    for (size_t k = 0; k < tags.size(); ++k) {
        if (tags[k].closing) continue;
        if (tags[k].name == "a") {
            ++links;
            a = k;
        }
        if (tags[k].name == "img") ++pictures;
    }
    if (links != 1 || pictures != 1) return fail("the page must hold exactly one link and one picture");
    // Checks the next two stored tags after the link. The size test comes first so that a+1 and
    // a+2 are valid indices.
    if (a + 2 >= tags.size() || tags[a + 1].closing || tags[a + 1].name != "img" || !tags[a + 2].closing ||
        tags[a + 2].name != "a")
        return fail("the picture must be the link's only content");
    // Each span runs between the raw end of one tag and the start of the next. Any text there
    // fails, including a comment, because comments are not stored as tags.
    if (!onlySpace(html.substr(tags[a].end, tags[a + 1].begin - tags[a].end)) ||
        !onlySpace(html.substr(tags[a + 1].end, tags[a + 2].begin - tags[a + 1].end)))
        return fail("the link holds text besides its picture");
    // Both lookups use the tags already checked. A missing or empty value is refused before either
    // is copied out.
    const std::string* href = tags[a].attribute("href");
    const std::string* src = tags[a + 1].attribute("src");
    if (!href || href->empty()) return fail("the link has no href");
    if (!src || src->empty()) return fail("the picture has no src");
    return AdPage{*href, *src};
}
