#include "DBCFile.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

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

// Line ends in [from, end): line feeds, or carriage returns in a file that has no line feed.
size_t CountLines(const char* from, const char* end) {
    size_t n = 0;
    for (const char* q = from; q < end && (q = (const char*)memchr(q, '\n', (size_t)(end - q))); ++q) ++n;
    if (n == 0)
        for (const char* q = from; q < end && (q = (const char*)memchr(q, '\r', (size_t)(end - q))); ++q) ++n;
    return n + 1;
}

const char* Name(const char* fileName) { return fileName && *fileName ? fileName : "(memory)"; }

// Cells are read without the C library's locale-bound conversions, with the results those
// gave in the "C" locale: leading blanks skipped, one optional sign, then as much as forms a
// number; a cell with no number reads as 0. Results do not depend on the process locale.
// Each reader takes the cell's bytes [p, end) and returns where the number stopped.
// Of the C library's blanks a cell can hold only these: tabs part cells and line ends end lines.
bool IsBlank(char c) { return c == ' ' || c == '\v' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Skips blanks and one sign; true for a minus.
inline bool SkipBlanksAndSign(const char*& p, const char* end) {
    while (p < end && IsBlank(*p)) ++p;
    if (p < end && *p == '-') {
        ++p;
        return true;
    }
    if (p < end && *p == '+') ++p;
    return false;
}

// The value of the first n (1 to 8) decimal digits of the 8 bytes in w, the first in the low
// byte: the digits are moved to the top, '0's fill below them, and pairs, quads and halves
// are combined by multiplication.
inline std::uint64_t EightDigits(std::uint64_t w, unsigned n) {
    if (n < 8) w = (w << (8 * (8 - n))) | (0x3030303030303030ull >> (8 * n));
    w -= 0x3030303030303030ull;
    w = w * 10 + (w >> 8);
    return (((w & 0x000000FF000000FFull) * 0x000F424000000064ull) +
            (((w >> 16) & 0x000000FF000000FFull) * 0x0000271000000001ull)) >> 32;
}

// How many of the 8 bytes of w, from the low byte, are decimal digits before the first other byte.
inline unsigned LeadingDigits(std::uint64_t w) {
    // A byte is a digit when its high half is 3 and stays 3 after adding 6. A carry out of a
    // byte of 0xFA or more can only spoil the bytes after it, which are not looked at.
    const std::uint64_t high = 0xF0F0F0F0F0F0F0F0ull, threes = 0x3030303030303030ull;
    const std::uint64_t other = ((w & high) ^ threes) | (((w + 0x0606060606060606ull) & high) ^ threes);
    return other ? (unsigned)__builtin_ctzll(other) / 8 : 8;
}

// A 64-bit integer; a value beyond the range reads as the nearest limit. Bytes up to readEnd
// may be looked at (the number itself ends at the first byte that is not a digit).
inline __attribute__((always_inline)) const char* ParseInteger(const char* p, const char* end, const char* readEnd,
                                                               long long& out) {
    const bool negative = SkipBlanksAndSign(p, end);
    const char* const digits = p;
    unsigned long long magnitude = 0;
    if (readEnd - p >= 8) {
        // Most cells: up to 8 digits in one word, without a branch per digit.
        std::uint64_t w;
        memcpy(&w, p, 8);
        const unsigned n = LeadingDigits(w);
        if (n > 0) magnitude = EightDigits(w, n);
        p += n;
        if (p > end) p = end;  // the cell ended first (a line end is no digit, so this never cuts)
    }
    // Nineteen digits always fit 64 bits unsigned; only longer runs need the overflow check.
    const char* fast = end - digits > 19 ? digits + 19 : end;
    while (p < fast && IsDigit(*p)) magnitude = magnitude * 10 + (unsigned)(*p++ - '0');
    bool overflow = false;
    for (; p < end && IsDigit(*p); ++p)
        if (__builtin_mul_overflow(magnitude, 10ull, &magnitude) ||
            __builtin_add_overflow(magnitude, (unsigned long long)(*p - '0'), &magnitude))
            overflow = true;
    if (p == digits) {
        out = 0;
        return p;
    }
    const unsigned long long limit = negative ? 0x8000000000000000ull : 0x7FFFFFFFFFFFFFFFull;
    if (overflow || magnitude > limit) out = negative ? LLONG_MIN : LLONG_MAX;
    else out = negative ? (long long)(0 - magnitude) : (long long)magnitude;
    return p;
}

// For a number too far out for a double: true when it is too large rather than too small.
// The digits give its power of the base, the exponent adds to it; its sign decides.
bool BeyondLargest(const char* p, const char* end, bool hex) {
    auto digit = [hex](char c) { return hex ? IsHexDigit(c) : IsDigit(c); };
    long long scale = 0;
    bool significant = false;
    for (; p < end && digit(*p); ++p)
        if (significant || *p != '0') {
            significant = true;
            ++scale;
        }
    if (p < end && *p == '.')
        for (++p; p < end && digit(*p); ++p) {
            if (significant) continue;
            if (*p == '0') --scale;
            else significant = true;
        }
    long long exponent = 0;
    if (p < end && (hex ? (*p == 'p' || *p == 'P') : (*p == 'e' || *p == 'E'))) {
        ++p;
        bool minus = false;
        if (p < end && (*p == '+' || *p == '-')) minus = *p++ == '-';
        for (; p < end && IsDigit(*p); ++p)
            if (exponent < 1000000000) exponent = exponent * 10 + (*p - '0');
        if (minus) exponent = -exponent;
    }
    return (hex ? scale * 4 : scale) + exponent > 0;
}

const char* ParseReal(const char* p, const char* end, double& out) {
    const bool negative = SkipBlanksAndSign(p, end);
    // from_chars would take a second sign; the C library does not.
    if (p < end && *p == '-') {
        out = 0;
        return p;
    }
    double value = 0;
    bool hex = false;
    std::from_chars_result r;
    if (end - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        // Hexadecimal; without digits after the prefix only the 0 is read.
        hex = true;
        // A hex number needs a digit after the prefix (from_chars would also take a sign,
        // "inf" or "nan" there).
        const bool digits = (end - p > 2 && IsHexDigit(p[2])) ||
                            (end - p > 3 && p[2] == '.' && IsHexDigit(p[3]));
        r = std::from_chars(p + 2, end, value, std::chars_format::hex);
        if (!digits || r.ec == std::errc::invalid_argument) {
            value = 0;
            r.ec = std::errc();
            r.ptr = p + 1;
        }
        p += 2;
    } else {
        r = std::from_chars(p, end, value);
        if (r.ec == std::errc::invalid_argument) {
            out = 0;
            return p;
        }
    }
    if (r.ec == std::errc::result_out_of_range) value = BeyondLargest(p, end, hex) ? HUGE_VAL : 0.0;
    out = negative ? -value : value;
    return r.ptr;
}

float ToFloat(double d) {
    // Narrowing a double outside the float range is undefined; such a value reads as infinity.
    if (d > FLT_MAX) return HUGE_VALF;
    if (d < -FLT_MAX) return -HUGE_VALF;
    return (float)d;
}

// The first zero byte, line feed or carriage return in [p, limit), or limit. Eight bytes at a
// time: a word holds one of them exactly when one of its bytes, xor-ed with it, is zero.
const char* FindLineEnd(const char* p, const char* limit) {
    const std::uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    while (limit - p >= 8) {
        std::uint64_t w;
        memcpy(&w, p, 8);
        const std::uint64_t lf = w ^ (ones * '\n'), cr = w ^ (ones * '\r');
        if ((((w - ones) & ~w) | ((lf - ones) & ~lf) | ((cr - ones) & ~cr)) & highs) break;
        p += 8;
    }
    while (p < limit && *p != 0 && *p != '\n' && *p != '\r') ++p;
    return p;
}

const char* SkipLineEnds(const char* p, const char* end) {
    while (p < end && (*p == '\n' || *p == '\r')) ++p;
    return p;
}

// The next tab in [p, end), or end; bytes up to readEnd may be looked at.
inline const char* FindTab(const char* p, const char* end, const char* readEnd) {
    const std::uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    while (readEnd - p >= 8) {
        std::uint64_t w;
        memcpy(&w, p, 8);
        w ^= ones * '\t';
        const std::uint64_t hit = (w - ones) & ~w & highs;
        if (hit) {
            // The lowest flagged byte is the first tab (flags above it may be false).
            p += __builtin_ctzll(hit) / 8;
            return p < end ? p : end;
        }
        p += 8;
        if (p >= end) return end;
    }
    while (p < end && *p != '\t') ++p;
    return p;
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
    m_hashIndex.shrink_to_fit();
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

    // Column by column, each column's type looked at once rather than once per cell; in
    // bands of rows that stay in the cache while their columns are filled.
    m_vDataBuf.resize((size_t)cells);
    const size_t stride = (size_t)fields;
    const std::int32_t kBand = 64;
    for (std::int32_t band = 0; band < records; band += kBand) {
        const std::int32_t bandEnd = records - band > kBand ? band + kBand : records;
        for (size_t c = 0; c < stride; ++c) {
            const char* src = p + 4 * ((size_t)band * stride + c);
            FIELD* dst = m_vDataBuf.data() + (size_t)band * stride + c;
            switch (types[c]) {
                case T_INT:
                case T_FLOAT:
                    // Both keep the file's 4 bytes; the cell's other bytes stay zero.
                    for (std::int32_t r = band; r < bandEnd; ++r, src += 4 * stride, dst += stride)
                        dst->iValue = ReadI32(src);
                    break;
                case T_STRING:
                    for (std::int32_t r = band; r < bandEnd; ++r, src += 4 * stride, dst += stride) {
                        const std::int32_t v = ReadI32(src);
                        if (v < 0 || v >= stringSize) {
                            cocos2d::CCLog("table %s refused: text offset %d of record %d outside its %d-byte text block",
                                           Name(fileName), v, r, stringSize);
                            ClearInfo();
                            return false;
                        }
                        dst->pString = m_pStringBuf + v;
                    }
                    break;
                case T_INT64:
                    // The file keeps 4 bytes for these; they are widened to real 64-bit values.
                    for (std::int32_t r = band; r < bandEnd; ++r, src += 4 * stride, dst += stride) {
                        m_vInt64.push_back((long long)ReadI32(src));
                        dst->pInt64 = &m_vInt64.back();
                    }
                    break;
            }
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
    if (lineSize < 1) return from;
    // A line may hold lineSize - 2 bytes; one that reaches lineSize - 1 is over-long: not
    // copied, and its rest is the next line. Running into end copies nothing either.
    const char* limit = end - from > lineSize - 1 ? from + (lineSize - 1) : end;
    const char* stop = FindLineEnd(from, limit);
    if (stop == limit) return limit;
    const size_t n = (size_t)(stop - from);
    // Zero to the next 4-byte boundary, but never past the area.
    const size_t clear = n - (n % 4) + 4;
    memset(line, 0, clear < (size_t)lineSize ? clear : (size_t)lineSize);
    memcpy(line, from, n);
    return SkipLineEnds(stop + 1, end);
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
    // The string block as it grows: its first blockUsed bytes are laid out; STRING cells hold
    // offset + 1 until the end.
    std::unique_ptr<char[]> block;
    size_t blockUsed = 0, blockCap = 0;
    auto growBlock = [&](size_t need) {
        const size_t cap = blockCap * 2 > need ? blockCap * 2 : need;
        std::unique_ptr<char[]> bigger(new char[cap]);  // left unset: every byte used is written
        if (blockUsed) memcpy(bigger.get(), block.get(), blockUsed);
        block.swap(bigger);
        blockCap = cap;
    };
    int records = 0;
    // One allocation for the cells: every record is a line, so the line count bounds them.
    const size_t lines = CountLines(p, end);
    cells.resize((lines < kMaxCells / fields ? lines : kMaxCells / fields) * fields);
    size_t used = 0;  // cells filled; lone carriage returns can make more lines than counted
    std::vector<size_t> textColumns;
    for (size_t c = 0; c < fields; ++c)
        if (types[c] == T_STRING) textColumns.push_back(c);
    // Texts come from the file, so its size is room for most tables' texts; pages never written
    // cost nothing.
    if (!textColumns.empty()) growBlock((size_t)(end - p) + 64);

    // Data lines are read where they lie, cell by cell, without copying them: a line ends at
    // its first zero byte, line feed or carriage return, so no cell holds one.
    while (p < end && *p != 0) {
        const char* limit = end - p > kLineSize - 1 ? p + (kLineSize - 1) : end;
        const char* lineEnd = FindLineEnd(p, limit);
        const char* const row = p;
        // An over-long line, or a last one with no end, is not read: it counts as empty.
        p = lineEnd == limit ? limit : SkipLineEnds(lineEnd + 1, end);
        if (lineEnd == limit || row == lineEnd || *row == '#' || *row == '\t') continue;

        if (used + fields > kMaxCells) {
            cocos2d::CCLog("table %s refused: more than %llu cells", Name(fileName), (unsigned long long)kMaxCells);
            return false;
        }
        if (used + fields > cells.size()) cells.resize(cells.size() * 2 + fields);
        FIELD* const out = cells.data() + used;
        used += fields;
        // Missing trailing cells read as empty; cells past the last column are ignored.
        const char* q = row;
        bool more = true;
        for (size_t c = 0; c < fields; ++c) {
            const char* cellEnd = lineEnd;
            // The cell's 8 bytes are built in a register and stored once.
            std::uint64_t raw = 0;
            if (more) {
                switch (types[c]) {
                    case T_INT: {
                        long long v;
                        cellEnd = FindTab(ParseInteger(q, lineEnd, end, v), lineEnd, end);
                        // Beyond 32 bits the value wraps, as the long-to-int narrowing did.
                        raw = (std::uint32_t)(unsigned long long)v;
                        break;
                    }
                    case T_FLOAT: {
                        double v;
                        cellEnd = FindTab(ParseReal(q, lineEnd, v), lineEnd, end);
                        const float f = ToFloat(v);
                        std::uint32_t bits;
                        memcpy(&bits, &f, 4);
                        raw = bits;
                        break;
                    }
                    case T_STRING: {
                        cellEnd = FindTab(q, lineEnd, end);
                        const size_t n = (size_t)(cellEnd - q);
                        if (n > 0) {
                            raw = std::uint64_t(blockUsed) + 1;
                            // The text, its zero and 1 to 4 zero bytes up to a 4-byte boundary.
                            const size_t slot = (n + 1) + (4 - (n + 1) % 4);
                            if (blockUsed + slot > blockCap) growBlock(blockUsed + slot);
                            char* at = block.get() + blockUsed;
                            // The zero and the padding (2 to 5 bytes) lie in the slot's last 8 bytes,
                            // or in its only 4; the text is copied over the front of those.
                            if (slot >= 8) memset(at + slot - 8, 0, 8);
                            else memset(at, 0, 4);
                            memcpy(at, q, n);
                            blockUsed += slot;
                        }
                        break;
                    }
                    case T_INT64: {
                        long long v;
                        cellEnd = FindTab(ParseInteger(q, lineEnd, end, v), lineEnd, end);
                        int64s.push_back(v);
                        raw = (std::uint64_t)(uintptr_t)&int64s.back();
                        break;
                    }
                }
                more = cellEnd < lineEnd;
                q = cellEnd + 1;
            } else if (types[c] == T_INT64) {
                int64s.push_back(0);
                raw = (std::uint64_t)(uintptr_t)&int64s.back();
            }
            out[c].raw = raw;
        }
        ++records;
    }

    if (blockUsed > (size_t)0x7FFFFFFF) {
        cocos2d::CCLog("table %s refused: text block too large", Name(fileName));
        return false;
    }
    if (blockUsed > 0) {
        m_pStringBuf = new char[blockUsed];
        memcpy(m_pStringBuf, block.get(), blockUsed);
        m_nStringBufSize = (int)blockUsed;
    }
    cells.resize(used);
    // Row by row, so the cells are walked in memory order.
    for (size_t r = 0; r < used; r += fields) {
        for (size_t c : textColumns) {
            FIELD& cell = cells[r + c];
            const std::uint64_t offset = cell.raw;
            cell.raw = 0;
            cell.pString = offset == 0 ? kEmptyText : m_pStringBuf + (offset - 1);
        }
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
    m_hashIndex.reserve((size_t)m_nRecordsNum);
    bool sorted = true;
    for (int r = 0; r < m_nRecordsNum; ++r) {
        const FIELD* row = &m_vDataBuf[(size_t)r * (size_t)m_nFieldsNum];
        if (!m_hashIndex.empty() && row[0].iValue <= m_hashIndex.back().first) sorted = false;
        m_hashIndex.emplace_back(row[0].iValue, row);
    }
    if (sorted) return;  // most tables are written in key order
    // Equal keys keep file order, so the first record with a key is the one kept.
    auto byKey = [](const std::pair<int, const FIELD*>& a, const std::pair<int, const FIELD*>& b) {
        return a.first < b.first;
    };
    std::stable_sort(m_hashIndex.begin(), m_hashIndex.end(), byKey);
    auto sameKey = [](const std::pair<int, const FIELD*>& a, const std::pair<int, const FIELD*>& b) {
        return a.first == b.first;
    };
    m_hashIndex.erase(std::unique(m_hashIndex.begin(), m_hashIndex.end(), sameKey), m_hashIndex.end());
}

const FIELD* DBCFile::Search_Index_EQU(int key) const {
    auto it = std::lower_bound(m_hashIndex.begin(), m_hashIndex.end(), key,
                               [](const std::pair<int, const FIELD*>& e, int k) { return e.first < k; });
    return it != m_hashIndex.end() && it->first == key ? it->second : nullptr;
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
