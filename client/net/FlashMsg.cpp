#include "net/FlashMsg.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "CCCommon.h"
#include "net/CmdRegistry.h"
#include "net/NetCommon.h"

using cocos2d::CCLog;

// ---------------------------------------------------------------------------
// Allocation: one heap object per call, nothing recycled.

FLASH_MSG* CClientMsgPool::Alloc() { return new (std::nothrow) FLASH_MSG(); }
void CClientMsgPool::Free(FLASH_MSG* msg) { delete msg; }

// The root and its block share one allocation; the block follows the root.
CDataRoot* CNetDataPool::Alloc(int len) {
    if (len < 0 || len > 0x7FFFFFFF - NET_CMD_HEAD_SIZE - (int)sizeof(CDataRoot)) return nullptr;
    void* mem = std::malloc(sizeof(CDataRoot) + (size_t)len + NET_CMD_HEAD_SIZE);
    if (!mem) return nullptr;
    CDataRoot* data = new (mem) CDataRoot();
    data->block = reinterpret_cast<char*>(data + 1);
    data->size = len + NET_CMD_HEAD_SIZE;
    return data;
}

void CNetDataPool::Free(CDataRoot* data) {
    if (!data) return;
    data->~CDataRoot();
    std::free(data);
}

CClientMsgPool* ClientMsgPool() {
    static CClientMsgPool pool;
    return &pool;
}
CNetDataPool* NetDataPool() {
    static CNetDataPool pool;
    return &pool;
}

FLASH_MSG* g_AllocClientMsg() { return ClientMsgPool()->Alloc(); }
void g_FreeClientMsg(FLASH_MSG* msg) {
    if (msg) ClientMsgPool()->Free(msg);
}
CDataRoot* g_AllocMsgData(int len) { return NetDataPool()->Alloc(len); }
void g_FreeMsgData(CDataRoot* data) {
    if (data) NetDataPool()->Free(data);
}

// ---------------------------------------------------------------------------
// The packet record.

FLASH_MSG::~FLASH_MSG() {
    m_netId = -1;
    FreeData();
}

void FLASH_MSG::FreeData() {
    g_FreeMsgData(m_data);
    m_data = nullptr;
}

int FLASH_MSG::AllocData(int len) {
    CDataRoot* data = g_AllocMsgData(len);
    if (!data) return 0;
    FreeData();
    m_data = data;
    return 1;
}

unsigned short FLASH_MSG::TotalSize() const {
    if (!m_data || m_data->size < NET_HEAD_SIZE) return 8;
    return (unsigned short)(NetReadU32(m_data->block) + 8);
}

unsigned char FLASH_MSG::ModuleID() const {
    if (!m_data || m_data->size < NET_CMD_HEAD_SIZE) return 255;
    return (unsigned char)m_data->block[8];
}

unsigned char FLASH_MSG::FuncID() const {
    if (!m_data || m_data->size < NET_CMD_HEAD_SIZE) return 255;
    return (unsigned char)m_data->block[12];
}

unsigned int FLASH_MSG::CmdID() const {
    if (!m_data || m_data->size < NET_CMD_HEAD_SIZE) return 0;
    return NetReadU32(m_data->block + 16);
}

int FLASH_MSG::PayloadSize() const {
    if (!m_data || m_data->size < NET_CMD_HEAD_SIZE) return -1;
    unsigned int word = NetReadU32(m_data->block);
    if (word < 20 || (unsigned long long)word - 20 > (unsigned long long)(m_data->size - NET_CMD_HEAD_SIZE))
        return -1;
    return (int)(word - 20);
}

int FLASH_MSG::FrameSize() const {
    int payload = PayloadSize();
    return payload < 0 ? 0 : payload + NET_CMD_HEAD_SIZE;
}

int JasonParamStep(const char* p) {
    if (!p || *p != '[') return -1;
    int depth = 0;
    for (const char* q = p; *q; ++q) {
        if (*q == '[') {
            ++depth;
        } else if (*q == ']') {
            if (--depth == 0) return (int)(q - p) + 1;
        }
    }
    return -1;
}

// ---------------------------------------------------------------------------
// Packing.

// The codec makes received values complete in one go, in their row's block, and lays
// longer texts and nested tables in the table's arena instead of one heap object each.
struct CJsonCell {
    static void Set(CJSON_VALUE& v, short type, unsigned long long bits) {
        v.m_type = type;
        std::memcpy(v.Cell(), &bits, 8);
    }
    // Room for n values after the row's last one, not yet made; null when its block has
    // none (the values are then appended one by one).
    static CJSON_VALUE* Room(CJSON_ARRAY& row, int n) {
        if (row.m_indexed || row.m_end - row.m_next < n) return nullptr;
        return row.m_next;
    }
    // A number made in place at slot.
    static void MakeNumber(CJSON_VALUE* slot, short type, unsigned long long bits) {
        new (slot) CJSON_VALUE(type, bits, CJSON_VALUE::kInRow);
    }
    static CJSON_VALUE* MakeEmpty(CJSON_VALUE* slot) {
        return new (slot) CJSON_VALUE(JSON_TYPE_EMPTY, 0, CJSON_VALUE::kInRow);
    }
    // The first n values of Room(row, ...) are made: they join the row.
    static void Commit(CJSON_ARRAY& row, int n) {
        row.m_next += n;
        row.m_count += n;
    }
    // A received text: in the value when it fits, else in the table's arena.
    static bool SetText(CJSON& table, CJSON_VALUE& v, const char* bytes, size_t len) {
        len = strnlen(bytes, len);
        v.m_type = JSON_TYPE_STRING;
        if (len == 0) return true;
        if (len < CJSON_VALUE::kInlineTextRoom) {
            std::memcpy(v.m_bytes, bytes, len);
            v.m_bytes[len] = 0;
            v.m_flags = (unsigned char)((v.m_flags & CJSON_VALUE::kInRow) | CJSON_VALUE::kInlineText);
            return true;
        }
        char* copy = static_cast<char*>(table.Take(len + 1));
        if (!copy) return false;
        std::memcpy(copy, bytes, len);
        copy[len] = 0;
        v.m_type = JSON_TYPE_STRING;
        std::memcpy(v.Cell(), &copy, sizeof copy);
        v.m_flags = (unsigned char)((v.m_flags & CJSON_VALUE::kInRow) | CJSON_VALUE::kArenaText);
        return true;
    }
    // A row's values: contiguous from base, or (index non-null) through its index.
    static void Values(const CJSON_ARRAY& row, const CJSON_VALUE*& base, CJSON_VALUE* const*& index) {
        base = row.m_base;
        index = row.m_indexed ? row.m_index.data() : nullptr;
    }
    // A new empty table in the arena of table, held by v.
    static CJSON* NestTable(CJSON& table, CJSON_VALUE& v) {
        void* mem = table.Take(sizeof(CJSON));
        if (!mem) return nullptr;
        CJSON* nested = new (mem) CJSON();
        v.m_type = JSON_TYPE_JSON;
        std::memcpy(v.Cell(), &nested, sizeof nested);
        v.m_flags = (unsigned char)((v.m_flags & CJSON_VALUE::kInRow) | CJSON_VALUE::kArenaTable);
        return nested;
    }
};

namespace {

const NetArg kNoArg;  // what a missing argument reads as

bool IsGroupLetter(char c) {
    switch (c) {
        case 'b': case 'B': case 't': case 'd': case 'f': case 'l': case 'F': case 's':
            return true;
        default:
            return false;
    }
}

short TagOfLetter(char c) {
    switch (c) {
        case 'b': case 'B': return JSON_TYPE_BYTE;
        case 'F': return JSON_TYPE_DOUBLE;
        case 'f': return JSON_TYPE_FLOAT;
        case 'd': return JSON_TYPE_INT;
        case 'l': return JSON_TYPE_LONG;
        case 't': return JSON_TYPE_SHORT;
        case 's': return JSON_TYPE_STRING;
        case '[': return JSON_TYPE_JSON;
        default: return JSON_TYPE_EMPTY;
    }
}

unsigned long long LoadLE64(const unsigned char* p) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    unsigned long long v;
    std::memcpy(&v, p, 8);
    return v;
#else
    return (unsigned long long)NetReadU32(p) | ((unsigned long long)NetReadU32(p + 4) << 32);
#endif
}

void StoreLE64(char* p, unsigned long long v) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    std::memcpy(p, &v, 8);
#else
    NetWriteU32(p, (unsigned int)v);
    NetWriteU32(p + 4, (unsigned int)(v >> 32));
#endif
}

int PaddedTextSize(long long len) { return (int)(4 + len + (4 - len % 4)); }

// A group's items, parsed once per packet instead of once per row. A failure the walk
// over the text would meet part-way is kept as an item of its own, so rows fail at the
// same point (with the same values already in place) as when the text is walked.
struct PlanItem {
    enum Fault : unsigned char { kNone, kMalformed, kUnclosed };
    char letter = 0;
    Fault fault = kNone;
    bool inGroup = false;  // a letter a group may pack
    short tag = JSON_TYPE_EMPTY;
    // Numbers (b B t d f l F) pack as the cell's low bytes: mask, then size bytes.
    unsigned char size = 0;
    unsigned long long mask = 0;
    int group = -1;        // for "[": the nested group
    const char* begin = nullptr;  // for "[": its items, while parsing
    const char* end = nullptr;
};

struct PlanGroup {
    int first = 0;     // its items are items[first, first + count)
    int count = 0;
    int minBytes = 0;  // fewest payload bytes one row can take
    bool flat = true;  // no nested group and no fault: a row can be read in one go
};

class GroupPlan {
public:
    // Parses the items from begin to end (the closing bracket); returns the group's index.
    int Parse(const char* begin, const char* end) {
        int gi = (int)m_groups.size();
        m_groups.emplace_back();
        PlanGroup g;
        g.first = (int)m_items.size();
        const char* q = begin;
        while (q < end) {
            PlanItem it;
            if (*q != '%') {
                it.fault = PlanItem::kMalformed;
                m_items.push_back(it);
                break;
            }
            it.letter = q[1];
            it.tag = TagOfLetter(it.letter);
            it.inGroup = IsGroupLetter(it.letter);
            SetNumberShape(it);
            if (it.letter == '[') {
                int step = JasonParamStep(q + 1);
                if (step < 0) {
                    it.fault = PlanItem::kUnclosed;
                    m_items.push_back(it);
                    break;
                }
                it.begin = q + 2;
                it.end = q + step;
                m_items.push_back(it);
                q += 1 + step;
                continue;
            }
            m_items.push_back(it);
            q += 2;
        }
        g.count = (int)m_items.size() - g.first;
        for (int k = g.first; k < g.first + g.count; ++k) {
            g.minBytes += MinBytes(m_items[k]);
            if (m_items[k].letter == '[' || m_items[k].fault != PlanItem::kNone) g.flat = false;
            if (m_items[k].letter == '[' && m_items[k].fault == PlanItem::kNone) {
                int child = Parse(m_items[k].begin, m_items[k].end);
                m_items[k].group = child;
            }
        }
        m_groups[gi] = g;
        return gi;
    }

    void Clear() {
        m_items.clear();
        m_groups.clear();
    }

    const PlanGroup& Group(int g) const { return m_groups[g]; }
    const PlanItem& Item(int k) const { return m_items[k]; }

private:
    static void SetNumberShape(PlanItem& it) {
        switch (it.letter) {
            case 'b': case 'B': it.size = 4; it.mask = 0xFFull; break;
            case 't': it.size = 4; it.mask = 0xFFFFull; break;
            case 'd': case 'f': it.size = 4; it.mask = 0xFFFFFFFFull; break;
            case 'l': case 'F': it.size = 8; it.mask = ~0ull; break;
            default: break;
        }
    }

    static int MinBytes(const PlanItem& it) {
        if (it.fault != PlanItem::kNone) return 0;
        switch (it.letter) {
            case 'b': case 'B': case 't': case 'd': case 'f': case '[': return 4;
            case 'l': case 'F': case 's': return 8;
            default: return 0;
        }
    }

    std::vector<PlanItem> m_items;
    std::vector<PlanGroup> m_groups;
};

// Reused by every packet of a thread, so parsing a plan allocates nothing once warm.
GroupPlan& ThreadPlan() {
    thread_local GroupPlan plan;
    plan.Clear();
    return plan;
}

class Packer {
public:
    Packer(char* out, const char* format, const NetArg* args, int count)
        : m_out(out), m_format(format), m_args(args), m_count(count) {}

    // Packs the top-level items; false on any failure (already logged). The cursor and
    // the argument index live in locals: every store into the area may alias a member.
    bool Run() {
        const char* p = m_format;
        char* const out = m_out;
        const NetArg* const args = m_args;
        const int argc = m_count;
        int pos = m_pos, next = m_next;
        auto fail = [&](const char* why) {
            m_pos = pos;
            m_next = next;
            return Fail(why);
        };
        while (*p) {
            if (*p != '%') return fail("malformed format");
            char c = p[1];
            if (c == 0) break;  // a trailing "%" is ignored
            if (c == '[') {
                m_pos = pos;
                m_next = next;
                int step = JasonParamStep(p + 1);
                if (step < 0) return Fail("unclosed group");
                const NetArg& a = Next();
                if (a.kind != NetArg::kTable || !a.p) return Fail("group needs a table");
                int before = m_pos;
                CJSON* table = (CJSON*)a.p;
                m_plan = &ThreadPlan();
                int group = m_plan->Parse(p + 2, p + step);
                if (!PackTable(table, group)) return false;
                if (table->ArrayCount() > 0 && m_pos - before == 4) return Fail("group rows packed nothing");
                pos = m_pos;
                next = m_next;
                p += 1 + step;
                continue;
            }
            p += 2;
            switch (c) {
                case 'b': case 'B': {
                    const NetArg& a = next < argc ? args[next++] : kNoArg;
                    if ((a.kind != NetArg::kPtr8 && a.kind != NetArg::kChars && a.kind != NetArg::kCharBuf) || !a.p)
                        return fail("%b needs the address of a byte");
                    if (pos + 4 > NET_PACK_AREA) return fail("payload too large");
                    NetWriteU32(out + pos, *(const unsigned char*)a.p);
                    pos += 4;
                    break;
                }
                case 't': {
                    const NetArg& a = next < argc ? args[next++] : kNoArg;
                    if (a.kind != NetArg::kPtr16 || !a.p) return fail("%t needs the address of a 16-bit value");
                    if (pos + 4 > NET_PACK_AREA) return fail("payload too large");
                    std::memcpy(out + pos, a.p, 2);
                    out[pos + 2] = out[pos + 3] = 0;
                    pos += 4;
                    break;
                }
                case 'd': {
                    const NetArg& a = next < argc ? args[next++] : kNoArg;
                    if (a.kind != NetArg::kInt) return fail("%d needs an integer");
                    if (pos + 4 > NET_PACK_AREA) return fail("payload too large");
                    NetWriteU32(out + pos, (unsigned int)a.i);
                    pos += 4;
                    break;
                }
                case 'l': {
                    const NetArg& a = next < argc ? args[next++] : kNoArg;
                    if (a.kind != NetArg::kInt) return fail("%l needs an integer");
                    if (pos + 8 > NET_PACK_AREA) return fail("payload too large");
                    StoreLE64(out + pos, (unsigned long long)a.i);
                    pos += 8;
                    break;
                }
                case 'f': {
                    const NetArg& a = next < argc ? args[next++] : kNoArg;
                    float f;
                    unsigned int bits;
                    if (a.kind == NetArg::kFloat) {
                        f = a.f;
                        std::memcpy(&bits, &f, 4);
                    } else if (a.kind == NetArg::kDouble) {
                        f = (float)a.d;
                        std::memcpy(&bits, &f, 4);
                    } else if (a.kind == NetArg::kInt) {
                        bits = (unsigned int)a.i;  // the float's 32-bit pattern
                    } else {
                        return fail("%f needs a float");
                    }
                    if (pos + 4 > NET_PACK_AREA) return fail("payload too large");
                    NetWriteU32(out + pos, bits);
                    pos += 4;
                    break;
                }
                case 'F': {
                    const NetArg& a = next < argc ? args[next++] : kNoArg;
                    double d;
                    if (a.kind == NetArg::kDouble) d = a.d;
                    else if (a.kind == NetArg::kFloat) d = a.f;
                    else return fail("%F needs a double");
                    unsigned long long bits;
                    std::memcpy(&bits, &d, 8);
                    if (pos + 8 > NET_PACK_AREA) return fail("payload too large");
                    StoreLE64(out + pos, bits);
                    pos += 8;
                    break;
                }
                case 's': {
                    const NetArg& a = next < argc ? args[next++] : kNoArg;
                    const char* text;
                    long long len;
                    if (!TextOf(a, text, len)) return fail("%s needs a text");
                    if (len > NET_MAX_TEXT) return fail("text longer than 4095 bytes");
                    int padded = PaddedTextSize(len);
                    if (pos + padded > NET_PACK_AREA) return fail("payload too large");
                    // The last word holds all the zero padding (1 to 4 bytes); the text's own
                    // bytes in it are written over by the copy.
                    NetWriteU32(out + pos + padded - 4, 0);
                    NetWriteU32(out + pos, (unsigned int)len);
                    if (len) std::memcpy(out + pos + 4, text, (size_t)len);
                    pos += padded;
                    break;
                }
                case 'm': {
                    const NetArg& a = next < argc ? args[next++] : kNoArg;
                    if (a.kind == NetArg::kNull) break;  // a missing block is skipped
                    if (a.kind != NetArg::kBlock) return fail("%m needs a block");
                    const MSG_BLOCK* blk = (const MSG_BLOCK*)a.p;
                    if (blk->length < 0 || (blk->length > 0 && !blk->data)) return fail("%m block is invalid");
                    if ((long long)pos + blk->length >= NET_PACK_AREA) return fail("%m block too large");
                    int padded = PaddedTextSize(blk->length);
                    if (pos + padded > NET_PACK_AREA) return fail("payload too large");
                    NetWriteU32(out + pos, (unsigned int)blk->length);
                    if (blk->length) std::memcpy(out + pos + 4, blk->data, (size_t)blk->length);
                    std::memset(out + pos + 4 + blk->length, 0, (size_t)(padded - 4 - blk->length));
                    pos += padded;
                    break;
                }
                default:
                    break;  // unknown letters take no argument and pack nothing
            }
        }
        m_pos = pos;
        m_next = next;
        return true;
    }

    int Size() const { return m_pos; }

private:
    const NetArg& Next() {
        if (m_next >= m_count) return kNoArg;
        return m_args[m_next++];
    }

    bool Fail(const char* why) {
        CCLog("packet packing failed (%s) in format \"%s\" at argument %d", why, m_format, m_next);
        return false;
    }

    bool Room(long long n) {
        if (m_pos + n > NET_PACK_AREA) return Fail("payload too large");
        return true;
    }

    bool Put(const void* bytes, int n, int padded) {
        if (!Room(padded)) return false;
        if (n) std::memcpy(m_out + m_pos, bytes, n);
        if (padded > n) std::memset(m_out + m_pos + n, 0, padded - n);
        m_pos += padded;
        return true;
    }

    bool Put32(unsigned int v) {
        if (!Room(4)) return false;
        NetWriteU32(m_out + m_pos, v);
        m_pos += 4;
        return true;
    }

    bool Put64(unsigned long long v) {
        if (!Room(8)) return false;
        NetWriteU32(m_out + m_pos, (unsigned int)v);
        NetWriteU32(m_out + m_pos + 4, (unsigned int)(v >> 32));
        m_pos += 8;
        return true;
    }

    bool PutText(const char* text, long long len) {
        if (len > NET_MAX_TEXT) return Fail("text longer than 4095 bytes");
        int padded = PaddedTextSize(len);
        if (!Room(padded)) return false;
        // The last word holds all the zero padding; the copy writes over its text bytes.
        NetWriteU32(m_out + m_pos + padded - 4, 0);
        NetWriteU32(m_out + m_pos, (unsigned int)len);
        if (len) std::memcpy(m_out + m_pos + 4, text, (size_t)len);
        m_pos += padded;
        return true;
    }

    static bool TextOf(const NetArg& a, const char*& text, long long& len) {
        switch (a.kind) {
            case NetArg::kNull: text = ""; len = 0; return true;
            case NetArg::kChars: text = (const char*)a.p; len = (long long)strnlen(text, NET_MAX_TEXT + 1); return true;
            case NetArg::kCharBuf: text = (const char*)a.p; len = (long long)strnlen(text, (size_t)a.cap); return true;
            case NetArg::kString: {
                const std::string* s = (const std::string*)a.p;
                text = s->c_str();
                len = (long long)s->size();
                return true;
            }
            default: return false;
        }
    }

    bool PackValue(const PlanItem& it, const CJSON_VALUE* v) {
        if (!it.inGroup) return Fail("letter not allowed inside a group");
        if (v->Type() != it.tag) return Fail("row value does not fit its letter");
        switch (it.letter) {
            case 'b': case 'B': {
                unsigned char b = v->ReadByte();
                return Put(&b, 1, 4);
            }
            case 't': {
                short s = v->ReadShort();
                return Put(&s, 2, 4);
            }
            case 'd': case 'f': return Put32((unsigned int)v->ReadInt());
            case 'l': case 'F': return Put64((unsigned long long)v->ReadLong());
            case 's': {
                const char* text = v->ReadString();
                return PutText(text, (long long)strnlen(text, NET_MAX_TEXT + 1));
            }
        }
        return Fail("letter not allowed inside a group");
    }

    // Each row's values pair with the group's items in order; a row ends with its values
    // or with the group's items, whichever runs out first.
    bool PackTable(const CJSON* table, int group) {
        if (!table) return Fail("null table");
        const PlanGroup g = m_plan->Group(group);
        int rows = table->ArrayCount();
        if (!Put32((unsigned int)rows)) return false;
        // An empty group ("%[]") has no first item to point at.
        const PlanItem* items = g.count > 0 ? &m_plan->Item(g.first) : nullptr;
        for (int r = 0; r < rows; ++r) {
            const CJSON_ARRAY* row = (*table)[r];
            const int n = row->ValueCount() < g.count ? row->ValueCount() : g.count;
            // The row's values from locals: the area's stores would make every row lookup reload.
            const CJSON_VALUE* base;
            CJSON_VALUE* const* index;
            CJsonCell::Values(*row, base, index);
            const bool ok = index ? PackRow(items, n, [index](int k) { return index[k]; })
                                  : PackRow(items, n, [base](int k) { return base + k; });
            if (!ok) return false;
        }
        return true;
    }

    // One row: value k (from at(k)) pairs with item k, for the first n items.
    template <class At>
    bool PackRow(const PlanItem* items, int n, At at) {
        char* const out = m_out;
        int pos = m_pos;  // kept in a register: stores into the area may alias anything
        for (int k = 0; k < n; ++k) {
            const PlanItem& it = items[k];
            const CJSON_VALUE* v = at(k);
            if (it.size && v->Type() == it.tag && pos + 8 <= NET_PACK_AREA) {
                // A number: its low bytes, little-endian; the spare bytes of a 4-byte item
                // are overwritten by the next item or lie past the payload.
                StoreLE64(out + pos, (unsigned long long)v->ReadLong() & it.mask);
                pos += it.size;
                continue;
            }
            m_pos = pos;
            if (it.fault == PlanItem::kMalformed) return Fail("malformed group");
            if (it.letter == '[') {
                if (it.fault == PlanItem::kUnclosed) return Fail("unclosed group");
                if (v->Type() != JSON_TYPE_JSON || !v->ReadJson()) return Fail("row value is not a table");
                if (!PackTable(v->ReadJson(), it.group)) return false;
            } else if (!PackValue(it, v)) {
                return false;
            }
            pos = m_pos;
        }
        m_pos = pos;
        return true;
    }

    char* m_out;
    const char* m_format;
    const NetArg* m_args;
    int m_count;
    int m_next = 0;
    int m_pos = 0;
    GroupPlan* m_plan = nullptr;
};

char* PackArea() {
    // One work area per thread: requests are packed on the main thread, the re-login
    // thread and by the stand-in server's threads.
    thread_local std::unique_ptr<char[]> area;
    if (!area) area.reset(new (std::nothrow) char[NET_PACK_AREA]);
    return area.get();
}

}  // namespace

int FLASH_MSG::SetCMDv(unsigned short cmd, const char* format, const NetArg* args, int count) {
    if (!format) {
        CCLog("packet packing failed: no format (cmd %u)", (unsigned)cmd);
        return 0;
    }
    char* area = PackArea();
    if (!area) return 0;
    Packer packer(area, format, args, count);
    if (!packer.Run()) return 0;
    int len = packer.Size();
    if (*format && len == 0) {
        CCLog("packet packing failed: format \"%s\" packed nothing (cmd %u)", format, (unsigned)cmd);
        return 0;
    }
    CDataRoot* data = g_AllocMsgData(len);
    if (!data) {
        CCLog("packet packing failed: no memory for %d bytes", len);
        return 0;
    }
    char* b = data->block;
    unsigned char module, action;
    GetRoute(cmd, module, action);
    NetWriteU32(b, (unsigned int)(len + 20));
    NetWriteU32(b + 4, (unsigned int)(36 - len));
    NetWriteU32(b + 8, module);
    NetWriteU32(b + 12, action);
    NetWriteU32(b + 16, cmd);
    NetWriteU32(b + 20, 0);
    NetWriteU32(b + 24, 0);
    if (len) std::memcpy(b + NET_CMD_HEAD_SIZE, area, len);
    FreeData();
    m_data = data;
    return 1;
}

// ---------------------------------------------------------------------------
// Unpacking.

namespace {

// At most 1,048,576 table cells (a row and each of its values count one) per unpacking.
// The payload bounds the rows of groups whose items take bytes, but a group without items
// ("%[%[]]") takes none per row, so a few bytes could ask for billions of rows; this cap
// bounds the memory a packet can make the client spend on tables (tens of megabytes),
// far above any real message.
const long long kMaxCellsPerUnpack = 1 << 20;
// Cells a table reserves up front; a longer table grows as it reads.
const long long kMaxReservedCells = 1 << 16;

class Scanner {
public:
    Scanner(const unsigned char* payload, int len, const char* format, const NetArg* args, int count)
        : m_in(payload), m_len(len), m_format(format), m_args(args), m_count(count) {}

    bool Run() {
        const char* p = m_format;
        while (*p) {
            if (*p != '%') return Fail("malformed format");
            char c = p[1];
            if (c == 0) break;
            if (c == '[') {
                int step = JasonParamStep(p + 1);
                if (step < 0) return Fail("unclosed group");
                const NetArg& a = Next();
                if (a.kind != NetArg::kTable || !a.p) return Fail("group needs a table");
                m_plan = &ThreadPlan();
                int group = m_plan->Parse(p + 2, p + step);
                if (!ReadTable((CJSON*)a.p, group)) return false;
                p += 1 + step;
                continue;
            }
            if (!ReadItem(c)) return false;
            p += 2;
        }
        return true;
    }

    int Used() const { return m_pos; }

private:
    const NetArg& Next() {
        if (m_next >= m_count) return kNoArg;
        return m_args[m_next++];
    }

    bool Fail(const char* why) {
        CCLog("packet unpacking failed (%s) in format \"%s\" at byte %d of %d", why, m_format, m_pos, m_len);
        return false;
    }

    long long Left() const { return (long long)m_len - m_pos; }

    bool Need(long long n) {
        if (n < 0 || n > Left()) return Fail("payload too short");
        return true;
    }

    unsigned int Get32() {
        unsigned int v = NetReadU32(m_in + m_pos);
        m_pos += 4;
        return v;
    }

    unsigned long long Get64() {
        unsigned long long lo = NetReadU32(m_in + m_pos);
        unsigned long long hi = NetReadU32(m_in + m_pos + 4);
        m_pos += 8;
        return lo | (hi << 32);
    }

    static bool Writable(const NetArg& a, NetArg::Kind k) { return a.kind == k && a.p && !a.readOnly; }

    bool ReadItem(char c) {
        switch (c) {
            case 'b': case 'B': {
                const NetArg& a = Next();
                bool ok = (a.kind == NetArg::kPtr8 || a.kind == NetArg::kChars || a.kind == NetArg::kCharBuf) &&
                          a.p && !a.readOnly;
                if (!ok) return Fail("%b needs a byte destination");
                if (!Need(4)) return false;
                *(unsigned char*)a.p = m_in[m_pos];
                m_pos += 4;
                return true;
            }
            case 't': {
                const NetArg& a = Next();
                if (!Writable(a, NetArg::kPtr16)) return Fail("%t needs a 16-bit destination");
                if (!Need(4)) return false;
                std::memcpy((void*)a.p, m_in + m_pos, 2);
                m_pos += 4;
                return true;
            }
            case 'd': {
                const NetArg& a = Next();
                if (!Writable(a, NetArg::kPtr32)) return Fail("%d needs a 32-bit destination");
                if (!Need(4)) return false;
                unsigned int v = Get32();
                std::memcpy((void*)a.p, &v, 4);
                return true;
            }
            case 'f': {
                const NetArg& a = Next();
                if (!Writable(a, NetArg::kPtrFloat)) return Fail("%f needs a float destination");
                if (!Need(4)) return false;
                unsigned int v = Get32();
                std::memcpy((void*)a.p, &v, 4);
                return true;
            }
            case 'l': case 'F': {
                const NetArg& a = Next();
                if (!Writable(a, c == 'l' ? NetArg::kPtr64 : NetArg::kPtrDouble))
                    return Fail(c == 'l' ? "%l needs a 64-bit destination" : "%F needs a double destination");
                if (!Need(8)) return false;
                unsigned long long v = Get64();
                std::memcpy((void*)a.p, &v, 8);
                return true;
            }
            case 's': return ReadText();
            case 'm': {
                const NetArg& a = Next();
                if (!Writable(a, NetArg::kBlock)) return Fail("%m needs a block record");
                MSG_BLOCK* blk = (MSG_BLOCK*)a.p;
                if (!Need(4)) return false;
                long long len = (int)Get32();
                if (len < 0 || len > blk->length || (len > 0 && !blk->data)) return Fail("block longer than its record");
                if (!Need(PaddedTextSize(len) - 4)) return false;
                if (len) std::memcpy(blk->data, m_in + m_pos, (size_t)len);
                blk->length = (int)len;
                m_pos += PaddedTextSize(len) - 4;
                return true;
            }
            default:
                return true;
        }
    }

    bool ReadText() {
        const NetArg& a = Next();
        char* buf = nullptr;
        long long cap = 0;
        std::string* str = nullptr;
        if (a.kind == NetArg::kCharBuf && a.p && !a.readOnly) {
            buf = (char*)a.p;
            cap = a.cap;
        } else if (a.kind == NetArg::kChars && a.p && !a.readOnly) {
            // The capacity follows the buffer.
            const NetArg& c = Next();
            if (c.kind != NetArg::kInt) return Fail("%s char* needs its capacity");
            buf = (char*)a.p;
            cap = c.i;
        } else if (a.kind == NetArg::kString && a.p && !a.readOnly) {
            str = (std::string*)a.p;
        } else {
            return Fail("%s needs a text destination");
        }
        if (!str && cap < 1) return Fail("%s destination has no room");
        if (!Need(4)) return false;
        long long len = (int)Get32();
        if (len < 0 || len >= NET_MAX_RECV_TEXT) return Fail("text length out of range");
        if (!Need(PaddedTextSize(len) - 4)) return false;
        const char* src = (const char*)m_in + m_pos;
        if (str) {
            str->assign(src, strnlen(src, (size_t)len));
        } else {
            long long n = len < cap - 1 ? len : cap - 1;
            std::memcpy(buf, src, (size_t)n);
            buf[n] = 0;
        }
        m_pos += PaddedTextSize(len) - 4;
        return true;
    }

    bool Count(long long cells) {
        m_cells += cells;
        if (m_cells > kMaxCellsPerUnpack) return Fail("too many table cells");
        return true;
    }

    bool ReadTable(CJSON* table, int group) {
        if (!table) return Fail("null table");
        if (!Need(4)) return false;
        long long rows = (int)Get32();
        // Every row of a group with items takes at least 4 bytes; a group without items
        // takes none per row (what "%[%[]]" packs for an empty inner row), so only the cell
        // cap bounds its rows.
        if (rows > Left() && m_plan->Group(group).count > 0) return Fail("row count larger than the payload");
        // Each row is a cell: a count past the cap fails before any row is made.
        if (rows > kMaxCellsPerUnpack - m_cells) return Fail("too many table cells");
        const PlanGroup g = m_plan->Group(group);
        if (rows > 0) {
            // Room for the rows the payload can still hold, in one allocation.
            long long room = rows;
            if (g.minBytes > 0 && room > Left() / g.minBytes) room = Left() / g.minBytes;
            if (room * (g.count + 1) > kMaxReservedCells) room = kMaxReservedCells / (g.count + 1);
            table->Reserve((int)room, g.count);
        }
        // An empty group ("%[]") has no first item to point at.
        const PlanItem* items = g.count > 0 ? &m_plan->Item(g.first) : nullptr;
        for (long long r = 0; r < rows; ++r) {
            if (g.flat && g.count > 0 && m_cells + 1 + g.count <= kMaxCellsPerUnpack) {
                // The row and all its values fit the cell budget: count them at once.
                m_cells += 1 + g.count;
                CJSON_ARRAY* row = table->NewArray(g.count);
                if (!row) return Fail("no memory for a row");
                if (!ReadFlatRow(*table, *row, g.count, items)) return false;
                continue;
            }
            if (!Count(1)) return false;
            CJSON_ARRAY* row = table->NewArray(g.count);
            if (!row) return Fail("no memory for a row");
            for (int k = 0; k < g.count; ++k) {
                const PlanItem& it = items[k];
                if (it.fault == PlanItem::kMalformed) return Fail("malformed group");
                if (!Count(1)) return false;
                CJSON_VALUE* v = row->NewValue();
                if (!v) return Fail("no memory for a value");
                const int pos = m_pos;
                if (it.size && m_len - pos >= 8) {
                    // A number: its bytes, masked to its width, become the new value's cell.
                    m_pos = pos + it.size;
                    CJsonCell::Set(*v, it.tag, LoadLE64(m_in + pos) & it.mask);
                    continue;
                }
                if (it.letter == '[') {
                    if (it.fault == PlanItem::kUnclosed) return Fail("unclosed group");
                    CJSON* nested = CJsonCell::NestTable(*table, *v);
                    if (!nested) return Fail("no memory for a table");
                    if (!ReadTable(nested, it.group)) return false;
                    continue;
                }
                if (!ReadValue(*table, it.letter, v)) return false;
            }
        }
        return true;
    }

    // A row of a group without nested groups, its values made in place one after another:
    // numbers are copied whole-cell with the cursor in a register; texts and the payload's
    // last bytes take the careful way.
    bool ReadFlatRow(CJSON& table, CJSON_ARRAY& row, int count, const PlanItem* items) {
        CJSON_VALUE* values = CJsonCell::Room(row, count);
        if (!values) return ReadRowByValue(table, row, count, items);
        const unsigned char* const in = m_in;
        const int len = m_len;
        int pos = m_pos;
        for (int k = 0; k < count; ++k) {
            const PlanItem& it = items[k];
            if (it.size && len - pos >= 8) {
                CJsonCell::MakeNumber(values + k, it.tag, LoadLE64(in + pos) & it.mask);
                pos += it.size;
                continue;
            }
            m_pos = pos;
            CJSON_VALUE* v = CJsonCell::MakeEmpty(values + k);
            if (!ReadValue(table, it.letter, v)) {
                // The values read so far and the one that failed stay in the row.
                CJsonCell::Commit(row, k + 1);
                return false;
            }
            pos = m_pos;
        }
        CJsonCell::Commit(row, count);
        m_pos = pos;
        return true;
    }

    // The same row when its block has no room for all values at once.
    bool ReadRowByValue(CJSON& table, CJSON_ARRAY& row, int count, const PlanItem* items) {
        for (int k = 0; k < count; ++k) {
            CJSON_VALUE* v = row.NewValue();
            if (!v) return Fail("no memory for a value");
            if (!ReadValue(table, items[k].letter, v)) return false;
        }
        return true;
    }

    bool ReadValue(CJSON& table, char c, CJSON_VALUE* v) {
        switch (c) {
            case 'b': case 'B':
                if (!Need(4)) return false;
                v->WriteByte(m_in[m_pos]);
                m_pos += 4;
                return true;
            case 't': {
                if (!Need(4)) return false;
                short s;
                std::memcpy(&s, m_in + m_pos, 2);
                v->WriteShort(s);
                m_pos += 4;
                return true;
            }
            case 'd':
                if (!Need(4)) return false;
                v->WriteInt((int)Get32());
                return true;
            case 'f': {
                if (!Need(4)) return false;
                unsigned int bits = Get32();
                float f;
                std::memcpy(&f, &bits, 4);
                v->WriteFloat(f);
                return true;
            }
            case 'l':
                if (!Need(8)) return false;
                v->WriteLong((long long)Get64());
                return true;
            case 'F': {
                if (!Need(8)) return false;
                unsigned long long bits = Get64();
                double d;
                std::memcpy(&d, &bits, 8);
                v->WriteDouble(d);
                return true;
            }
            case 's': {
                if (!Need(4)) return false;
                long long len = (int)Get32();
                if (len < 0 || len >= NET_MAX_GROUP_TEXT) return Fail("text length out of range");
                if (!Need(PaddedTextSize(len) - 4)) return false;
                if (!CJsonCell::SetText(table, *v, (const char*)m_in + m_pos, (size_t)len))
                    return Fail("no memory for a text");
                m_pos += PaddedTextSize(len) - 4;
                return true;
            }
            default:
                return true;  // other letters leave an empty value and read nothing
        }
    }

    const unsigned char* m_in;
    int m_len;
    const char* m_format;
    const NetArg* m_args;
    int m_count;
    int m_next = 0;
    int m_pos = 0;
    long long m_cells = 0;
    GroupPlan* m_plan = nullptr;
};

}  // namespace

int FLASH_MSG::GetCMDv(const char* format, const NetArg* args, int count, int* used) const {
    if (used) *used = 0;
    if (!m_data || !format) return 0;
    int len = PayloadSize();
    if (len < 0) {
        CCLog("packet unpacking failed: length word does not match the block");
        return 0;
    }
    Scanner scanner((const unsigned char*)m_data->block + NET_CMD_HEAD_SIZE, len, format, args, count);
    if (!scanner.Run()) return 0;
    if (used) *used = scanner.Used();
    return 1;
}
