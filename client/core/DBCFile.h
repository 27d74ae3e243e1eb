// One data table read from memory: the binary form (magic 0xDDBBCC00) or the tab-separated text
// form with a type line. Rows are runs of 8-byte cells, column N at cell N.
#pragma once

#include <cstdint>
#include <deque>
#include <utility>
#include <string>
#include <vector>

namespace DBC {

enum FIELD_TYPE {
    T_INT = 0,
    T_FLOAT = 1,
    T_STRING = 2,
    T_INT64 = 3,
};

// One cell. 8 bytes so that a text pointer fits on 64-bit machines; the int and float sit in
// the low bytes with the rest zero.
struct FIELD {
    union {
        int iValue;
        float fValue;
        const char* pString;
        const long long* pInt64;
        std::uint64_t raw;
    };
    FIELD() : raw(0) {}
    explicit FIELD(int v) : raw(0) { iValue = v; }
    explicit FIELD(float v) : raw(0) { fValue = v; }
    explicit FIELD(const char* v) : raw(0) { pString = v; }
    explicit FIELD(const long long* v) : raw(0) { pInt64 = v; }
};
static_assert(sizeof(FIELD) == 8, "a cell is 8 bytes");

// Typed cells for the members of _DBC_ row records: declare one per column, in column order,
// and read a row as the record (reinterpret_cast<const _DBC_X*>(row)).
struct INT_CELL : FIELD {
    operator int() const { return iValue; }
};
struct FLOAT_CELL : FIELD {
    operator float() const { return fValue; }
};
struct STRING_CELL : FIELD {
    operator const char*() const { return pString; }
};
struct INT64_CELL : FIELD {
    operator long long() const { return pInt64 ? *pInt64 : 0; }
};
static_assert(sizeof(INT_CELL) == 8 && sizeof(STRING_CELL) == 8, "typed cells are plain cells");

class DBCFile {
public:
    explicit DBCFile(unsigned int id);
    virtual ~DBCFile();

    DBCFile(const DBCFile&) = delete;
    DBCFile& operator=(const DBCFile&) = delete;

    // Reads a table from [begin, end); the table must be empty. False leaves it empty.
    bool OpenFromMemory(const char* begin, const char* end, const char* fileName = nullptr);
    bool OpenFromMemoryImpl_Binary(const char* begin, const char* end, const char* fileName = nullptr);
    // Text input: the caller appends one zero byte and counts it, so a last line without a line
    // end is read too.
    bool OpenFromMemoryImpl_Text(const char* begin, const char* end, const char* fileName = nullptr);

    void CreateIndex(int column = 0, const char* fileName = nullptr);

    virtual const FIELD* Search_Index_EQU(int key) const;
    virtual const FIELD* Search_Posistion(int record, int column) const;
    virtual const FIELD* Search_First_Column_Equ(int column, const FIELD& value) const;

    void ClearInfo();

    unsigned int GetID() const { return m_ID; }
    int GetFieldsNum() const { return m_nFieldsNum; }
    int GetRecordsNum() const { return m_nRecordsNum; }
    // The column's type, or -1 outside the table.
    int GetFieldType(int column) const;

    // Copies the next line into the line area and returns where the following one starts, or null
    // at the end of the input.
    static const char* _GetLineFromMemory(char* line, int lineSize, const char* from, const char* end);
    static int _ConvertStringToVector(const char* text, std::vector<std::string>& out,
                                      const char* delimiter, bool oneOf, bool ignoreEmpty);

    // The size of the line area of the text reader.
    static const int kLineSize = 20480;

protected:
    unsigned int m_ID;
    std::vector<FIELD_TYPE> m_theType;
    int m_nRecordsNum = 0;
    int m_nFieldsNum = 0;
    std::vector<FIELD> m_vDataBuf;
    std::deque<long long> m_vInt64;  // the values INT64 cells point to; addresses stay put
    char* m_pStringBuf = nullptr;
    int m_nStringBufSize = 0;
    // The key index: (key, first row with it), sorted by key, one entry per distinct key.
    std::vector<std::pair<int, const FIELD*>> m_hashIndex;
};

}  // namespace DBC
