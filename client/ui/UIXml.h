// Reading and parsing of the UI's own files (forms, control templates, type definitions, tables),
// kept in one place so every loader frees and reports the same way.
#pragma once

#include <rapidxml/rapidxml.hpp>

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "CCFileUtils.h"

namespace uixml {

// One row of a tab-separated table: `tabEnded` fields each ended by a tab, then one that runs to
// the line end (or the end of the text); p moves past the row. Tabs are looked for across line
// ends, so a short row runs on into the next one. False, with p left alone, when a tab-ended
// field runs off the end.
inline bool ReadTableRow(const char*& p, const char* end, std::string* fields, int tabEnded) {
    const char* at = p;
    for (int i = 0; i < tabEnded; ++i) {
        const char* q = at;
        while (q < end && *q != '\t') ++q;
        if (q >= end) return false;
        fields[i].assign(at, q);
        at = q + 1;
    }
    const char* q = at;
    while (q < end && *q != '\n') ++q;
    fields[tabEnded].assign(at, q);
    p = q < end ? q + 1 : end;
    return true;
}

// A whole file read through the engine's search paths; false when it cannot be read. The
// bytes are freed with the object, so no early return can leak them.
class FileData {
public:
    explicit FileData(const std::string& fullPath)
        : m_bytes(cocos2d::CCFileUtils::sharedFileUtils()->getFileData(fullPath.c_str(), "rb", &m_size)) {}
    explicit operator bool() const { return m_bytes != nullptr; }
    const char* text() const { return (const char*)m_bytes.get(); }
    size_t size() const { return (size_t)m_size; }

private:
    unsigned long m_size = 0;
    std::unique_ptr<unsigned char[]> m_bytes;
};

// How deep elements may nest in any of the UI's XML files; the parser recurses once per level.
const int kMaxDocumentDepth = 256;

namespace detail {
inline bool IsBlank(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}
inline bool IsNameChar(char c) {
    return c && !IsBlank(c) && c != '/' && c != '>' && c != '?';
}
inline bool IsAttrNameChar(char c) {
    return IsNameChar(c) && c != '<' && c != '=' && c != '!';
}
}  // namespace detail

// Whether the elements of `text` nest no deeper than maxDepth, found without recursion before the
// parser (which recurses per level) sees the text. The scan follows the parser's own grammar so it
// counts the levels the parser would enter; where the parser would stop with an error, the scan
// stops too and leaves the verdict to it.
inline bool NestingWithin(const char* text, size_t size, int maxDepth) {
    using detail::IsBlank;
    const char* p = text;
    const char* const end = text + size;
    auto at = [&](const char* q) { return q < end ? *q : '\0'; };
    auto skipBlanks = [&] {
        while (IsBlank(at(p))) ++p;
    };
    auto startsWith = [&](const char* s) {
        for (const char* q = p; *s; ++q, ++s)
            if (at(q) != *s) return false;
        return true;
    };
    // Moves past the next `s`; false at the end of the text.
    auto skipPast = [&](const char* s) {
        for (; at(p); ++p)
            if (startsWith(s)) {
                p += strlen(s);
                return true;
            }
        return false;
    };
    if (size >= 3 && (unsigned char)p[0] == 0xEF && (unsigned char)p[1] == 0xBB && (unsigned char)p[2] == 0xBF)
        p += 3;
    int depth = 0;
    for (;;) {
        if (depth == 0) {
            skipBlanks();
            if (at(p) != '<') return true;
        } else {
            while (at(p) && at(p) != '<') ++p;
            if (!at(p)) return true;
            if (at(p + 1) == '/') {
                p += 2;
                while (detail::IsNameChar(at(p))) ++p;
                skipBlanks();
                if (at(p) != '>') return true;
                ++p;
                --depth;
                continue;
            }
        }
        ++p;  // '<'
        if (at(p) == '?') {
            if (!skipPast("?>")) return true;
            continue;
        }
        if (at(p) == '!') {
            if (startsWith("!--")) {
                p += 3;
                if (!skipPast("-->")) return true;
            } else if (startsWith("![CDATA[")) {
                p += 8;
                if (!skipPast("]]>")) return true;
            } else if (startsWith("!DOCTYPE") && IsBlank(at(p + 8))) {
                for (p += 9; at(p) != '>'; ++p) {
                    if (!at(p)) return true;
                    if (at(p) != '[') continue;
                    for (int brackets = 1; brackets > 0;) {
                        ++p;
                        if (!at(p)) return true;
                        if (at(p) == '[') ++brackets;
                        if (at(p) == ']') --brackets;
                    }
                }
                ++p;
            } else {
                for (++p; at(p) != '>'; ++p)
                    if (!at(p)) return true;
                ++p;
            }
            continue;
        }
        const char* name = p;
        while (detail::IsNameChar(at(p))) ++p;
        if (p == name) return true;
        skipBlanks();
        while (detail::IsAttrNameChar(at(p))) {
            while (detail::IsAttrNameChar(at(p))) ++p;
            skipBlanks();
            if (at(p) != '=') return true;
            ++p;
            skipBlanks();
            const char quote = at(p);
            if (quote != '"' && quote != '\'') return true;
            for (++p; at(p) != quote; ++p)
                if (!at(p)) return true;
            ++p;
            skipBlanks();
        }
        if (at(p) == '/' && at(p + 1) == '>') {
            p += 2;
        } else if (at(p) == '>') {
            ++p;
            if (++depth > maxDepth) return false;
        } else {
            return true;
        }
    }
}

// A parsed copy of some text: rapidxml parses in place and needs the ending zero, and its nodes
// point into the copy, so the copy and the document live together.
class Document {
public:
    // False, with the parser's message in `error`, when the text is not well-formed or nests
    // deeper than maxDepth (then refused before the parser recurses into it).
    bool Parse(const char* text, size_t size, std::string& error, int maxDepth = kMaxDocumentDepth) {
        if (!NestingWithin(text, size, maxDepth)) {
            error = "elements nest deeper than " + std::to_string(maxDepth) + " levels";
            return false;
        }
        m_buf.assign(text, text + size);
        m_buf.push_back(0);
        try {
            m_doc.parse<0>(m_buf.data());
        } catch (const rapidxml::parse_error& e) {
            error = e.what();
            return false;
        }
        return true;
    }
    rapidxml::xml_document<char>* doc() { return &m_doc; }

private:
    std::vector<char> m_buf;
    rapidxml::xml_document<char> m_doc;
};

// The first element below `parent` (null parent: none), and the element after `node`; text,
// comments and declarations are passed over.
inline rapidxml::xml_node<char>* FirstElement(rapidxml::xml_node<char>* parent) {
    for (rapidxml::xml_node<char>* n = parent ? parent->first_node() : nullptr; n; n = n->next_sibling())
        if (n->type() == rapidxml::node_element) return n;
    return nullptr;
}

inline rapidxml::xml_node<char>* NextElement(rapidxml::xml_node<char>* node) {
    for (rapidxml::xml_node<char>* n = node->next_sibling(); n; n = n->next_sibling())
        if (n->type() == rapidxml::node_element) return n;
    return nullptr;
}

}  // namespace uixml
