// A reference-counted text value (property lists keep every scalar as text), plus the
// "{x,y}" / "{w,h}" / "{{x,y},{w,h}}" parsers atlases use.
#pragma once

#include <string>

#include "CCGeometry.h"
#include "CCObject.h"

NS_CC_BEGIN

class CCString : public CCObject {
public:
    CCString() = default;
    explicit CCString(const std::string& s) : m_sString(s) {}

    static CCString* create(const std::string& s);
    static CCString* createWithData(const unsigned char* data, unsigned long len);
    static CCString* createWithFormat(const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 1, 2)))
#endif
        ;

    const char* getCString() const {
        return m_sString.c_str();
    }
    unsigned int length() const {
        return (unsigned int)m_sString.size();
    }
    int compare(const char* s) const {
        return m_sString.compare(s ? s : "");
    }
    bool isEqual(const CCObject* other) const;

    // Numeric readings as strtol/strtod would give them: leading number, 0 when there is none.
    int intValue() const;
    unsigned int uintValue() const;
    float floatValue() const;
    double doubleValue() const;
    // False for "", "0", "false" and "no" (any case); true otherwise.
    bool boolValue() const;

    std::string m_sString;
};

// "{x,y}" -> point; malformed text gives zero values.
CCPoint CCPointFromString(const char* text);
// "{w,h}" -> size.
CCSize CCSizeFromString(const char* text);
// "{{x,y},{w,h}}" -> rect.
CCRect CCRectFromString(const char* text);

NS_CC_END
