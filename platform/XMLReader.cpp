#include "XMLReader.h"

#include <expat.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <unordered_set>

#include "XMLText.h"

namespace platform {

const char* XMLAttributes::find(std::string_view name) const
{
    for (const char** p = pairs_; p && p[0]; p += 2)
        if (name == p[0]) return p[1];
    return nullptr;
}

std::string_view XMLAttributes::value(std::string_view name) const
{
    const char* found = find(name);
    return found ? std::string_view(found) : std::string_view();
}

namespace {

// The library keeps a record of every element and attribute name it meets until the parse
// ends, so a document of ever new names costs it many times its size. The formats read here
// name a few dozen (Tiled's whole format about a hundred, a property list a dozen).
constexpr size_t kMaxXMLNames = 512;

// The library keeps a record of every element open around the one it reads. A property list
// nests at most 259 deep (its containers, the plist element and a value); Tiled's maps a few.
constexpr int kMaxXMLDepth = 1024;

// Why the parse was stopped.
enum class XMLStop { None, ByHandler, Declarations, Names, Depth };

// Names looked up by view, so that a name already seen costs no copy.
struct XMLNameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
};

struct XMLParseState {
    XML_Parser parser;
    XMLHandler* handler;
    XMLStop stop = XMLStop::None;
    int depth = 0;
    // The element and attribute names met so far.
    std::unordered_set<std::string, XMLNameHash, std::equal_to<>> names{};
    // The name met last at each place of a tag (the element's name, then its attributes'), and
    // the address the library handed it at. Tags of one kind repeat, their names in the same
    // order at the same addresses, so most lookups end at one comparison of short strings
    // instead of a hash: an element of many attributes costs little more than its text. A tag
    // names no attribute twice, so it holds at most one name more than may be met.
    struct Recent {
        const char* at = nullptr;
        const std::string* name = nullptr;
    };
    std::array<Recent, kMaxXMLNames + 1> recent{};
};

void stopXMLParse(XMLParseState* state, XMLStop why)
{
    state->stop = why;
    XML_StopParser(state->parser, XML_FALSE);
}

// Whether `name`, met at `place` of a tag, is one of the names met so far or may become one.
bool isKnownName(XMLParseState* state, size_t place, const char* name)
{
    auto* recent = place < state->recent.size() ? &state->recent[place] : nullptr;
    if (recent && recent->at == name && *recent->name == name) return true;
    auto found = state->names.find(std::string_view(name));
    if (found == state->names.end()) {
        if (state->names.size() == kMaxXMLNames) return false;
        found = state->names.emplace(name).first;
    }
    if (recent) *recent = {name, &*found};
    return true;
}

// A stopped parse still finishes the tag it is in (the end of an empty-element tag among it):
// the handler hears nothing more.
void XMLCALL onXMLStart(void* data, const XML_Char* name, const XML_Char** attributes)
{
    auto* state = static_cast<XMLParseState*>(data);
    if (state->stop != XMLStop::None) return;
    if (++state->depth > kMaxXMLDepth) return stopXMLParse(state, XMLStop::Depth);
    bool known = isKnownName(state, 0, name);
    for (size_t i = 0; known && attributes[i]; i += 2) known = isKnownName(state, 1 + i / 2, attributes[i]);
    if (!known) return stopXMLParse(state, XMLStop::Names);
    if (!state->handler->startElement(name, XMLAttributes(attributes))) stopXMLParse(state, XMLStop::ByHandler);
}

void XMLCALL onXMLEnd(void* data, const XML_Char* name)
{
    auto* state = static_cast<XMLParseState*>(data);
    if (state->stop != XMLStop::None) return;
    --state->depth;
    // The library reports no bytes for the end of an empty-element tag (and for what an internal
    // entity expands to, but documents that declare entities are refused).
    const bool empty = XML_GetCurrentByteCount(state->parser) == 0;
    if (!(empty ? state->handler->endEmptyElement(name) : state->handler->endElement(name)))
        stopXMLParse(state, XMLStop::ByHandler);
}

void XMLCALL onXMLCharacters(void* data, const XML_Char* text, int length)
{
    auto* state = static_cast<XMLParseState*>(data);
    if (state->stop != XMLStop::None) return;
    if (!state->handler->characters(std::string_view(text, size_t(length)))) stopXMLParse(state, XMLStop::ByHandler);
}

// An external entity is never fetched: answering 0 makes a reference to one an error.
int XMLCALL refuseExternalEntity(XML_Parser, const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*)
{
    return XML_STATUS_ERROR;
}

// The formats read here declare nothing of their own, and declarations are where a small
// document makes the parser do huge work: an entity naming others expands into a huge text, an
// attribute list's defaults are copied into every element it names. The library reports the
// document type at the '[' that opens its internal subset, before any declaration in it is read.
// A document type without one (a public or system identifier alone) is accepted, never fetched.
void XMLCALL refuseInternalSubset(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int hasInternalSubset)
{
    if (hasInternalSubset) stopXMLParse(static_cast<XMLParseState*>(data), XMLStop::Declarations);
}

struct XMLParserFree {
    void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};

// Where the '>' that ends the tag or declaration starting at `markup` lies, passing over quoted
// values (which may hold '>'), if it lies before `before`; npos when it does not, and
// kInternalSubset at the '[' of a document type's internal subset.
constexpr size_t kInternalSubset = XMLText::npos - 1;

size_t tagEnd(const XMLText& text, size_t markup, size_t before)
{
    const bool declaration = text.startsWith("<!", markup);
    char quote = 0;
    for (size_t at = markup + text.unit(); at < before; at += text.unit()) {
        const char c = text[at];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return at;
        } else if (c == '[' && declaration) {
            return kInternalSubset;
        }
    }
    return XMLText::npos;
}

// The parser takes a document in pieces of about this size, so that its buffer stays small.
constexpr size_t kXMLPiece = size_t(1) << 20;

// Looks over the document's characters ahead of the parser, a piece at a time: finds a tag or
// markup declaration longer than kMaxXMLTagBytes, or a comment or processing instruction longer
// than kMaxXMLCommentBytes, before the parser builds anything from it, and ends pieces only in
// text and CDATA sections. The parser takes those in parts, but scans any other token cut by a
// piece's end again from its start with each piece. What is not well-formed is the parser's to
// refuse: the look has only to find every long token of a document the parser would read on,
// and where it stops looking, the rest is one piece.
class XMLLookahead {
public:
    explicit XMLLookahead(std::string_view document)
        : text_(document), at_(std::min(text_.find('<', 0), text_.size()))
    {
    }

    // Where the piece that starts at `from` ends: kXMLPiece bytes on, or past the markup there.
    // Where markup is too long, at that markup.
    size_t pieceEnd(size_t from)
    {
        const size_t target = from + kXMLPiece;
        while (!stopped_ && !tooLong_ && at_ < std::min(target, text_.size())) lookAtMarkup();
        if (tooLong_) return at_;
        if (stopped_) return text_.size();
        return std::min(std::max(target, cuttableFrom_), text_.size());
    }

    // What the markup the piece ends at is, and its bound, when it is too long; else null.
    const char* tooLong() const { return tooLong_; }
    size_t bound() const { return bound_; }
    size_t lineAt(size_t at) const { return text_.lineAt(at); }

private:
    static constexpr size_t npos = XMLText::npos;

    void refuse(const char* what, size_t bound)
    {
        tooLong_ = what;
        bound_ = bound;
    }

    // Bytes of `count` character units.
    size_t units(size_t count) const { return count * text_.unit(); }

    // Just past a terminator of `count` units found at `found`, or npos.
    size_t past(size_t found, size_t count) const { return found == npos ? npos : found + units(count); }

    // Looks at the markup at at_, and moves on to the next.
    void lookAtMarkup()
    {
        const size_t left = text_.size() - at_;
        size_t end = npos;     // just past the markup
        bool inParts = false;  // read in parts like text: a piece may end inside it
        if (text_.startsWith("<!--", at_) || text_.startsWith("<?", at_)) {
            const bool comment = text_[at_ + units(1)] == '!';
            const std::string_view close = comment ? "-->" : "?>";
            // Only the first kMaxXMLCommentBytes are looked at: no end there, and it is too long.
            const size_t in = text_.find(close, at_ + units(comment ? 4 : 2), at_ + std::min(left, kMaxXMLCommentBytes));
            if (in == npos && left > kMaxXMLCommentBytes) {
                refuse("a comment or processing instruction", kMaxXMLCommentBytes);
                return;
            }
            end = past(in, close.size());
        } else if (text_.startsWith("<![CDATA[", at_)) {
            end = past(text_.find("]]>", at_ + units(9)), 3);
            inParts = true;
        } else {
            // A tag holds no '<' (the parser stops at one inside it), so a tag with the next '<'
            // near is short and the look goes on from there: most tags cost one memchr. Else,
            // and for declarations (whose quoted identifiers may hold '<'), the tag's first
            // kMaxXMLTagBytes tell: no end there, and it is too long.
            const size_t next = std::min(text_.find('<', at_ + units(1)), text_.size());
            if (!text_.startsWith("<!", at_) && next - at_ <= kMaxXMLTagBytes) {
                at_ = cuttableFrom_ = next;
                return;
            }
            const size_t in = tagEnd(text_, at_, at_ + std::min(left, kMaxXMLTagBytes));
            if (in == npos && left > kMaxXMLTagBytes) {
                refuse("a tag", kMaxXMLTagBytes);
                return;
            }
            // At an internal subset the parser refuses the document.
            if (in != npos && in != kInternalSubset) end = past(in, 1);
        }
        // Unterminated, the parser refuses it.
        if (end == npos) {
            stopped_ = true;
            return;
        }
        cuttableFrom_ = inParts ? at_ + units(9) : end;
        at_ = std::min(text_.find('<', end), text_.size());
    }

    XMLText text_;
    size_t at_;                // the next markup to look at, or the document's end
    size_t cuttableFrom_ = 0;  // where a piece may end, after the last markup looked at
    bool stopped_ = false;     // nothing more is looked at
    const char* tooLong_ = nullptr;  // what is too long, when something is
    size_t bound_ = 0;
};

}  // namespace

bool readXML(std::string_view document, XMLHandler& handler, std::string* error)
{
    if (document.size() > kMaxXMLDocumentBytes) {
        if (error) *error = "longer than " + std::to_string(kMaxXMLDocumentBytes) + " bytes";
        return false;
    }
    // No namespace processing: names arrive as written, prefixes included.
    std::unique_ptr<XML_ParserStruct, XMLParserFree> parser(XML_ParserCreate(nullptr));
    if (!parser) {
        if (error) *error = "no memory for the XML parser";
        return false;
    }
    XMLParseState state{parser.get(), &handler};
    XML_SetUserData(parser.get(), &state);
    XML_SetElementHandler(parser.get(), onXMLStart, onXMLEnd);
    XML_SetCharacterDataHandler(parser.get(), onXMLCharacters);
    XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);
    XML_SetExternalEntityRefHandler(parser.get(), refuseExternalEntity);
    XML_SetStartDoctypeDeclHandler(parser.get(), refuseInternalSubset);

    XMLLookahead look(document);
    size_t from = 0;
    bool parsed = true;
    do {
        const size_t end = look.pieceEnd(from);
        if (look.tooLong()) {
            if (error)
                *error = std::string(look.tooLong()) + " longer than " + std::to_string(look.bound()) + " bytes (line " +
                         std::to_string(look.lineAt(end)) + ")";
            return false;
        }
        const bool last = end == document.size();
        parsed = XML_Parse(parser.get(), document.data() + from, int(end - from), last) == XML_STATUS_OK;
        from = end;
    } while (parsed && from < document.size());
    if (parsed) return true;
    if (error) {
        const std::string line = " (line " + std::to_string(XML_GetCurrentLineNumber(parser.get())) + ")";
        switch (state.stop) {
        case XMLStop::ByHandler: *error = "stopped by the reader"; break;
        case XMLStop::Declarations:
            *error = "a document type declaring entities, attributes, elements or notations is not accepted" + line;
            break;
        case XMLStop::Names: *error = "more than " + std::to_string(kMaxXMLNames) + " element and attribute names" + line; break;
        case XMLStop::Depth: *error = "elements nested more than " + std::to_string(kMaxXMLDepth) + " deep" + line; break;
        case XMLStop::None:
            *error = std::string(XML_ErrorString(XML_GetErrorCode(parser.get()))) + " at line " +
                     std::to_string(XML_GetCurrentLineNumber(parser.get()));
            break;
        }
    }
    return false;
}

}  // namespace platform
