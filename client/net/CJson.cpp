#include "net/CJson.h"

#include <cstdint>
#include <cstring>
#include <new>

namespace {
// Longest text a value keeps; longer ones are not stored.
const size_t kMaxValueText = 4095;

// Numbers live in the cell's leading bytes, copied bit for bit.
template <class T>
void storeBits(unsigned long long& cell, T v) {
    std::memcpy(&cell, &v, sizeof v);
}
template <class T>
T loadBits(const unsigned long long& cell) {
    T v;
    std::memcpy(&v, &cell, sizeof v);
    return v;
}
}  // namespace

void CJSON_VALUE::WriteByte(unsigned char v) {
    m_type = JSON_TYPE_BYTE;
    storeBits(m_cell, v);
}
void CJSON_VALUE::WriteShort(short v) {
    m_type = JSON_TYPE_SHORT;
    storeBits(m_cell, v);
}
void CJSON_VALUE::WriteInt(int v) {
    m_type = JSON_TYPE_INT;
    storeBits(m_cell, v);
}
void CJSON_VALUE::WriteLong(long long v) {
    m_type = JSON_TYPE_LONG;
    storeBits(m_cell, v);
}
void CJSON_VALUE::WriteFloat(float v) {
    m_type = JSON_TYPE_FLOAT;
    storeBits(m_cell, v);
}
void CJSON_VALUE::WriteDouble(double v) {
    m_type = JSON_TYPE_DOUBLE;
    storeBits(m_cell, v);
}

void CJSON_VALUE::WriteString(const char* text) {
    m_type = JSON_TYPE_STRING;
    if (!text || !*text) return;
    size_t len = strnlen(text, kMaxValueText + 1);
    if (len > kMaxValueText) return;
    char* copy = new (std::nothrow) char[len + 1];
    if (!copy) return;
    std::memcpy(copy, text, len);
    copy[len] = 0;
    m_cell = (unsigned long long)(uintptr_t)copy;
}

void CJSON_VALUE::WriteJson(CJSON* table) {
    if (!table) return;
    m_type = JSON_TYPE_JSON;
    m_cell = (unsigned long long)(uintptr_t)table;
}

unsigned char CJSON_VALUE::ReadByte() const {
    return loadBits<unsigned char>(m_cell);
}
short CJSON_VALUE::ReadShort() const {
    return loadBits<short>(m_cell);
}
int CJSON_VALUE::ReadInt() const {
    return loadBits<int>(m_cell);
}
long long CJSON_VALUE::ReadLong() const {
    return loadBits<long long>(m_cell);
}
float CJSON_VALUE::ReadFloat() const {
    return loadBits<float>(m_cell);
}
double CJSON_VALUE::ReadDouble() const {
    return loadBits<double>(m_cell);
}

const char* CJSON_VALUE::ReadString() const {
    if (m_type != JSON_TYPE_STRING || m_cell == 0) return "";
    return (const char*)(uintptr_t)m_cell;
}

CJSON* CJSON_VALUE::ReadJson() const {
    if (m_type != JSON_TYPE_JSON) return nullptr;
    return (CJSON*)(uintptr_t)m_cell;
}

void CJSON_VALUE::Release() {
    if (m_type == JSON_TYPE_STRING && m_cell)
        delete[](char*)(uintptr_t) m_cell;
    else if (m_type == JSON_TYPE_JSON && m_cell)
        delete (CJSON*)(uintptr_t)m_cell;
    m_cell = 0;
    m_type = JSON_TYPE_EMPTY;
}

CJSON_VALUE* CJSON_ARRAY::operator[](int n) const {
    if (n < 0 || n >= (int)m_values.size()) return nullptr;
    return m_values[n];
}

void CJSON_ARRAY::AddValue(CJSON_VALUE* value) {
    if (value) m_values.push_back(value);
}

void CJSON_ARRAY::Release() {
    for (CJSON_VALUE* v : m_values) delete v;
    m_values.clear();
}

#define APPEND_AS(Writer, v)                 \
    CJSON_VALUE* value = JSON_VALUE();       \
    if (!value) return;                      \
    value->Writer(v);                        \
    AddValue(value)

void CJSON_ARRAY::Append(unsigned char v) { APPEND_AS(WriteByte, v); }
void CJSON_ARRAY::Append(short v) { APPEND_AS(WriteShort, v); }
void CJSON_ARRAY::Append(int v) { APPEND_AS(WriteInt, v); }
void CJSON_ARRAY::Append(long long v) { APPEND_AS(WriteLong, v); }
void CJSON_ARRAY::Append(float v) { APPEND_AS(WriteFloat, v); }
void CJSON_ARRAY::Append(double v) { APPEND_AS(WriteDouble, v); }
void CJSON_ARRAY::Append(const char* text) { APPEND_AS(WriteString, text); }
void CJSON_ARRAY::Append(CJSON* table) {
    CJSON_VALUE* value = JSON_VALUE();
    if (!value) {
        delete table;
        return;
    }
    value->WriteJson(table);
    AddValue(value);
}
#undef APPEND_AS

CJSON_ARRAY* CJSON::operator[](int n) const {
    if (n < 0 || n >= (int)m_rows.size()) return nullptr;
    return m_rows[n];
}

void CJSON::AddArray(CJSON_ARRAY* row) {
    if (row) m_rows.push_back(row);
}

void CJSON::Release() {
    for (CJSON_ARRAY* r : m_rows) delete r;
    m_rows.clear();
}

CJSON* JSON() { return new (std::nothrow) CJSON(); }
CJSON_ARRAY* JSON_ARRAY() { return new (std::nothrow) CJSON_ARRAY(); }
CJSON_VALUE* JSON_VALUE() { return new (std::nothrow) CJSON_VALUE(); }
void JSON_ARRAY_FREE(CJSON_ARRAY* row) { delete row; }
