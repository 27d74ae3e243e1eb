#include "CCString.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <strings.h>
#include <vector>

NS_CC_BEGIN

CCString* CCString::create(const std::string& s) {
    CCString* r = new CCString(s);
    r->autorelease();
    return r;
}

CCString* CCString::createWithData(const unsigned char* data, unsigned long len) {
    CCString* r = new CCString(data ? std::string((const char*)data, len) : std::string());
    r->autorelease();
    return r;
}

CCString* CCString::createWithFormat(const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    va_list ap2;
    va_copy(ap2, ap);
    int n = vsnprintf(nullptr, 0, format, ap);
    va_end(ap);
    std::string s;
    if (n > 0) {
        std::vector<char> buf((size_t)n + 1);
        vsnprintf(buf.data(), buf.size(), format, ap2);
        s.assign(buf.data(), (size_t)n);
    }
    va_end(ap2);
    return create(s);
}

bool CCString::isEqual(const CCObject* other) const {
    const CCString* o = dynamic_cast<const CCString*>(other);
    return o && o->m_sString == m_sString;
}

int CCString::intValue() const {
    return (int)strtol(m_sString.c_str(), nullptr, 10);
}
unsigned int CCString::uintValue() const {
    return (unsigned int)strtoul(m_sString.c_str(), nullptr, 10);
}
float CCString::floatValue() const {
    return (float)strtod(m_sString.c_str(), nullptr);
}
double CCString::doubleValue() const {
    return strtod(m_sString.c_str(), nullptr);
}

bool CCString::boolValue() const {
    const char* s = m_sString.c_str();
    if (!*s) return false;
    if (strcasecmp(s, "0") == 0 || strcasecmp(s, "false") == 0 || strcasecmp(s, "no") == 0) return false;
    return true;
}

// Reads the numbers of a brace expression in order; false when the text is not of that shape.
static bool readNumbers(const char* text, float* out, int want) {
    if (!text) return false;
    int got = 0;
    const char* p = text;
    while (*p && got < want) {
        if (*p == '{' || *p == '}' || *p == ',' || isspace((unsigned char)*p)) {
            ++p;
            continue;
        }
        char* end = nullptr;
        double v = strtod(p, &end);
        if (end == p) return false;
        out[got++] = (float)v;
        p = end;
    }
    return got == want;
}

CCPoint CCPointFromString(const char* text) {
    float v[2] = {0, 0};
    if (!readNumbers(text, v, 2)) return CCPointZero;
    return CCPoint(v[0], v[1]);
}

CCSize CCSizeFromString(const char* text) {
    float v[2] = {0, 0};
    if (!readNumbers(text, v, 2)) return CCSizeZero;
    return CCSize(v[0], v[1]);
}

CCRect CCRectFromString(const char* text) {
    float v[4] = {0, 0, 0, 0};
    if (!readNumbers(text, v, 4)) return CCRectZero;
    return CCRect(v[0], v[1], v[2], v[3]);
}

NS_CC_END
