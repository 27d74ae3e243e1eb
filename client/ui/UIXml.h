// Reading and parsing of the UI's own files (forms, control templates, type definitions, tables),
// kept in one place so every loader frees and reports the same way.
#pragma once

#include <rapidxml/rapidxml.hpp>

#include <cstddef>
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

// A parsed copy of some text: rapidxml parses in place and needs the ending zero, and its nodes
// point into the copy, so the copy and the document live together.
class Document {
public:
    // False, with the parser's message in `error`, when the text is not well-formed.
    bool Parse(const char* text, size_t size, std::string& error) {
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
