#include "DBCFile.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "CCCommon.h"
#include "Common.h"

namespace DBC {

namespace {

const std::uint32_t kBinaryMagic = 0xDDBBCC00u;
// No real table comes near this; a file that asks for more is refused instead of eating memory.
const std::uint64_t kMaxCells = std::uint64_t(1) << 25;

const char kEmptyText[] = "";

std::uint32_t ReadU32(const char* p) {
    const unsigned char* b = reinterpret_cast<const unsigned char*>(p);
    return std::uint32_t(b[0]) | (std::uint32_t(b[1]) << 8) | (std::uint32_t(b[2]) << 16) |
           (std::uint32_t(b[3]) << 24);
}

std::int32_t ReadI32(const char* p) {
    std::uint32_t u = ReadU32(p);
    std::int32_t v;
    memcpy(&v, &u, sizeof(v));
    return v;
}

const char* Name(const char* fileName) { return fileName && *fileName ? fileName : "(memory)"; }

float ToFloat(const char* text) {
    double d = strtod(text, nullptr);
    // Narrowing a double outside the float range is undefined; such a value reads as infinity.
    if (d > FLT_MAX) return HUGE_VALF;
    if (d < -FLT_MAX) return -HUGE_VALF;
    return (float)d;
}

bool TypeFromName(const std::string& name, FIELD_TYPE& type) {
    if (name == "INT") type = T_INT;
    else if (name == "FLOAT") type = T_FLOAT;
    else if (name == "STRING") type = T_STRING;
    else if (name == "INT64") type = T_INT64;
    else return false;
    return true;
}

}  // namespace

DBCFile::DBCFile(unsigned int id) : m_ID(id) {}

DBCFile::~DBCFile() { ClearInfo(); }

void DBCFile::ClearInfo() {
    m_vDataBuf.clear();
    m_vDataBuf.shrink_to_fit();
    m_vInt64.clear();
    delete[] m_pStringBuf;
    m_pStringBuf = nullptr;
    m_nStringBufSize = 0;
    m_hashIndex.clear();
    m_theType.clear();
    m_nRecordsNum = 0;
    m_nFieldsNum = 0;
}

int DBCFile::GetFieldType(int column) const {
    if (column < 0 || column >= (int)m_theType.size()) return -1;
    return m_theType[column];
}

bool DBCFile::OpenFromMemory(const char* begin, const char* end, const char* fileName) {
    if (!begin || !end || end < begin) {
        cocos2d::CCLog("table %s: no bytes to read", Name(fileName));
        return false;
    }
    if (end - begin >= 16 && ReadU32(begin) == kBinaryMagic) return OpenFromMemoryImpl_Binary(begin, end, fileName);
    return OpenFromMemoryImpl_Text(begin, end, fileName);
}

bool DBCFile::OpenFromMemoryImpl_Binary(const char* begin, const char* end, const char* fileName) {
    if (!begin || !end || end - begin < 16) {
        cocos2d::CCLog("table %s refused: shorter than a table header", Name(fileName));
        return false;
    }
    const std::uint64_t length = std::uint64_t(end - begin);
    if (ReadU32(begin) != kBinaryMagic) {
        cocos2d::CCLog("table %s refused: not a binary table", Name(fileName));
        return false;
    }
    const std::int32_t fields = ReadI32(begin + 4);
    const std::int32_t records = ReadI32(begin + 8);
    const std::int32_t stringSize = ReadI32(begin + 12);
    if (fields < 0 || records < 0 || stringSize < 0) {
        cocos2d::CCLog("table %s refused: negative count (fields %d, records %d, strings %d)", Name(fileName),
                       fields, records, stringSize);
        return false;
    }
    if (fields == 0 && records != 0) {
        cocos2d::CCLog("table %s refused: %d records without fields", Name(fileName), records);
        return false;
    }
    // All sizes in 64 bits; the counts are checked against the input before they are multiplied.
    const std::uint64_t cells = std::uint64_t(fields) * std::uint64_t(records);
    if (std::uint64_t(fields) > length / 4 || cells > length / 4 || cells > kMaxCells) {
        cocos2d::CCLog("table %s refused: %d fields x %d records do not fit its %llu bytes", Name(fileName), fields,
                       records, (unsigned long long)length);
        return false;
    }
    const std::uint64_t need = 16 + 4 * std::uint64_t(fields) + 4 * cells + std::uint64_t(stringSize);
    if (need > length) {
        cocos2d::CCLog("table %s refused: needs %llu bytes, has %llu", Name(fileName), (unsigned long long)need,
                       (unsigned long long)length);
        return false;
    }

    const char* p = begin + 16;
    std::vector<FIELD_TYPE> types((size_t)fields);
    for (std::int32_t c = 0; c < fields; ++c, p += 4) {
        std::uint32_t t = ReadU32(p);
        if (t > T_INT64) {
            cocos2d::CCLog("table %s refused: column %d has unknown type %u", Name(fileName), c, t);
            return false;
        }
        types[c] = FIELD_TYPE(t);
    }

    if (stringSize > 0) {
        m_pStringBuf = new char[(size_t)stringSize];
        memcpy(m_pStringBuf, begin + 16 + 4 * std::uint64_t(fields) + 4 * cells, (size_t)stringSize);
        m_pStringBuf[stringSize - 1] = 0;
        m_nStringBufSize = stringSize;
    }

    m_vDataBuf.resize((size_t)cells);
    for (std::uint64_t i = 0; i < cells; ++i, p += 4) {
        const FIELD_TYPE type = types[i % std::uint64_t(fields)];
        FIELD& cell = m_vDataBuf[(size_t)i];
        const std::int32_t v = ReadI32(p);
        switch (type) {
            case T_INT:
                cell.iValue = v;
                break;
            case T_FLOAT:
                memcpy(&cell.fValue, p, 4);
                break;
            case T_STRING:
                if (v < 0 || v >= stringSize) {
                    cocos2d::CCLog("table %s refused: text offset %d of record %llu outside its %d-byte text block",
                                   Name(fileName), v, (unsigned long long)(i / std::uint64_t(fields)), stringSize);
                    ClearInfo();
                    return false;
                }
                cell.pString = m_pStringBuf + v;
                break;
            case T_INT64:
                // The file keeps 4 bytes for these; they are widened to real 64-bit values.
                m_vInt64.push_back((long long)v);
                cell.pInt64 = &m_vInt64.back();
                break;
        }
    }

    m_theType.swap(types);
    m_nFieldsNum = fields;
    m_nRecordsNum = records;
    CreateIndex(0, fileName);
    return true;
}

const char* DBCFile::_GetLineFromMemory(char* line, int lineSize, const char* from, const char* end) {
    if (!from || from >= end || *from == 0) return nullptr;
    for (int n = 0;; ++n) {
        if (n + 1 >= lineSize) return from + n;  // over-long: not copied, the rest is the next line
        if (from + n >= end) return end;
        const char c = from[n];
        if (c == 0 || c == '\n' || c == '\r') {
            memset(line, 0, (size_t)(n - (n % 4) + 4));
            memcpy(line, from, (size_t)n);
            const char* next = from + n + 1;
            while (next < end && (*next == '\n' || *next == '\r')) ++next;
            return next;
        }
    }
}

int DBCFile::_ConvertStringToVector(const char* text, std::vector<std::string>& out, const char* delimiter,
                                    bool oneOf, bool ignoreEmpty) {
    return QJU_ConvertStringToVector(text, out, delimiter, oneOf, ignoreEmpty);
}

bool DBCFile::OpenFromMemoryImpl_Text(const char* begin, const char* end, const char* fileName) {
    std::vector<char> area((size_t)kLineSize, 0);
    char* line = area.data();

    const char* p = _GetLineFromMemory(line, kLineSize, begin, end);
    if (!p) {
        cocos2d::CCLog("table %s refused: no type line", Name(fileName));
        return false;
    }
    std::vector<std::string> names;
    QJU_ConvertStringToVector(line, names, "\t", true, true);
    if (names.empty()) {
        cocos2d::CCLog("table %s refused: empty type line", Name(fileName));
        return false;
    }
    std::vector<FIELD_TYPE> types(names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        if (!TypeFromName(names[i], types[i])) {
            cocos2d::CCLog("table %s refused: unknown column type \"%s\"", Name(fileName), names[i].c_str());
            return false;
        }
    }
    const size_t fields = types.size();

    line[0] = 0;
    p = _GetLineFromMemory(line, kLineSize, p, end);
    if (!p) {
        cocos2d::CCLog("table %s refused: no title line", Name(fileName));
        return false;
    }

    std::vector<FIELD> cells;
    std::deque<long long> int64s;
    std::vector<char> block;  // the string block as it grows; STRING cells hold offset + 1 until the end
    int records = 0;
    std::vector<const char*> pieces;
    pieces.reserve(fields);

    for (;;) {
        // An uncopied (over-long) line must read as empty; everything reads only up to the first zero.
        line[0] = 0;
        p = _GetLineFromMemory(line, kLineSize, p, end);
        if (!p) break;
        if (line[0] == '#' || line[0] == 0 || line[0] == '\t') continue;

        // Cut the line at its tabs in place; missing trailing cells read as empty.
        pieces.clear();
        char* s = line;
        for (;;) {
            if (pieces.size() < fields) pieces.push_back(s);
            char* tab = strchr(s, '\t');
            if (!tab) break;
            *tab = 0;
            s = tab + 1;
        }
        while (pieces.size() < fields) pieces.push_back(kEmptyText);

        if (cells.size() + fields > kMaxCells) {
            cocos2d::CCLog("table %s refused: more than %llu cells", Name(fileName), (unsigned long long)kMaxCells);
            return false;
        }
        for (size_t c = 0; c < fields; ++c) {
            const char* piece = pieces[c];
            FIELD cell;
            switch (types[c]) {
                case T_INT:
                    cell.iValue = (int)strtol(piece, nullptr, 10);
                    break;
                case T_FLOAT:
                    cell.fValue = ToFloat(piece);
                    break;
                case T_STRING: {
                    const size_t n = strlen(piece);
                    if (n > 0) {
                        cell.raw = std::uint64_t(block.size()) + 1;
                        const size_t slot = (n + 1) + (4 - (n + 1) % 4);
                        block.insert(block.end(), piece, piece + n);
                        block.insert(block.end(), slot - n, '\0');
                    }
                    break;
                }
                case T_INT64:
                    int64s.push_back(strtoll(piece, nullptr, 10));
                    cell.pInt64 = &int64s.back();
                    break;
            }
            cells.push_back(cell);
        }
        ++records;
    }

    if (block.size() > (size_t)0x7FFFFFFF) {
        cocos2d::CCLog("table %s refused: text block too large", Name(fileName));
        return false;
    }
    if (!block.empty()) {
        m_pStringBuf = new char[block.size()];
        memcpy(m_pStringBuf, block.data(), block.size());
        m_nStringBufSize = (int)block.size();
    }
    for (size_t i = 0; i < cells.size(); ++i) {
        if (types[i % fields] != T_STRING) continue;
        FIELD& cell = cells[i];
        const std::uint64_t offset = cell.raw;
        cell.raw = 0;
        cell.pString = offset == 0 ? kEmptyText : m_pStringBuf + (offset - 1);
    }
    m_vDataBuf.swap(cells);
    m_vInt64.swap(int64s);
    m_theType.swap(types);
    m_nRecordsNum = records;
    m_nFieldsNum = (int)fields;
    CreateIndex(0, fileName);
    return true;
}

void DBCFile::CreateIndex(int column, const char*) {
    if (column < 0 || column >= m_nFieldsNum) return;
    m_hashIndex.clear();
    for (int r = 0; r < m_nRecordsNum; ++r) {
        const FIELD* row = &m_vDataBuf[(size_t)r * (size_t)m_nFieldsNum];
        m_hashIndex.emplace(row[0].iValue, row);
    }
}

const FIELD* DBCFile::Search_Index_EQU(int key) const {
    auto it = m_hashIndex.find(key);
    return it == m_hashIndex.end() ? nullptr : it->second;
}

const FIELD* DBCFile::Search_Posistion(int record, int column) const {
    const long long index = (long long)record * m_nFieldsNum + column;
    if (index < 0 || index >= (long long)m_vDataBuf.size()) return nullptr;
    return &m_vDataBuf[(size_t)index];
}

const FIELD* DBCFile::Search_First_Column_Equ(int column, const FIELD& value) const {
    if (column < 0 || column >= m_nFieldsNum || m_nRecordsNum <= 0) return nullptr;
    const FIELD_TYPE type = m_theType[column];
    if ((type == T_STRING && !value.pString) || (type == T_INT64 && !value.pInt64)) return nullptr;
    for (int r = 0; r < m_nRecordsNum; ++r) {
        const FIELD* row = &m_vDataBuf[(size_t)r * (size_t)m_nFieldsNum];
        const FIELD& cell = row[column];
        bool equal = false;
        switch (type) {
            case T_INT: equal = cell.iValue == value.iValue; break;
            case T_FLOAT: equal = cell.fValue == value.fValue; break;
            case T_STRING: equal = strcmp(cell.pString, value.pString) == 0; break;
            case T_INT64: equal = *cell.pInt64 == *value.pInt64; break;
        }
        if (equal) return row;
    }
    return nullptr;
}

}  // namespace DBC
