// The packet codec against a small independent encoder/decoder on random formats.
// The reference below is written from the documented wire layout alone; each case is
// generated from its own seed so a failure can be replayed on its own.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "net/CJson.h"
#include "net/FlashMsg.h"
#include "net_test_util.h"

namespace {

typedef std::vector<unsigned char> Bytes;

const int kArea = 102406;
const unsigned short kCmd = 0x7A55;  // never registered: stamped 255/255

// ---------------------------------------------------------------- format model

struct Item {
    char c;                   // letter; '[' for a group
    std::vector<Item> kids;   // items of a group
};

std::string FormatText(const std::vector<Item>& items) {
    std::string s;
    for (const Item& it : items) {
        s += '%';
        s += it.c;
        if (it.c == '[') {
            s += FormatText(it.kids);
            s += ']';
        }
    }
    return s;
}

// A value to pack. kind is the letter it was made for ('b' for %b and %B); 'e' is an
// empty group value (tag -1).
struct Val {
    char kind = 'd';
    uint64_t bits = 0;
    std::string text;
    bool null = false;       // null text, block record or table
    bool pattern = false;    // %f passed as its 32-bit pattern in an integer
    bool asStdString = false;
    std::vector<std::vector<Val>> rows;
};

// A decoded value, in the same shape for the reference and the codec.
struct DVal {
    char kind;
    uint64_t bits = 0;
    std::string text;
    std::vector<std::vector<DVal>> rows;
};

void Dump(std::ostream& o, const DVal& v) {
    o << v.kind;
    if (v.kind == 's' || v.kind == 'm') {
        o << '"';
        if (v.text.size() > 48) {  // long runs by length and hash, to keep the dump cheap
            uint64_t h = 1469598103934665603ull;
            for (unsigned char ch : v.text) h = (h ^ ch) * 1099511628211ull;
            o << v.text.size() << '#' << std::hex << h << std::dec << '"';
            return;
        }
        for (unsigned char ch : v.text) {
            char b[4];
            std::snprintf(b, sizeof b, "%02x", ch);
            o << b;
        }
        o << '"';
    } else if (v.kind == '[') {
        o << '{';
        for (const auto& r : v.rows) {
            o << '(';
            for (const auto& x : r) Dump(o, x), o << ',';
            o << ')';
        }
        o << '}';
    } else if (v.kind != 'e') {
        o << std::hex << v.bits << std::dec;
    }
}

std::string Dump(const std::vector<DVal>& vs) {
    std::ostringstream o;
    for (const auto& v : vs) Dump(o, v), o << ' ';
    return o.str();
}

// ---------------------------------------------------------------- reference encoder

int Width(char c) {
    switch (c) {
        case 'l': case 'F': return 8;
        default: return 4;
    }
}

bool IsGroupLetter(char c) { return std::strchr("bBtdflFs[", c) != nullptr; }

void PutLE(Bytes& out, uint64_t v, int n) {
    for (int i = 0; i < n; ++i) out.push_back((unsigned char)(v >> (8 * i)));
}

void PutBytes(Bytes& out, const std::string& s) {
    PutLE(out, (uint32_t)s.size(), 4);
    out.insert(out.end(), s.begin(), s.end());
    for (size_t i = 0; i < 4 - s.size() % 4; ++i) out.push_back(0);
}

// A plain number item: its bytes, with the narrow ones padded to 4.
void PutNumber(Bytes& out, char c, uint64_t bits) {
    switch (c) {
        case 'b': case 'B': PutLE(out, bits & 0xFF, 1); PutLE(out, 0, 3); break;
        case 't': PutLE(out, bits & 0xFFFF, 2); PutLE(out, 0, 2); break;
        case 'd': case 'f': PutLE(out, bits & 0xFFFFFFFFu, 4); break;
        default: PutLE(out, bits, 8); break;
    }
}

bool RefEncodeRows(Bytes& out, const std::vector<Item>& items, const Val& table, bool top);

// One group value of letter c.
bool RefEncodeCell(Bytes& out, const Item& it, const Val& v) {
    char want = it.c == 'B' ? 'b' : it.c;
    if (!IsGroupLetter(it.c) || v.kind != want) return false;
    if (it.c == 's') {
        PutBytes(out, v.text);  // a group text is never longer than 4095 (longer ones store nothing)
        return out.size() <= (size_t)kArea;
    }
    if (it.c == '[') return RefEncodeRows(out, it.kids, v, false);
    PutNumber(out, it.c, v.bits);
    return out.size() <= (size_t)kArea;
}

bool RefEncodeRows(Bytes& out, const std::vector<Item>& items, const Val& table, bool top) {
    if (table.null) return false;
    PutLE(out, (uint32_t)table.rows.size(), 4);
    size_t start = out.size();
    for (const auto& row : table.rows) {
        size_t n = std::min(row.size(), items.size());
        for (size_t i = 0; i < n; ++i)
            if (!RefEncodeCell(out, items[i], row[i])) return false;
    }
    if (top && !table.rows.empty() && out.size() == start) return false;
    return out.size() <= (size_t)kArea;
}

// Packs the top-level items; false when packing must fail.
bool RefEncode(const std::string& fmt, const std::vector<Item>& items, const std::vector<Val>& vals, Bytes& out) {
    size_t k = 0;
    for (const Item& it : items) {
        if (!std::strchr("bBtdflFsm[", it.c)) continue;  // unknown letter: no argument, no bytes
        const Val& v = vals[k++];
        switch (it.c) {
            case 's':
                if (v.text.size() > 4095) return false;
                PutBytes(out, v.null ? std::string() : v.text);
                break;
            case 'm':
                if (v.null) break;
                if (out.size() + v.text.size() >= (size_t)kArea) return false;
                PutBytes(out, v.text);
                break;
            case '[':
                if (!RefEncodeRows(out, it.kids, v, true)) return false;
                break;
            default:
                PutNumber(out, it.c, v.bits);
        }
        if (out.size() > (size_t)kArea) return false;
    }
    return !(out.empty() && !fmt.empty());
}

Bytes RefFrame(const Bytes& payload) {
    Bytes f;
    uint32_t L = (uint32_t)payload.size();
    PutLE(f, L + 20, 4);
    PutLE(f, (uint32_t)(36 - (int32_t)L), 4);
    PutLE(f, 255, 4);
    PutLE(f, 255, 4);
    PutLE(f, kCmd, 4);
    PutLE(f, 0, 8);
    f.insert(f.end(), payload.begin(), payload.end());
    return f;
}

// ---------------------------------------------------------------- reference decoder

struct Reader {
    const Bytes& b;
    size_t pos;
    long long cells = 0;  // rows and values made so far
    bool Has(size_t n) const { return pos + n <= b.size(); }
    uint64_t Get(int n) {
        uint64_t v = 0;
        for (int i = 0; i < n; ++i) v |= (uint64_t)b[pos + i] << (8 * i);
        pos += n;
        return v;
    }
};

// Reads a length-prefixed byte run; limit is the first refused length.
bool RefTake(Reader& r, int64_t limit, std::string& out) {
    if (!r.Has(4)) return false;
    int32_t L = (int32_t)r.Get(4);
    if (L < 0 || L >= limit) return false;  // a negative length is refused, as the codec does
    size_t whole = (size_t)L + 4 - (size_t)L % 4;
    if (!r.Has(whole)) return false;
    out.assign((const char*)&r.b[r.pos], (size_t)L);
    r.pos += whole;
    return true;
}

bool RefDecodeNumber(Reader& r, char c, DVal& d) {
    int w = Width(c);
    if (!r.Has(w)) return false;
    uint64_t v = r.Get(w);
    switch (c) {
        case 'b': case 'B': d.kind = 'b'; d.bits = v & 0xFF; break;
        case 't': d.kind = 't'; d.bits = v & 0xFFFF; break;
        default: d.kind = c; d.bits = v;
    }
    return true;
}

bool RefDecodeGroup(Reader& r, const std::vector<Item>& items, DVal& d) {
    d.kind = '[';
    if (!r.Has(4)) return false;
    int32_t n = (int32_t)r.Get(4);
    // Every row of a group with items takes at least 4 bytes. A group without items
    // takes no bytes per row, so its count is not held against what remains (the codec
    // checks it the same way). The codec also caps one unpacking at 2^20 table cells (a
    // row and each of its values count one), so a few bytes cannot ask for billions of
    // empty rows; the reference follows it.
    const long long kCellCap = 1 << 20;
    if (n > 0 && !items.empty() && (size_t)n > r.b.size() - r.pos) return false;
    if (n > kCellCap - r.cells) return false;
    for (int32_t i = 0; i < n; ++i) {
        r.cells += 1 + (long long)items.size();
        if (r.cells > kCellCap) return false;
        d.rows.emplace_back();
        for (const Item& it : items) {
            DVal c;
            if (it.c == 's') {
                c.kind = 's';
                if (!RefTake(r, 4096, c.text)) return false;
                c.text = c.text.c_str();  // a table text ends at its first zero
            } else if (it.c == '[') {
                if (!RefDecodeGroup(r, it.kids, c)) return false;
            } else if (!RefDecodeNumber(r, it.c, c)) {
                return false;
            }
            d.rows.back().push_back(std::move(c));
        }
    }
    return true;
}

// Capacities the decoding destinations offer, one per top-level %s / %m item.
bool RefDecode(const std::vector<Item>& items, const std::vector<int>& caps, const Bytes& payload,
               std::vector<DVal>& out) {
    Reader r{payload, 0};
    size_t k = 0;
    for (const Item& it : items) {
        if (!std::strchr("bBtdflFsm[", it.c)) continue;
        int cap = caps[k++];
        DVal d;
        if (it.c == 's') {
            d.kind = 's';
            if (!RefTake(r, 0x5000, d.text)) return false;
            if ((int)d.text.size() > cap - 1) d.text.resize(cap - 1);
            d.text = d.text.c_str();  // compared as the destination reads: up to its first zero
        } else if (it.c == 'm') {
            d.kind = 'm';
            if (!RefTake(r, INT64_MAX, d.text)) return false;
            if ((int)d.text.size() > cap) return false;
        } else if (it.c == '[') {
            if (!RefDecodeGroup(r, it.kids, d)) return false;
        } else if (!RefDecodeNumber(r, it.c, d)) {
            return false;
        }
        out.push_back(std::move(d));
    }
    return true;
}

// What decoding should give back for values packed whole (full rows, no null items).
DVal Expected(const Item& it, const Val& v, int cap) {
    DVal d;
    d.kind = it.c == 'B' ? 'b' : it.c;
    if (it.c == 's' || it.c == 'm') {
        d.text = v.null ? std::string() : v.text;
        if (it.c == 's' && (int)d.text.size() > cap - 1) d.text.resize(cap - 1);
    } else if (it.c == '[') {
        for (const auto& row : v.rows) {
            d.rows.emplace_back();
            for (size_t i = 0; i < it.kids.size(); ++i) d.rows.back().push_back(Expected(it.kids[i], row[i], 1 << 30));
        }
    } else {
        d.bits = v.bits & (Width(it.c) == 8 ? ~0ull : it.c == 't' ? 0xFFFFull : (it.c == 'b' || it.c == 'B') ? 0xFFull : 0xFFFFFFFFull);
    }
    return d;
}

// ---------------------------------------------------------------- generator

struct Gen {
    std::mt19937_64 rng;
    bool wholeRows = true;  // every row has a value for every item
    bool mayFail = false;   // a fault was planted on purpose

    explicit Gen(uint64_t seed) : rng(seed) {}
    uint64_t U(uint64_t n) { return n ? rng() % n : 0; }
    bool P(int percent) { return (int)U(100) < percent; }

    char Letter(bool inGroup, int depth) {
        static const char top[] = "bBtdflFsm";
        static const char grp[] = "bBtdflFs";
        if (depth < 3 && P(12)) return '[';
        if (!inGroup && P(4)) return "cxzq"[U(4)];
        return inGroup ? grp[U(sizeof grp - 1)] : top[U(sizeof top - 1)];
    }

    std::vector<Item> Items(bool inGroup, int depth, int maxCount) {
        std::vector<Item> v;
        int n = (int)U(maxCount + 1);
        for (int i = 0; i < n; ++i) {
            Item it{Letter(inGroup, depth), {}};
            if (it.c == '[') it.kids = Items(true, depth + 1, P(10) ? 0 : 4);  // some empty groups
            v.push_back(std::move(it));
        }
        return v;
    }

    uint64_t Number(char c) {
        static const uint64_t edges[] = {0, 1, ~0ull, 0x7F, 0x80, 0xFF, 0x7FFF, 0x8000, 0xFFFF,
                                         0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0x7FFFFFFFFFFFFFFFull,
                                         0x8000000000000000ull, 0x7F800000, 0xFF800000, 0x7FC00001,
                                         0x7FF0000000000000ull, 0xFFF8000000000001ull, 0x00000001};
        uint64_t v = P(30) ? edges[U(sizeof edges / sizeof edges[0])] : rng();
        (void)c;
        return v;
    }

    std::string Text(bool allowZero, bool inGroup) {
        size_t len;
        int r = (int)U(100);
        if (r < 15) len = 0;
        else if (r < 60) len = U(9);
        else if (r < 95) len = U(80);
        else len = inGroup ? 4095 - U(8) : 4000 + U(96);  // long, up to the limit
        std::string s(len, 'a');
        uint64_t bits = 0;
        for (size_t i = 0; i < len; ++i) {  // eight bytes per draw
            if (i % 8 == 0) bits = rng();
            unsigned char ch = (unsigned char)(bits >> (8 * (i % 8)));
            s[i] = (char)(allowZero ? ch : (ch ? ch : 1 + i % 255));
        }
        return s;
    }

    Val Value(const Item& it, bool inGroup) {
        Val v;
        v.kind = it.c == 'B' ? 'b' : it.c;
        switch (it.c) {
            case 's':
                if (!inGroup && P(5)) v.null = true;
                else v.text = Text(false, inGroup);
                if (!inGroup && !v.null && P(2)) v.text.assign(4096 + U(3), 'w'), mayFail = true;  // too long
                v.asStdString = P(30);
                break;
            case 'm':
                if (P(6)) { v.null = true; wholeRows = false; break; }
                v.text = Text(true, false);
                if (P(1)) v.text.assign(kArea - 16 - U(40), 'M'), mayFail = true;  // at the work-area edge
                break;
            case '[': {
                int n = P(20) ? 0 : (int)U(4) + 1;
                for (int i = 0; i < n; ++i) {
                    std::vector<Val> row;
                    for (const Item& k : it.kids) row.push_back(Value(k, true));
                    if (P(3) && !row.empty()) row.pop_back(), wholeRows = false;   // short row
                    if (P(3)) row.push_back(Value(Item{'d', {}}, true));            // extra value, never packed
                    v.rows.push_back(std::move(row));
                }
                break;
            }
            default:
                v.bits = Number(it.c);
                v.pattern = it.c == 'f' && P(50);
        }
        if (inGroup && P(1)) {  // a value whose tag does not fit its letter
            Val bad;
            bad.kind = v.kind == 'd' ? (P(50) ? 'l' : 'e') : 'd';
            bad.bits = 7;
            mayFail = true;
            return bad;
        }
        return v;
    }
};

// ---------------------------------------------------------------- driving the codec

CJSON* BuildTable(const std::vector<std::vector<Val>>& rows) {
    CJSON* t = JSON();
    for (const auto& row : rows) {
        CJSON_ARRAY* r = JSON_ARRAY();
        for (const Val& v : row) {
            switch (v.kind) {
                case 'b': r->Append((unsigned char)v.bits); break;
                case 't': r->Append((short)v.bits); break;
                case 'd': r->Append((int)(uint32_t)v.bits); break;
                case 'l': r->Append((long long)v.bits); break;
                case 'f': { uint32_t u = (uint32_t)v.bits; float f; std::memcpy(&f, &u, 4); r->Append(f); break; }
                case 'F': { double d; std::memcpy(&d, &v.bits, 8); r->Append(d); break; }
                case 's': r->Append(v.text.c_str()); break;
                case '[': r->Append(BuildTable(v.rows)); break;
                default: r->Append((CJSON*)nullptr); break;
            }
        }
        t->AddArray(r);
    }
    return t;
}

DVal FromCell(const CJSON_VALUE* c);

DVal FromTable(const CJSON* t) {
    DVal d;
    d.kind = '[';
    for (int i = 0; t && i < t->ArrayCount(); ++i) {
        const CJSON_ARRAY* r = (*t)[i];
        d.rows.emplace_back();
        for (int j = 0; j < r->ValueCount(); ++j) d.rows.back().push_back(FromCell((*r)[j]));
    }
    return d;
}

DVal FromCell(const CJSON_VALUE* c) {
    DVal d;
    switch (c->Type()) {
        case 1: d.kind = 'b'; d.bits = c->ReadByte(); break;
        case 2: { d.kind = 'F'; double x = c->ReadDouble(); std::memcpy(&d.bits, &x, 8); break; }
        case 3: { d.kind = 'f'; float x = c->ReadFloat(); uint32_t u; std::memcpy(&u, &x, 4); d.bits = u; break; }
        case 4: d.kind = 'd'; d.bits = (uint32_t)c->ReadInt(); break;
        case 5: d.kind = 'l'; d.bits = (uint64_t)c->ReadLong(); break;
        case 6: d.kind = 't'; d.bits = (uint16_t)c->ReadShort(); break;
        case 7: d.kind = 's'; d.text = c->ReadString(); break;
        case 8: return FromTable(c->ReadJson());
        default: d.kind = 'e';
    }
    return d;
}

// Everything one case needs to stay alive while the codec uses it.
struct Store {
    std::deque<unsigned char> u8;
    std::deque<short> i16;
    std::deque<std::string> texts;
    std::deque<MSG_BLOCK> blocks;
    std::deque<std::unique_ptr<CJSON>> tables;
    std::deque<std::vector<char>> bufs;
    std::deque<int> i32;
    std::deque<long long> i64;
    std::deque<float> f32;
    std::deque<double> f64;
};

std::vector<NetArg> PackArgs(const std::vector<Item>& items, const std::vector<Val>& vals, Store& s) {
    using netarg_detail::Make;
    std::vector<NetArg> a;
    size_t k = 0;
    for (const Item& it : items) {
        if (!std::strchr("bBtdflFsm[", it.c)) continue;
        const Val& v = vals[k++];
        switch (it.c) {
            case 'b': case 'B': s.u8.push_back((unsigned char)v.bits); a.push_back(Make(&s.u8.back())); break;
            case 't': s.i16.push_back((short)v.bits); a.push_back(Make(&s.i16.back())); break;
            case 'd': a.push_back(Make((int)(uint32_t)v.bits)); break;
            case 'l': a.push_back(Make((long long)v.bits)); break;
            case 'F': { double d; std::memcpy(&d, &v.bits, 8); a.push_back(Make(d)); break; }
            case 'f':
                if (v.pattern) {
                    a.push_back(Make((unsigned int)(uint32_t)v.bits));
                } else {
                    uint32_t u = (uint32_t)v.bits;
                    float f;
                    std::memcpy(&f, &u, 4);
                    a.push_back(Make(f));
                }
                break;
            case 's':
                if (v.null) {
                    a.push_back(Make(nullptr));
                } else {
                    s.texts.push_back(v.text);
                    if (v.asStdString) a.push_back(Make(s.texts.back()));
                    else a.push_back(Make((const char*)s.texts.back().c_str()));
                }
                break;
            case 'm':
                if (v.null) {
                    a.push_back(Make(nullptr));
                } else {
                    s.texts.push_back(v.text);
                    s.blocks.push_back(MSG_BLOCK{&s.texts.back()[0], (int)v.text.size()});
                    a.push_back(Make(&s.blocks.back()));
                }
                break;
            case '[':
                s.tables.emplace_back(BuildTable(v.rows));
                a.push_back(Make(s.tables.back().get()));
                break;
        }
    }
    a.push_back(NetArg());
    return a;
}

std::string FirstDiff(const Bytes& want, const Bytes& got) {
    size_t i = 0;
    while (i < want.size() && i < got.size() && want[i] == got[i]) ++i;
    std::ostringstream o;
    o << "first differing byte at " << i << " (reference " << want.size() << " bytes, codec " << got.size()
      << " bytes)";
    if (i < want.size()) o << ", reference " << (int)want[i];
    if (i < got.size()) o << ", codec " << (int)got[i];
    return o.str();
}

struct CaseResult {
    bool ok = true;
    std::string why;
};

struct Tally {
    int packed = 0, refused = 0, read = 0, unreadable = 0, roundTrips = 0;
};

CaseResult RunCase(uint64_t seed, Tally& tally) {
    CaseResult res;
    nettest::LogCapture log;
    Gen g(seed);
    std::vector<Item> items = g.Items(false, 0, 8);
    std::vector<Val> vals;
    for (const Item& it : items)
        if (std::strchr("bBtdflFsm[", it.c)) vals.push_back(g.Value(it, false));
    std::string fmt = FormatText(items);
    bool trailing = g.P(3);
    if (trailing) fmt += '%';  // a lone "%" at the end is ignored

    auto fail = [&](const std::string& what) {
        res.ok = false;
        std::ostringstream o;
        o << "seed " << seed << " format \"" << fmt << "\": " << what;
        res.why = o.str();
        return res;
    };

    Bytes ref;
    bool refOk = RefEncode(fmt, items, vals, ref);

    Store st;
    std::vector<NetArg> args = PackArgs(items, vals, st);
    FLASH_MSG m;
    int got = m.SetCMDv(kCmd, fmt.c_str(), args.data(), (int)args.size() - 1);
    if (got != (refOk ? 1 : 0))
        return fail("SetCMD gave " + std::to_string(got) + ", reference " + (refOk ? "packs" : "refuses"));
    if (!refOk) {
        ++tally.refused;
        if (m.Data()) return fail("a refused packing left a data block");
        if (log.Lines().empty()) return fail("a refused packing was not logged");
        return res;
    }
    ++tally.packed;
    if (!log.Lines().empty()) return fail("a good packing logged: " + log.Lines()[0]);
    Bytes frame = RefFrame(ref);
    if (!m.Data() || m.Data()->size != (int)frame.size()) return fail("block size is not payload + 28");
    Bytes mine(m.Data()->block, m.Data()->block + m.Data()->size);
    if (mine != frame) return fail(FirstDiff(frame, mine));

    // Unpack with destinations of varied capacity and compare with the reference's reading.
    using netarg_detail::Make;
    std::vector<int> caps;
    std::vector<NetArg> out;
    struct Slot { char c; void* p; int cap; bool str; };
    std::vector<Slot> slots;
    size_t k = 0;
    for (const Item& it : items) {
        if (!std::strchr("bBtdflFsm[", it.c)) continue;
        const Val& v = vals[k++];
        int len = (int)v.text.size();
        Slot sl{it.c, nullptr, 0, false};
        switch (it.c) {
            case 'b': case 'B': st.u8.push_back(0xEE); sl.p = &st.u8.back(); out.push_back(Make(&st.u8.back())); break;
            case 't': st.i16.push_back(0); sl.p = &st.i16.back(); out.push_back(Make(&st.i16.back())); break;
            case 'd': st.i32.push_back(0); sl.p = &st.i32.back(); out.push_back(Make(&st.i32.back())); break;
            case 'l': st.i64.push_back(0); sl.p = &st.i64.back(); out.push_back(Make(&st.i64.back())); break;
            case 'f': st.f32.push_back(0); sl.p = &st.f32.back(); out.push_back(Make(&st.f32.back())); break;
            case 'F': st.f64.push_back(0); sl.p = &st.f64.back(); out.push_back(Make(&st.f64.back())); break;
            case 's':
                if (g.P(25)) {
                    sl.str = true;
                    sl.cap = 1 << 30;
                    st.texts.emplace_back("stale");
                    sl.p = &st.texts.back();
                    out.push_back(Make(&st.texts.back()));
                } else {
                    sl.cap = g.P(20) ? 1 + (int)g.U(len + 1) : len + 1 + (int)g.U(8);  // some too small: cut
                    st.bufs.emplace_back(sl.cap, 'Z');
                    sl.p = st.bufs.back().data();
                    out.push_back(Make((char*)st.bufs.back().data()));
                    out.push_back(Make(sl.cap));
                }
                break;
            case 'm':
                sl.cap = g.P(3) ? (len ? len - 1 : 0) : len + (int)g.U(8);  // some too small: refused
                if (sl.cap < len) g.mayFail = true;
                st.bufs.emplace_back(sl.cap + 1, 'Z');
                st.blocks.push_back(MSG_BLOCK{st.bufs.back().data(), sl.cap});
                sl.p = &st.blocks.back();
                out.push_back(Make(&st.blocks.back()));
                break;
            case '[':
                st.tables.emplace_back(new CJSON);
                sl.p = st.tables.back().get();
                out.push_back(Make(st.tables.back().get()));
                break;
        }
        caps.push_back(sl.cap);
        slots.push_back(sl);
    }
    out.push_back(NetArg());

    std::vector<DVal> want;
    bool refRead = RefDecode(items, caps, ref, want);
    int read = m.GetCMDv(fmt.c_str(), out.data(), (int)out.size() - 1);
    if (read != (refRead ? 1 : 0))
        return fail("GetCMD gave " + std::to_string(read) + ", reference " + (refRead ? "reads" : "refuses"));
    if (!refRead) {
        ++tally.unreadable;
        if (log.Lines().empty()) return fail("a refused unpacking was not logged");
        return res;
    }
    ++tally.read;
    if (!log.Lines().empty()) return fail("a good unpacking logged: " + log.Lines()[0]);

    std::vector<DVal> have;
    for (const Slot& sl : slots) {
        DVal d;
        d.kind = sl.c == 'B' ? 'b' : sl.c;
        switch (sl.c) {
            case 'b': case 'B': d.bits = *(unsigned char*)sl.p; break;
            case 't': d.bits = *(uint16_t*)sl.p; break;
            case 'd': d.bits = *(uint32_t*)sl.p; break;
            case 'l': d.bits = *(uint64_t*)sl.p; break;
            case 'f': { uint32_t u; std::memcpy(&u, sl.p, 4); d.bits = u; break; }
            case 'F': std::memcpy(&d.bits, sl.p, 8); break;
            case 's':
                if (sl.str) {
                    d.text = ((std::string*)sl.p)->c_str();
                } else {
                    // The text up to the terminating zero, which must sit at or before the last byte.
                    const char* b = (const char*)sl.p;
                    const void* z = std::memchr(b, 0, sl.cap);
                    if (!z) return fail("a %s destination was left without its terminating zero");
                    d.text.assign(b, (const char*)z - b);
                }
                break;
            case 'm': {
                const MSG_BLOCK* blk = (const MSG_BLOCK*)sl.p;
                if (blk->length < 0 || blk->length > sl.cap) return fail("a %m length out of its capacity");
                d.text.assign(blk->data, blk->length);
                break;
            }
            case '[': d = FromTable((CJSON*)sl.p); break;
        }
        have.push_back(std::move(d));
    }
    std::string w = Dump(want), h = Dump(have);
    if (w != h) return fail("unpacked values differ\n  reference " + w.substr(0, 600) + "\n  codec     " + h.substr(0, 600));

    if (g.wholeRows && !g.mayFail) {
        std::vector<DVal> orig;
        k = 0;
        size_t c = 0;
        for (const Item& it : items) {
            if (!std::strchr("bBtdflFsm[", it.c)) continue;
            orig.push_back(Expected(it, vals[k++], caps[c++]));
        }
        std::string o = Dump(orig);
        if (o != h) return fail("values did not come back\n  packed   " + o.substr(0, 600) + "\n  unpacked " + h.substr(0, 600));
        ++tally.roundTrips;
    }
    return res;
}

TEST(CodecReference, RandomFormatsPackAndUnpackLikeTheReference) {
    const uint64_t kSeed = 0x5EED0C0DEC;
    const int kCases = 48000;
    int failures = 0;
    Tally t;
    for (int i = 0; i < kCases && failures < 5; ++i) {
        CaseResult r = RunCase(kSeed + (uint64_t)i, t);
        if (!r.ok) {
            ADD_FAILURE() << r.why;
            ++failures;
        }
    }
    // The generator must keep reaching every path, not drift into refusals only.
    EXPECT_GT(t.roundTrips, kCases / 2);
    EXPECT_GT(t.refused, kCases / 50);
    EXPECT_GT(t.unreadable, kCases / 200);
    std::printf("seed %llu: %d packed (%d read, %d round trips), %d refused, %d unreadable\n",
                (unsigned long long)kSeed, t.packed, t.read, t.roundTrips, t.refused, t.unreadable);
}

}  // namespace
