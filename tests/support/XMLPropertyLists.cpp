#include "XMLPropertyLists.h"

namespace testsupport {

namespace {

constexpr const char* kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";
constexpr const char* kTail = "</plist>\n";

std::string ampersands(size_t references)
{
    std::string text;
    text.reserve(references * 5);
    for (size_t i = 0; i < references; ++i) text += "&amp;";
    return text;
}

}  // namespace

std::string xmlStringOfEntities(size_t references)
{
    return kHead + ("<string>" + ampersands(references) + "</string>\n") + kTail;
}

std::string xmlDictionaryOfEntityStrings(size_t entries, size_t referencesEach)
{
    const std::string value = "\t<string>" + ampersands(referencesEach) + "</string>\n";
    std::string text = kHead + std::string("<dict>\n");
    text.reserve(entries * (value.size() + 24));
    for (size_t i = 0; i < entries; ++i) text += "\t<key>k&lt;" + std::to_string(i) + "&gt;</key>\n" + value;
    return text + "</dict>\n" + kTail;
}

std::string xmlDictionaryOfDistinctKeys(size_t keys)
{
    std::string text = kHead + std::string("<dict>\n");
    text.reserve(keys * 48);
    for (size_t i = 0; i < keys; ++i) {
        const std::string n = std::to_string(i);
        text += "\t<key>setting." + n + "</key>\n\t<integer>" + n + "</integer>\n";
    }
    return text + "</dict>\n" + kTail;
}

}  // namespace testsupport
