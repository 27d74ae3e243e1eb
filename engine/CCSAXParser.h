// A small event-driven XML reader: UTF-8 in, element and text events out. Whitespace is handed
// over as it stands (text between elements included, attribute values not normalised); the five
// predefined entities and character references are expanded. Malformed input stops the parse
// with one log line and a false result.
#pragma once

#include <string>

#include "CCPlatformMacros.h"

NS_CC_BEGIN

typedef unsigned char CC_XML_CHAR;

class CCSAXDelegator {
public:
    virtual ~CCSAXDelegator() {}
    // atts: name, value, name, value, ..., null. ctx is the parser.
    virtual void startElement(void* ctx, const char* name, const char** atts) = 0;
    virtual void endElement(void* ctx, const char* name) = 0;
    // Character data (CDATA sections included); s is not terminated, len bytes.
    virtual void textHandler(void* ctx, const char* s, int len) = 0;
};

class CCSAXParser {
public:
    CCSAXParser();
    ~CCSAXParser();

    // Only "UTF-8" is understood.
    bool init(const char* encoding);
    bool parse(const char* xmlData, unsigned int dataLength);
    // Reads the file through the file utilities (search paths apply).
    bool parse(const char* file);
    void setDelegator(CCSAXDelegator* delegator);

    // The events, as callbacks taking the parser as ctx.
    static void startElement(void* ctx, const CC_XML_CHAR* name, const CC_XML_CHAR** atts);
    static void endElement(void* ctx, const CC_XML_CHAR* name);
    static void textHandler(void* ctx, const CC_XML_CHAR* s, int len);

private:
    CCSAXDelegator* m_pDelegator = nullptr;
};

NS_CC_END
