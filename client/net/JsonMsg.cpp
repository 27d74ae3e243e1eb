#include "net/JsonMsg.h"

#include "CCCommon.h"

short CJsonBase::TagOfLetter(char letter) {
    switch (letter) {
        case 'b': return JSON_TYPE_BYTE;
        case 'd': return JSON_TYPE_INT;
        case 'l': return JSON_TYPE_LONG;
        case 'f': return JSON_TYPE_FLOAT;
        case 's': return JSON_TYPE_STRING;
        case 'j': return JSON_TYPE_JSON;
        default: return -1;
    }
}

int CJsonBase::FormatChar(std::string& text) {
    text += "%[";
    const char* letters = szFormat();
    for (int i = 0; letters[i]; ++i) {
        switch (letters[i]) {
            case 'b': text += "%b"; break;
            case 'd': text += "%d"; break;
            case 'f': text += "%f"; break;
            case 'l': text += "%l"; break;
            case 's': text += "%s"; break;
            case 'j':
                if (i >= (int)m_members.size()) return 0;
                if (!static_cast<IJsonArrayList*>(m_members[i].addr)->FormatChar(text)) return 0;
                break;
            default: return 0;
        }
    }
    text += "]";
    return 1;
}

CJSON_ARRAY* CJsonBase::FormatToJsonArray() {
    const char* letters = szFormat();
    size_t n = strlen(letters);
    if (n == 0) return nullptr;
    if (n > m_members.size()) n = m_members.size();
    CJSON_ARRAY* row = JSON_ARRAY();
    if (!row) return nullptr;
    for (size_t i = 0; i < n; ++i) {
        void* p = m_members[i].addr;
        switch (letters[i]) {
            case 'b': row->Append(*static_cast<unsigned char*>(p)); break;
            case 'd': row->Append(*static_cast<int*>(p)); break;
            case 'f': row->Append(*static_cast<float*>(p)); break;
            case 'l': row->Append(*static_cast<long long*>(p)); break;
            case 's': {
                const char* text = static_cast<const char*>(p);
                int cap = m_members[i].capacity;
                // A text filled without its terminator is cut at the member's size.
                if (cap > 0 && strnlen(text, (size_t)cap) == (size_t)cap) {
                    std::string copy(text, (size_t)cap - 1);
                    row->Append(copy.c_str());
                } else {
                    row->Append(text);
                }
                break;
            }
            case 'j': {
                CJSON* table = static_cast<IJsonArrayList*>(p)->FormatToJSON_ROOT();
                if (!table) {
                    delete row;
                    return nullptr;
                }
                row->Append(table);
                break;
            }
            default:
                delete row;
                return nullptr;
        }
    }
    return row;
}

int CJsonBase::DeFormat(CJSON_ARRAY& row) {
    if (row.ValueCount() != (int)m_members.size()) return 0;
    for (int j = 0; j < (int)m_members.size(); ++j) {
        CJSON_VALUE* v = row[j];
        if (!v) return 0;
        if (v->Type() != GetFormat(j)) return 0;
        void* p = m_members[j].addr;
        switch (v->Type()) {
            case JSON_TYPE_BYTE: *static_cast<unsigned char*>(p) = v->ReadByte(); break;
            case JSON_TYPE_FLOAT: *static_cast<float*>(p) = v->ReadFloat(); break;
            case JSON_TYPE_INT: *static_cast<int*>(p) = v->ReadInt(); break;
            case JSON_TYPE_LONG: *static_cast<long long*>(p) = v->ReadLong(); break;
            case JSON_TYPE_STRING: {
                int cap = m_members[j].capacity;
                if (cap < 1) return 0;
                char* dst = static_cast<char*>(p);
                const char* src = v->ReadString();
                size_t n = strnlen(src, (size_t)cap - 1);
                std::memcpy(dst, src, n);
                dst[n] = 0;
                break;
            }
            case JSON_TYPE_JSON: {
                CJSON* table = v->ReadJson();
                if (!table) return 0;
                IJsonArrayList* list = static_cast<IJsonArrayList*>(p);
                for (int r = 0; r < table->ArrayCount(); ++r) {
                    int idx = list->Append();
                    if (idx < 0) return 0;
                    CJsonBase* e = list->Element(idx);
                    if (e) e->DeFormat(*(*table)[r]);
                }
                break;
            }
            default:
                return 0;
        }
    }
    return 1;
}
