#include "XMLReader.h"

#include <expat.h>

#include <algorithm>
#include <cstring>
#include <memory>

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

struct XMLParseState {
    XML_Parser parser;
    XMLHandler* handler;
    bool stopped = false;
    bool entityDeclared = false;
};

void stopXMLParse(XMLParseState* state)
{
    state->stopped = true;
    XML_StopParser(state->parser, XML_FALSE);
}

void XMLCALL onXMLStart(void* data, const XML_Char* name, const XML_Char** attributes)
{
    auto* state = static_cast<XMLParseState*>(data);
    if (!state->handler->startElement(name, XMLAttributes(attributes))) stopXMLParse(state);
}

void XMLCALL onXMLEnd(void* data, const XML_Char* name)
{
    auto* state = static_cast<XMLParseState*>(data);
    // The library reports no bytes for the end of an empty-element tag (and for what an internal
    // entity expands to, but documents that declare entities are refused).
    const bool empty = XML_GetCurrentByteCount(state->parser) == 0;
    if (!(empty ? state->handler->endEmptyElement(name) : state->handler->endElement(name))) stopXMLParse(state);
}

void XMLCALL onXMLCharacters(void* data, const XML_Char* text, int length)
{
    auto* state = static_cast<XMLParseState*>(data);
    if (!state->handler->characters(std::string_view(text, size_t(length)))) stopXMLParse(state);
}

// An external entity is never fetched: answering 0 makes a reference to one an error.
int XMLCALL refuseExternalEntity(XML_Parser, const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*)
{
    return XML_STATUS_ERROR;
}

// Entities are not part of the formats read here, and an entity that names others expands a
// small document into a huge one: a declaration stops the parse.
void XMLCALL refuseEntityDeclaration(void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                                     const XML_Char*, const XML_Char*, const XML_Char*)
{
    auto* state = static_cast<XMLParseState*>(data);
    state->entityDeclared = true;
    XML_StopParser(state->parser, XML_FALSE);
}

struct XMLParserFree {
    void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};

}  // namespace

bool readXML(std::string_view document, XMLHandler& handler, std::string* error)
{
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
    XML_SetEntityDeclHandler(parser.get(), refuseEntityDeclaration);

    // The library takes lengths as int: long documents go in pieces.
    constexpr size_t kPiece = size_t(1) << 20;
    size_t offset = 0;
    do {
        const size_t length = std::min(kPiece, document.size() - offset);
        const bool last = offset + length == document.size();
        if (XML_Parse(parser.get(), document.data() + offset, int(length), last) != XML_STATUS_OK) {
            if (error) {
                if (state.stopped) *error = "stopped by the reader";
                else if (state.entityDeclared)
                    *error = "entity declarations are not accepted (line " +
                             std::to_string(XML_GetCurrentLineNumber(parser.get())) + ")";
                else
                    *error = std::string(XML_ErrorString(XML_GetErrorCode(parser.get()))) + " at line " +
                             std::to_string(XML_GetCurrentLineNumber(parser.get()));
            }
            return false;
        }
        offset += length;
    } while (offset < document.size());
    return true;
}

}  // namespace platform
