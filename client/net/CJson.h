// Row tables: the in-memory form of a repeated group in a packet. A table holds rows,
// a row holds typed values, and a value may hold a nested table. Nothing here is JSON
// text; the names are the protocol's.
//
// Storage: a row keeps its values in blocks of its own (a value never moves once made,
// so pointers handed out stay good while the row lives); a table keeps the rows it makes
// itself, and their first blocks, in one arena. Rows and values made with the factories
// below and handed over with AddArray / AddValue are kept as they are and freed with
// delete. Texts of up to 12 bytes live inside the value. A received group is laid out flat
// in its table's arena: rows, their values, longer texts and nested tables, so unpacking
// makes no heap object per value and releasing frees chunks, not nodes.
#pragma once

#include <cstddef>
#include <cstring>
#include <new>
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

class alignas(8) CJSON_VALUE {
public:
    CJSON_VALUE() = default;
    ~CJSON_VALUE() { Release(); }
    CJSON_VALUE(const CJSON_VALUE&) = delete;
    CJSON_VALUE& operator=(const CJSON_VALUE&) = delete;

    short Type() const { return m_type; }
    int IsType(short t) const { return m_type == t ? 1 : 0; }

    // Writers set the tag and store only their own bytes, so they are meant for new values.
    void WriteByte(unsigned char v) { Store(JSON_TYPE_BYTE, v); }
    void WriteShort(short v) { Store(JSON_TYPE_SHORT, v); }
    void WriteInt(int v) { Store(JSON_TYPE_INT, v); }
    void WriteLong(long long v) { Store(JSON_TYPE_LONG, v); }
    void WriteFloat(float v) { Store(JSON_TYPE_FLOAT, v); }
    void WriteDouble(double v) { Store(JSON_TYPE_DOUBLE, v); }
    void WriteString(const char* text);
    // As WriteString for the first len bytes of bytes, cut at a zero byte.
    void WriteText(const char* bytes, size_t len);
    void WriteJson(CJSON* table);

    // Readers reinterpret the cell whatever the tag.
    unsigned char ReadByte() const { return Load<unsigned char>(); }
    short ReadShort() const { return Load<short>(); }
    int ReadInt() const { return Load<int>(); }
    long long ReadLong() const { return Load<long long>(); }
    float ReadFloat() const { return Load<float>(); }
    double ReadDouble() const { return Load<double>(); }
    const char* ReadString() const;
    CJSON* ReadJson() const;

    void Release();

private:
    friend class CJSON_ARRAY;
    friend struct CJsonCell;
    template <class T>
    void Store(short type, T v) {
        m_type = type;
        m_flags &= (unsigned char)~(kOwned | kInlineText | kArenaText | kArenaTable);
        std::memcpy(Cell(), &v, sizeof v);
    }
    // A value made complete in one go (the codec's received numbers).
    CJSON_VALUE(short type, unsigned long long bits, unsigned char flags) : m_type(type), m_flags(flags) {
        std::memcpy(Cell(), &bits, 8);
    }
    template <class T>
    T Load() const {
        T v;
        std::memcpy(&v, Cell(), sizeof v);
        return v;
    }

    enum : unsigned char {
        kInRow = 1,        // lives in a row's block: destroyed in place, never deleted
        kInlineText = 2,   // the text is in the value itself
        kOwned = 4,        // the cell holds a heap text or a heap table, freed with the value
        kArenaText = 8,    // the text lies in the table's arena: nothing to free
        kArenaTable = 16,  // the nested table lies in the table's arena: destroyed in place
    };

    // 16 bytes: the tag and flags, then the 8-byte cell (the value's bits, or a text or table
    // address) at offset 8. A short text fills the 13 bytes from offset 3 instead, over the cell.
    short m_type = JSON_TYPE_EMPTY;
    unsigned char m_flags = 0;
    unsigned char m_bytes[13] = {};
    unsigned char* Cell() { return m_bytes + 5; }
    const unsigned char* Cell() const { return m_bytes + 5; }

public:
    // Texts shorter than this live inside the value.
    static const size_t kInlineTextRoom = sizeof(m_bytes);
};
static_assert(sizeof(CJSON_VALUE) == 16, "a value is 16 bytes");

class CJSON_ARRAY {
public:
    CJSON_ARRAY() = default;
    ~CJSON_ARRAY() { Release(); }
    CJSON_ARRAY(const CJSON_ARRAY&) = delete;
    CJSON_ARRAY& operator=(const CJSON_ARRAY&) = delete;

    int ValueCount() const { return m_count; }
    CJSON_VALUE* operator[](int n) const {
        if (n < 0 || n >= m_count) return nullptr;
        return m_indexed ? m_index[(size_t)n] : m_base + n;
    }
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

    // Appends a new empty value kept in the row's own storage; null when out of memory.
    CJSON_VALUE* NewValue() {
        if (m_next == m_end || m_indexed) return NewValueSlow();
        CJSON_VALUE* v = new (m_next++) CJSON_VALUE();
        v->m_flags = CJSON_VALUE::kInRow;
        ++m_count;
        return v;
    }

private:
    friend class CJSON;
    friend struct CJsonCell;
    struct Block;

    CJSON_VALUE* NewValueSlow();
    bool Grow(int n);
    void UseBlock(Block* block);
    void IndexValues();

    // Values sit contiguously from m_base until one is adopted or a second block is
    // needed; from then on m_index lists them all.
    std::vector<CJSON_VALUE*> m_index;
    Block* m_blocks = nullptr;  // newest first
    CJSON_VALUE* m_base = nullptr;
    CJSON_VALUE* m_next = nullptr;  // free room of the newest block
    CJSON_VALUE* m_end = nullptr;
    int m_count = 0;
    bool m_indexed = false;
    bool m_inTable = false;  // made in its table's arena: destroyed in place
};

class CJSON {
public:
    CJSON() = default;
    ~CJSON() { Release(); }
    CJSON(const CJSON&) = delete;
    CJSON& operator=(const CJSON&) = delete;

    int ArrayCount() const { return (int)m_rows.size(); }
    CJSON_ARRAY* operator[](int n) const {
        if (n < 0 || n >= (int)m_rows.size()) return nullptr;
        return m_rows[(size_t)n];
    }
    void AddArray(CJSON_ARRAY* row);  // takes ownership; null ignored
    void Release();

    // Room for rows more rows of values values each, in one allocation.
    void Reserve(int rows, int values);
    // Appends a new empty row kept in the table's own storage, with room for values
    // values; null when out of memory.
    CJSON_ARRAY* NewArray(int values);

private:
    friend struct CJsonCell;
    struct Chunk;
    bool NewChunk(size_t size, bool exact = false);
    void* Take(size_t bytes);

    std::vector<CJSON_ARRAY*> m_rows;
    Chunk* m_chunks = nullptr;  // newest first
    char* m_free = nullptr;     // free room of the newest chunk
    char* m_limit = nullptr;
};

CJSON* JSON();
CJSON_ARRAY* JSON_ARRAY();
CJSON_VALUE* JSON_VALUE();
void JSON_ARRAY_FREE(CJSON_ARRAY* row);
