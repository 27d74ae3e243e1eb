// Row tables: the in-memory form of a repeated group in a packet. A table holds rows,
// a row holds typed values, and a value may hold a nested table. Nothing here is JSON
// text; the names are the protocol's.
#pragma once

#include <vector>

class CJSON;

// Value type tags, shared with the packet codec.
enum {
    JSON_TYPE_EMPTY = -1,
    JSON_TYPE_BYTE = 1,
    JSON_TYPE_DOUBLE = 2,
    JSON_TYPE_FLOAT = 3,
    JSON_TYPE_INT = 4,
    JSON_TYPE_LONG = 5,
    JSON_TYPE_SHORT = 6,
    JSON_TYPE_STRING = 7,
    JSON_TYPE_JSON = 8,
};

class CJSON_VALUE {
public:
    CJSON_VALUE() = default;
    ~CJSON_VALUE() { Release(); }
    CJSON_VALUE(const CJSON_VALUE&) = delete;
    CJSON_VALUE& operator=(const CJSON_VALUE&) = delete;

    short Type() const { return m_type; }
    int IsType(short t) const { return m_type == t ? 1 : 0; }

    // Writers set the tag and store only their own bytes, so they are meant for new values.
    void WriteByte(unsigned char v);
    void WriteShort(short v);
    void WriteInt(int v);
    void WriteLong(long long v);
    void WriteFloat(float v);
    void WriteDouble(double v);
    void WriteString(const char* text);
    void WriteJson(CJSON* table);

    // Readers reinterpret the cell whatever the tag.
    unsigned char ReadByte() const;
    short ReadShort() const;
    int ReadInt() const;
    long long ReadLong() const;
    float ReadFloat() const;
    double ReadDouble() const;
    const char* ReadString() const;
    CJSON* ReadJson() const;

    void Release();

private:
    unsigned long long m_cell = 0;  // value bits, or the owned text / table address
    short m_type = JSON_TYPE_EMPTY;
};

class CJSON_ARRAY {
public:
    CJSON_ARRAY() = default;
    ~CJSON_ARRAY() { Release(); }
    CJSON_ARRAY(const CJSON_ARRAY&) = delete;
    CJSON_ARRAY& operator=(const CJSON_ARRAY&) = delete;

    int ValueCount() const { return (int)m_values.size(); }
    CJSON_VALUE* operator[](int n) const;
    void AddValue(CJSON_VALUE* value);  // takes ownership; null ignored
    void Release();

    void Append(unsigned char v);
    void Append(short v);
    void Append(int v);
    void Append(long long v);
    void Append(float v);
    void Append(double v);
    void Append(const char* text);
    void Append(CJSON* table);  // takes ownership; null appends an empty value

private:
    std::vector<CJSON_VALUE*> m_values;
};

class CJSON {
public:
    CJSON() = default;
    ~CJSON() { Release(); }
    CJSON(const CJSON&) = delete;
    CJSON& operator=(const CJSON&) = delete;

    int ArrayCount() const { return (int)m_rows.size(); }
    CJSON_ARRAY* operator[](int n) const;
    void AddArray(CJSON_ARRAY* row);  // takes ownership; null ignored
    void Release();

private:
    std::vector<CJSON_ARRAY*> m_rows;
};

CJSON* JSON();
CJSON_ARRAY* JSON_ARRAY();
CJSON_VALUE* JSON_VALUE();
void JSON_ARRAY_FREE(CJSON_ARRAY* row);
