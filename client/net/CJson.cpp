#include "net/CJson.h"

#include <cstdint>
#include <cstring>
#include <new>

namespace {
// Longest text a value keeps; longer ones are not stored.
const size_t kMaxValueText = 4095;
// A row that grows without a hint starts with room for this many values.
const int kFirstBlockValues = 8;
// Arena chunks are at least this big, so rows made one by one share chunks.
const size_t kMinChunk = 2048;

// Numbers live in the cell's leading bytes, copied bit for bit.
template <class T>
void storeBits(unsigned char* cell, T v) {
    std::memcpy(cell, &v, sizeof v);
}
template <class T>
T loadBits(const unsigned char* cell) {
    T v;
    std::memcpy(&v, cell, sizeof v);
    return v;
}

size_t RoundUp(size_t n) {
    const size_t a = alignof(std::max_align_t);
    return (n + a - 1) / a * a;
}
}  // namespace

// ---------------------------------------------------------------------------
// Values.

void CJSON_VALUE::WriteString(const char* text) {
    if (!text) {
        m_type = JSON_TYPE_STRING;
        return;
    }
    WriteText(text, kMaxValueText + 1);
}

void CJSON_VALUE::WriteText(const char* bytes, size_t len) {
    m_type = JSON_TYPE_STRING;
    if (!bytes || len == 0) return;
    len = strnlen(bytes, len);
    if (len == 0 || len > kMaxValueText) return;
    if (len < kInlineTextRoom) {
        std::memcpy(m_bytes, bytes, len);
        m_bytes[len] = 0;
        m_flags = (unsigned char)((m_flags & ~(kOwned | kArenaText | kArenaTable)) | kInlineText);
        return;
    }
    char* copy = new (std::nothrow) char[len + 1];
    if (!copy) return;
    std::memcpy(copy, bytes, len);
    copy[len] = 0;
    storeBits(Cell(), (uintptr_t)copy);
    m_flags = (unsigned char)((m_flags & ~(kInlineText | kArenaText | kArenaTable)) | kOwned);
}

void CJSON_VALUE::WriteJson(CJSON* table) {
    if (!table) return;
    m_type = JSON_TYPE_JSON;
    storeBits(Cell(), (uintptr_t)table);
    m_flags = (unsigned char)((m_flags & ~(kInlineText | kArenaText | kArenaTable)) | kOwned);
}

const char* CJSON_VALUE::ReadString() const {
    if (m_type != JSON_TYPE_STRING) return "";
    if (m_flags & kInlineText) return (const char*)m_bytes;
    const char* text = (const char*)loadBits<uintptr_t>(Cell());
    return text ? text : "";
}

CJSON* CJSON_VALUE::ReadJson() const {
    if (m_type != JSON_TYPE_JSON) return nullptr;
    return (CJSON*)loadBits<uintptr_t>(Cell());
}

void CJSON_VALUE::Release() {
    if (m_flags & kOwned) {
        if (m_type == JSON_TYPE_STRING)
            delete[](char*) loadBits<uintptr_t>(Cell());
        else if (m_type == JSON_TYPE_JSON)
            delete (CJSON*)loadBits<uintptr_t>(Cell());
    } else if ((m_flags & kArenaTable) && m_type == JSON_TYPE_JSON) {
        ((CJSON*)loadBits<uintptr_t>(Cell()))->~CJSON();  // its memory is the arena's
    }
    std::memset(m_bytes, 0, sizeof m_bytes);
    m_type = JSON_TYPE_EMPTY;
    m_flags &= kInRow;
}

// ---------------------------------------------------------------------------
// Rows.

// A block's values follow its header.
struct alignas(CJSON_VALUE) CJSON_ARRAY::Block {
    Block* next;
    int cap;
    bool heap;  // false for a block in a table's arena
    CJSON_VALUE* Values() { return reinterpret_cast<CJSON_VALUE*>(this + 1); }
    static size_t Bytes(int cap) { return sizeof(Block) + (size_t)cap * sizeof(CJSON_VALUE); }
};

void CJSON_ARRAY::UseBlock(Block* block) {
    block->next = m_blocks;
    m_blocks = block;
    CJSON_VALUE* values = block->Values();
    if (m_count > 0 && !m_indexed) IndexValues();
    if (m_count == 0 && !m_indexed) m_base = values;
    m_next = values;
    m_end = values + block->cap;
}

bool CJSON_ARRAY::Grow(int n) {
    void* mem = ::operator new(Block::Bytes(n), std::nothrow);
    if (!mem) return false;
    Block* block = static_cast<Block*>(mem);
    block->cap = n;
    block->heap = true;
    UseBlock(block);
    return true;
}

void CJSON_ARRAY::IndexValues() {
    m_index.reserve((size_t)m_count * 2 + 1);
    for (int i = 0; i < m_count; ++i) m_index.push_back(m_base + i);
    m_indexed = true;
}

CJSON_VALUE* CJSON_ARRAY::NewValueSlow() {
    if (m_next == m_end && !Grow(m_count < kFirstBlockValues ? kFirstBlockValues : m_count)) return nullptr;
    CJSON_VALUE* v = new (m_next++) CJSON_VALUE();
    v->m_flags = CJSON_VALUE::kInRow;
    if (m_indexed) m_index.push_back(v);
    ++m_count;
    return v;
}

void CJSON_ARRAY::AddValue(CJSON_VALUE* value) {
    if (!value) return;
    if (!m_indexed) IndexValues();
    m_index.push_back(value);
    ++m_count;
}

void CJSON_ARRAY::Release() {
    // A value kept in the row that holds only its own bytes needs nothing; the flags byte says.
    const unsigned char plain = CJSON_VALUE::kInRow;
    const unsigned char inlineText = CJSON_VALUE::kInRow | CJSON_VALUE::kInlineText;
    const int count = m_count;
    const bool indexed = m_indexed;
    for (int i = 0; i < count; ++i) {
        CJSON_VALUE* v = indexed ? m_index[(size_t)i] : m_base + i;
        const unsigned char flags = v->m_flags;
        if (flags == plain || flags == inlineText) continue;
        if (!(flags & CJSON_VALUE::kInRow))
            delete v;
        else
            v->Release();  // its block goes below
    }
    m_count = 0;
    m_index.clear();
    m_indexed = false;
    while (m_blocks) {
        Block* next = m_blocks->next;
        if (m_blocks->heap) ::operator delete(m_blocks);
        m_blocks = next;
    }
    m_base = m_next = m_end = nullptr;
}

void CJSON_ARRAY::Append(unsigned char v) {
    if (CJSON_VALUE* value = NewValue()) value->WriteByte(v);
}
void CJSON_ARRAY::Append(short v) {
    if (CJSON_VALUE* value = NewValue()) value->WriteShort(v);
}
void CJSON_ARRAY::Append(int v) {
    if (CJSON_VALUE* value = NewValue()) value->WriteInt(v);
}
void CJSON_ARRAY::Append(long long v) {
    if (CJSON_VALUE* value = NewValue()) value->WriteLong(v);
}
void CJSON_ARRAY::Append(float v) {
    if (CJSON_VALUE* value = NewValue()) value->WriteFloat(v);
}
void CJSON_ARRAY::Append(double v) {
    if (CJSON_VALUE* value = NewValue()) value->WriteDouble(v);
}
void CJSON_ARRAY::Append(const char* text) {
    if (CJSON_VALUE* value = NewValue()) value->WriteString(text);
}
void CJSON_ARRAY::Append(CJSON* table) {
    CJSON_VALUE* value = NewValue();
    if (!value) {
        delete table;
        return;
    }
    value->WriteJson(table);
}

// ---------------------------------------------------------------------------
// Tables.

struct alignas(std::max_align_t) CJSON::Chunk {
    Chunk* next;
};

namespace {
// Arena bytes for one row with room for n values.
size_t RowBytes(size_t values, size_t blockBytes) {
    return RoundUp(sizeof(CJSON_ARRAY)) + (values ? RoundUp(blockBytes) : 0);
}
}  // namespace

bool CJSON::NewChunk(size_t size, bool exact) {
    if (size < kMinChunk && !exact) size = kMinChunk;
    void* mem = ::operator new(sizeof(Chunk) + size, std::nothrow);
    if (!mem) return false;
    Chunk* chunk = static_cast<Chunk*>(mem);
    chunk->next = m_chunks;
    m_chunks = chunk;
    m_free = reinterpret_cast<char*>(chunk + 1);
    m_limit = m_free + size;
    return true;
}

void* CJSON::Take(size_t bytes) {
    bytes = RoundUp(bytes);
    if ((size_t)(m_limit - m_free) < bytes && !NewChunk(bytes)) return nullptr;
    void* p = m_free;
    m_free += bytes;
    return p;
}

void CJSON::Reserve(int rows, int values) {
    if (rows <= 0) return;
    if (values < 0) values = 0;
    m_rows.reserve(m_rows.size() + (size_t)rows);
    size_t bytes = (size_t)rows * RowBytes((size_t)values, CJSON_ARRAY::Block::Bytes(values));
    // A fresh chunk that holds them all, sized to fit (a small nested group takes little);
    // what was left of the old one goes unused.
    if ((size_t)(m_limit - m_free) < bytes) NewChunk(bytes, true);
}

CJSON_ARRAY* CJSON::NewArray(int values) {
    if (values < 0) values = 0;
    size_t rowBytes = RoundUp(sizeof(CJSON_ARRAY));
    char* mem = static_cast<char*>(Take(RowBytes((size_t)values, CJSON_ARRAY::Block::Bytes(values))));
    if (!mem) return nullptr;
    CJSON_ARRAY* row = new (mem) CJSON_ARRAY();
    row->m_inTable = true;
    if (values) {
        CJSON_ARRAY::Block* block = reinterpret_cast<CJSON_ARRAY::Block*>(mem + rowBytes);
        block->cap = values;
        block->heap = false;
        row->UseBlock(block);
    }
    m_rows.push_back(row);
    return row;
}

void CJSON::AddArray(CJSON_ARRAY* row) {
    if (row) m_rows.push_back(row);
}

void CJSON::Release() {
    for (CJSON_ARRAY* r : m_rows) {
        if (r->m_inTable)
            r->~CJSON_ARRAY();
        else
            delete r;
    }
    m_rows.clear();
    while (m_chunks) {
        Chunk* next = m_chunks->next;
        ::operator delete(m_chunks);
        m_chunks = next;
    }
    m_free = m_limit = nullptr;
}

CJSON* JSON() { return new (std::nothrow) CJSON(); }
CJSON_ARRAY* JSON_ARRAY() { return new (std::nothrow) CJSON_ARRAY(); }
CJSON_VALUE* JSON_VALUE() { return new (std::nothrow) CJSON_VALUE(); }
void JSON_ARRAY_FREE(CJSON_ARRAY* row) { delete row; }
