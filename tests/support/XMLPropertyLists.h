// Large XML property lists written as text, for the reader's cost: long runs of entity
// references, dictionaries of many distinct keys, and markup no list holds.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace testsupport {

// One string of `references` "&amp;" references: it reads as that many '&'.
std::string xmlStringOfEntities(size_t references);

// A dictionary of `entries` keys "k&lt;N&gt;" (read "k<N>"), each holding a string of
// `referencesEach` "&amp;" references.
std::string xmlDictionaryOfEntityStrings(size_t entries, size_t referencesEach);

// A dictionary of `keys` distinct keys "setting.N", each holding the integer N, laid out as
// the library writes lists (one item a line, indented by a tab).
std::string xmlDictionaryOfDistinctKeys(size_t keys);

// ` a0="" a1="" ...`: `count` distinct attributes, for tags longer than any list holds.
std::string xmlAttributes(size_t count);

// A list naming `names` distinct elements and attributes in all: an array of <true/> whose
// elements each carry one attribute of its own.
std::string xmlListOfNames(size_t names);

// `count` elements named `element`, one inside the other, around `inside`.
std::string xmlNested(const std::string& element, size_t count, const std::string& inside = "");

// A document type declaring `defaults` default attributes of <true>, then an array of `values`
// <true/>: each of them would carry every default.
std::string xmlListDeclaringDefaults(size_t defaults, size_t values);

// Where a list holds `bytes` of filler: the text of a string (in a CDATA section, the same bytes
// as plain text for the parser), comments or processing instructions of the longest length
// read, or tags of the most attributes a document may name (each <true/> of an array carrying
// 500 of them).
enum class XMLFiller { CDATA, Comment, ProcessingInstruction, Attributes };
std::string xmlListWithFiller(XMLFiller filler, size_t bytes);

// `count` characters, each one UTF-16 unit: 'c' and, every `every`th, U+4E3C, whose low byte
// is '<'.
std::string textOfMarkupBytes(size_t count, size_t every = 100);

// `utf8` as UTF-16 in either byte order, after a byte-order mark or not.
std::string utf16(std::string_view utf8, bool bigEndian = false, bool byteOrderMark = true);

// A UTF-16 list (little-endian, after a byte-order mark) holding one long run of `bytes` of
// characters, every 8,000th of them U+4E3C, whose low byte is '<': as the text of a string, as
// an attribute's value, as a comment or as a processing instruction.
enum class UTF16Filler { Text, Attribute, Comment, ProcessingInstruction };
std::string utf16ListWithFiller(UTF16Filler filler, size_t bytes);

}  // namespace testsupport
