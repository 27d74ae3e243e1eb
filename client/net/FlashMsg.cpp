#include "net/FlashMsg.h"

#include <cstring>
#include <memory>
#include <new>

#include "CCCommon.h"
#include "net/CmdRegistry.h"
#include "net/NetCommon.h"

using cocos2d::CCLog;

// ---------------------------------------------------------------------------
// Allocation: one heap object per call, nothing recycled.

FLASH_MSG* CClientMsgPool::Alloc() { return new (std::nothrow) FLASH_MSG(); }
void CClientMsgPool::Free(FLASH_MSG* msg) { delete msg; }

CDataRoot* CNetDataPool::Alloc(int len) {
    if (len < 0 || len > 0x7FFFFFFF - NET_CMD_HEAD_SIZE) return nullptr;
    CDataRoot* data = new (std::nothrow) CDataRoot();
    if (!data) return nullptr;
    data->block = new (std::nothrow) char[(size_t)len + NET_CMD_HEAD_SIZE];
    if (!data->block) {
        delete data;
        return nullptr;
    }
    data->size = len + NET_CMD_HEAD_SIZE;
    return data;
}

void CNetDataPool::Free(CDataRoot* data) {
    if (!data) return;
    delete[] data->block;
    delete data;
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

int PaddedTextSize(long long len) { return (int)(4 + len + (4 - len % 4)); }

class Packer {
public:
    Packer(char* out, const char* format, const NetArg* args, int count)
        : m_out(out), m_format(format), m_args(args), m_count(count) {}

    // Packs the top-level items; false on any failure (already logged).
    bool Run() {
        const char* p = m_format;
        while (*p) {
            if (*p != '%') return Fail("malformed format");
            char c = p[1];
            if (c == 0) break;  // a trailing "%" is ignored
            if (c == '[') {
                int step = JasonParamStep(p + 1);
                if (step < 0) return Fail("unclosed group");
                const NetArg& a = Next();
                if (a.kind != NetArg::kTable || !a.p) return Fail("group needs a table");
                int before = m_pos;
                CJSON* table = (CJSON*)a.p;
                if (!PackTable(table, p + 2, p + step)) return false;
                if (table->ArrayCount() > 0 && m_pos - before == 4) return Fail("group rows packed nothing");
                p += 1 + step;
                continue;
            }
            if (!PackItem(c)) return false;
            p += 2;
        }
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
        if (!Room(PaddedTextSize(len))) return false;
        Put32((unsigned int)len);
        return Put(text, (int)len, PaddedTextSize(len) - 4);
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

    bool PackItem(char c) {
        switch (c) {
            case 'b': case 'B': {
                const NetArg& a = Next();
                if ((a.kind != NetArg::kPtr8 && a.kind != NetArg::kChars && a.kind != NetArg::kCharBuf) || !a.p)
                    return Fail("%b needs the address of a byte");
                return Put(a.p, 1, 4);
            }
            case 't': {
                const NetArg& a = Next();
                if (a.kind != NetArg::kPtr16 || !a.p) return Fail("%t needs the address of a 16-bit value");
                return Put(a.p, 2, 4);
            }
            case 'd': {
                const NetArg& a = Next();
                if (a.kind != NetArg::kInt) return Fail("%d needs an integer");
                return Put32((unsigned int)a.i);
            }
            case 'l': {
                const NetArg& a = Next();
                if (a.kind != NetArg::kInt) return Fail("%l needs an integer");
                return Put64((unsigned long long)a.i);
            }
            case 'f': {
                const NetArg& a = Next();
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
                    return Fail("%f needs a float");
                }
                return Put32(bits);
            }
            case 'F': {
                const NetArg& a = Next();
                double d;
                if (a.kind == NetArg::kDouble) d = a.d;
                else if (a.kind == NetArg::kFloat) d = a.f;
                else return Fail("%F needs a double");
                unsigned long long bits;
                std::memcpy(&bits, &d, 8);
                return Put64(bits);
            }
            case 's': {
                const NetArg& a = Next();
                const char* text;
                long long len;
                if (!TextOf(a, text, len)) return Fail("%s needs a text");
                return PutText(text, len);
            }
            case 'm': {
                const NetArg& a = Next();
                if (a.kind == NetArg::kNull) return true;  // a missing block is skipped
                if (a.kind != NetArg::kBlock) return Fail("%m needs a block");
                const MSG_BLOCK* blk = (const MSG_BLOCK*)a.p;
                if (blk->length < 0 || (blk->length > 0 && !blk->data)) return Fail("%m block is invalid");
                if ((long long)m_pos + blk->length >= NET_PACK_AREA) return Fail("%m block too large");
                if (!Room(PaddedTextSize(blk->length))) return false;
                Put32((unsigned int)blk->length);
                return Put(blk->data, blk->length, PaddedTextSize(blk->length) - 4);
            }
            default:
                return true;  // unknown letters take no argument and pack nothing
        }
    }

    bool PackValue(char c, const CJSON_VALUE* v) {
        if (!IsGroupLetter(c)) return Fail("letter not allowed inside a group");
        if (v->Type() != TagOfLetter(c)) return Fail("row value does not fit its letter");
        switch (c) {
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

    // Items of the group run from begin to end (the closing bracket).
    bool PackTable(const CJSON* table, const char* begin, const char* end) {
        if (!table) return Fail("null table");
        int rows = table->ArrayCount();
        if (!Put32((unsigned int)rows)) return false;
        for (int r = 0; r < rows; ++r) {
            const CJSON_ARRAY* row = (*table)[r];
            int values = row->ValueCount();
            int vi = 0;
            const char* q = begin;
            while (q < end && vi < values) {
                if (*q != '%') return Fail("malformed group");
                char c = q[1];
                const CJSON_VALUE* v = (*row)[vi++];
                if (c == '[') {
                    int step = JasonParamStep(q + 1);
                    if (step < 0) return Fail("unclosed group");
                    if (v->Type() != JSON_TYPE_JSON || !v->ReadJson()) return Fail("row value is not a table");
                    if (!PackTable(v->ReadJson(), q + 2, q + step)) return false;
                    q += 1 + step;
                    continue;
                }
                if (!PackValue(c, v)) return false;
                q += 2;
            }
        }
        return true;
    }

    char* m_out;
    const char* m_format;
    const NetArg* m_args;
    int m_count;
    int m_next = 0;
    int m_pos = 0;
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
    std::memset(b, 0, NET_CMD_HEAD_SIZE);
    NetWriteU32(b, (unsigned int)(len + 20));
    NetWriteU32(b + 4, (unsigned int)(36 - len));
    unsigned char module, action;
    GetRoute(cmd, module, action);
    b[8] = (char)module;
    b[12] = (char)action;
    NetWriteU32(b + 16, cmd);
    if (len) std::memcpy(b + NET_CMD_HEAD_SIZE, area, len);
    FreeData();
    m_data = data;
    return 1;
}

// ---------------------------------------------------------------------------
// Unpacking.

namespace {

// Guards against formats whose groups consume no bytes per row: a hostile count would
// otherwise make millions of empty cells.
const long long kMaxCellsPerUnpack = 1 << 20;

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
                if (!ReadTable((CJSON*)a.p, p + 2, p + step)) return false;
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

    bool ReadTable(CJSON* table, const char* begin, const char* end) {
        if (!table) return Fail("null table");
        if (!Need(4)) return false;
        long long rows = (int)Get32();
        if (rows > Left()) return Fail("row count larger than the payload");
        for (long long r = 0; r < rows; ++r) {
            if (!Count(1)) return false;
            CJSON_ARRAY* row = JSON_ARRAY();
            if (!row) return Fail("no memory for a row");
            table->AddArray(row);
            const char* q = begin;
            while (q < end) {
                if (*q != '%') return Fail("malformed group");
                char c = q[1];
                if (!Count(1)) return false;
                CJSON_VALUE* v = JSON_VALUE();
                if (!v) return Fail("no memory for a value");
                row->AddValue(v);
                if (c == '[') {
                    int step = JasonParamStep(q + 1);
                    if (step < 0) return Fail("unclosed group");
                    CJSON* nested = JSON();
                    if (!nested) return Fail("no memory for a table");
                    v->WriteJson(nested);
                    if (!ReadTable(nested, q + 2, q + step)) return false;
                    q += 1 + step;
                    continue;
                }
                if (!ReadValue(c, v)) return false;
                q += 2;
            }
        }
        return true;
    }

    bool ReadValue(char c, CJSON_VALUE* v) {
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
                char text[NET_MAX_GROUP_TEXT];
                std::memcpy(text, m_in + m_pos, (size_t)len);
                text[len] = 0;
                v->WriteString(text);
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
