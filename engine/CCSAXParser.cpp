#include "CCSAXParser.h"

#include <cstring>
#include <strings.h>
#include <vector>

#include "CCCommon.h"
#include "CCFileUtils.h"
#include "CCUtf8.h"

NS_CC_BEGIN

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool isNameStart(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80;
}
bool isNameChar(unsigned char c) {
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// One pass over a document; stops at the first error.
class Reader {
public:
    Reader(const char* data, size_t len, CCSAXParser* parser, CCSAXDelegator* delegator)
        : p(data), end(data + len), m_parser(parser), m_delegator(delegator) {}

    bool run() {
        if (end - p >= 3 && (unsigned char)p[0] == 0xEF && (unsigned char)p[1] == 0xBB &&
            (unsigned char)p[2] == 0xBF)
            p += 3;
        while (p < end) {
            if (*p == '<') {
                if (!markup()) return false;
            } else if (!text()) {
                return false;
            }
        }
        if (!m_open.empty()) return fail("element <" + m_open.back() + "> is not closed");
        if (!m_hadRoot) return fail("no element");
        return true;
    }

private:
    bool fail(const std::string& what) {
        CCLog("CCSAXParser: %s (line %d)", what.c_str(), line());
        return false;
    }
    int line() const {
        int n = 1;
        for (const char* q = m_begin; q && q < p; ++q)
            if (*q == '\n') ++n;
        return n;
    }
    bool startsWith(const char* s) const {
        size_t n = strlen(s);
        return (size_t)(end - p) >= n && memcmp(p, s, n) == 0;
    }
    // Moves past the next occurrence of s; false when it never comes.
    bool skipPast(const char* s) {
        size_t n = strlen(s);
        for (const char* q = p; q + n <= end; ++q) {
            if (memcmp(q, s, n) == 0) {
                p = q + n;
                return true;
            }
        }
        return false;
    }
    void skipSpace() {
        while (p < end && isSpace(*p)) ++p;
    }
    bool name(std::string& out) {
        if (p >= end || !isNameStart((unsigned char)*p)) return false;
        const char* s = p;
        while (p < end && isNameChar((unsigned char)*p)) ++p;
        out.assign(s, p - s);
        return true;
    }

    // Expands one reference starting at '&'; appends the result.
    bool reference(std::string& out) {
        const char* semi = (const char*)memchr(p, ';', end - p);
        if (!semi || semi - p > 12) return fail("'&' that starts no reference");
        std::string ref(p + 1, semi - p - 1);
        if (ref == "lt")
            out += '<';
        else if (ref == "gt")
            out += '>';
        else if (ref == "amp")
            out += '&';
        else if (ref == "quot")
            out += '"';
        else if (ref == "apos")
            out += '\'';
        else if (ref.size() >= 2 && ref[0] == '#') {
            bool hex = ref[1] == 'x';
            const char* digits = ref.c_str() + (hex ? 2 : 1);
            if (!*digits) return fail("empty character reference");
            unsigned long cp = 0;
            for (const char* d = digits; *d; ++d) {
                int v;
                if (*d >= '0' && *d <= '9')
                    v = *d - '0';
                else if (hex && *d >= 'a' && *d <= 'f')
                    v = *d - 'a' + 10;
                else if (hex && *d >= 'A' && *d <= 'F')
                    v = *d - 'A' + 10;
                else
                    return fail("bad character reference &" + ref + ";");
                cp = cp * (hex ? 16 : 10) + v;
                if (cp > 0x10FFFF) return fail("character reference out of range");
            }
            if (cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF)) return fail("character reference out of range");
            ccAppendUtf8(out, cp);
        } else {
            return fail("unknown entity &" + ref + ";");
        }
        p = semi + 1;
        return true;
    }

    bool text() {
        std::string out;
        while (p < end && *p != '<') {
            if (*p == '&') {
                if (!reference(out)) return false;
            } else {
                out += *p++;
            }
        }
        if (m_open.empty()) {
            for (char c : out)
                if (!isSpace(c)) return fail("text outside the root element");
            return true;
        }
        if (m_delegator) m_delegator->textHandler(m_parser, out.data(), (int)out.size());
        return true;
    }

    bool markup() {
        if (startsWith("<?")) {
            if (!skipPast("?>")) return fail("unterminated processing instruction");
            return true;
        }
        if (startsWith("<!--")) {
            p += 4;
            if (!skipPast("-->")) return fail("unterminated comment");
            return true;
        }
        if (startsWith("<![CDATA[")) {
            if (m_open.empty()) return fail("CDATA outside the root element");
            p += 9;
            const char* s = p;
            if (!skipPast("]]>")) return fail("unterminated CDATA section");
            if (m_delegator) m_delegator->textHandler(m_parser, s, (int)(p - 3 - s));
            return true;
        }
        if (startsWith("<!DOCTYPE")) {
            if (m_hadRoot) return fail("DOCTYPE after the root element");
            int depth = 0;
            for (p += 9; p < end; ++p) {
                if (*p == '[')
                    ++depth;
                else if (*p == ']')
                    --depth;
                else if (*p == '>' && depth <= 0) {
                    ++p;
                    return true;
                }
            }
            return fail("unterminated DOCTYPE");
        }
        if (startsWith("</")) return endTag();
        return startTag();
    }

    bool endTag() {
        p += 2;
        std::string n;
        if (!name(n)) return fail("bad end tag");
        skipSpace();
        if (p >= end || *p != '>') return fail("bad end tag </" + n);
        ++p;
        if (m_open.empty() || m_open.back() != n) return fail("end tag </" + n + "> does not match");
        m_open.pop_back();
        if (m_delegator) m_delegator->endElement(m_parser, n.c_str());
        return true;
    }

    bool startTag() {
        ++p;
        std::string n;
        if (!name(n)) return fail("bad start tag");
        if (m_open.empty() && m_hadRoot) return fail("a second root element <" + n + ">");
        std::vector<std::string> attrs;  // name, value, ...
        bool empty = false;
        for (;;) {
            const char* before = p;
            skipSpace();
            if (p >= end) return fail("unterminated start tag <" + n);
            if (*p == '>') {
                ++p;
                break;
            }
            if (*p == '/') {
                if (p + 1 >= end || p[1] != '>') return fail("bad '/' in <" + n);
                p += 2;
                empty = true;
                break;
            }
            // The game's rich-text markup writes attributes back to back after a closing quote;
            // that is read as if a blank stood between them.
            if (p == before && attrs.empty()) return fail("attributes of <" + n + "> must be separated by blanks");
            std::string an;
            if (!name(an)) return fail("bad attribute in <" + n + ">");
            skipSpace();
            if (p >= end || *p != '=') return fail("attribute " + an + " of <" + n + "> has no value");
            ++p;
            skipSpace();
            if (p >= end || (*p != '"' && *p != '\''))
                return fail("attribute " + an + " of <" + n + "> is not quoted");
            char quote = *p++;
            std::string value;
            while (p < end && *p != quote) {
                if (*p == '<') return fail("'<' inside attribute " + an + " of <" + n + ">");
                if (*p == '&') {
                    if (!reference(value)) return false;
                } else {
                    value += *p++;
                }
            }
            if (p >= end) return fail("unterminated attribute " + an + " of <" + n + ">");
            ++p;
            for (size_t i = 0; i < attrs.size(); i += 2)
                if (attrs[i] == an) return fail("attribute " + an + " repeated in <" + n + ">");
            attrs.push_back(an);
            attrs.push_back(value);
        }
        m_hadRoot = true;
        std::vector<const char*> atts;
        for (const std::string& s : attrs) atts.push_back(s.c_str());
        atts.push_back(nullptr);
        if (m_delegator) m_delegator->startElement(m_parser, n.c_str(), atts.data());
        if (empty) {
            if (m_delegator) m_delegator->endElement(m_parser, n.c_str());
        } else {
            m_open.push_back(n);
        }
        return true;
    }

    const char* p;
    const char* end;
    const char* m_begin = p;
    CCSAXParser* m_parser;
    CCSAXDelegator* m_delegator;
    std::vector<std::string> m_open;
    bool m_hadRoot = false;
};

}  // namespace

CCSAXParser::CCSAXParser() {}
CCSAXParser::~CCSAXParser() {}

bool CCSAXParser::init(const char* encoding) {
    if (encoding && (strcasecmp(encoding, "UTF-8") == 0 || strcasecmp(encoding, "UTF8") == 0)) return true;
    CCLog("CCSAXParser: encoding %s is not supported, only UTF-8", encoding ? encoding : "(null)");
    return false;
}

void CCSAXParser::setDelegator(CCSAXDelegator* delegator) {
    m_pDelegator = delegator;
}

bool CCSAXParser::parse(const char* xmlData, unsigned int dataLength) {
    if (!xmlData || dataLength == 0) {
        CCLog("CCSAXParser: empty document");
        return false;
    }
    Reader reader(xmlData, dataLength, this, m_pDelegator);
    return reader.run();
}

bool CCSAXParser::parse(const char* file) {
    if (!file || !*file) {
        CCLog("CCSAXParser: no file name");
        return false;
    }
    unsigned long size = 0;
    unsigned char* data = CCFileUtils::sharedFileUtils()->getFileData(file, "rb", &size);
    if (!data) return false;  // the file utilities logged why
    bool ok = parse((const char*)data, (unsigned int)size);
    delete[] data;
    return ok;
}

void CCSAXParser::startElement(void* ctx, const CC_XML_CHAR* name, const CC_XML_CHAR** atts) {
    CCSAXParser* parser = static_cast<CCSAXParser*>(ctx);
    if (parser && parser->m_pDelegator)
        parser->m_pDelegator->startElement(ctx, (const char*)name, (const char**)atts);
}

void CCSAXParser::endElement(void* ctx, const CC_XML_CHAR* name) {
    CCSAXParser* parser = static_cast<CCSAXParser*>(ctx);
    if (parser && parser->m_pDelegator) parser->m_pDelegator->endElement(ctx, (const char*)name);
}

void CCSAXParser::textHandler(void* ctx, const CC_XML_CHAR* s, int len) {
    CCSAXParser* parser = static_cast<CCSAXParser*>(ctx);
    if (parser && parser->m_pDelegator) parser->m_pDelegator->textHandler(ctx, (const char*)s, len);
}

NS_CC_END
