// The packet record and its format codec. A packet's data block is, byte for byte,
// the frame on the wire:
//   0  length word (frame length - 8)     4  check word (36 - payload length)
//   8  module byte, 3 zero               12  action byte, 3 zero
//  16  command id                       20  8 zero bytes
//  28  payload, packed by a format string
// Every multi-byte field is little-endian and every packed item is padded to 4 bytes.
#pragma once

#include <cstddef>
#include <string>
#include <type_traits>

#include "net/CJson.h"

// Made and freed only by g_AllocMsgData / g_FreeMsgData: the block lives in the same
// allocation, right after the root.
class CDataRoot {
public:
    char* block = nullptr;
    int size = 0;  // bytes allocated: requested length + 28
};

CDataRoot* g_AllocMsgData(int len);
void g_FreeMsgData(CDataRoot* data);

// A byte block for %m: data address and length. When unpacking, the length on entry
// is the capacity of the data.
struct MSG_BLOCK {
    char* data;
    int length;
};

// One argument of SetCMD / GetCMD. The variadic front ends turn each C++ argument into
// one of these, so a mismatched argument is refused instead of read as garbage.
struct NetArg {
    enum Kind : unsigned char {
        kEnd,       // no argument left
        kInt,       // an integer value (any width); for %f its low 32 bits are the float's pattern
        kFloat,     // a float value
        kDouble,    // a double value
        kNull,      // nullptr
        kPtr8,      // address of a 1-byte integer (not char)
        kPtr16,     // address of a 16-bit integer
        kPtr32,     // address of a 32-bit integer
        kPtr64,     // address of a 64-bit integer
        kPtrFloat,  // address of a float
        kPtrDouble, // address of a double
        kChars,     // char pointer without a known capacity
        kCharBuf,   // char array with its capacity
        kBlock,     // MSG_BLOCK*
        kTable,     // CJSON*
        kString,    // std::string* (unpacking) or std::string source text (packing)
    };
    Kind kind = kEnd;
    bool readOnly = false;
    int cap = 0;
    union {
        long long i;
        float f;
        double d;
        const void* p;
    };
    NetArg() : i(0) {}
};

namespace netarg_detail {
template <class T>
NetArg Make(T&& v) {
    using R = std::remove_reference_t<T>;
    using D = std::decay_t<T>;
    NetArg a;
    if constexpr (std::is_array_v<R>) {
        using E = std::remove_extent_t<R>;
        static_assert(std::is_same_v<std::remove_cv_t<E>, char>, "only char arrays can be packet arguments");
        a.kind = NetArg::kCharBuf;
        a.readOnly = std::is_const_v<E>;
        a.cap = (int)std::extent_v<R>;
        a.p = v;
    } else if constexpr (std::is_same_v<D, std::nullptr_t>) {
        a.kind = NetArg::kNull;
    } else if constexpr (std::is_same_v<D, bool> || std::is_integral_v<D> || std::is_enum_v<D>) {
        a.kind = NetArg::kInt;
        if constexpr (std::is_enum_v<D>)
            a.i = (long long)static_cast<std::underlying_type_t<D>>(v);
        else
            a.i = (long long)v;
    } else if constexpr (std::is_same_v<D, float>) {
        a.kind = NetArg::kFloat;
        a.f = v;
    } else if constexpr (std::is_floating_point_v<D>) {
        a.kind = NetArg::kDouble;
        a.d = (double)v;
    } else if constexpr (std::is_same_v<D, std::string>) {
        a.kind = NetArg::kString;
        a.readOnly = true;
        a.p = &v;
    } else if constexpr (std::is_pointer_v<D>) {
        using P = std::remove_pointer_t<D>;
        using B = std::remove_cv_t<P>;
        a.readOnly = std::is_const_v<P>;
        a.p = (const void*)v;
        if (!v) {
            a.kind = NetArg::kNull;
        } else if constexpr (std::is_same_v<B, char>) {
            a.kind = NetArg::kChars;
        } else if constexpr (std::is_same_v<B, float>) {
            a.kind = NetArg::kPtrFloat;
        } else if constexpr (std::is_same_v<B, double>) {
            a.kind = NetArg::kPtrDouble;
        } else if constexpr (std::is_same_v<B, MSG_BLOCK>) {
            a.kind = NetArg::kBlock;
        } else if constexpr (std::is_same_v<B, CJSON>) {
            a.kind = NetArg::kTable;
        } else if constexpr (std::is_same_v<B, std::string>) {
            a.kind = NetArg::kString;
        } else if constexpr (std::is_integral_v<B> || std::is_enum_v<B>) {
            static_assert(sizeof(B) == 1 || sizeof(B) == 2 || sizeof(B) == 4 || sizeof(B) == 8, "odd width");
            a.kind = sizeof(B) == 1 ? NetArg::kPtr8
                   : sizeof(B) == 2 ? NetArg::kPtr16
                   : sizeof(B) == 4 ? NetArg::kPtr32
                                    : NetArg::kPtr64;
        } else {
            static_assert(!sizeof(B*), "unsupported pointer type for a packet argument");
        }
    } else {
        static_assert(!sizeof(D*), "unsupported packet argument type");
    }
    return a;
}
}  // namespace netarg_detail

class FLASH_MSG {
public:
    FLASH_MSG() = default;
    ~FLASH_MSG();
    FLASH_MSG(const FLASH_MSG&) = delete;
    FLASH_MSG& operator=(const FLASH_MSG&) = delete;

    void SetNetID(int id) { m_netId = id; }
    int GetNetID() const { return m_netId; }

    int AllocData(int len);     // attaches a new block of len + 28 bytes; 1 or 0
    CDataRoot* Data() const { return m_data; }
    unsigned short TotalSize() const;  // length word + 8, cut to 16 bits; 8 without data
    static int HeadSize() { return 8; }
    unsigned char ModuleID() const;
    unsigned char FuncID() const;
    unsigned int CmdID() const;  // 0 without data
    int PayloadSize() const;     // -1 when there is no data or the length word lies
    int FrameSize() const;       // length word + 8 (not cut); 0 without data or when the word lies
    void FreeData();

    // Packs the arguments after the format, one per item, into a new data block.
    // Texts (%s) take const char*, char arrays or std::string; %b/%B and %t take
    // addresses; %d/%l take integers; %f takes a float (or an integer carrying its
    // 32-bit pattern); %F a double; %m a MSG_BLOCK*; %[ a CJSON*. 1 built, 0 not.
    template <class... A>
    int SetCMD(unsigned short cmd, const char* format, A&&... args) {
        NetArg list[] = {netarg_detail::Make(std::forward<A>(args))..., NetArg()};
        return SetCMDv(cmd, format, list, (int)sizeof...(A));
    }

    // Unpacks the payload into the destinations, one per item. A %s destination is a
    // char array (its size is the capacity), a char* followed by its capacity, or a
    // std::string*. 1 when every item was read, else 0.
    template <class... A>
    int GetCMD(const char* format, A&&... args) const {
        NetArg list[] = {netarg_detail::Make(std::forward<A>(args))..., NetArg()};
        return GetCMDv(format, list, (int)sizeof...(A));
    }

    // As GetCMD, and *used gets the payload bytes the format consumed (a reader that must
    // refuse trailing bytes compares it with PayloadSize()).
    template <class... A>
    int GetCMDUsed(int* used, const char* format, A&&... args) const {
        NetArg list[] = {netarg_detail::Make(std::forward<A>(args))..., NetArg()};
        return GetCMDv(format, list, (int)sizeof...(A), used);
    }

    int SetCMDv(unsigned short cmd, const char* format, const NetArg* args, int count);
    int GetCMDv(const char* format, const NetArg* args, int count, int* used = nullptr) const;

private:
    int m_netId = -1;
    CDataRoot* m_data = nullptr;
};

FLASH_MSG* g_AllocClientMsg();
void g_FreeClientMsg(FLASH_MSG* msg);

// Stateless allocators behind the four functions above.
class CClientMsgPool {
public:
    FLASH_MSG* Alloc();
    void Free(FLASH_MSG* msg);
};
class CNetDataPool {
public:
    CDataRoot* Alloc(int len);
    void Free(CDataRoot* data);
};
CClientMsgPool* ClientMsgPool();
CNetDataPool* NetDataPool();

// For p at "[": characters from it to its matching "]", both included; -1 otherwise
// (also when the bracket is never closed).
int JasonParamStep(const char* p);

// Wire limits.
enum {
    NET_HEAD_SIZE = 8,
    NET_CMD_HEAD_SIZE = 28,        // head + command header; the payload starts here
    NET_PACK_AREA = 102406,        // packing work area
    NET_MAX_TEXT = 4095,           // longest text that packs
    NET_MAX_RECV_TEXT = 0x5000,    // top-level received texts must be shorter
    NET_MAX_GROUP_TEXT = 4096,     // received texts inside groups must be shorter
};
